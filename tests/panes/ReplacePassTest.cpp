/*
 * Runs replace passes over a small document built in memory and checks the changed text, the
 * result lines, the messages and the place where a later pass goes on. The scripted host stands in
 * for the user: it hands out prepared answers, notes where it was asked and counts the calls that
 * announce changes. The place to go on from lives in the shared replace point and not in the pass,
 * so it is reset before each test and outlasts each Run. The last test stops passes partway and
 * compares the whole document with a copy taken before them.
 */
#include "catalogue/CMessageCatalog.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stReplacePoint.h"
#include "panes/CJumper.h"
#include "panes/CReplacePass.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using Answer = CReplaceHost::Answer;

// Answers every question from a script and records where it was asked.
class CScriptedHost : public CReplaceHost
{
  public:
    // The unit function a pass takes as its starting place; SetUp points it at the first one.
    CZupFunction *current = nullptr;
    // Used up from the front, one for each question; once it is empty, Next answers FindNext, so a
    // test without a script walks past every occurrence it is asked about.
    std::deque<Answer> answers;
    // One entry for each question, such as "logic first 1.0 @2": function, line and part counted
    // from 0, then the offset within that part.
    QStringList asked;
    QStringList lines;
    QStringList messages;
    int snapshots = 0;
    int firstChanges = 0;
    // One rich text for each unit function, keyed by its InternalID. It is kept between calls so
    // that several replacements in one content work on the same document.
    std::map<uint64_t, std::unique_ptr<QTextDocument>> documents;

    CZupFunction *CurrentFunction() override { return current; }
    Answer AskName(CZupFunction &function, const QString &text, int start, int) override
    {
        return Next(QStringLiteral("name %1 %2 @%3").arg(function.Name, text).arg(start));
    }
    Answer AskContent(CZupFunction &function, int start, int) override
    {
        return Next(QStringLiteral("content %1 @%2").arg(function.Name).arg(start));
    }
    Answer AskLogic(CZupFunction &function, qsizetype line, int part, int offset, int) override
    {
        return Next(QStringLiteral("logic %1 %2.%3 @%4").arg(function.Name).arg(line).arg(part).arg(offset));
    }
    QTextDocument *ContentDocument(CZupFunction &function) override
    {
        // A reference to the map's slot, so the document made below is stored there and the next
        // call for this function finds it.
        std::unique_ptr<QTextDocument> &document = documents[function.InternalID];
        if (!document) {
            document = std::make_unique<QTextDocument>();
            RtfText::LoadFromFunction(*document, function, GetDocumentData().ExplanationFont, 1.0);
        }
        return document.get();
    }
    void ContentChanged(CZupFunction &function) override
    {
        // The lookup throws if no document was made for this function, so ContentDocument must
        // have been called for it first.
        RtfText::StoreInFunction(function, *documents.at(function.InternalID), 1.0);
    }
    // Dropping the document makes the next ContentDocument load the function's restored content
    // afresh, instead of handing out the text with the undone changes.
    void ContentPutBack(CZupFunction &function) override { documents.erase(function.InternalID); }
    bool BeforeFirstChange() override
    {
        // Counted even when the answer is to stop, so a pass refused here still shows one first
        // change.
        ++firstChanges;
        return !stopBeforeFirstChange;
    }
    void BeforeLogicChange(CZupFunction &) override { ++snapshots; }
    void LogicLineChanged(CZupFunction &, qsizetype) override {}
    void NameKept(CZupFunction &) override {}
    void ClearResults() override { lines.clear(); }
    // The jumper is not kept, since only the text of a result is compared. A queued text stays out
    // of lines until FlushResults.
    void AddResult(const QString &text, std::unique_ptr<CJumper>, bool queued) override
    {
        (queued ? queue : lines).append(text);
    }
    void FlushResults() override
    {
        // Queued texts go after those already listed, in the order they were added.
        lines += queue;
        queue.clear();
    }
    void ShowMessage(const QString &text, bool) override { messages.append(text); }
    // Answers the pass's progress: the user stops it at this call, counted from 1.
    bool ContinuePass(qsizetype, qsizetype) override { return ++progressCalls != stopAtCall; }
    int progressCalls = 0;
    // At -1 the pass is never stopped, because the count of calls starts at 0 and only rises.
    int stopAtCall = -1;
    bool stopBeforeFirstChange = false;

  private:
    Answer Next(const QString &where)
    {
        // Noted before the script is consulted, so a question that gets the default answer is
        // recorded too.
        asked.append(where);
        if (answers.empty())
            return Answer::FindNext;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList queue;
};

// The root calls "first" and "second". Without regard to case, "speed" stands three times in their
// logic: in the If line and the comment of the first, and in the Do line of the second. The tests'
// counts and positions rest on these lines and their order.
class ReplacePassTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The replace point is shared by all passes, so one left by an earlier test would make
        // this test's pass begin in the middle.
        GetReplacePoint() = stReplacePoint();
        first = &Create(QStringLiteral("first"));
        second = &Create(QStringLiteral("second"));
        Call(Root(), *first);
        Call(Root(), *second);
        AppendLine(*first, LineKind::If, {"Speed", "が", "high", ""});
        AppendLine(*first, LineKind::Comment, {"speed note"});
        AppendLine(*second, LineKind::Do, {"speed", "を", "set", ""});
        AppendLine(*second, LineKind::Else, {});
        Holder().Update();
        host.current = first;
    }

    stReplaceOptions Options(const QString &find, const QString &replacement) const
    {
        stReplaceOptions options;
        options.findText = find;
        options.replaceText = replacement;
        return options;
    }
    // Each call makes a new pass, so whatever carries over to the next call does so through the
    // replace point, the document or the host. The count is taken even when the pass refuses to
    // run.
    bool Run(const stReplaceOptions &options, int mode)
    {
        CReplacePass pass(Data(), host);
        const bool ran = pass.Run(options, mode);
        count = pass.ReplacedCount();
        return ran;
    }

    CZupFunction *first = nullptr;
    CZupFunction *second = nullptr;
    CScriptedHost host;
    int count = 0;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(ReplacePassTest, ReplaceAllNeverAsksAndReportsEachChangedPartWithoutCase)
{
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::ReplaceAll));
    EXPECT_TRUE(host.asked.isEmpty());
    EXPECT_EQ(first->Lines[0].Parts[0].Text, QStringLiteral("rate"));
    EXPECT_EQ(first->Lines[1].Parts[0].Text, QStringLiteral("rate note"));
    EXPECT_EQ(second->Lines[0].Parts[0].Text, QStringLiteral("rate"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(host.snapshots, 2) << "each changed logic column is told once";
    EXPECT_EQ(host.firstChanges, 1) << "the whole pass is one step";
    const QString prefix = first->GetLabel() + QStringLiteral(" [first] ");
    EXPECT_EQ(host.lines.value(0),
              prefix + catalog.ReplacedInLogicLine(QStringLiteral("Speed"), QStringLiteral("rate"), 1));
    EXPECT_EQ(host.lines.value(1), prefix + catalog.ReplacedInLogicLine(QStringLiteral("speed note"),
                                                                        QStringLiteral("rate note"), 2));
    EXPECT_EQ(host.lines.last(), catalog.ReplacedStringsCount(3));
    EXPECT_EQ(host.messages, QStringList{catalog.ReplaceProcessComplete()});
}

// The first answer leaves "Speed" as it is. The second replaces the occurrence it was given for
// and all that follow without a further question, and does not go back to the one passed over, so
// two are replaced.
TEST_F(ReplacePassTest, ReplaceAsksAtEveryOccurrenceUntilTheAnswerIsReplaceAll)
{
    host.answers = {Answer::FindNext, Answer::ReplaceAll};
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::ReplaceOne));
    EXPECT_EQ(host.asked,
              (QStringList{QStringLiteral("logic first 0.0 @0"), QStringLiteral("logic first 1.0 @0")}));
    EXPECT_EQ(first->Lines[0].Parts[0].Text, QStringLiteral("Speed"));
    EXPECT_EQ(first->Lines[1].Parts[0].Text, QStringLiteral("rate note"));
    EXPECT_EQ(second->Lines[0].Parts[0].Text, QStringLiteral("rate"));
    EXPECT_EQ(count, 2);
}

TEST_F(ReplacePassTest, CancelledPassResumesAtTheSameOccurrenceAndACompletePassStartsAfresh)
{
    host.answers = {Answer::FindNext, Answer::Cancel};
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::FindNext));
    EXPECT_EQ(host.messages, QStringList{catalog.ReplaceProcessCancelled()});
    const stReplacePoint point = GetReplacePoint();
    EXPECT_EQ(point.Target, stReplacePoint::Logic);
    EXPECT_EQ(point.Line, 1);
    host.asked.clear();
    host.answers = {Answer::Cancel};
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::FindNext));
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("logic first 1.0 @0")});

    host.asked.clear();
    // With no answers left each question gets FindNext, so the pass runs to its end and clears the
    // stored target.
    host.answers = {};
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::FindNext));
    EXPECT_EQ(GetReplacePoint().Target, stReplacePoint::None);
    host.asked.clear();
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::FindNext));
    EXPECT_EQ(host.asked.value(0), QStringLiteral("logic first 0.0 @0"))
        << "a new pass starts at the beginning";
}

// Starting at "set" in the second function, the pass asks at its "e", offset 1, then wraps to the
// first function. "speed note" has an "e" at 2, 3 and 9. Last come the two in "speed", which
// stands before the start in the same line; "set" is not asked about again.
TEST_F(ReplacePassTest, PassFromTheMiddleWrapsRoundToWhereItBegan)
{
    host.current = second;
    stReplacePoint &point = GetReplacePoint();
    point.Target = stReplacePoint::Logic;
    point.Line = 0;
    // The column counts along the whole line, while the offsets in the questions count from the
    // start of their part.
    point.Column = int32_t(second->Lines[0].PartStart(2)); // the state part, after the member
    host.answers = {};
    ASSERT_TRUE(Run(Options(QStringLiteral("e"), QStringLiteral("E")), stReplacePoint::FindNext));
    EXPECT_EQ(host.asked,
              (QStringList{QStringLiteral("logic second 0.2 @1"), QStringLiteral("logic first 0.0 @2"),
                           QStringLiteral("logic first 0.0 @3"), QStringLiteral("logic first 1.0 @2"),
                           QStringLiteral("logic first 1.0 @3"), QStringLiteral("logic first 1.0 @9"),
                           QStringLiteral("logic second 0.0 @2"), QStringLiteral("logic second 0.0 @3")}));
}

// Four changes in order: "speed again" after the start, the two lines of the first function, then
// "speed" before the start. The last one is found only in the wrap-around, and its result line
// must still come fourth, ahead of the count in fifth place.
TEST_F(ReplacePassTest, WrapAroundReportsEveryChangeBeforeTheCountLine)
{
    // A searched line after the start: the wrap-around scan stops before it.
    AppendLine(*second, LineKind::Comment, {"speed again"});
    host.current = second;
    stReplacePoint &point = GetReplacePoint();
    point.Target = stReplacePoint::Logic;
    point.Line = 0;
    point.Column = int32_t(second->Lines[0].PartStart(2)); // after the member "speed"
    ASSERT_TRUE(Run(Options(QStringLiteral("speed"), QStringLiteral("rate")), stReplacePoint::ReplaceAll));
    EXPECT_EQ(second->Lines[0].Parts[0].Text, QStringLiteral("rate"));
    const QString prefix = second->GetLabel() + QStringLiteral(" [second] ");
    ASSERT_EQ(host.lines.size(), 5) << host.lines.join(u'\n').toStdString();
    EXPECT_EQ(host.lines[3],
              prefix + catalog.ReplacedInLogicLine(QStringLiteral("speed"), QStringLiteral("rate"), 1));
    EXPECT_EQ(host.lines[4], catalog.ReplacedStringsCount(4));
}

// Renaming "first" to "second" beside "Second" makes no duplicate, since names are compared with
// case. Renaming "Second" to "second" then does, so the setting that allows duplicates is switched
// on and the user is told.
TEST_F(ReplacePassTest, NamesMatchWithCaseRenameTheirFnLinesAndDuplicatesSwitchTheSetting)
{
    Data().environment.EnableDuplicateFunctionName = 0;
    stReplaceOptions options = Options(QStringLiteral("first"), QStringLiteral("second"));
    options.names = true;
    // Logic is not searched, yet the Fn line in the root still changes, because it goes with the
    // renamed function.
    options.logic = false;
    second->Name = QStringLiteral("Second");
    ASSERT_TRUE(Run(options, stReplacePoint::ReplaceAll));
    EXPECT_EQ(first->Name, QStringLiteral("second"));
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, QStringLiteral("second")) << "the Fn line follows the name";
    EXPECT_EQ(host.lines.value(0), first->GetLabel() + QStringLiteral(" [first] ") +
                                       catalog.FunctionNameReplaced(QStringLiteral("second")));
    EXPECT_EQ(Data().environment.EnableDuplicateFunctionName, 0) << "names differ in case";
    EXPECT_EQ(host.firstChanges, 1);

    options = Options(QStringLiteral("Second"), QStringLiteral("second"));
    options.names = true;
    options.logic = false;
    host.messages.clear();
    ASSERT_TRUE(Run(options, stReplacePoint::ReplaceAll));
    EXPECT_EQ(Data().environment.EnableDuplicateFunctionName, 1);
    EXPECT_EQ(host.messages.value(1), catalog.SettingOffDuplicateFunctionNames(QStringLiteral("second")));
}

// Both occurrences match without case, but only "Speed" differs from the replacement, so the count
// is 1. The rich form of the content has to be stored along with the plain text.
TEST_F(ReplacePassTest, ContentIsReplacedInItsRichTextWithoutCaseAndEqualTextsAreNotCounted)
{
    first->Contents = QStringLiteral("Speed up\r\nkeep speed");
    stReplaceOptions options = Options(QStringLiteral("speed"), QStringLiteral("speed"));
    options.content = true;
    // The first function's logic holds "speed" as well, so it is left out to keep the count to the
    // content alone.
    options.logic = false;
    ASSERT_TRUE(Run(options, stReplacePoint::ReplaceAll));
    EXPECT_EQ(first->Contents, QStringLiteral("speed up\r\nkeep speed"));
    EXPECT_EQ(count, 1) << "the occurrence already equal to its replacement is not counted";
    EXPECT_FALSE(first->CompressedContents.isEmpty());
    EXPECT_EQ(host.firstChanges, 1);
}

// Two replacements are refused for their characters, one for member and state names and one for
// particles. The third is refused for length: "speed note" has three "e", so it would grow from 10
// to 7 + 3 * 200 = 607 characters.
TEST_F(ReplacePassTest, RefusalsAndTheOverLengthPreCheckChangeNothing)
{
    stReplaceOptions bad = Options(QStringLiteral("speed"), QStringLiteral("<x>"));
    EXPECT_FALSE(Run(bad, stReplacePoint::ReplaceAll));
    EXPECT_EQ(host.messages, QStringList{catalog.CannotReplaceWithBadChars()});
    bad.memberNames = bad.stateNames = false;
    bad.particles = true;
    bad.replaceText = QStringLiteral("a;b");
    EXPECT_FALSE(Run(bad, stReplacePoint::ReplaceAll));

    const QString longText(200, u'x');
    stReplaceOptions tooLong = Options(QStringLiteral("e"), longText);
    EXPECT_FALSE(Run(tooLong, stReplacePoint::ReplaceAll));
    EXPECT_EQ(first->Lines[1].Parts[0].Text, QStringLiteral("speed note"));
    // Only the first five characters are compared, so the number in the message is not checked
    // here.
    EXPECT_TRUE(host.lines.last().startsWith(catalog.CannotReplaceLogicStrings(3).left(5)));
    EXPECT_EQ(host.firstChanges, 0) << "nothing to undo";
    // With this option the pass runs in spite of the check, and lines that would be too long are
    // skipped and reported one by one.
    tooLong.continueOverLength = true;
    host.lines.clear();
    ASSERT_TRUE(Run(tooLong, stReplacePoint::ReplaceAll));
    EXPECT_EQ(first->Lines[1].Parts[0].Text, QStringLiteral("speed note"))
        << "an over-long result keeps the old text";
    EXPECT_TRUE(host.lines.contains(first->GetLabel() + QStringLiteral(" [first] ") +
                                    catalog.CannotReplaceInLogicLine(QStringLiteral("speed note"), 2)));
}

// Which parts are searched depends on the line's kind as well as on the ticks: with particles
// ticked too, an If line offers four parts, a Case line two and a For line twelve. The kinds in
// the loop offer none, even with particles ticked.
TEST_F(ReplacePassTest, SearchedPartsFollowKindAndTicks)
{
    stReplaceOptions all = Options(QStringLiteral("a"), QString());
    all.particles = true;
    EXPECT_EQ(CReplacePass::SearchedParts(LineKind::If, all), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CReplacePass::SearchedParts(LineKind::Case, all), (std::vector<int>{0, 1}));
    EXPECT_EQ(CReplacePass::SearchedParts(LineKind::For, all).size(), 12u);
    for (const uint8_t kind : {LineKind::Fn, LineKind::Else, LineKind::EndIf, LineKind::EndSw, LineKind::Loop,
                               LineKind::EndLp, LineKind::ExitLp, LineKind::EndWhile, LineKind::EndFor})
        EXPECT_TRUE(CReplacePass::SearchedParts(kind, all).empty()) << int(kind);
    // An empty search text on an empty part yields the replacement itself, so a blank part can be
    // filled. In "aA" the capital stays, giving "bA".
    EXPECT_EQ(CReplacePass::ApplyReplacement(QString(), QString(), QStringLiteral("r")), QStringLiteral("r"));
    EXPECT_EQ(CReplacePass::ApplyReplacement(QStringLiteral("aA"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("bA"));
}

TEST(AllReplaceDlgTest, ButtonsNeedAFindTextATargetAndALogicDetail)
{
    CAllReplaceDlg dialog;
    auto *find = FindControl<QLineEdit>(&dialog, 1459);
    auto *replaceAll = FindControl<QPushButton>(&dialog, 2782);
    EXPECT_FALSE(replaceAll->isEnabled());
    find->setText(QStringLiteral("x"));
    EXPECT_TRUE(replaceAll->isEnabled()) << "an empty replacement deletes";
    // Each click flips a box from the state the dialog opened it in, so these steps depend on
    // which boxes begin ticked.
    for (int id : {1461, 1462, 1645})
        FindControl<QCheckBox>(&dialog, id)->click();
    FindControl<QCheckBox>(&dialog, 1080)->click();
    EXPECT_FALSE(replaceAll->isEnabled()) << "logic ticked without a detail";
    FindControl<QCheckBox>(&dialog, 1797)->click();
    EXPECT_TRUE(replaceAll->isEnabled());
    EXPECT_FALSE(FindControl<QCheckBox>(&dialog, 1461)->isEnabled());
}

} // namespace

// Every unit function's name, content and logic, as one text each.
QStringList DocumentSaid(const CFunctionHolder &holder)
{
    // The texts are copies, so a list taken before a pass can be compared with one taken after it.
    // The compressed content is included as Base64, so a change in the rich text shows even where
    // the plain text is the same.
    QStringList said;
    for (const auto &[id, function] : holder.Functions()) {
        QString text = QString::number(id) + u'|' + function.Name + u'|' + function.Contents + u'|' +
                       QString::fromLatin1(function.CompressedContents.toBase64());
        for (const stLogicLine &line : function.Lines) {
            text += QStringLiteral("|%1:%2").arg(line.ConstNo).arg(line.End);
            for (const stLinePart &part : line.Parts)
                text += u'|' + part.Text;
        }
        said.append(text);
    }
    return said;
}

// Each of the eight items holds the word once in its name, once in its content and once in its
// logic, which makes 8 * 3 = 24 replacements. The Fn lines in "first" change with the names and
// are not counted.
TEST_F(ReplacePassTest, ReplaceAllRefreshesTheViewsOnceAndAStopPutsBackEverythingItChanged)
{
    CRecordingServices services;
    std::vector<CZupFunction *> items;
    for (int i = 0; i < 8; ++i) {
        items.push_back(&Create(QStringLiteral("item%1").arg(i)));
        items.back()->Contents = QStringLiteral("about item %1").arg(i);
        AppendLine(*items.back(), LineKind::Do, {"item", "を", "set", ""});
        Call(*first, *items.back());
    }
    Holder().Update();
    stReplaceOptions options = Options(QStringLiteral("item"), QStringLiteral("unit"));
    options.names = options.content = true;
    ASSERT_TRUE(Run(options, stReplacePoint::ReplaceAll));
    EXPECT_EQ(count, 24);
    EXPECT_EQ(first->Lines.last().Parts[0].Text, QStringLiteral("unit7")) << "the Fn line follows the name";
    EXPECT_EQ(services.refreshCount, 1) << "one refresh after the pass, none per rename";

    // Stopped from its progress, in the over-length check, before its first change, and
    // halfway through the unit functions: each time the document is as it was.
    options.findText = QStringLiteral("unit");
    options.replaceText = QStringLiteral("item");
    const QStringList before = DocumentSaid(Holder());
    // The over-length check is taken to report progress twice for each unit function. A stop six
    // calls later therefore falls where functions are already being changed, and those changes
    // have to be put back.
    const int checkCalls = 2 * int(Holder().Functions().size());
    for (const auto &[stopAt, beforeFirstChange] :
         {std::pair{3, false}, std::pair{-1, true}, std::pair{checkCalls + 6, false}}) {
        // The host serves all three stops, so its counters and messages are set back before each.
        // The document needs no such reset, as each stopped pass must leave it unchanged.
        host.progressCalls = 0;
        host.stopAtCall = stopAt;
        host.stopBeforeFirstChange = beforeFirstChange;
        host.messages.clear();
        host.firstChanges = 0;
        services.refreshCount = 0;
        // A stopped pass still returns true; false is what the refused passes in the tests above
        // return.
        ASSERT_TRUE(Run(options, stReplacePoint::ReplaceAll));
        EXPECT_EQ(DocumentSaid(Holder()), before) << stopAt;
        EXPECT_EQ(count, 0);
        // The stop at call 3 comes during the check, before any change is announced. The other two
        // get as far as announcing the first change, one being stopped by that very call.
        EXPECT_EQ(host.firstChanges, stopAt == 3 ? 0 : 1) << "the undo step is begun at the first change";
        EXPECT_EQ(host.messages, QStringList{catalog.ReplaceAllStopped()});
        EXPECT_EQ(host.lines, QStringList{catalog.ReplacedStringsCount(0)}) << "no line tells of a change";
        EXPECT_EQ(services.refreshCount, 0);
        EXPECT_EQ(GetReplacePoint().Mode, stReplacePoint::Idle);
    }
}
