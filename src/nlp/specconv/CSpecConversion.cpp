/*
 * Converts a requirements document into unit functions and puts them in place of those below the
 * root. Validate() looks for reasons not to start, Run() reads the input and carries it through
 * the work files to a logic text, and Apply() changes the document. Run() hands its outcome over
 * in stSpecResult, where Import and ReadContent tell Apply() what to bring in. A failed run can
 * leave that result partly filled, so Apply() belongs only after a run that returned true.
 */
#include "nlp/specconv/CSpecConversion.h"

#include "catalogue/Cp932LossWarning.h"
#include "docfile/ContentCompression.h"
#include "importers/CWriteZupLogic.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CTreeReplacement.h"
#include "model/ContentLineEnds.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/specconv/CSpecXferMid.h"
#include "nlp/specconv/CSpecXferZupLogic.h"
#include "nlp/specconv/SpecTextFile.h"
#include "nlp/specconv/SpecWorkFiles.h"

#include <QFileInfo>

using namespace SpecWorkFiles;

const QString CSpecConversion::kReplaceQuestion =
    QStringLiteral("ルート以外の機能をすべて削除し、変換結果に置き換えます。よろしいですか？");

QString CSpecConversion::Validate(const stSpecRequest &request)
{
    if (request.WorkFolder.isEmpty())
        return QStringLiteral("Zupアプリケーションフォルダがありません。");
    const bool asText = request.Flags & InputAsText;
    const bool read = request.Flags & ReadIntoContent;
    if (asText || read) {
        if (request.InputPath.isEmpty())
            return QStringLiteral("入力ファイル名が入力されていません。");
        if (asText && CSpecReadInput::Extension(request.InputPath) != u"txt")
            return QStringLiteral("テキストファイルのみ有効です。");
        // The input is read in full and thrown away, so that an unusable file is reported before
        // the conversion starts; Run() reads it again.
        stSpecInput input;
        QString error;
        if (!CSpecReadInput::Read(request.InputPath, input, error))
            return error;
    }
    // The analyser program is looked up only for requests that turn text into logic; the others
    // pass without one.
    if ((request.Flags & TextToLogic) &&
        CMorphologicalAnalyzerRun::ResolveProgram(request.AnalyserProgram).isEmpty())
        return QString(CMorphologicalAnalyzerRun::kNotFoundMessage)
            .replace(QStringLiteral("%s"), request.AnalyserProgram);
    return {};
}

bool CSpecConversion::Run(CStepHost &host, const stSpecRequest &request, stSpecResult &result)
{
    const int flags = request.Flags;
    QString error;
    if ((flags & InputAsText) || (flags & ReadIntoContent)) {
        if (!CSpecReadInput::Read(request.InputPath, result.Input, error)) {
            host.ShowMessage(error);
            return false;
        }
        // With both flags set InputAsText wins: the input is converted but does not become the
        // root's content.
        result.ReadContent = !(flags & InputAsText);
    }
    // With no conversion asked for, the run ends here. Import keeps its default of false, so
    // Apply() will not look for a logic text.
    if (!(flags & (TextToContent | TextToLogic)))
        return true;
    // The work files are CP932: what the code page lacks would reach the unit functions as
    // "?", so the user hears which characters and lines before anything is converted.
    const QString text = (flags & (InputAsText | ReadIntoContent)) ? result.Input.Text : request.RootContent;
    // Answering no ends the run before any work file is written.
    if (const QString question = Cp932LossQuestion(text, CodePage::ToCp932(text));
        !question.isEmpty() && !host.AskYesNo(question))
        return false;

    // One analyser run serves both converters below, so its paths, program and code page are set
    // before it is handed to them.
    CMorphologicalAnalyzerRun analyser(&host);
    analyser.InputPath = Path(request.WorkFolder, kMorphInput);
    analyser.OutputPath = Path(request.WorkFolder, kMorphOutput);
    analyser.AnalyzerProgram = request.AnalyserProgram;
    analyser.CodePage = request.AnalyserCodePage;

    CSpecXferMid mid(host, analyser, request.WorkFolder);
    mid.DeleteTitleBlanks = request.DeleteTitleBlanks;
    mid.RootTitle = result.ReadContent ? result.Input.RootName : request.RootName;
    // Input taken as text goes straight into the description file, in place of ConvertText();
    // mid.Run() follows either way.
    if (flags & InputAsText) {
        QString failure;
        if (!SpecTextFile::WriteLines(Path(request.WorkFolder, kDescription), SpecTextFile::SplitLines(text),
                                      &failure)) {
            host.ShowMessage(failure);
            return false;
        }
    } else if (!mid.ConvertText(text)) {
        return false;
    }
    if (!mid.Run(flags))
        return false;
    CSpecXferZupLogic zup(host, analyser);
    result.ZupTextPath = Path(request.WorkFolder, kZupText);
    if (!zup.Convert(Path(request.WorkFolder, kIntermediate), result.ZupTextPath))
        return false;
    // Set only after the last step has worked. ZupTextPath is filled earlier, so a path there does
    // not mean that there is something to import.
    result.Import = true;
    return true;
}

void CSpecConversion::ClearFunctionsButRoot(CDocumentData &data)
{
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    CCoreServices *services = CCoreServices::Instance();
    CFunctionHolder::FunctionMap &functions = holder.Functions();
    for (auto it = functions.begin(); it != functions.end();) {
        // The root is recognised by its address in the map, not by a name or key. If there is no
        // root, every function is removed.
        if (&it->second == root) {
            ++it;
            continue;
        }
        // The window is closed while its function still exists; erase() then destroys the function
        // and returns the next valid iterator.
        if (services)
            services->CloseFunctionWindow(&it->second);
        it = functions.erase(it);
    }
    if (root) {
        // Its Fn lines called the functions just removed.
        root->Children.clear();
        root->Lines.removeIf([](const stLogicLine &line) { return line.ConstNo == LineKind::Fn; });
        // LineCount mirrors the size of Lines and has to follow the removal.
        root->LineCount = root->Lines.size();
    }
    holder.Update();
}

bool CSpecConversion::Apply(CDocumentData &data, const stSpecResult &result)
{
    std::optional<stLogicTextPlan> plan;
    CWriteZupLogic writer;
    if (result.Import) {
        QString text, error;
        if (!SpecTextFile::ReadText(result.ZupTextPath, text, error)) {
            if (CCoreServices *services = CCoreServices::Instance())
                services->MessageBox(error, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
            return false;
        }
        // Reading the text and building the plan are the only steps that can make Apply() return
        // false. Both come before the first change, which is what leaves the document as it was on
        // failure.
        plan = writer.BuildPlan(text);
        if (!plan)
            return false;
    }
    // The root's content and lines are replaced too: its window closes first, so that
    // neither its content column nor its undo history can bring back what was there.
    CTreeReplacement replacement(data);
    ClearFunctionsButRoot(data);
    if (plan) {
        // Same-named unit functions of the conversion become shared without a question.
        const uint8_t kept = data.environment.EnableSamenameCommonAuto;
        // Switched on for ApplyPlan() alone and put back right after, so the document keeps its
        // own setting.
        data.environment.EnableSamenameCommonAuto = 1;
        writer.ApplyPlan(*plan);
        data.environment.EnableSamenameCommonAuto = kept;
    }
    CZupFunction *root = data.functionHolder.GetRoot();
    if (result.ReadContent && root) {
        // The whole requirements document stays the root's content, whatever the text in
        // front of the first heading gave it.
        root->Contents = WithContentLineEnds(result.Input.Text);
        // OriginalSize is the length of the RTF before compression and must change together with
        // CompressedContents. Plain text resets both, so that no earlier rich text stays beside
        // the new content.
        root->CompressedContents = result.Input.IsRtf ? CompressContent(result.Input.Rtf) : QByteArray();
        root->OriginalSize = result.Input.IsRtf ? result.Input.Rtf.size() : 0;
        root->Name = result.Input.RootName;
    }
    data.functionHolder.Update();
    data.functionHolder.UpdateViews();
    replacement.Finish();
    return true;
}
