/*
 * Splits a sentence into a member text and a state text with the help of an outside program.
 * Analyze chains the steps: the encoded text goes to InputPath, the program reads that file and
 * fills OutputPath, and the decoded output is cut into words that are joined into MemberText and
 * StateText. RunOnText and RunAnalyzer stop before the parsing and leave both texts as they were.
 * The paths and the program have to be set before a run; messages go to the host, if one was
 * given.
 */
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/StoppableProcess.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

const QString CMorphologicalAnalyzerRun::kOutputOpenMessage =
    QStringLiteral("解析出力ファイルのオープンに失敗しました。");
const QString CMorphologicalAnalyzerRun::kFailedMessage = QStringLiteral("形態素解析処理が失敗しました。");
const QString CMorphologicalAnalyzerRun::kNoProgramMessage =
    QStringLiteral("形態素解析実行ファイルが設定されていません。");
const QString CMorphologicalAnalyzerRun::kNotFoundMessage = QStringLiteral("%s: が見つかりません。");

namespace {
const QString kSplitParticles[] = {QStringLiteral("は"), QStringLiteral("が"), QStringLiteral("を"),
                                   QStringLiteral("の"), QStringLiteral("も")};

QString JoinSurfaces(const QList<stWords> &words, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += words[i].Surface;
    return text;
}
} // namespace

void CMorphologicalAnalyzerRun::Show(const QString &text) const
{
    if (m_host)
        m_host->ShowMessage(text);
}

QByteArray CMorphologicalAnalyzerRun::Encode(const QString &text) const
{
    // Any name other than CP932, in whatever case, means UTF-8; Decode makes the same choice, so
    // both directions agree. Before "::" the lookup passes over the member CodePage, so the call
    // reaches the helper of that name.
    if (CodePage.compare(u"CP932", Qt::CaseInsensitive) == 0)
        return CodePage::ToCp932(text).bytes;
    return text.toUtf8();
}

QString CMorphologicalAnalyzerRun::Decode(QByteArrayView bytes) const
{
    if (CodePage.compare(u"CP932", Qt::CaseInsensitive) == 0)
        return CodePage::FromCp932(bytes);
    return QString::fromUtf8(bytes);
}

bool CMorphologicalAnalyzerRun::Analyze(const QString &text)
{
    // Only ParseOutput writes the two parts: a failed or stopped run keeps their old values, while
    // an output without words has already cleared them.
    if (!RunOnText(text) || !ParseOutputFile())
        return false;
    // An analyser that ends well without a word for a text has not analysed it: its
    // empty parts would replace the user's sentences.
    if (m_wordCount == 0 && !text.trimmed().isEmpty()) {
        Show(GetMessageCatalog().AnalyserOutputHoldsNoWords(text.trimmed()));
        return false;
    }
    return true;
}

bool CMorphologicalAnalyzerRun::RunOnText(const QString &text)
{
    // The analyser reads LF lines: a CR would come back as a word of its own.
    QString lfText = text;
    lfText.remove(u'\r');
    QString failure;
    if (!WriteWholeFile(InputPath, Encode(lfText), &failure)) {
        Show(failure);
        return false;
    }
    return RunAnalyzer();
}

bool CMorphologicalAnalyzerRun::RunAnalyzer()
{
    if (AnalyzerProgram.isEmpty()) {
        Show(kNoProgramMessage);
        return false;
    }
    // An output left from an earlier run must never pass for this run's.
    QFile::remove(OutputPath);
    QProcess process;
    process.setProgram(AnalyzerProgram);
    process.setArguments(AnalyzerArguments);
    process.setStandardInputFile(InputPath);
    process.setStandardOutputFile(OutputPath);
    process.start();
    switch (WaitForStoppableProcess(process, m_host)) {
    case ProcessEnd::Finished:
        return true;
    case ProcessEnd::Failed:
        Show(kFailedMessage);
        return false;
    case ProcessEnd::Stopped:
        // The flag stays set for the life of the object. No message is shown, so a caller tells a
        // stop from a failure by Stopped().
        m_stopped = true;
        return false;
    }
    return false;
}

bool CMorphologicalAnalyzerRun::ParseOutputFile()
{
    const stFileContents output = ReadRegularFile(OutputPath, kMaxOutputSize);
    if (output.status != FileReadStatus::Read) {
        Show(kOutputOpenMessage);
        return false;
    }
    ParseOutput(Decode(output.bytes));
    return true;
}

void CMorphologicalAnalyzerRun::ParseOutput(const QString &output)
{
    MemberText.clear();
    StateText.clear();
    QList<stWords> words;
    for (QStringView line : QStringView(output).split(u'\n'))
        ParseLine(words, line.endsWith(u'\r') ? line.chopped(1) : line);
    m_wordCount = words.size();
    // 温度/が/高い/場合/、 gives n = 1: the member part is word 0, and the state part starts at word 2 and
    // runs to the end, 高い場合、. Without a particle n is -1, so the member part is empty and the
    // state part starts at word 0.
    const qsizetype n = FindSplitParticle(words);
    MemberText = JoinSurfaces(words, 0, std::max<qsizetype>(n, 0));
    qsizetype k = n + 1;
    // A comma right after the particle belongs to neither part.
    if (k < words.size() && words[k].Subcategory == u"読点")
        ++k;
    const qsizetype start = std::min(k, words.size());
    qsizetype end = start;
    // The state part stops before the next case particle or full stop: ポンプ/を/起動/する/。 yields ポンプ
    // and 起動する.
    while (end < words.size() && words[end].Subcategory != u"格助詞" && words[end].Subcategory != u"句点")
        ++end;
    StateText = JoinSurfaces(words, start, end);
}

bool CMorphologicalAnalyzerRun::ParseLine(QList<stWords> &words, QStringView line)
{
    // A word line is the surface, a tab and at least two comma-ended fields, as in 温度, tab,
    // 名詞,一般,*. The commas are sought after the tab, so one in the surface does no harm; other
    // lines, such as the empty piece after the last LF, add no word.
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return false;
    const qsizetype first = line.indexOf(u',', tab + 1);
    if (first < 0)
        return false;
    const qsizetype second = line.indexOf(u',', first + 1);
    if (second < 0)
        return false;
    words.append({line.left(tab).toString(), line.mid(tab + 1, first - tab - 1).toString(),
                  line.mid(first + 1, second - first - 1).toString()});
    return true;
}

qsizetype CMorphologicalAnalyzerRun::FindSplitParticle(const QList<stWords> &words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].PartOfSpeech != u"助詞")
            continue;
        // The first matching word of the sentence wins, whatever the order of the particle list.
        for (const QString &particle : kSplitParticles) {
            if (words[i].Surface == particle)
                return i;
        }
    }
    return -1;
}

QString CMorphologicalAnalyzerRun::ResolveProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

bool CMorphologicalAnalyzerRun::CheckProgramExists(const QString &program, CStepHost *host)
{
    if (!ResolveProgram(program).isEmpty())
        return true;
    // "%s" is no place marker of QString::arg, hence the replace; it works on a copy because
    // replace changes its string in place.
    if (host)
        host->ShowMessage(QString(kNotFoundMessage).replace(QStringLiteral("%s"), program));
    return false;
}
