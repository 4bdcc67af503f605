#pragma once

#include "catalogue/IncomingText.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CStepHost;
class QTemporaryDir;

// A try of a text against the template's syntax-evaluation program: the text is
// handed to the program as a file, the program writes "output/output.html" in
// its execution folder, and the report is kept as the work file, relabelled to
// the code page it is copied in and shown. The program runs without a shell and
// only after the user has seen and confirmed it.
class CJpnEvaluation
{
  public:
    static const QString kNotFoundMessage; // "%s" stands for the name
    static const QString kEvaluationOpenMessage;
    static const QString kFailedMessage;
    static const QString kWorkOpenMessage;
    static const QString kOutputCreateMessage;
    // Reports are read whole; anything larger is no report of a text.
    static constexpr qint64 kMaxReportSize = 16 * 1024 * 1024;

    explicit CJpnEvaluation(CStepHost &host);
    ~CJpnEvaluation();

    QString ExecutionFolder;
    QString EvaluationCommand;
    QString EvaluationAnalyzerCommand;

    // Takes the three values of the template; false after a message when it cannot
    // be read or names an execution folder outside the template's folder (which
    // Run then refuses as well). The execution folder lies in the template's folder.
    bool ReadEvaluationSettings(const QString &templatePath);
    // Runs the evaluation of the text; false after a message. The report is then
    // in ReportHtml.
    bool Run(const QString &text);
    // Removes the work file and the evaluation text.
    void DeleteWorkFiles();

    QString OutputFilePath() const;
    QString WorkFilePath() const;
    QString EvaluationInputPath() const;
    QString ReportHtml;

    // The report at path decoded by the one encoding decision, with the character set it
    // declares (UTF-8 where its bytes allow both), or the decision's refusal.
    static stIncomingText DecodeReport(const QByteArray &bytes, const QString &path);
    // Every "charset=UTF-8" of the line becomes "charset=Shift_JIS".
    static QString Relabel(const QString &line);

  private:
    bool ConfirmProgram(const QString &program);
    bool RunProgram();
    bool CopyReport();

    CStepHost &m_host;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_confirmedProgram;
    QString m_refusal;
};
