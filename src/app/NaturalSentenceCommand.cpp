#include "app/NaturalSentenceCommand.h"

#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "docfile/FunctionContent.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/ContentLineEnds.h"
#include "output/CNaturalSentence.h"
#include "output/DocumentRtfExport.h"
#include "settings/CNaturalSentencePage.h"
#include "settings/ExchangeDialogs.h"
#include "ui/DialogTexts.h"

#include <set>

namespace {

enum Output { ToContent = 0, ToResults = 1, ToFile = 2 };
enum Scope { Current = 0, CurrentTree = 1, WholeTree = 2 };

std::vector<CZupFunction *> ChooseFunctions(CDocumentData &data, CZupFunction *current, int scope)
{
    std::vector<CZupFunction *> functions;
    if (scope == Current)
        functions.push_back(current);
    else
        CollectCallTree(data.functionHolder, scope == CurrentTree ? current : data.functionHolder.GetRoot(),
                        functions, CZup2RtfExport::kMaxFunctions);
    return functions;
}

// The stored rich text with the sentences as paragraphs of the content font
// after it; false when there is none or it does not read.
bool AppendToRichContent(CZupFunction &function, const QString &text)
{
    bool stored = false;
    stRtfContent content = FunctionContent::Shown(function, FunctionContent::PlainTextFormat(), &stored);
    if (!stored)
        return false;
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines) {
        stRtfParagraph paragraph;
        paragraph.Runs.append(stRtfRun{line, FunctionContent::PlainTextFormat(), {}});
        content.Paragraphs.append(paragraph);
    }
    const QByteArray written = CRtfWriter().Write(content);
    function.CompressedContents = CompressContent(written);
    function.OriginalSize = written.size();
    function.Contents = content.PlainText();
    return true;
}

void WarnAboutUnbalanced(const std::vector<stSentenceOutput> &outputs)
{
    QStringList unbalanced;
    for (const stSentenceOutput &output : outputs) {
        if (output.result == CNaturalSentence::Unbalanced)
            unbalanced.append(output.function->GetLabel() + u' ' + output.function->Name);
    }
    if (unbalanced.isEmpty())
        return;
    ExchangeDialogs::Warn(
        LanguageText(u"次の単位機能の論理記述は構文の対応が取れていないため、変換しませんでした:\n",
                     u"the logic of these unit functions is not balanced and was not converted:\n") +
        unbalanced.join(u'\n'));
}

// Logic nested too deep is refused as every reader of nesting refuses it.
void WarnAboutNestedTooDeep(const std::vector<stSentenceOutput> &outputs)
{
    QStringList refusals;
    for (const stSentenceOutput &output : outputs) {
        if (output.result == CNaturalSentence::NestedTooDeep)
            refusals.append(GetMessageCatalog().LogicNestedTooDeep(output.function->Name, MaxLogicNesting));
    }
    if (!refusals.isEmpty())
        ExchangeDialogs::Warn(refusals.join(u'\n'));
}

} // namespace

void AppendSentencesToContent(CZupFunction &function, const QString &text)
{
    if (text.isEmpty())
        return;
    CCoreServices *services = CCoreServices::Instance();
    const bool inOpenColumn = services && services->ReplaceOpenContentSelection(function, text);
    if (!inOpenColumn && !AppendToRichContent(function, text)) {
        // No rich text to keep: the column builds it from the plain text when shown.
        function.Contents = WithContentLineEnds(function.Contents + text);
        function.CompressedContents.clear();
        function.OriginalSize = 0;
    }
    if (services)
        services->SetDocumentModified();
}

void AppendSentencesToContents(const std::vector<CZupFunction *> &functions,
                               const std::vector<stSentenceOutput> &outputs)
{
    std::set<const CZupFunction *> done;
    for (size_t i = 0; i < functions.size() && i < outputs.size(); ++i) {
        if (done.insert(functions[i]).second)
            AppendSentencesToContent(*functions[i], outputs[i].text);
    }
}

void RunNaturalSentenceCommand(QWidget *parent)
{
    CDocumentData &data = GetDocumentData();
    CNaturalSentencePage dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CZupFunction *active = CCoreServices::ActiveFunction();
    if (!active)
        return;
    // An active function window means the services are there.
    CCoreServices *services = CCoreServices::Instance();
    const stNaturalSentenceSettings &settings = data.naturalSentence;
    const std::vector<CZupFunction *> functions = ChooseFunctions(data, active, settings.Scope);
    const std::vector<stSentenceOutput> outputs = ConvertFunctionsToSentences(data, functions);
    switch (settings.Output) {
    case ToFile:
        // The path comes from the document: an existing file is replaced only when the user agrees.
        if (!ExchangeDialogs::ConfirmOverwrite(settings.Filename))
            return;
        // A failure is told by the writing, with the file's name and the reason.
        if (!WriteWholeFile(settings.Filename, SentenceFileBytes(outputs)))
            return;
        if (const QString lost = SentenceFileLossWarning(outputs); !lost.isEmpty())
            ExchangeDialogs::Warn(lost);
        break;
    case ToResults:
        for (const stSentenceOutput &output : outputs) {
            if (output.text.isEmpty())
                continue;
            services->AddResultLine(output.function->GetLabel(), 0, 0);
            services->AddResultLine(output.text, 0, 0);
        }
        services->ShowResults();
        break;
    default:
        AppendSentencesToContents(functions, outputs);
        services->UpdateAllPanes();
        break;
    }
    WarnAboutUnbalanced(outputs);
    WarnAboutNestedTooDeep(outputs);
}
