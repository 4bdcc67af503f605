/*
 * Compares a stored version with the working data or with a second stored version and checks the
 * report, line by line, for text and function id. A test first fills the document data from
 * fixture files or by building functions, then puts a version into the history and runs Compare
 * with its index there. The report opens with a heading on both competitors, followed by a block
 * for each difference. Other tests cover a stopped run, versions that cannot be compared, and the
 * splitting of text into lines.
 */
#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CVersionComparison.h"
#include "docfile/StoredVersions.h"
#include "model/TextUtilities.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>

namespace {

// The fixture documents must use these ids, because the expected report compares them with the
// functionId of its lines. An id of 0 in a line means that it offers no jump.
constexpr uint64_t kRoot = 1;
constexpr uint64_t kRenamed = 2;
constexpr uint64_t kContent = 3;
constexpr uint64_t kDeleted = 4;
constexpr uint64_t kNew = 5;

QByteArray VersionFixture(const char *name)
{
    return ReadTestFile(ZupTestData("/versions/") + QLatin1String(name));
}

// The working "Document" of a fixture file as a stored version with that number.
QString StoredDocument(const QByteArray &file, int number)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(file.constData(), size_t(file.size())));
    pugi::xml_node element = document.child("Zup").child("Document");
    // The working document has neither a number nor a comment of its own, so both are added here
    // to give it the shape of a stored version.
    element.append_attribute("Version").set_value(number);
    element.append_child("Comment").text().set("版");
    std::ostringstream out;
    // Only the Document element is printed, without the Zup element around it, and raw format adds
    // no indentation that could show up as a difference.
    element.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// Appends a version to the history. The first one added to an empty history gets index 0, which is
// the index the tests pass to Compare.
void AddStoredVersion(CDocumentData &data, const QString &xml, const QString &label)
{
    stVersionHistory &history = data.versionHistory;
    // The count is the index of the next free slot, so the entry has to be filled before the count
    // grows.
    stVersionHistory::Entry &entry = history.entries[history.count];
    // The comment holds a line break, and the report is expected to join both of its lines into
    // one.
    entry = {xml,
             label,
             QStringLiteral("2024/04/01 09:00:00"),
             QStringLiteral("鈴木"),
             QStringLiteral("初版\n二行目"),
             history.nextNumber};
    ++history.count;
    ++history.nextNumber;
}

using Lines = QList<CRecordingServices::ResultLine>;

class VersionComparisonTest : public DocumentFixture
{
  protected:
    void ReadNewerAsWorkingData()
    {
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without a stored version.
        ASSERT_EQ(ReadInto(Data(), VersionFixture("newer.zup")), CXmlSerializer::Read);
        // As after opening a file, the outline of the working data is current.
        Holder().Update();
        AddStoredVersion(Data(), StoredDocument(VersionFixture("older.zup"), 1), QStringLiteral(" 1.00"));
    }

    // The report lines after the heading and the details of the competitors.
    Lines Body(int headingLines) const { return services.results.mid(headingLines); }

    CRecordingServices services;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

// Functions are matched by id and not by name or outline number. The renamed function therefore
// gives one property change, while the old and the new function, both numbered 3, are reported as
// one deletion and one addition.
TEST_F(VersionComparisonTest, ReportsEveryKindOfChangeWithJumpsToTheWorkingFunctions)
{
    ReadNewerAsWorkingData();
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);

    const QString blank = QStringLiteral("     ");
    // The angled markers introduce differing lines of text; differing properties stand under the
    // numbered competitor texts instead.
    const QString first = catalog.FirstCompetitorAngled();
    const QString second = catalog.SecondCompetitorAngled();
    const QString label = QStringLiteral(": ");
    // The order matters as well: changed and new functions come in outline order from the root on,
    // and the deleted one follows at the end.
    const Lines expected = {
        {catalog.Competitor(), 0, 0},
        {first, 0, 0},
        {catalog.VersionOfDocument() + label + QStringLiteral(" 1.00"), 0, 0},
        {catalog.Date() + label + QStringLiteral("2024/04/01 09:00:00"), 0, 0},
        {catalog.Author() + label + QStringLiteral("鈴木"), 0, 0},
        {catalog.VersionComment() + label + QStringLiteral("初版二行目"), 0, 0},
        {second, 0, 0},
        {catalog.WorkingData(), 0, 0},
        // The root's Fn lines follow the renamed and the replaced callee.
        {blank, 0, 0},
        {QStringLiteral("0 [システム]"), kRoot, 0},
        {catalog.LogicUI(), kRoot, 0},
        {first, kRoot, 0},
        {QStringLiteral("Fn [ 入力処理 ]  (1)"), kRoot, 0},
        {second, kRoot, 0},
        {QStringLiteral("Fn [ 入力受付 ]  (1)"), kRoot, 0},
        {blank, 0, 0},
        {QStringLiteral("0 [システム]"), kRoot, 0},
        {catalog.LogicUI(), kRoot, 0},
        {first, kRoot, 0},
        {QStringLiteral("Fn [ 旧機能 ]  (3)"), kRoot, 0},
        {second, kRoot, 0},
        {QStringLiteral("Fn [ 新機能 ]  (3)"), kRoot, 0},
        // Renamed, with a changed logic line.
        {blank, 0, 0},
        {QStringLiteral("1 [入力受付]"), kRenamed, 0},
        {catalog.PropertiesOfFunction(), kRenamed, 0},
        {FillPlaceholders(catalog.CompetitorNumbered(), {QStringLiteral("1")}), kRenamed, 0},
        {catalog.FunctionName() + label + QStringLiteral("入力処理"), kRenamed, 0},
        {FillPlaceholders(catalog.CompetitorNumbered(), {QStringLiteral("2")}), kRenamed, 0},
        {catalog.FunctionName() + label + QStringLiteral("入力受付"), kRenamed, 0},
        {blank, 0, 0},
        {QStringLiteral("1 [入力受付]"), kRenamed, 0},
        {catalog.LogicUI(), kRenamed, 0},
        {first, kRenamed, 0},
        {QStringLiteral("Do<温度>を{測る}"), kRenamed, 0},
        {second, kRenamed, 0},
        {QStringLiteral("Do<温度>を{記録する}"), kRenamed, 0},
        // Effort in days (8 hours a day) and one changed line of the content.
        {blank, 0, 0},
        {QStringLiteral("2 [出力処理]"), kContent, 0},
        {catalog.PropertiesOfFunction(), kContent, 0},
        {FillPlaceholders(catalog.CompetitorNumbered(), {QStringLiteral("1")}), kContent, 0},
        {catalog.CostOfThisFunction() + label + QStringLiteral("1.00 ") + catalog.ManDays(), kContent, 0},
        {FillPlaceholders(catalog.CompetitorNumbered(), {QStringLiteral("2")}), kContent, 0},
        {catalog.CostOfThisFunction() + label + QStringLiteral("2.00 ") + catalog.ManDays(), kContent, 0},
        {blank, 0, 0},
        {QStringLiteral("2 [出力処理]"), kContent, 0},
        {catalog.ExplanationUI(), kContent, 0},
        {first, kContent, 0},
        {QStringLiteral("印刷する"), kContent, 0},
        {second, kContent, 0},
        {QStringLiteral("保存する"), kContent, 0},
        // New since the stored version.
        {blank, 0, 0},
        {QStringLiteral("3 [新機能]"), kNew, 0},
        {catalog.NewInCompare(), kNew, 0},
        // Deleted since: labelled as in the stored version, without a jump.
        {blank, 0, 0},
        {QStringLiteral("3 [旧機能]"), 0, 0},
        {catalog.DeleteItem(), 0, 0},
    };
    EXPECT_EQ(services.results, expected);
    // The report is shown once when it is complete, not once per difference, and no message
    // interrupts it.
    EXPECT_EQ(services.showResultsCount, 1);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(VersionComparisonTest, TwoStoredVersionsGiveTheSameReportWithoutJumps)
{
    ReadNewerAsWorkingData();
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);
    // The heading has 8 lines here: the title, the first marker with its four details, the second
    // marker and the name of the working data.
    const Lines againstWorkingData = Body(8);

    // The same content that serves as working data is now stored at index 1, so both runs compare
    // equal documents and only the heading and the ids may differ.
    AddStoredVersion(Data(), StoredDocument(VersionFixture("newer.zup"), 2), QStringLiteral(" 1.01"));
    CVersionComparison(Data()).Compare(0, 1);
    // A stored second competitor brings four details instead of one line, so the heading grows
    // from 8 to 11 lines. The results must hold this run alone, or the sizes below would not
    // match.
    const Lines betweenVersions = Body(11);
    // The loop indexes both lists with one counter, so the test must end here if their sizes
    // differ.
    ASSERT_EQ(betweenVersions.size(), againstWorkingData.size());
    for (qsizetype i = 0; i < betweenVersions.size(); ++i) {
        EXPECT_EQ(betweenVersions[i].text, againstWorkingData[i].text) << i;
        // Jumps lead into the working data, which takes no part in this comparison, so even lines
        // about a function carry no id.
        EXPECT_EQ(betweenVersions[i].functionId, 0u) << i;
    }
    // Index 7 follows the title, the five lines of the first competitor and the second marker. The
    // two blanks come from the separator and from the label, which itself starts with one.
    EXPECT_EQ(services.results[7].text, catalog.VersionOfDocument() + QStringLiteral(":  1.01"));
}

// Cancel in the progress window stops the report where it stands and says so;
// the question goes on being no, so nothing further is compared.
TEST_F(VersionComparisonTest, AStoppedComparisonEndsItsReportWithTheInterruption)
{
    ReadNewerAsWorkingData();
    CVersionComparison whole(Data());
    whole.Compare(0, CVersionComparison::kWorkingData);
    // The length of the full report is the measure for the stopped one below.
    const qsizetype wholeLines = services.results.size();

    std::vector<std::pair<int, int>> asked;
    CVersionComparison stopped(Data());
    // Returning true lets the comparison go on. The question with 0 reached is answered yes and
    // the one with 1 reached is answered no, so exactly one step is completed.
    stopped.SetProgress([&asked](int reached, int total) {
        asked.emplace_back(reached, total);
        return reached < 1;
    });
    stopped.Compare(0, CVersionComparison::kWorkingData);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front().first, 0);
    // With a total above 1, the no arrives before the comparison would have finished anyway.
    EXPECT_GT(asked.front().second, 1);
    EXPECT_EQ(asked.back().first, 1) << "no question after the no";
    // The stopped report is shorter even though it has the interruption line in addition.
    EXPECT_LT(services.results.size(), wholeLines);
    EXPECT_EQ(services.results.last().text, catalog.InspectionInterrupted());
}

TEST_F(VersionComparisonTest, UnchangedDocumentGivesOnlyTheHeading)
{
    ReadNewerAsWorkingData();
    // Only the markup is replaced, so the label, date, author and comment still fill the heading
    // while the functions are equal on both sides.
    Data().versionHistory.entries[0].xml = StoredDocument(VersionFixture("newer.zup"), 1);
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);
    EXPECT_EQ(services.results.size(), 8);
    EXPECT_EQ(services.results.last().text, catalog.WorkingData());
}

// A stored version describes its Fn lines by its own document: there the
// callee was shared, in the working data it no longer is.
TEST_F(VersionComparisonTest, StoredLinesAreRenderedAgainstTheirOwnDocument)
{
    // The root calls A and B, and both of these call C, which makes C shared. The references are
    // used after later Create calls, so creating a function must not move the earlier ones.
    CZupFunction &a = Create(QStringLiteral("A"));
    CZupFunction &b = Create(QStringLiteral("B"));
    CZupFunction &shared = Create(QStringLiteral("C"));
    Call(Root(), a);
    Call(Root(), b);
    Call(a, shared);
    Call(b, shared);
    // Gives each calling line the name of its callee, which the expected Fn texts contain. The
    // lookup result is used unchecked, so each descriptor has to name an existing function.
    for (CZupFunction *caller : {&Root(), &a, &b}) {
        for (stLogicLine &line : caller->Lines)
            line.Parts[0].Text = Holder().FindById(line.FunctionDescriptor)->Name;
    }
    Holder().Update();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shared.zup"));
    // Writing also adds the document to the history as index 0. This must happen before the edits
    // below, since the stored side has to keep C shared.
    ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(path, {1, 0, {}, {}, {}}));

    // A call consists of a child and a logic line, so both are removed; C is then called by A
    // alone.
    b.Children.clear();
    b.Lines.clear();
    AppendLine(a, LineKind::Comment, {QStringLiteral("変更")});
    // The outline has to follow the edit before the comparison reads it, since the working line is
    // expected without the shared mark.
    Holder().Update();
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);

    const QString storedLine = QStringLiteral("Fn [ C ]!  (1.1)");
    const QString workingLine = QStringLiteral("Fn [ C ]  (1.1)");
    QStringList texts;
    for (const auto &line : std::as_const(services.results))
        texts.append(line.text);
    // The search starts behind the 8 heading lines, because the heading contains the same marker
    // at index 1.
    const qsizetype firstList = texts.indexOf(catalog.FirstCompetitorAngled(), 8);
    ASSERT_GE(firstList, 0);
    // Only the call of C is checked: its stored form with the exclamation mark, the second marker,
    // and its working form without it.
    EXPECT_EQ(texts.mid(firstList + 1, 3),
              (QStringList{storedLine, catalog.SecondCompetitorAngled(), workingLine}));
}

// Header properties of both competitors, and content changes that the
// report gives without lines or not at all.
TEST_F(VersionComparisonTest, PropertiesAndContentChangesOfOneDocument)
{
    CZupFunction &properties = Create(QStringLiteral("P"));
    CZupFunction &blankLines = Create(QStringLiteral("B"));
    CZupFunction &richText = Create(QStringLiteral("R"));
    for (CZupFunction *function : {&properties, &blankLines, &richText}) {
        Call(Root(), *function);
        // Call has just appended the line for this function, so the last line of the root is the
        // one to name.
        Root().Lines.last().Parts[0].Text = function->Name;
    }
    properties.UniqueLabel = QStringLiteral("U1");
    properties.Requirements = {QStringLiteral("R1")};
    properties.WorkNum.Type = QStringLiteral("A");
    // This unit stays the same on both sides; what differs is how it is read, as the expected cost
    // lines show.
    properties.WorkNum.Unit = 7;
    properties.WorkNum.Work = 1;
    properties.UnNecessaryReasoning = 0;
    properties.Reasoning = QStringLiteral("keep\nold");
    blankLines.Contents = QStringLiteral("a\nb");
    richText.Contents = QStringLiteral("same");
    Holder().Update();
    QTemporaryDir folder;
    // Stores the state so far as index 0; whatever is assigned after this belongs to the working
    // data alone.
    ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(folder.filePath(QStringLiteral("v.zup")),
                                                                 {1, 0, {}, {}, {}}));

    properties.UniqueLabel = QStringLiteral("U2");
    properties.Requirements.insert(QStringLiteral("R2"));
    properties.WorkNum.Type = QStringLiteral("B");
    properties.WorkNum.Work = 2;
    properties.UnNecessaryReasoning = 1;
    // The line keep is on both sides and is not reported, nor are the changed line break and the
    // additional blank line. That leaves old against new.
    properties.Reasoning = QStringLiteral("keep\r\n\nnew");
    // Differs from the stored text only in line breaks and blank lines, which count as no change,
    // so function 2 does not appear in the report.
    blankLines.Contents = QStringLiteral("a\r\n\r\nb\n");
    // The plain text stays the same and only the compressed form is new. The report names the
    // explanation as changed but has no differing lines to list under it.
    richText.CompressedContents = QByteArrayLiteral("rich");
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);

    const QString label = QStringLiteral(": ");
    const uint64_t p = properties.InternalID;
    const uint64_t r = richText.InternalID;
    const auto competitor = [&](int n) {
        return FillPlaceholders(catalog.CompetitorNumbered(), {QString::number(n)});
    };
    // The blocks go from function 1 straight to 3. Within the properties, each competitor lists
    // its values in the same order, and the reasoning comes last with its differing lines below.
    const Lines expected = {
        {QStringLiteral("     "), 0, 0},
        {QStringLiteral("1 [P]"), p, 0},
        {catalog.PropertiesOfFunction(), p, 0},
        {competitor(1), p, 0},
        {catalog.UniqueLabel() + label + QStringLiteral("U1"), p, 0},
        {catalog.RequirementPlural() + label + QStringLiteral("R1"), p, 0},
        {catalog.FunctionAttribute() + label + QStringLiteral("A"), p, 0},
        // The stored version's unit no list offers reads as hours; the working data keeps it.
        {catalog.CostOfThisFunction() + QStringLiteral(": 1.00 ") + catalog.ManHours(), p, 0},
        {catalog.OmitReason() + QStringLiteral(": OFF"), p, 0},
        {catalog.Reason() + label, p, 0},
        {QStringLiteral("old"), p, 0},
        {competitor(2), p, 0},
        {catalog.UniqueLabel() + label + QStringLiteral("U2"), p, 0},
        {catalog.RequirementPlural() + label + QStringLiteral("R1, R2"), p, 0},
        {catalog.FunctionAttribute() + label + QStringLiteral("B"), p, 0},
        {catalog.CostOfThisFunction() + QStringLiteral(": -1.00 "), p, 0},
        {catalog.OmitReason() + QStringLiteral(": ON"), p, 0},
        {catalog.Reason() + label, p, 0},
        {QStringLiteral("new"), p, 0},
        {QStringLiteral("     "), 0, 0},
        {QStringLiteral("3 [R]"), r, 0},
        {catalog.ExplanationUI(), r, 0},
    };
    EXPECT_EQ(Body(8), expected);
}

TEST_F(VersionComparisonTest, VersionInTheOlderFormatStopsAfterItsMessage)
{
    ReadNewerAsWorkingData();
    // The markup is well formed, but its functions stand under Functions, which marks the older
    // format. The comparison gives an error message and shows no report, not even the heading.
    Data().versionHistory.entries[0].xml =
        QStringLiteral("<Document Version=\"1\"><Functions><Function "
                       "InternalID=\"1\"><Name>古い</Name></Function></Functions>"
                       "</Document>");
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.CannotDiffOldFormat());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    EXPECT_TRUE(services.results.isEmpty());
    EXPECT_EQ(services.showResultsCount, 0);
}

TEST_F(VersionComparisonTest, UnreadableVersionStopsWithAMessage)
{
    ReadNewerAsWorkingData();
    // Neither element is closed, so parsing fails and the message differs from the one for the
    // older format.
    Data().versionHistory.entries[0].xml = QStringLiteral("<Document Version=\"1\"><FunctionHolder>");
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.FileCannotBeRead());
    EXPECT_TRUE(services.results.isEmpty());
}

// A carriage return with a line feed counts as one break, and two breaks in a row leave an empty
// piece between them. A null string gives a list with one empty piece, not an empty list.
TEST(VersionComparisonLines, SplitLinesKeepsEmptyPiecesAndBothBreaks)
{
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\n\nc")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(SplitLines(QString()), QStringList{QString()});
}

} // namespace
