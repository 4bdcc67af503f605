/*
 * Checks how the Environment element and its neighbours are read into document data, and what an
 * import takes from another document. Most tests wrap a fragment in a small document, read it over
 * freshly reset data and compare the fields; others write one document out and read it into a
 * second. Two sets of defaults run through the tests: a missing Environment keeps the reset
 * values, while one that is present gives a left-out attribute the reader's default, which may be
 * another number. The list of recent fonts lies outside the document, so the fixture clears it
 * after each test.
 */
#include "DocfileTestSupport.h"
#include "docfile/EnvironmentImport.h"
#include "docfile/RecentFontFaces.h"
#include "docfile/settings/FontTableElement.h"
#include "model/LogicIndent.h"
#include "model/Palette.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The pieces are joined as they are, without escaping. Document attributes follow the tag name
// directly, so they must begin with a space, and the last argument becomes a sibling after
// Environment, not a child of it.
QByteArray WithEnvironment(const QByteArray &environment, const QByteArray &documentAttributes = QByteArray(),
                           const QByteArray &afterEnvironment = QByteArray())
{
    return "<Zup Version=\"0.4.0\"><Document" + documentAttributes +
           "><Functions/><FunctionHolder Root=\"1\"><Function InternalID=\"1\"/></FunctionHolder>" +
           environment + afterEnvironment + "</Document></Zup>";
}

class EnvironmentElementTest : public ::testing::Test
{
  protected:
    // The list outlives the document, so names read by one test would still be there in the next.
    void TearDown() override { GetRecentFontFaces().clear(); }

    // Reads over whatever the test has already put into the fixture's document, which lets a test
    // tell a kept value from one that was reset. The check is not a fatal one because those need a
    // function returning void. The reference returned stays valid until the test ends.
    CDocumentData &Read(const QByteArray &environment, const QByteArray &documentAttributes = QByteArray(),
                        const QByteArray &afterEnvironment = QByteArray())
    {
        EXPECT_EQ(
            ReadInto(m_document.data, WithEnvironment(environment, documentAttributes, afterEnvironment)),
            CXmlSerializer::Read);
        return m_document.data;
    }

    ResetDocument m_document;
};

} // namespace

TEST_F(EnvironmentElementTest, MissingEnvironmentKeepsTheResetValues)
{
    // A second reset document supplies the expected values that are too long to spell out.
    ResetDocument reset;
    GetRecentFontFaces() = {QStringLiteral("kept")};
    // The title is taken only together with an Environment, so here the attribute is passed over.
    CDocumentData &data = Read(QByteArray(), " Title=\"ignored\"");
    EXPECT_EQ(data.MaximumNumberOfTabs, 3);
    EXPECT_EQ(data.AutoSaveOnOff, 1);
    EXPECT_EQ(data.AutoSaveInterval, 10);
    EXPECT_EQ(data.header.Title, QString());
    EXPECT_EQ(data.environment.OutlineCustomizeStr, reset.data.environment.OutlineCustomizeStr);
    EXPECT_EQ(data.AuVerbFont2, reset.data.AuVerbFont2);
    EXPECT_EQ(GetRecentFontFaces(), QStringList{QStringLiteral("kept")});
}

TEST_F(EnvironmentElementTest, EmptyEnvironmentGivesTheReaderDefaults)
{
    // The title is cut to 256 characters, so 44 of these 300 are dropped.
    CDocumentData &data = Read("<Environment/>", " Title=\"" + QByteArray(300, 't') + "\"");
    EXPECT_EQ(data.header.Title.size(), 256);
    // The reader's default of 10 replaces the reset value of 3, and automatic saving, on after a
    // reset, reads as off. The interval is 10 either way.
    EXPECT_EQ(data.MaximumNumberOfTabs, 10);
    EXPECT_EQ(data.AutoSaveOnOff, 0);
    EXPECT_EQ(data.AutoSaveInterval, 10);
    const stEnvironmentSettings &keys = data.environment;
    EXPECT_EQ(keys.OpenTabWhenCreateFunction, 0);
    EXPECT_EQ(keys.DistinguishPrimaryOutlineNumber, 0);
    EXPECT_EQ(keys.UnNecessaryReasoningDefault, 0);
    EXPECT_EQ(keys.EnableDuplicateSiblings, 0);
    // These three flags read as on when left out, unlike the four above, so a file has to state a
    // 0 for them to be off.
    EXPECT_EQ(keys.InheritRequirementsUp, 1);
    EXPECT_EQ(keys.DecisionTableOutputTraceabilityRows, 1);
    EXPECT_EQ(keys.EnableSamenameSeparateAuto, 1);
    EXPECT_EQ(keys.structureDiagram.StructureDiagramShowDepthIndicator, 0);
    EXPECT_EQ(keys.structureDiagram.StructureDiagramDepthIndicatorOrigin, 1);
    EXPECT_EQ(keys.OutlineCustomizeStr, QString());
    EXPECT_EQ(keys.OutlineDelimiterStr, QString());
    EXPECT_EQ(keys.Zoom, 128);
}

// Values that are left out when 0 but read back as something else are always
// written, so a 0 survives where it is in range; files without them still read
// with the old defaults. No page gives 0 windows or an interval of 0 minutes:
// those read as their defaults.
TEST_F(EnvironmentElementTest, ZeroValuesWithNonZeroReaderDefaultsSurvive)
{
    ResetDocument source;
    CDocumentData &data = source.data;
    data.MaximumNumberOfTabs = 0;
    data.AutoSaveInterval = 0;
    data.environment.EnableSamenameSeparateAuto = 0;
    // A separate target shows that the values come from the written text and not from the source
    // still in memory.
    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, WriteFrom(data)), CXmlSerializer::Read);
    EXPECT_EQ(target.data.MaximumNumberOfTabs, 10);
    EXPECT_EQ(target.data.AutoSaveInterval, 10);
    EXPECT_EQ(target.data.environment.EnableSamenameSeparateAuto, 0);
}

// A flag is on when the number read is above 0, whatever else the file holds.
TEST_F(EnvironmentElementTest, FlagKeysReadOnlyPositiveValuesAsOn)
{
    // Flags are stored as 0 or 1, not as the number read: 2 and 7 both become 1, while -1 and text
    // without a number become 0.
    const stEnvironmentSettings &keys =
        Read("<Environment StructureDiagramShowPrefix=\"-1\" StructureDiagramShowPostfix=\"2\" "
             "StructureDiagramShowDepthIndicator=\"abc\" OutlineCustomize=\"-1\" OutlineShortDisplay=\"7\"/>")
            .environment;
    EXPECT_EQ(keys.structureDiagram.StructureDiagramShowPrefix, 0);
    EXPECT_EQ(keys.structureDiagram.StructureDiagramShowPostfix, 1);
    EXPECT_EQ(keys.structureDiagram.StructureDiagramShowDepthIndicator, 0);
    EXPECT_EQ(keys.OutlineCustomize, 0);
    EXPECT_EQ(keys.OutlineShortDisplay, 1);
}

// A structure-diagram size or origin beyond what its settings page offers reads as its
// default: the page would show it cut to its digits and store that.
TEST_F(EnvironmentElementTest, DiagramValuesBeyondThePageReadAsTheirDefaults)
{
    const stStructureDiagramSettings &diagram =
        Read("<Environment StructureDiagramBoxWidth=\"10000\" StructureDiagramBoxHeight=\"9\" "
             "StructureDiagramHorizontalSpace=\"1000\" StructureDiagramVerticalSpace=\"-20\" "
             "StructureDiagramDepthIndicatorOrigin=\"40000\" StructureDiagramDefaultZoom=\"65\"/>")
            .environment.structureDiagram;
    EXPECT_EQ(diagram.StructureDiagramBoxWidth, 160);
    EXPECT_EQ(diagram.StructureDiagramBoxHeight, 43);
    // A value of 1000 is still in range here and is kept, while the width of 10000 above fell back
    // to 160.
    EXPECT_EQ(diagram.StructureDiagramHorizontalSpace, 1000);
    EXPECT_EQ(diagram.StructureDiagramVerticalSpace, 20);
    EXPECT_EQ(diagram.StructureDiagramDepthIndicatorOrigin, 1);
    EXPECT_EQ(diagram.StructureDiagramDefaultZoom, 65) << "kept until the user picks a zoom";
}

// The font dialog's last colour is a palette index: an index outside the palette reads as
// the default, the first entry, never as a stray number.
TEST_F(EnvironmentElementTest, LastFontColourIsAPaletteIndex)
{
    const struct
    {
        const char *text;
        // The palette ends at index 15, so 16 is the first to fall back. The twenty-digit number
        // does not fit in 64 bits and must read as the default too, not as a wrapped or clamped
        // value.
        int64_t expected;
    } cases[] = {{"0", 0}, {"15", 15}, {"16", 0}, {"4096", 0}, {"-1", 0}, {"99999999999999999999", 0},
                 {"x", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A new document for each text, so that the 15 stored by one case cannot show up in the
        // next.
        ResetDocument document;
        const QByteArray environment = "<Environment LazyFontColorNumber=\"" + QByteArray(c.text) + "\"/>";
        ASSERT_EQ(ReadInto(document.data, WithEnvironment(environment)), CXmlSerializer::Read);
        EXPECT_EQ(document.data.environment.LazyFontColorNumber, c.expected);
    }
}

TEST_F(EnvironmentElementTest, NestedFileNamesFollowTheirOwnRule)
{
    // Both names are set beforehand to tell the two outcomes apart: a child element that is
    // missing leaves the old name, and one that is present but empty clears it. This differs from
    // attributes, which fall back to a default when left out.
    m_document.data.environment.ImportEnvironmentalSettings = QStringLiteral("kept");
    m_document.data.environment.ExportOutlineOrderdIndex = QStringLiteral("emptied");
    CDocumentData &data =
        Read("<Environment><ExportOutlineOrderdIndex/><InspectionResultFileName><FileName>r.txt</FileName>"
             "</InspectionResultFileName></Environment>");
    EXPECT_EQ(data.environment.ImportEnvironmentalSettings, QStringLiteral("kept"));
    EXPECT_EQ(data.environment.ExportOutlineOrderdIndex, QString());
    EXPECT_EQ(data.environment.InspectionResultFileName, QStringLiteral("r.txt"));
}

TEST_F(EnvironmentElementTest, ConstructionRowsApplyToTheDefaultTable)
{
    ResetDocument reset;
    const ConstructionTable &defaults = reset.data.constructionTable;
    // This change must not survive the read: the rows are laid over the default table, not over
    // the table the document has at that moment. No row below names this construct, so its default
    // keyword has to return.
    m_document.data.constructionTable.Constructs[5].Keyword = QStringLiteral("changed before");
    // Num limits the rows looked at, and rows that are passed over count too. The four are ID 2,
    // the unusable 16, the one without an ID, and ID 2 again, so the row for ID 1 comes fifth and
    // is dropped. Had the two ignored rows not counted, it would have been the third and would
    // have applied.
    CDocumentData &data = Read("<Environment><Construction Num=\"4\">"
                               "<Data ID=\"2\">もし<FontTable Name=\"Font\" Size=\"90\">K</FontTable></Data>"
                               "<Data ID=\"16\">ignored</Data><Data>ignored</Data>"
                               "<Data ID=\"2\" Column=\"7\" Indent=\"300\" Simple=\"IF\">if again</Data>"
                               "<Data ID=\"1\">beyond Num</Data></Construction></Environment>");
    const ConstructionTable &table = data.constructionTable;
    ASSERT_EQ(table.Constructs.size(), defaults.Constructs.size());
    // IDs start at 1 and the table at 0, so ID 2 is entry 1. Its second row replaces the first as
    // a whole, keyword and format alike.
    const Construction &ifConstruct = table.Constructs[1];
    EXPECT_EQ(ifConstruct.Keyword, QStringLiteral("if again"));
    EXPECT_EQ(ifConstruct.Column, 7);
    // An indent beyond the 255 its byte holds reads as none, not as its low byte.
    EXPECT_EQ(ifConstruct.Indent, 0);
    EXPECT_EQ(ifConstruct.Code, QStringLiteral("IF"));
    // The second row for the kind has no format: the canonical default, not the keyword format.
    EXPECT_EQ(ifConstruct.Format, CanonicalCharFormat());
    EXPECT_EQ(table.Constructs[0].Keyword, defaults.Constructs[0].Keyword);
    EXPECT_EQ(table.Constructs[5].Keyword, defaults.Constructs[5].Keyword);
}

TEST_F(EnvironmentElementTest, DefaultConstructTableIsWrittenInFull)
{
    const QByteArray text = WriteFrom(m_document.data);
    EXPECT_TRUE(text.contains(
        "<Construction Num=\"20\"><Data ID=\"1\" Column=\"5\" Simple=\"FN\">Fn<FontTable Name=\"Font\""));
    // The construct rows, the auxiliary verbs and the function types.
    EXPECT_EQ(text.count("<Data ID="), 20 + 5 + 2);
}

TEST_F(EnvironmentElementTest, AuxiliaryVerbTableIsReplaced)
{
    // Num is 2, so the third row is dropped. Unlike the construct rows, these are not laid over
    // the defaults: the table holds just what was read.
    CDocumentData &data =
        Read("<Environment><AuVerbTable Num=\"2\"><Data ID=\"1\">a</Data><Data ID=\"258\" Flg=\"1\">b</Data>"
             "<Data ID=\"3\">c</Data></AuVerbTable></Environment>");
    ASSERT_EQ(data.auxiliaryVerbs.size(), 2u);
    // A number beyond the 255 its byte holds reads as none, not as its low byte.
    EXPECT_EQ(data.auxiliaryVerbs[1].ID, 0);
    EXPECT_EQ(data.auxiliaryVerbs[1].Flg, 1);
    EXPECT_EQ(data.auxiliaryVerbs[1].text, QStringLiteral("b"));
    ResetDocument emptied;
    // An element without rows empties the table; it does not bring the default verbs back.
    ASSERT_EQ(ReadInto(emptied.data, WithEnvironment("<Environment><AuVerbTable/></Environment>")),
              CXmlSerializer::Read);
    EXPECT_TRUE(emptied.data.auxiliaryVerbs.empty());
}

// Face, colour and style of the construction font are written; they are read as well.
TEST_F(EnvironmentElementTest, ConstructionFontIsReadInFull)
{
    GetRecentFontFaces() = {QStringLiteral("old")};
    CDocumentData &data =
        Read("<Environment><FontInfo><FontTable Name=\"ConstructionFont\" Size=\"120\" Bold=\"1\" "
             "Color=\"255\">Arial</FontTable><FontMRU>1</FontMRU><FontMRU>2</FontMRU>"
             "<FontMRU>3</FontMRU><FontMRU></FontMRU><FontMRU>5</FontMRU><FontMRU>6</FontMRU>"
             "</FontInfo></Environment>");
    EXPECT_EQ(data.ConstructionFont.Face, QStringLiteral("Arial"));
    EXPECT_EQ(data.ConstructionFont.Size, 120);
    EXPECT_EQ(data.ConstructionFont.Bold, 1);
    EXPECT_EQ(data.ConstructionFont.Color, 255u);
    // The fragment has no font for the auxiliary verbs. As Environment is present, the format
    // becomes the canonical one, where a missing Environment would have kept the reset one.
    EXPECT_EQ(data.AuVerbFont2, CanonicalCharFormat());
    // Only the first four names are taken. The empty one uses up a place and is kept, so 5 and 6
    // are left out, and the earlier list is replaced, not added to.
    EXPECT_EQ(GetRecentFontFaces(), (QStringList{"1", "2", "3", ""}));
}

TEST_F(EnvironmentElementTest, NotesFontComesFromMemoText)
{
    // The notes stand beside Environment, not inside it, hence the third argument. The font's
    // face, though nested in the same element, must not end up in the notes text.
    CDocumentData &data =
        Read("<Environment/>", QByteArray(),
             "<MemoText>YQBiAA==<FontTable Name=\"Font\" Size=\"90\">Arial</FontTable></MemoText>");
    EXPECT_EQ(data.memoText, QStringLiteral("ab"));
    EXPECT_EQ(data.memoFont.Face, QStringLiteral("Arial"));
    EXPECT_EQ(data.memoFont.Size, 90);
}

TEST_F(EnvironmentElementTest, ImportTakesTheSettingsButNotTheValuesOfOneDocument)
{
    ResetDocument other;
    stEnvironmentSettings &theirs = other.data.environment;
    // Three of these names belong to one document and stay behind. The decision file name looks
    // alike but travels with the settings, as do the zoom, the number of tabs and the notes font.
    theirs.ImportMemberNamesAndStateNames = QStringLiteral("their file");
    theirs.OutputSourceCodeFileName = QStringLiteral("their output");
    theirs.IntellgenceExportFilename = QStringLiteral("their export");
    theirs.DecisionFilename = QStringLiteral("their decision");
    theirs.Zoom = 64;
    other.data.header.Title = QStringLiteral("their title");
    other.data.MaximumNumberOfTabs = 7;
    other.data.memoFont.Size = 140;
    other.data.functionHolder.GetRoot()->Name = QStringLiteral("their root");

    // The directory is deleted with this object, so it has to live until the last import below is
    // done.
    QTemporaryDir dir;
    const QString path = dir.filePath("other.zup");
    ASSERT_TRUE(CXmlSerializer(other.data).WriteDocument(path));

    ResetDocument mine;
    CDocumentData &data = mine.data;
    data.header.Title = QStringLiteral("my title");
    data.environment.ImportMemberNamesAndStateNames = QStringLiteral("my file");
    data.environment.OutputSourceCodeFileName = QStringLiteral("my output");
    data.environment.IntellgenceExportFilename = QStringLiteral("my export");
    // A path in double quotes is accepted, and the quotes are not taken as part of the file name.
    ASSERT_TRUE(ImportEnvironmentFromFile(data, QLatin1Char('"') + path + QLatin1Char('"')));
    EXPECT_EQ(data.header.Title, QStringLiteral("my title"));
    EXPECT_EQ(data.environment.ImportMemberNamesAndStateNames, QStringLiteral("my file"));
    EXPECT_EQ(data.environment.OutputSourceCodeFileName, QStringLiteral("my output"));
    EXPECT_EQ(data.environment.IntellgenceExportFilename, QStringLiteral("my export"));
    EXPECT_EQ(data.environment.DecisionFilename, QStringLiteral("their decision"));
    EXPECT_EQ(data.environment.Zoom, 64);
    EXPECT_EQ(data.MaximumNumberOfTabs, 7);
    EXPECT_EQ(data.memoFont.Size, 140);
    // The functions are the other document's content, not its settings, so its root must not
    // arrive here.
    EXPECT_NE(data.functionHolder.GetRoot()->Name, QStringLiteral("their root"));

    ResetDocument untouched;
    // Text that is not XML and a file that does not exist both report failure, and the number of
    // tabs keeps its reset value of 3.
    EXPECT_EQ(CXmlSerializer(untouched.data).ReadEnvironmentFromText("not xml"), CXmlSerializer::NotXml);
    EXPECT_FALSE(ImportEnvironmentFromFile(untouched.data, dir.filePath("missing.zup")));
    EXPECT_EQ(untouched.data.MaximumNumberOfTabs, 3);
}

TEST_F(EnvironmentElementTest, MemberNamesMergeFromAnotherFile)
{
    // The register in the first Document, which carries a Version, is passed over, so "stored"
    // must not turn up. The second gives A as child elements and B as attributes, and both forms
    // have to read alike.
    const QByteArray other =
        "<Zup><Document Version=\"1\"><MemberNameRegister><MemberName><Name>stored</Name></MemberName>"
        "</MemberNameRegister></Document><Document><MemberNameRegister>"
        "<MemberName><Name>A</Name><Explanation>their A</Explanation><StateName><Name>x</Name>"
        "<Explanation>their x</Explanation></StateName><StateName><Name>y</Name></StateName></MemberName>"
        "<MemberName Name=\"B\" Explanation=\"written as attributes\"><StateName Name=\"s\"/></MemberName>"
        "</MemberNameRegister></Document></Zup>";
    CDocumentData &data = m_document.data;
    // A and its state x are already known but have no explanation. The merge fills in those empty
    // texts and adds the state y after x.
    data.memberNames = {{QStringLiteral("A"), QString(), {{QStringLiteral("x"), QString()}}}};
    // The second pass must find everything in place: A and B stay two entries, with no name or
    // state doubled.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(CXmlSerializer(data).ReadMemberNamesFromText(other), CXmlSerializer::Read);
    ASSERT_EQ(data.memberNames.size(), 2u);
    const stMemberEntry &a = data.memberNames[0];
    EXPECT_EQ(a.explanation, QStringLiteral("their A"));
    ASSERT_EQ(a.states.size(), 2u);
    EXPECT_EQ(a.states[0].explanation, QStringLiteral("their x"));
    EXPECT_EQ(a.states[1].name, QStringLiteral("y"));
    EXPECT_EQ(data.memberNames[1].name, QStringLiteral("B"));
    EXPECT_EQ(data.memberNames[1].explanation, QStringLiteral("written as attributes"));
    ASSERT_EQ(data.memberNames[1].states.size(), 1u);
    EXPECT_EQ(data.memberNames[1].states[0].name, QStringLiteral("s"));
}

// Keys, verb ids and line offsets of another document mean nothing here: the
// unit functions and their lines follow the imported tables by symbol, text and indent.
TEST_F(EnvironmentElementTest, ImportedTablesBringTheUnitFunctionsAndTheirLinesIntoLine)
{
    ResetDocument other;
    // SE and FS have the opposite keys to the document below, so keeping the old numbers would
    // swap the attributes of two functions.
    other.data.functionTypes = {{1, QStringLiteral("SE"), QStringLiteral("s")},
                                {2, QStringLiteral("FS"), QStringLiteral("f")}};
    other.data.auxiliaryVerbs = {{9, QStringLiteral("である"), 1}};
    // The other document indents by 2 and this one by 4, so the import has to move the lines as
    // well.
    ASSERT_TRUE(LogicIndent::Rescale(other.data, 2));
    QTemporaryDir dir;
    const QString path = dir.filePath("other.zup");
    ASSERT_TRUE(CXmlSerializer(other.data).WriteDocument(path));

    ResetDocument mine;
    CDocumentData &data = mine.data;
    ASSERT_EQ(LogicIndent::Current(data), 4);
    data.functionTypes = {{1, QStringLiteral("FS"), QString()},
                          {2, QStringLiteral("SE"), QString()},
                          {3, QStringLiteral("X"), QString()}};
    CZupFunction *functions[3];
    for (int i = 0; i < 3; ++i) {
        functions[i] = data.functionHolder.CreateFunction(QStringLiteral("f%1").arg(i));
        // Functions f0, f1 and f2 get keys 1, 2 and 3, that is FS, SE and X. Key and symbol must
        // agree with the table before the import, since the symbol is what the new key is found
        // by.
        functions[i]->WorkNum.TypeNo = uint8_t(i + 1);
        functions[i]->WorkNum.Type = data.functionTypes[size_t(i)].mark;
    }
    const auto line = [](uint8_t kind, int64_t top, const QString &verb, uint8_t verbId) {
        stLogicLine made;
        made.ConstNo = kind;
        made.Top = made.Next = top;
        // The same offset of 6 is used for all kinds of line. The import derives Home again from
        // the construct table, which the last loop checks.
        made.Home = made.End = top + 6;
        made.Parts[3].Text = verb;
        made.AuVerbID = verbId;
        return made;
    };
    // Two nested conditions with a Do inside, at 0, 4 and 8 for an indent of 4, then closed again.
    // The verb numbers 3 and 4 belong to the old table.
    functions[0]->Lines = {line(LineKind::If, 0, QStringLiteral("である"), 3),
                           line(LineKind::If, 4, QStringLiteral("ではない"), 4),
                           line(LineKind::Do, 8, QString(), 0), line(LineKind::EndIf, 4, QString(), 0),
                           line(LineKind::EndIf, 0, QString(), 0)};

    const stEnvironmentImport imported = ImportEnvironmentFromFile(data, path);
    ASSERT_TRUE(imported);
    // X, which the other table lacks, is carried over with the next free key.
    EXPECT_EQ(imported.carriedAttributes, QStringList{QStringLiteral("X")});
    // In the table read FS has key 2 and SE key 1. X takes 3, the first number free after those
    // two.
    const std::pair<uint8_t, QString> attributes[] = {{2, "FS"}, {1, "SE"}, {3, "X"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(functions[i]->WorkNum.TypeNo, attributes[i].first) << i;
        EXPECT_EQ(functions[i]->WorkNum.Type, attributes[i].second) << i;
    }
    const QList<stLogicLine> &lines = functions[0]->Lines;
    // The verb is found by its text: である has number 9 in the table read, so 9 replaces the 3 set
    // above, and the flag comes from the same entry.
    EXPECT_EQ(lines[0].AuVerbID, 9);
    EXPECT_EQ(lines[0].AuVerbFlg, 1);
    EXPECT_EQ(lines[1].AuVerbID, 0) << "a verb the new table lacks is no verb of it";
    // Only the number is cleared; the words of the line stay as they were.
    EXPECT_EQ(lines[1].Parts[3].Text, QStringLiteral("ではない"));
    EXPECT_EQ(LogicIndent::Current(data), 2);
    // Every line is derived again with the tables read: its parts start where its keyword ends.
    const int64_t tops[] = {0, 2, 4, 2, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].Top, tops[i]) << i;
        EXPECT_EQ(lines[i].Home, tops[i] + data.constructionTable.GetFirstPartOffset(lines[i].ConstNo)) << i;
    }
}
