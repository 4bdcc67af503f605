#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class CStepHost;

// One word of the analyser's output.
struct stWords
{
    QString Surface;
    QString PartOfSpeech;
    QString Subcategory;
};

// Runs the outside morphological analyser on one piece of text and cuts the
// text into the member part before the split particle and the state part
// after it (温度 and 高い場合、 from 温度が高い場合、).
class CMorphologicalAnalyzerRun
{
  public:
    static const QString kOutputOpenMessage;
    static const QString kFailedMessage;
    static const QString kNoProgramMessage;
    static const QString kNotFoundMessage; // "%s" stands for the program
    // The analyser's output is read whole; anything larger is no word list.
    static constexpr qint64 kMaxOutputSize = 16 * 1024 * 1024;

    explicit CMorphologicalAnalyzerRun(CStepHost *host = nullptr) : m_host(host) {}

    QString InputPath;
    QString OutputPath;
    // The program alone; it runs without a shell, so no redirections.
    QString AnalyzerProgram;
    // Options handed to the program, each one argument.
    QStringList AnalyzerArguments;
    // "UTF-8" or "CP932": the code page of the dictionary the program uses.
    QString CodePage = QStringLiteral("UTF-8");

    QString MemberText;
    QString StateText;

    // Writes the text, runs the analyser and reads its output into the two parts; an
    // output without a word for a text that is not blank is a failure.
    bool Analyze(const QString &text);
    // Writes the text and runs the analyser; the output is left in OutputPath.
    bool RunOnText(const QString &text);
    // Runs the analyser on the input file; a request to stop ends it at once.
    bool RunAnalyzer();
    // True once a run was ended by the user's request to stop; nothing was told then.
    bool Stopped() const { return m_stopped; }
    bool ParseOutputFile();
    void ParseOutput(const QString &output);

    QByteArray Encode(const QString &text) const;
    QString Decode(QByteArrayView bytes) const;

    static bool ParseLine(QList<stWords> &words, QStringView line);
    static qsizetype FindSplitParticle(const QList<stWords> &words);
    // The executable that runs for the program (looked up on PATH when it names
    // no folder); empty when there is none.
    static QString ResolveProgram(const QString &program);
    // ResolveProgram, with "%s: が見つかりません。" shown when it fails.
    static bool CheckProgramExists(const QString &program, CStepHost *host);

  private:
    void Show(const QString &text) const;

    CStepHost *m_host = nullptr;
    qsizetype m_wordCount = 0;
    bool m_stopped = false;
};
