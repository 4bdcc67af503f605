#include "app/NaturalSentenceCommand.h"

#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "docfile/FunctionContent.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/ContentLineEnds.h"
#include "output/CNaturalSentence.h"
#include "output/CallTreeEntries.h"
#include "panes/CPacedRunProgress.h"
#include "panes/PacedFileWrite.h"
#include "settings/CNaturalSentencePage.h"
#include "settings/ExchangeDialogs.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QDir>
#include <QIODevice>
#include <QLocale>

#include <algorithm>
#include <set>

namespace {

enum Output { ToContent = 0, ToResults = 1, ToFile = 2 };
enum Scope { Current = 0, CurrentTree = 1, WholeTree = 2 };

// The call tree repeats a shared callee once per call, so that its entries can grow with
// the power of its depth: a file takes this many, the results pane fewer, and a file's
// text is kept within the characters.
constexpr size_t kMaxFileEntries = 1000000;
constexpr size_t kMaxResultEntries = 100000;
constexpr qsizetype kMaxFileCharacters = qsizetype(1) << 26;
// The entries are counted up to here for the message about those left out.
constexpr uint64_t kCountedEntries = 1000000000000000;

CZupFunction *TopOfScope(CDocumentData &data, CZupFunction *current, int scope)
{
    return scope == WholeTree ? data.functionHolder.GetRoot() : current;
}

} // namespace

stSentenceEntries ChooseSentenceEntries(CDocumentData &data, CZupFunction *current, int scope, size_t limit,
                                        const std::function<bool()> &goOn)
{
    stSentenceEntries chosen;
    if (scope == Current) {
        chosen.functions.push_back(current);
        return chosen;
    }
    CZupFunction *top = TopOfScope(data, current, scope);
    CollectCallTree(data.functionHolder, top, chosen.functions, limit + 1, goOn);
    if (chosen.functions.size() <= limit)
        return chosen;
    chosen.firstLeftOut = chosen.functions[limit];
    chosen.functions.resize(limit);
    chosen.total = CountCallTreeEntries(data.functionHolder, top, kCountedEntries);
    return chosen;
}

QString SentenceEntriesLeftOut(const stSentenceEntries &entries, size_t written, const QString &where)
{
    const CZupFunction *first =
        written < entries.functions.size() ? entries.functions[written] : entries.firstLeftOut;
    const uint64_t total = std::max<uint64_t>(entries.total, entries.functions.size());
    if (!first || written >= total)
        return QString();
    const QLocale numbers(QLocale::English);
    const bool counted = total < kCountedEntries;
    const QString totalText = numbers.toString(qulonglong(total));
    const bool japaneseShown = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    const QString leftText =
        counted ? numbers.toString(qulonglong(total - written))
                : totalText + (japaneseShown ? QStringLiteral("以上") : QStringLiteral(" or more"));
    const QString japanese =
        (counted ? QStringLiteral("呼び出しの木をたどると単位機能が%1回現れますが、")
                 : QStringLiteral("呼び出しの木をたどると単位機能が%1回以上現れますが、")) +
        QStringLiteral("%2には最初の%3回分の通常文だけを出力しました。"
                       "%4 %5からの残り%6回分は多すぎるため出力していません。");
    const QString english =
        (counted ? QStringLiteral("the call tree reaches unit functions %1 times, ")
                 : QStringLiteral("the call tree reaches unit functions %1 times or more, ")) +
        QStringLiteral("but only the sentences of the first %3 went into %2: the remaining "
                       "%6, from %4 %5 on, were too many and were left out.");
    return LanguageText(japanese, english)
        .arg(totalText, where, numbers.toString(qulonglong(written)), first->GetLabel(), first->Name,
             leftText);
}

namespace {

// A content with the sentences added, made before any content changes, so that storing it
// takes no more than its assignment.
struct stSentenceContent
{
    // Whether the unit function has stored rich text that reads.
    bool rich = false;
    QByteArray compressed;
    qsizetype originalSize = 0;
    QString plain;
};

// The stored rich text with the sentences as paragraphs of the content font after it; without
// rich text to keep (none, or it does not read), the plain text with the sentences after it.
stSentenceContent MakeContentWithSentences(const CZupFunction &function, const QString &text)
{
    stSentenceContent made;
    stRtfContent content = FunctionContent::Shown(function, FunctionContent::PlainTextFormat(), &made.rich);
    if (!made.rich) {
        made.plain = WithContentLineEnds(function.Contents + text);
        return made;
    }
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines) {
        stRtfParagraph paragraph;
        paragraph.Runs.append(stRtfRun{line, FunctionContent::PlainTextFormat(), {}});
        content.Paragraphs.append(paragraph);
    }
    const QByteArray written = CRtfWriter().Write(content);
    made.compressed = CompressContent(written);
    made.originalSize = written.size();
    made.plain = content.PlainText();
    return made;
}

// The document is marked modified by the caller.
void StoreSentenceContent(CZupFunction &function, const QString &text, stSentenceContent &&made)
{
    CCoreServices *services = CCoreServices::Instance();
    if (services && services->ReplaceOpenContentSelection(function, text))
        return;
    // Without rich text to keep, the column builds it from the plain text when shown.
    function.CompressedContents = std::move(made.compressed);
    function.OriginalSize = made.originalSize;
    function.Contents = std::move(made.plain);
}

void MarkSentencesStored()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

void WarnAboutUnbalanced(const std::vector<stSentenceOutput> &outputs)
{
    QStringList unbalanced;
    std::set<const CZupFunction *> named;
    for (const stSentenceOutput &output : outputs) {
        if (output.result == CNaturalSentence::Unbalanced && named.insert(output.function).second)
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
    std::set<const CZupFunction *> named;
    for (const stSentenceOutput &output : outputs) {
        if (output.result == CNaturalSentence::NestedTooDeep && named.insert(output.function).second)
            refusals.append(GetMessageCatalog().LogicNestedTooDeep(output.function->Name, MaxLogicNesting));
    }
    if (!refusals.isEmpty())
        ExchangeDialogs::Warn(refusals.join(u'\n'));
}

void TellSentencesCancelled()
{
    ExchangeDialogs::Inform(GetMessageCatalog().TableMakerCancelled());
}

// The sentences under a progress window that comes up once the conversion lasts a moment;
// nothing after a Cancel, which is told.
std::optional<std::vector<stSentenceOutput>>
ConvertSentencesUnderProgress(const CDocumentData &data, const std::vector<CZupFunction *> &functions,
                              CPacedRunProgress &progress)
{
    auto outputs = ConvertFunctionsToSentences(data, functions, [&progress](size_t done, size_t total) {
        return progress.Report(qint64(done), qint64(total));
    });
    if (!outputs)
        TellSentencesCancelled();
    return outputs;
}

} // namespace

void AppendSentencesToContent(CZupFunction &function, const QString &text)
{
    if (text.isEmpty())
        return;
    StoreSentenceContent(function, text, MakeContentWithSentences(function, text));
    MarkSentencesStored();
}

bool AppendSentencesToContents(const std::vector<CZupFunction *> &functions,
                               const std::vector<stSentenceOutput> &outputs,
                               const std::function<bool(size_t done, size_t total)> &report)
{
    std::set<const CZupFunction *> done;
    std::vector<std::pair<size_t, stSentenceContent>> made;
    const size_t count = std::min(functions.size(), outputs.size());
    for (size_t i = 0; i < count; ++i) {
        if (done.insert(functions[i]).second && !outputs[i].text.isEmpty())
            made.emplace_back(i, MakeContentWithSentences(*functions[i], outputs[i].text));
        if (report && !report(i + 1, count))
            return false;
    }
    for (auto &[i, content] : made)
        StoreSentenceContent(*functions[i], outputs[i].text, std::move(content));
    if (!made.empty())
        MarkSentencesStored();
    return true;
}

namespace {

// Asks the progress at each entry of a walk of the call tree, the total not yet known;
// stopped is set at a Cancel.
std::function<bool()> SentenceWalkGoOn(CPacedRunProgress &progress, bool &stopped)
{
    return [&progress, &stopped, entries = qint64(0)]() mutable {
        stopped = stopped || !progress.Report(++entries, 0);
        return !stopped;
    };
}

// A content takes the sentences once, however often the call tree reaches its unit function.
// Every content is made under the progress before any changes, so that a Cancel keeps them all;
// only the open content columns show contents, and they take the text as it is stored.
void SentencesIntoContents(CDocumentData &data, CZupFunction *active, int scope)
{
    CPacedRunProgress progress(GetMessageCatalog().GenerateNaturalLanguage());
    bool stopped = false;
    const std::vector<CZupFunction *> functions =
        scope == Current ? std::vector<CZupFunction *>{active}
                         : CollectCallTreeFunctions(data.functionHolder, TopOfScope(data, active, scope),
                                                    SentenceWalkGoOn(progress, stopped));
    if (stopped) {
        TellSentencesCancelled();
        return;
    }
    const auto outputs = ConvertSentencesUnderProgress(data, functions, progress);
    if (!outputs)
        return;
    if (!AppendSentencesToContents(functions, *outputs, [&progress](size_t done, size_t total) {
            return progress.Report(qint64(done), qint64(total));
        })) {
        TellSentencesCancelled();
        return;
    }
    WarnAboutUnbalanced(*outputs);
    WarnAboutNestedTooDeep(*outputs);
}

// The file is made and written on a worker under the progress: a Cancel before it takes the
// target's name leaves the file there as it was. False when it was not written; the user
// was told why.
bool WriteSentenceFile(const QString &path, const std::vector<stSentenceOutput> &outputs,
                       CPacedRunProgress &progress, stSentenceFile &file)
{
    // The outputs are the command's own, labels included: the worker reads nothing of the document.
    const auto write = [&outputs, &file](QIODevice &device) {
        file = MakeSentenceFile(outputs, kMaxFileCharacters);
        return device.write(file.bytes) == file.bytes.size();
    };
    QString failure;
    switch (WriteFileUnderProgress(path, write, progress, &failure)) {
    case PacedFileWrite::Written:
        return true;
    case PacedFileWrite::Stopped:
        TellSentencesCancelled();
        return false;
    case PacedFileWrite::Failed:
        break;
    }
    ExchangeDialogs::Warn(failure);
    return false;
}

} // namespace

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
    if (settings.Output != ToFile && settings.Output != ToResults) {
        SentencesIntoContents(data, active, settings.Scope);
        return;
    }
    const bool toFile = settings.Output == ToFile;
    CPacedRunProgress progress(GetMessageCatalog().GenerateNaturalLanguage());
    bool stopped = false;
    const stSentenceEntries entries =
        ChooseSentenceEntries(data, active, settings.Scope, toFile ? kMaxFileEntries : kMaxResultEntries,
                              SentenceWalkGoOn(progress, stopped));
    if (stopped) {
        TellSentencesCancelled();
        return;
    }
    const auto converted = ConvertSentencesUnderProgress(data, entries.functions, progress);
    if (!converted)
        return;
    const std::vector<stSentenceOutput> &outputs = *converted;
    QString leftOut;
    if (toFile) {
        // The path comes from the document: an existing file is replaced only when the user agrees.
        if (!ConfirmReplacingFile(settings.Filename))
            return;
        stSentenceFile file;
        if (!WriteSentenceFile(settings.Filename, outputs, progress, file))
            return;
        if (!file.lossWarning.isEmpty())
            ExchangeDialogs::Warn(file.lossWarning);
        leftOut =
            SentenceEntriesLeftOut(entries, file.outputsWritten, QDir::toNativeSeparators(settings.Filename));
    } else {
        for (const stSentenceOutput &output : outputs) {
            if (output.text.isEmpty())
                continue;
            services->AddResultLine(output.label, 0, 0);
            services->AddResultLine(output.text, 0, 0);
        }
        services->ShowResults();
        leftOut = SentenceEntriesLeftOut(entries, outputs.size(),
                                         GetMessageCatalog().MessagesDockingWindowPlural());
    }
    if (!leftOut.isEmpty())
        ExchangeDialogs::Warn(leftOut);
    WarnAboutUnbalanced(outputs);
    WarnAboutNestedTooDeep(outputs);
}
