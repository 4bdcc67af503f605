/*
 * Hands a text to the external evaluation program a template names and takes back the HTML report
 * that program writes. ReadEvaluationSettings must come first, since it fills in the execution
 * folder and the commands Run works with. Run puts the text into a temporary folder, starts the
 * program if there is a command, and leaves the rest to CopyReport, which keeps a copy of the
 * report and fills ReportHtml. The temporary folder is made with the object and is shared by the
 * input text and the work file.
 */
#include "nlp/jproc/CJpnEvaluation.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/StoppableProcess.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "nlp/specconv/SpecTextFile.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

const QString CJpnEvaluation::kNotFoundMessage = QStringLiteral("%s: が見つかりません。");
const QString CJpnEvaluation::kEvaluationOpenMessage =
    QStringLiteral("評価ファイルのオープンに失敗しました。");
const QString CJpnEvaluation::kFailedMessage = QStringLiteral("構文評価処理が失敗しました。");
const QString CJpnEvaluation::kWorkOpenMessage = QStringLiteral("ワークファイルのオープンに失敗しました。");
const QString CJpnEvaluation::kOutputCreateMessage =
    QStringLiteral("構文評価出力ファイルの作成に失敗しました。");

CJpnEvaluation::CJpnEvaluation(CStepHost &host) : m_host(host)
{
    // The work file outlives a run: the user may keep it by leaving with Cancel.
    m_work = std::make_unique<QTemporaryDir>();
    m_work->setAutoRemove(false);
}

CJpnEvaluation::~CJpnEvaluation()
{
    // The folder goes unless it keeps a work file.
    QDir().rmdir(m_work->path());
}

QString CJpnEvaluation::OutputFilePath() const
{
    return QDir(ExecutionFolder).filePath(QStringLiteral("output/output.html"));
}

QString CJpnEvaluation::WorkFilePath() const
{
    return m_work->filePath(QStringLiteral("work.txt"));
}

QString CJpnEvaluation::EvaluationInputPath() const
{
    return m_work->filePath(QStringLiteral("構文評価.txt"));
}

bool CJpnEvaluation::ReadEvaluationSettings(const QString &templatePath)
{
    // A refusal belongs to one template, so reading another starts without it.
    m_refusal.clear();
    CJpnTemplate settings;
    if (!settings.Read(templatePath)) {
        m_host.ShowMessage(CJpnTemplate::kOpenMessage + u'\n' + settings.errorString());
        return false;
    }
    // The run deletes and rewrites the report below this folder, so it lies in the
    // template's folder as the template's file names do.
    const QString folder = settings.FindTemplateValue(CJpnTemplate::kExecutionFolderTag).value_or(QString());
    // A blank value means the template's own folder; any other value is resolved by the template.
    // An empty result is taken as a refusal below.
    ExecutionFolder = folder.trimmed().isEmpty()
                          ? settings.Folder()
                          : settings.ResolveFile(CJpnTemplate::kExecutionFolderTag, folder);
    if (ExecutionFolder.isEmpty()) {
        // Kept so that a later Run shows the same message and stops, rather than working with an
        // empty folder.
        m_refusal = settings.errorString();
        m_host.ShowMessage(m_refusal);
        return false;
    }
    EvaluationCommand = settings.FindTemplateValue(CJpnTemplate::kEvaluationTag).value_or(QString());
    EvaluationAnalyzerCommand =
        settings.FindTemplateValue(CJpnTemplate::kEvaluationAnalyzerTag).value_or(QString());
    return true;
}

bool CJpnEvaluation::Run(const QString &text)
{
    auto notFound = [this](const QString &name) {
        // The placeholder is "%s", which QString::arg does not know, so it is replaced as plain
        // text.
        m_host.ShowMessage(QString(kNotFoundMessage).replace(QStringLiteral("%s"), name));
        return false;
    };
    if (!m_refusal.isEmpty()) {
        m_host.ShowMessage(m_refusal);
        return false;
    }
    if (!QFileInfo::exists(ExecutionFolder))
        return notFound(ExecutionFolder);
    // The whole value names the analyser's program: options would not be handed on as such.
    if (!EvaluationAnalyzerCommand.isEmpty() &&
        CMorphologicalAnalyzerRun::ResolveProgram(EvaluationAnalyzerCommand).isEmpty())
        return notFound(EvaluationAnalyzerCommand);
    if (!m_work->isValid()) {
        m_host.ShowMessage(kEvaluationOpenMessage);
        return notFound(EvaluationInputPath());
    }
    QString failure;
    if (!SpecTextFile::WriteLines(EvaluationInputPath(), SpecTextFile::SplitLines(text), &failure)) {
        m_host.ShowMessage(failure);
        return false;
    }
    // Without a command no program runs, and CopyReport takes the output.html that already lies in
    // the execution folder.
    if (!EvaluationCommand.isEmpty() && !RunProgram())
        return false;
    return CopyReport();
}

bool CJpnEvaluation::ConfirmProgram(const QString &program)
{
    // A program agreed to is not asked about again for as long as this object lives, unless
    // another one is confirmed in between. A "no" is not kept, so the next run asks again.
    if (program == m_confirmedProgram)
        return true;
    const QString question =
        (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage())
             ? QStringLiteral(
                   "テンプレートの[構文評価コマンド]が次のプログラムを実行します。よろしいですか？\n%1")
             : QStringLiteral("The template's [構文評価コマンド] runs the following program. Run it?\n%1"))
            .arg(program);
    if (!m_host.AskYesNo(question))
        return false;
    m_confirmedProgram = program;
    return true;
}

bool CJpnEvaluation::RunProgram()
{
    // Quoted parts stay together: "C:/my tools/eval.exe" in quotes followed by -v gives that
    // program and one argument. A command of blanks alone gives no parts and counts as no command.
    QStringList arguments = QProcess::splitCommand(EvaluationCommand);
    if (arguments.isEmpty())
        return true;
    const QString program = arguments.takeFirst();
    if (!ConfirmProgram(program))
        return false;
    // A report left by an earlier run must never pass for this run's.
    QFile::remove(OutputFilePath());
    // The template's own options come first, then the text file, then the analyser command as a
    // single argument, which is handed over even when it is empty.
    arguments << EvaluationInputPath() << EvaluationAnalyzerCommand;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(ExecutionFolder);
    // The report comes back as a file, so what the program prints is dropped.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // Finished is not yet a success of the run: whether there is a report to show is settled in
    // CopyReport.
    switch (WaitForStoppableProcess(process, &m_host)) {
    case ProcessEnd::Finished:
        return true;
    case ProcessEnd::Failed:
        m_host.ShowMessage(kFailedMessage);
        return false;
    case ProcessEnd::Stopped:
        m_host.ShowMessage(GetMessageCatalog().JapaneseEvaluationStopped());
        return false;
    }
    return false;
}

bool CJpnEvaluation::CopyReport()
{
    // The old copy goes first, so a failure further down cannot leave the report of an earlier run
    // in its place.
    QFile::remove(WorkFilePath());
    const stFileContents report = ReadRegularFile(OutputFilePath(), kMaxReportSize);
    // A report that cannot be read as text is no report: it is named, not shown empty.
    const stIncomingText decoded = DecodeReport(report.bytes, OutputFilePath());
    // The decoder's refusal counts only for a file that was really read; otherwise the open
    // message below is the one shown.
    if (report.status == FileReadStatus::Read && !decoded.Read()) {
        m_host.ShowMessage(decoded.refusal);
        return false;
    }
    if (report.status != FileReadStatus::Read) {
        m_host.ShowMessage(kWorkOpenMessage);
        return false;
    }
    QString failure;
    // The work file takes the bytes just as the program wrote them; the relabelling below reaches
    // only ReportHtml and the rewritten output file.
    if (!WriteWholeFile(WorkFilePath(), report.bytes, &failure)) {
        m_host.ShowMessage(failure);
        return false;
    }
    // Removed only now that the work file holds the bytes, so a failed copy leaves the program's
    // report where it was.
    QFile::remove(OutputFilePath());
    QStringList lines = SpecTextFile::SplitLines(decoded.text);
    for (QString &line : lines)
        line = Relabel(line);
    ReportHtml = lines.join(u'\n');
    // Trouble with writing the report back is shown but does not fail the run, because ReportHtml
    // is already filled.
    if (!QDir().mkpath(QFileInfo(OutputFilePath()).path()))
        m_host.ShowMessage(kOutputCreateMessage);
    else if (QString failure; !SpecTextFile::WriteLines(OutputFilePath(), lines, &failure))
        m_host.ShowMessage(failure);
    return true;
}

void CJpnEvaluation::DeleteWorkFiles()
{
    // Both files must go before the folder, since rmdir removes only an empty one.
    QFile::remove(WorkFilePath());
    QFile::remove(EvaluationInputPath());
    QDir().rmdir(m_work->path());
}

stIncomingText CJpnEvaluation::DecodeReport(const QByteArray &bytes, const QString &path)
{
    // Finds the name with or without quotes: charset="utf-8" gives utf-8, and charset=Shift_JIS
    // gives Shift_JIS.
    static const QRegularExpression declared(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into one character, so the declaration can be searched for before
    // the encoding is known. Only the first 4096 bytes are looked at; without a match the name
    // handed on is empty.
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(4096)));
    return DecodeIncomingText(bytes, path, TextEncoding::Home::Utf8, match.captured(1).toLatin1());
}

QString CJpnEvaluation::Relabel(const QString &line)
{
    return QString(line).replace(QStringLiteral("charset=UTF-8"), QStringLiteral("charset=Shift_JIS"));
}
