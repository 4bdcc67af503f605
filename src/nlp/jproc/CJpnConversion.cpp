#include "nlp/jproc/CJpnConversion.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "importers/CWriteZupLogic.h"
#include "importers/ImportRootTree.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CTreeReplacement.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/jproc/CJpnMidStep.h"
#include "nlp/jproc/CJpnPrevStep.h"
#include "nlp/jproc/CJpnProcStep.h"
#include "nlp/specconv/CSpecConversion.h"
#include "nlp/specconv/SpecTextFile.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

const QString CJpnConversion::kMidFailed = QStringLiteral("中間変換処理が失敗しました。");
const QString CJpnConversion::kPrevFailed = QStringLiteral("日本語前処理が失敗しました。");
const QString CJpnConversion::kProcFailed = QStringLiteral("日本語処理が失敗しました。");
const QString CJpnConversion::kPostFailed = QStringLiteral("日本語後処理が失敗しました。");

namespace {

void SetProgress(CStepHost &host, int percent, const QString &text)
{
    host.SetProgress(percent);
    host.SetStatus(text);
}

// The program of a template's command and its options; the program runs without a shell.
struct stCommand
{
    QString program;
    QStringList arguments;
};

stCommand SplitCommand(const QString &command)
{
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return {};
    const QString program = parts.takeFirst();
    return {program, parts};
}

// The analyser the template names, run only once the user has agreed to a program
// that is not their own; with their own program the template's options do not apply.
bool ChooseJpnAnalyser(CStepHost &host, const QString &command, stJpnConversionRun &run)
{
    const stCommand split = SplitCommand(command);
    if (split.program.isEmpty())
        return true;
    if (!CMorphologicalAnalyzerRun::CheckProgramExists(split.program, &host))
        return false;
    run.AnalyzerProgram = ChooseAnalyserProgram(split.program);
    if (run.AnalyzerProgram == split.program)
        run.AnalyzerArguments = split.arguments;
    run.CodePage = UserAnalyserCodePage();
    return true;
}

// The main step heads each section's logic with the outline number typed in the edit
// file, but the tree was built by the depth of those numbers: "1., 1.2., 3." makes the
// unit functions 1, 1.1 and 2, and "2." typed twice makes two sections. Each heading
// gets the label of the unit function made for its section: the n-th heading with a
// number belongs to the n-th section that carries it.
QString RelabelHeadings(const QString &text, const QList<stHeader> &headers,
                        const QList<CZupFunction *> &made)
{
    QHash<QString, QList<const CZupFunction *>> sections;
    for (qsizetype i = 0; i < headers.size(); ++i)
        sections[headers[i].OutlineNumber].append(made.value(i));
    QHash<QString, qsizetype> taken;
    QStringList lines = CWriteZupLogic::SplitLines(text);
    for (QString &line : lines) {
        if (line.size() < 2 || !line.startsWith(u'<') || !line.endsWith(u'>'))
            continue;
        const QString number = line.mid(1, line.size() - 2);
        const auto found = sections.constFind(number);
        if (found == sections.constEnd())
            continue;
        const CZupFunction *function = found->value(taken[number]++);
        if (function && !function->OutlinePositions.empty())
            line = u'<' + JoinOutlinePosition(*function->OutlinePositions.begin()) + QStringLiteral(".>");
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace

bool CJpnConversion::Run(CStepHost &host, CDocumentData &data, stJpnRouteContext &context)
{
    stJpnConversionRun run;
    if (!Prepare(host, data, context, run) || !Convert(host, context, run))
        return false;
    Apply(host, data, run);
    return true;
}

bool CJpnConversion::Prepare(CStepHost &host, const CDocumentData &data, const stJpnRouteContext &context,
                             stJpnConversionRun &run)
{
    if (data.functionHolder.Functions().size() > 1 &&
        !host.AskYesNo(GetMessageCatalog().JapaneseConversionReplaceQuestion()))
        return false;
    // The syntax-analysis command never runs here; a template naming a missing one is still wrong.
    if (!ChooseJpnAnalyser(host, context.AnalyzerCommand, run)) {
        host.ShowMessage(kProcFailed);
        return false;
    }
    if (const stCommand parser = SplitCommand(context.ParserCommand);
        !parser.program.isEmpty() && !CMorphologicalAnalyzerRun::CheckProgramExists(parser.program, &host)) {
        host.ShowMessage(kProcFailed);
        return false;
    }
    return true;
}

bool CJpnConversion::Convert(CStepHost &host, stJpnRouteContext &context, stJpnConversionRun &run)
{
    SetProgress(host, 0, QString());
    const QString intermediate = QDir(context.TemplateFolder).filePath(CJpnMidStep::kFileName);
    if (!CJpnMidStep::Run(host, context.EditFilePath, intermediate)) {
        host.ShowMessage(kMidFailed);
        return false;
    }
    context.IntermediateFilePath = intermediate;

    if (!CJpnPrevStep::Read(host, context.IntermediateFilePath, run.Headers)) {
        host.ShowMessage(kPrevFailed);
        return false;
    }
    SetProgress(host, 10, QStringLiteral(" 10/100"));

    switch (RunMainStep(host, context, run)) {
    case MainStepEnd::Done:
        break;
    case MainStepEnd::Failed:
        host.ShowMessage(kProcFailed);
        return false;
    case MainStepEnd::Stopped:
        host.ShowMessage(GetMessageCatalog().JapaneseConversionStopped());
        return false;
    }
    SetProgress(host, 90, QStringLiteral(" 90/100"));

    QString error;
    if (!SpecTextFile::ReadText(context.LogicFilePath, run.LogicText, error)) {
        host.ShowMessage(CWriteZupLogic::kOpenMessage + u'\n' + error);
        host.ShowMessage(kPostFailed);
        return false;
    }
    const QStringList lines = CWriteZupLogic::SplitLines(run.LogicText);
    if (std::none_of(lines.begin(), lines.end(),
                     [](const QString &line) { return CWriteZupLogic::IsOutlineHeading(line); })) {
        host.ShowMessage(CWriteZupLogic::kNoLogicMessage);
        host.ShowMessage(kPostFailed);
        return false;
    }
    return true;
}

void CJpnConversion::Apply(CStepHost &host, CDocumentData &data, const stJpnConversionRun &run)
{
    CTreeReplacement replacement(data);
    CSpecConversion::ClearFunctionsButRoot(data);
    EmptyRoot(*data.functionHolder.GetRoot());
    const QList<CZupFunction *> made = CJpnPrevStep::BuildFunctionTree(data.functionHolder, run.Headers);
    CWriteZupLogic writer;
    writer.FillExistingTree = true;
    writer.ImportText(RelabelHeadings(run.LogicText, run.Headers, made));
    replacement.Finish();
    SetProgress(host, 100, QStringLiteral("100/100"));
}

CJpnConversion::MainStepEnd CJpnConversion::RunMainStep(CStepHost &host, stJpnRouteContext &context,
                                                        const stJpnConversionRun &run)
{
    // The analyser's files are this run's alone; only the logic text stays beside the template.
    QTemporaryDir work;
    if (!work.isValid()) {
        host.ShowMessage(QStringLiteral("作業フォルダを作成できません。"));
        return MainStepEnd::Failed;
    }
    CMorphologicalAnalyzerRun analyser(&host);
    analyser.InputPath = work.filePath(QStringLiteral("解析入力.txt"));
    analyser.OutputPath = work.filePath(QStringLiteral("解析出力.txt"));
    analyser.AnalyzerProgram = run.AnalyzerProgram;
    analyser.AnalyzerArguments = run.AnalyzerArguments;
    if (!run.CodePage.isEmpty())
        analyser.CodePage = run.CodePage;
    const QString logicPath = QDir(context.TemplateFolder).filePath(CJpnProcStep::kFileName);
    CJpnProcStep step(host, analyser);
    if (!step.ConvertEditFile(context.EditFilePath, logicPath))
        return step.Stopped() ? MainStepEnd::Stopped : MainStepEnd::Failed;
    context.LogicFilePath = logicPath;
    return MainStepEnd::Done;
}
