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
#include "output/CallTreeEntries.h"
#include "panes/CPacedRunProgress.h"
#include "settings/CNaturalSentencePage.h"
#include "settings/ExchangeDialogs.h"
#include "ui/DialogTexts.h"

#include <QDir>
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

stSentenceEntries ChooseSentenceEntries(CDocumentData &data, CZupFunction *current, int scope, size_t limit)
{
    stSentenceEntries chosen;
    if (scope == Current) {
        chosen.functions.push_back(current);
        return chosen;
    }
    CZupFunction *top = TopOfScope(data, current, scope);
    CollectCallTree(data.functionHolder, top, chosen.functions, limit + 1);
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

// A content with the sentences added, made before any content changes.
struct stSentenceContent
{
    // Whether the unit function has stored rich text that reads.
    bool rich = false;
    QByteArray compressed;
    qsizetype originalSize = 0;
    QString plain;
};

// The stored rich text with the sentences as paragraphs of the content font after it;
// not rich when there is none or it does not read.
stSentenceContent MakeRichContentWithSentences(const CZupFunction &function, const QString &text)
{
    stSentenceContent made;
    stRtfContent content = FunctionContent::Shown(function, FunctionContent::PlainTextFormat(), &made.rich);
    if (!made.rich)
        return made;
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

void StoreSentenceContent(CZupFunction &function, const QString &text, const stSentenceContent &made)
{
    CCoreServices *services = CCoreServices::Instance();
    const bool inOpenColumn = services && services->ReplaceOpenContentSelection(function, text);
    if (!inOpenColumn && made.rich) {
        function.CompressedContents = made.compressed;
        function.OriginalSize = made.originalSize;
        function.Contents = made.plain;
    } else if (!inOpenColumn) {
        // No rich text to keep: the column builds it from the plain text when shown.
        function.Contents = WithContentLineEnds(function.Contents + text);
        function.CompressedContents.clear();
        function.OriginalSize = 0;
    }
    if (services)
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
        ExchangeDialogs::Inform(GetMessageCatalog().TableMakerCancelled());
    return outputs;
}

} // namespace

void AppendSentencesToContent(CZupFunction &function, const QString &text)
{
    if (!text.isEmpty())
        StoreSentenceContent(function, text, MakeRichContentWithSentences(function, text));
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
            made.emplace_back(i, MakeRichContentWithSentences(*functions[i], outputs[i].text));
        if (report && !report(i + 1, count))
            return false;
    }
    for (const auto &[i, content] : made)
        StoreSentenceContent(*functions[i], outputs[i].text, content);
    return true;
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
    if (settings.Output != ToFile && settings.Output != ToResults) {
        // A content takes the sentences once, however often the call tree reaches its unit function.
        const std::vector<CZupFunction *> functions =
            settings.Scope == Current
                ? std::vector<CZupFunction *>{active}
                : CollectCallTreeFunctions(data.functionHolder, TopOfScope(data, active, settings.Scope));
        CPacedRunProgress progress(GetMessageCatalog().GenerateNaturalLanguage());
        const auto outputs = ConvertSentencesUnderProgress(data, functions, progress);
        if (!outputs)
            return;
        // The contents change only once every one is made, so that a Cancel meanwhile keeps them.
        if (!AppendSentencesToContents(functions, *outputs, [&progress](size_t done, size_t total) {
                return progress.Report(qint64(done), qint64(total));
            })) {
            ExchangeDialogs::Inform(GetMessageCatalog().TableMakerCancelled());
            return;
        }
        services->UpdateAllPanes();
        WarnAboutUnbalanced(*outputs);
        WarnAboutNestedTooDeep(*outputs);
        return;
    }
    const bool toFile = settings.Output == ToFile;
    const stSentenceEntries entries =
        ChooseSentenceEntries(data, active, settings.Scope, toFile ? kMaxFileEntries : kMaxResultEntries);
    CPacedRunProgress progress(GetMessageCatalog().GenerateNaturalLanguage());
    const auto converted = ConvertSentencesUnderProgress(data, entries.functions, progress);
    if (!converted)
        return;
    const std::vector<stSentenceOutput> &outputs = *converted;
    QString leftOut;
    if (toFile) {
        // The path comes from the document: an existing file is replaced only when the user agrees.
        if (!ExchangeDialogs::ConfirmOverwrite(settings.Filename))
            return;
        const stSentenceFile file = MakeSentenceFile(outputs, kMaxFileCharacters);
        // A failure is told by the writing, with the file's name and the reason.
        if (!WriteWholeFile(settings.Filename, file.bytes))
            return;
        if (!file.lossWarning.isEmpty())
            ExchangeDialogs::Warn(file.lossWarning);
        leftOut =
            SentenceEntriesLeftOut(entries, file.outputsWritten, QDir::toNativeSeparators(settings.Filename));
    } else {
        for (const stSentenceOutput &output : outputs) {
            if (output.text.isEmpty())
                continue;
            services->AddResultLine(output.function->GetLabel(), 0, 0);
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
