/*
 * Drives CXmlSerializer from text or file to document data and back. Tests build XML in memory or
 * load a fixture, read it into a freshly reset document, and compare the model, the result code
 * and the messages. Save tests write a document and mostly read the result into a second one, so
 * that a value the file lost cannot be supplied by the first. Where messages are counted, a
 * CRecordingServices must exist before the read or save that may raise them. Refusal tests also
 * compare the root's id before and after, which shows that the old content stayed.
 */
#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/EnvironmentImport.h"
#include "docfile/XmlCharacters.h"
#include "docfile/settings/FontTableElement.h"
#include "model/FunctionNameRules.h"
#include "platform/core/RegularFile.h"
#include "support/CRecordingServices.h"
#include "support/FileSizeLimit.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The default version is one that reads without a message, so tests that count messages for
// another reason are not disturbed by a version warning.
QByteArray Document(const QByteArray &body, const QByteArray &version = "0.4.0")
{
    return "<?xml version=\"1.0\"?><Zup Version=\"" + version + "\">" + body + "</Zup>";
}

// A working document whose root calls one child.
QByteArray TwoFunctions(const QByteArray &childBody = QByteArray())
{
    // childBody continues the start tag of function 2, so it has to bring its own ">".
    // TwoFunctions(">") gives an empty child, and a text such as ' Line="3"><Line/>' first adds an
    // attribute and then content.
    return Document(
        "<Document><Functions/><FunctionHolder Root=\"1\">"
        "<Function InternalID=\"1\" Line=\"1\"><Line ConstNo=\"0\" InternalID=\"2\" DataNum=\"1\">"
        "<InputStr>child</InputStr></Line><Name>root</Name><Child Descriptor=\"2\"/></Function>"
        "<Function InternalID=\"2\"" +
        childBody + "</Function></FunctionHolder></Document>");
}

const CZupFunction &Function(const CDocumentData &data, uint64_t id)
{
    const CZupFunction *function = data.functionHolder.FindById(id);
    EXPECT_NE(function, nullptr);
    return *function;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The file is closed, and its buffer flushed, when the
    // local QFile goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The face the defaults take is the one the format leaves out, so the file
// holds only what differs from them.
TEST(DocumentFileTest, SmallDocumentHasTheGoldenElementAndAttributeOrder)
{
    CRecordingServices services;
    GetMessageCatalog().SetLanguage(1);
    // Must come before ResetDocument: the reset already gives the root its id, and ids are part of
    // the text compared with the fixture.
    ResetIdGenerator();
    ResetDocument document;
    CDocumentData &data = document.data;
    // The default paths of the Japanese prose conversion lie in the user's folder.
    data.specSettings.strFileIn = QStringLiteral("in.txt");
    data.specSettings.strFileOut = QStringLiteral("out.txt");
    CZupFunction *root = data.functionHolder.GetRoot();
    root->Name = QStringLiteral("ルート");
    root->UniqueLabel = QStringLiteral("U1");
    CZupFunction *child = data.functionHolder.CreateFunction(QStringLiteral("子"));
    child->UniqueLabel = QStringLiteral("U2");
    // The place in the outline and the call are separate data, so both are set by hand: Children
    // holds the tree link, and the line below names the same child through FunctionDescriptor.
    root->Children = {child};
    stLogicLine call;
    call.ConstNo = LineKind::Fn;
    call.DataNum = 1;
    call.FunctionDescriptor = child->InternalID;
    call.Parts[0].Text = child->Name;
    root->Lines.append(call);
    data.functionHolder.Update();
    data.header.Title = QStringLiteral("題名");
    data.memoText = QStringLiteral("メモ");
    const QByteArray written = WriteFrom(data);
    // Indentation is dropped on both sides, but a changed attribute order still fails here,
    // although XML itself gives that order no meaning.
    EXPECT_EQ(NormalizedXml(written), NormalizedXml(ReadFixture("golden-small.zup")));
}

// New formats and the reset fonts hold the face a file leaves out, so a new
// document writes a "FontTable" only for the fonts whose defaults differ from
// it, and the file does not depend on the machine's fonts.
TEST(DocumentFileTest, NewDocumentWritesNoFontTableForDefaultFormats)
{
    CRecordingServices services;
    ResetDocument document;
    CDocumentData &data = document.data;
    CZupFunction *root = data.functionHolder.GetRoot();
    CZupFunction *child = data.functionHolder.CreateFunction(QStringLiteral("子"));
    stLogicLine condition;
    condition.ConstNo = LineKind::If;
    condition.DataNum = 4;
    // Every part gets text, so a format written for any of them would have the chance to bring a
    // "FontTable" with it.
    for (stLinePart &part : condition.Parts)
        part.Text = QStringLiteral("x");
    root->Lines.append(condition);
    child->Lines.append(condition);
    const QByteArray written = WriteFrom(data);

    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_buffer(written.constData(), size_t(written.size())));
    const pugi::xml_node documentElement = parsed.child("Zup").child("Document");
    // find_node searches the whole subtree, so a "FontTable" deep inside a line is found as well
    // as one directly under a function.
    EXPECT_FALSE(documentElement.child("FunctionHolder").find_node([](pugi::xml_node node) {
        return std::string_view(node.name()) == "FontTable";
    }));
    std::vector<std::string> documentFonts;
    for (pugi::xml_node font : documentElement.child("Environment").child("FontInfo").children("FontTable"))
        documentFonts.push_back(font.attribute("Name").value());
    // Comparing whole vectors checks number and order as well: a third font, or the same two
    // swapped, fails.
    EXPECT_EQ(documentFonts, (std::vector<std::string>{"AuVerbFont2", "ConstructionFont"}));
}

TEST(DocumentFileTest, OlderFunctionsFormReadsWithParentIds)
{
    CRecordingServices services;
    ResetDocument document;
    // This form gives each function's parent by id instead of listing children, so the reader has
    // to rebuild the tree. Function 30 must end up under 20, not under root 10, which shows that a
    // second level works too.
    ASSERT_EQ(ReadInto(document.data, ReadFixture("older-functions.zup")), CXmlSerializer::Read);
    const CDocumentData &data = document.data;
    ASSERT_EQ(data.functionHolder.Functions().size(), 3u);
    const CZupFunction *root = data.functionHolder.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->InternalID, 10u);
    EXPECT_EQ(root->Name, QStringLiteral("トップ"));
    ASSERT_EQ(root->Children.size(), 2);
    EXPECT_EQ(root->Children[1]->Name, QStringLiteral("子B 新名"));
    ASSERT_EQ(Function(data, 20).Children.size(), 1);
    EXPECT_EQ(Function(data, 20).Children[0]->InternalID, 30u);
    // functionCount is a value of its own and not the size of the holder: it is 4 here beside
    // three unit functions.
    EXPECT_EQ(data.functionCount, 4);
    EXPECT_EQ(data.FuncHeaderFormHeight, 30);
    // One message for the whole file, however many functions it holds.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().FileFromOldVersion());
}

TEST(DocumentFileTest, VersionWarnings)
{
    // A version that differs warns but does not refuse the file, so all four cases expect Read. An
    // empty version is treated like a newer one, not like an older one.
    const struct
    {
        QByteArray version;
        bool warned;
        bool future;
    } cases[] = {{"0.4.0", false, false}, {"0.3.1", true, false}, {"0.5.0", true, true}, {"", true, true}};
    for (const auto &c : cases) {
        CRecordingServices services;
        ResetDocument document;
        // The text "0.4.0" occurs once in the document, in the root's Version attribute, so the
        // replacement touches nothing else.
        ASSERT_EQ(ReadInto(document.data, TwoFunctions(">").replace("0.4.0", c.version)),
                  CXmlSerializer::Read);
        ASSERT_EQ(services.messages.size(), c.warned ? 1 : 0) << c.version.constData();
        if (c.warned) {
            EXPECT_EQ(services.messages[0].text, c.future ? GetMessageCatalog().FileFromFutureVersion()
                                                          : GetMessageCatalog().FileFromOldVersion());
        }
    }
}

// Files that cannot be read are refused with a reason, and nothing is read.
TEST(DocumentFileTest, BrokenFilesAreRefused)
{
    const QByteArray valid = TwoFunctions(">");
    // The cases follow the stages of a read: text present, well-formed, right root, a document in
    // it, and "Functions" in that document. A byte order mark alone counts as empty, and half of a
    // valid file is NotXml rather than a partly read document.
    const struct
    {
        QByteArray text;
        int result;
    } cases[] = {
        {"", CXmlSerializer::EmptyFile},
        {"\xEF\xBB\xBF", CXmlSerializer::EmptyFile},
        {"not xml", CXmlSerializer::NotXml},
        {valid.left(valid.size() / 2), CXmlSerializer::NotXml},
        {"<Zup Version=\"0.4.0\"><Document><Functions/>\xFF</Document></Zup>", CXmlSerializer::NotXml},
        {"<Other/>", CXmlSerializer::NoRoot},
        {"<Zup/>", CXmlSerializer::NoDocument},
        // Without "Functions" the document would open empty and be saved over the file.
        {Document(
             "<Document><FunctionHolder Root=\"1\"><Function InternalID=\"1\"/></FunctionHolder></Document>"),
         CXmlSerializer::NoFunctions},
    };
    for (const auto &c : cases) {
        ResetDocument document;
        // A reset document already has a root. Finding the same id after the refusal shows that
        // the reader did not clear the document before it knew the text was usable.
        const uint64_t rootId = document.data.functionHolder.GetRoot()->InternalID;
        CXmlSerializer serializer(document.data);
        EXPECT_EQ(serializer.ReadDocumentText(c.text, 0), c.result) << c.text.constData();
        EXPECT_FALSE(serializer.ErrorString().isEmpty());
        ASSERT_NE(document.data.functionHolder.GetRoot(), nullptr);
        EXPECT_EQ(document.data.functionHolder.GetRoot()->InternalID, rootId);
    }
    // The mark that alone counted as an empty file is skipped when a document follows it.
    ResetDocument withBom;
    EXPECT_EQ(ReadInto(withBom.data, "\xEF\xBB\xBF" + valid), CXmlSerializer::Read);
}

// Only well-formed UTF-8 is read: no overlong form, no surrogate, nothing past
// U+10FFFF, no stray or missing continuation byte.
TEST(DocumentFileTest, OnlyWellFormedUtf8IsRead)
{
    // The cases sit on both sides of each limit. C2 80 is U+0080, the smallest value that needs
    // two bytes, while C1 BF would be U+007F in two. ED 9F BF is U+D7FF, and ED A0 80 would be the
    // first surrogate, U+D800. F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be one past it. In
    // the last case a new lead byte arrives where a continuation byte is due.
    const struct
    {
        QByteArray bytes;
        bool wellFormed;
    } cases[] = {
        {"\xC2\x80", true},          {"\xDF\xBF", true},
        {"\xE0\xA0\x80", true},      {"\xED\x9F\xBF", true},
        {"\xEE\x80\x80", true},      {"\xEF\xBF\xBF", true},
        {"\xF0\x90\x80\x80", true},  {"\xF4\x8F\xBF\xBF", true},
        {"\xC0\x80", false},         {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},     {"\xED\xA0\x80", false},
        {"\xF0\x8F\xBF\xBF", false}, {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false}, {"\x80", false},
        {"\xE3\x81", false},         {"\xE3\x81\xC2\x80", false},
    };
    for (const auto &c : cases) {
        ResetDocument document;
        const QByteArray text = TwoFunctions("><Name>" + c.bytes + "</Name>");
        ASSERT_EQ(ReadInto(document.data, text), c.wellFormed ? CXmlSerializer::Read : CXmlSerializer::NotXml)
            << c.bytes.toHex().constData();
        // A name keeps no control character: U+0080, a C1 control, is read and then dropped;
        // U+FFFF, which XML 1.0 forbids, is read as U+FFFD.
        if (c.wellFormed) {
            EXPECT_EQ(Function(document.data, 2).Name,
                      CleanFunctionName(ReplaceXmlForbiddenCharacters(QString::fromUtf8(c.bytes))));
        }
    }
    // A sequence cut off by the end of the file.
    ResetDocument cutOff;
    // The two bytes stand after the closing root tag, so the whole text is checked and not just
    // the names that are read from it.
    EXPECT_EQ(ReadInto(cutOff.data, TwoFunctions(">") + "\xE3\x81"), CXmlSerializer::NotXml);
}

// The content's text lines are "Line" elements of "Explanation"; they are
// never logic lines, even when the line count says there are more.
TEST(DocumentFileTest, ExplanationLinesAreNotLogicLines)
{
    ResetDocument document;
    // The count of 3 matches the number of "Line" elements at any depth: one of the function's own
    // and two under "Explanation". A search through all descendants would therefore fill it
    // exactly and look right; just the direct child may be taken.
    const QByteArray child = " Line=\"3\"><Line ConstNo=\"10\" DataNum=\"1\"><InputStr>only</InputStr></Line>"
                             "<Explanation><Line>text 1</Line><Line>text 2</Line></Explanation>";
    ASSERT_EQ(ReadInto(document.data, TwoFunctions(child)), CXmlSerializer::Read);
    const CZupFunction &function = Function(document.data, 2);
    ASSERT_EQ(function.Lines.size(), 1);
    // The count in the document follows the lines really read, not the 3 the file claims.
    EXPECT_EQ(function.LineCount, 1);
    EXPECT_EQ(function.Lines[0].Parts[0].Text, QStringLiteral("only"));
}

TEST(DocumentFileTest, LineCountBoundsTheLinesRead)
{
    // Five lines are offered, and the number read is the count held between 0 and 5: no count
    // gives 0, 3 gives 3, 9 gives 5 and -2 gives 0.
    const QByteArray lines = "<Line ConstNo=\"15\"/><Line ConstNo=\"10\"/><Line ConstNo=\"11\"/><Line "
                             "ConstNo=\"14\"/><Line ConstNo=\"14\"/>";
    const struct
    {
        QByteArray count;
        int read;
    } cases[] = {{"", 0}, {" Line=\"3\"", 3}, {" Line=\"9\"", 5}, {" Line=\"-2\"", 0}};
    for (const auto &c : cases) {
        ResetDocument document;
        ASSERT_EQ(ReadInto(document.data, TwoFunctions(c.count + ">" + lines)), CXmlSerializer::Read);
        const CZupFunction &function = Function(document.data, 2);
        ASSERT_EQ(function.Lines.size(), c.read) << c.count.constData();
        // Two cases read no line, so there is no first element to look at. In the others ConstNo
        // 15 must come first, which shows that a short count keeps the beginning of the list.
        if (c.read > 0) {
            EXPECT_EQ(function.Lines[0].ConstNo, LineKind::Blank);
        }
    }
}

// An empty link before a filled one keeps its place: links 1 and 3 read back as 1 and 3.
TEST(DocumentFileTest, EmptyMiddleLinkKeepsThePositions)
{
    ResetDocument source;
    CZupFunction *root = source.data.functionHolder.GetRoot();
    stLogicLine line;
    line.ConstNo = LineKind::Comment;
    // If the writer left out the empty link without a trace, "third" would come back at index 1.
    line.URL = {QStringLiteral("first"), QString(), QStringLiteral("third")};
    root->Lines.append(line);
    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, WriteFrom(source.data)), CXmlSerializer::Read);
    const stLogicLine &read = target.data.functionHolder.GetRoot()->Lines.at(0);
    EXPECT_EQ(read.URL[0], QStringLiteral("first"));
    EXPECT_EQ(read.URL[1], QString());
    EXPECT_EQ(read.URL[2], QStringLiteral("third"));
}

TEST(DocumentFileTest, LineValuesFromAFile)
{
    ResetDocument document;
    // Values out of range are brought within it rather than refused. The first line claims 200
    // parts and has a memo of 300 characters; the second brings 13 texts for 12 places. The
    // attribute has to be spelled SiganlKind, since that is the name SignalKind is read from.
    const QByteArray child =
        " Line=\"2\"><Line ConstNo=\"23\" DataNum=\"200\" Mark=\"32769\" SiganlKind=\"2\" "
        "InternalID=\"7\" ReuseInternalID=\"1\"><InputStr>a;b</InputStr><InputStr>x;y</InputStr>"
        "<Memo>" +
        QByteArray(300, 'm') +
        "</Memo></Line>"
        "<Line ConstNo=\"10\"><InputStr>1</InputStr><InputStr>2</InputStr><InputStr>3</InputStr>"
        "<InputStr>4</InputStr><InputStr>5</InputStr><InputStr>6</InputStr><InputStr>7</InputStr>"
        "<InputStr>8</InputStr><InputStr>9</InputStr><InputStr>10</InputStr><InputStr>11</InputStr>"
        "<InputStr>12</InputStr><InputStr>13</InputStr></Line>";
    ASSERT_EQ(ReadInto(document.data, TwoFunctions(child)), CXmlSerializer::Read);
    const CZupFunction &function = Function(document.data, 2);
    ASSERT_EQ(function.Lines.size(), 2);
    const stLogicLine &forLine = function.Lines[0];
    // 200 is cut to 12, the number of parts a line can use.
    EXPECT_EQ(forLine.DataNum, 12);
    // 32769 needs the sixteenth bit, so a signed 16-bit value on the way would turn it negative.
    EXPECT_EQ(forLine.Mark, 32769);
    EXPECT_EQ(forLine.SignalKind, 2);
    // When a line has both ids, ReuseInternalID wins: the result is 1, not the 7 of InternalID.
    EXPECT_EQ(forLine.FunctionDescriptor, 1u);
    EXPECT_EQ(forLine.Memo.size(), 255);
    EXPECT_EQ(forLine.Parts[0].Text, QStringLiteral("a;b"));
    // In this kind of line the semicolon of the second part becomes a blank, while the first part
    // keeps its own.
    EXPECT_EQ(forLine.Parts[1].Text, QStringLiteral("x y"));
    EXPECT_EQ(function.Lines[1].Parts[11].Text, QStringLiteral("12"));
}

TEST(DocumentFileTest, HeaderValuesFromAFile)
{
    ResetDocument document;
    // Mixes doubled, outsized and malformed header values. The file holds the content twice, 17
    // work items, the same requirement under two element names, and a word where a number is
    // expected; the document must still read.
    const QByteArray child =
        "><Header><FunctionContents>short</FunctionContents>"
        "<FunctionContents2 ModifiedWhenZoom=\"3\">long<Object OriginalSize=\"-5\">AAAA</Object>"
        "</FunctionContents2><WorkNum>" +
        QByteArray("<WorkItem Current=\"1\"/>").repeated(17) +
        "</WorkNum><Request>R-1</Request><Request></Request><Requirement>R-1</Requirement>"
        "<Requirement></Requirement><UnNecessaryReasoning>true</UnNecessaryReasoning></Header>";
    ASSERT_EQ(ReadInto(document.data, TwoFunctions(child)), CXmlSerializer::Read);
    const CZupFunction &function = Function(document.data, 2);
    // When both content elements are present, the text of FunctionContents2 replaces that of
    // FunctionContents.
    EXPECT_EQ(function.Contents, QStringLiteral("long"));
    EXPECT_EQ(function.ModifiedWhenZoom, 1);
    // A negative original size makes the compressed data unusable, so the data is dropped along
    // with it, while the plain text beside it stays.
    EXPECT_TRUE(function.CompressedContents.isEmpty());
    EXPECT_EQ(function.WorkNum.Items[15].Current, 1.0f);
    // "Request" and "Requirement" feed the same set, so the repeated R-1 is kept once, and the
    // empty entries are not kept at all.
    EXPECT_EQ(function.Requirements, (std::set<QString>{QStringLiteral("R-1")}));
    // The word "true" is no number and reads as 0. Files have to use digits for this flag.
    EXPECT_EQ(function.UnNecessaryReasoning, 0);
    // The header names neither size, so 72 and 250 are what a function gets when the file says
    // nothing.
    EXPECT_EQ(function.FunctionHeight, 72);
    EXPECT_EQ(function.OutputWidth, 250);
}

TEST(DocumentFileTest, LongContentIsSplitAndReadFromTheWholeText)
{
    // 1024 is the last length that fits the short element alone. One character more adds
    // FunctionContents2, and the full length must come back either way.
    for (int length : {1024, 1025}) {
        ResetDocument source;
        CZupFunction *root = source.data.functionHolder.GetRoot();
        root->Contents = QString(length, QLatin1Char('c'));
        // The bytes and the size are carried as they are, without being checked against each
        // other: "zz" is no real compressed form of 9 bytes, yet both must return unchanged.
        root->CompressedContents = "zz";
        root->OriginalSize = 9;
        const QByteArray written = WriteFrom(source.data);
        EXPECT_EQ(written.contains("<FunctionContents2"), length > 1024);
        // The compressed data is written once, even when the text takes two elements. A second
        // copy would make the file larger for nothing.
        EXPECT_EQ(written.count("<Object"), 1);
        ResetDocument target;
        ASSERT_EQ(ReadInto(target.data, written), CXmlSerializer::Read);
        const CZupFunction *read = target.data.functionHolder.GetRoot();
        EXPECT_EQ(read->Contents.size(), length);
        EXPECT_EQ(read->CompressedContents, QByteArray("zz"));
        EXPECT_EQ(read->OriginalSize, 9);
    }
}

TEST(DocumentFileTest, SampleDocumentOpens)
{
    CRecordingServices services;
    ResetDocument document;
    CXmlSerializer serializer(document.data);
    ASSERT_EQ(serializer.ReadDocument(ZupSample("/vending-machine.zup"), 0), CXmlSerializer::Read);
    // The sample has the current version and no more stored versions than a file keeps, so opening
    // it must stay silent.
    EXPECT_TRUE(services.messages.isEmpty());
    CDocumentData &data = document.data;
    // Reading fills in the functions and lines; the placement and call counts checked below are
    // taken after this update.
    data.functionHolder.Update();
    EXPECT_EQ(data.header.Title, QStringLiteral("自動販売機 機能仕様"));
    EXPECT_EQ(data.functionHolder.Functions().size(), 5u);
    const CZupFunction *root = data.functionHolder.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name, QStringLiteral("自動販売機"));
    // One unit function that stands at two places of the outline: the lookup by id finds a single
    // object, and the count tells of the second place.
    const CZupFunction &shared = Function(data, 1005);
    EXPECT_EQ(shared.PlacementCount, 2);
    EXPECT_EQ(shared.CallCount, 2);
    EXPECT_EQ(Function(data, 1003).Lines.size(), 5);
    EXPECT_EQ(data.memoText, QStringLiteral("レビュー待ち"));
    EXPECT_EQ(data.memberNames.size(), 2u);
    EXPECT_EQ(data.MaximumNumberOfTabs, 5);
    // A new unit function opens in its own window, as in a new document.
    EXPECT_EQ(data.environment.OpenTabWhenCreateFunction, 1);
}

// A save that cannot be completed leaves the file as it was, reports the
// failure and keeps the stored-version history.
TEST(DocumentFileTest, FailedSaveKeepsTheFileAndReportsIt)
{
    CRecordingServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.zup"));
    ASSERT_TRUE(WriteFile(path, "previous content"));
    ResetDocument document;
    // Must follow the setup above, which writes its 16 bytes without the limit. From here on a
    // file may grow to 32 bytes, far less than a document needs, so the save fails while writing
    // and not while opening.
    const FileSizeLimit limit(32);

    CXmlSerializer serializer(document.data);
    EXPECT_FALSE(serializer.WriteDocument(path));
    EXPECT_EQ(ReadTestFile(path), QByteArray("previous content"));
    ASSERT_EQ(services.messages.size(), 1);
    // The failure is told twice: as a message that names the path, for the user, and through
    // ErrorString(), for the caller.
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    EXPECT_TRUE(services.messages[0].text.contains(path));
    EXPECT_FALSE(serializer.ErrorString().isEmpty());

    stVersionRecord record;
    record.major = 1;
    // Storing a version changes the history, the next number and the header's Major before or
    // along with the save. When the save fails all three must be back at 0, 1 and 0, or the next
    // attempt would skip a number and list a version no file contains.
    EXPECT_FALSE(CXmlSerializer(document.data).WriteDocumentAsNewVersion(path, record));
    EXPECT_EQ(document.data.versionHistory.count, 0);
    EXPECT_EQ(document.data.versionHistory.nextNumber, 1);
    EXPECT_EQ(document.data.header.Major, 0);
    EXPECT_EQ(ReadTestFile(path), QByteArray("previous content"));
}

TEST(DocumentFileTest, StoredVersionsSurviveSavesByteForByte)
{
    const QByteArray file = ReadFixture("stored-versions.zup");
    ResetDocument document;
    ASSERT_EQ(ReadInto(document.data, file), CXmlSerializer::Read);
    const stVersionHistory &history = document.data.versionHistory;
    ASSERT_EQ(history.count, 2);
    // The next number is one above the largest stored, 7 + 1. It does not come from the count,
    // since numbers may have gaps, as 3 and 7 do here.
    EXPECT_EQ(history.nextNumber, 8);
    EXPECT_EQ(history.entries[0].number, 3);
    // The label puts a blank before a one-digit major number and writes the minor one with two
    // digits, so 1 and 2 become " 1.02".
    EXPECT_EQ(history.entries[0].label, QStringLiteral(" 1.02"));
    EXPECT_EQ(history.entries[0].author, QStringLiteral("佐藤"));
    EXPECT_EQ(history.entries[0].comment, QStringLiteral("最初の版"));
    EXPECT_EQ(history.entries[1].label, QStringLiteral(" 1.10"));
    EXPECT_EQ(document.data.functionHolder.GetRoot()->Name, QStringLiteral("working"));

    // The three blanks in the tag are part of the test. They would vanish if a stored version were
    // parsed and printed again, so finding them after a save shows that its text is carried over
    // as bytes.
    const qsizetype first = file.indexOf("<Document   Major");
    const qsizetype end = file.lastIndexOf("</Zup>");
    const QByteArray storedBytes = file.mid(first, end - first - 1);
    const QByteArray saved = WriteFrom(document.data);
    // Compares the first stored version alone, up to the line break before the second one.
    EXPECT_TRUE(saved.contains(storedBytes.left(storedBytes.indexOf("\n<Document Version"))));
    // The character data holds a "</Document>" that closes nothing. A search for the next closing
    // tag would cut the version off there.
    EXPECT_TRUE(
        saved.contains("<Document Version=\"7\" Major=\"1\" Minor=\"10\"><![CDATA[ raw </Document> ]]>"));
    // Names the newest stored version, 7, although the file holds just two.
    EXPECT_TRUE(saved.contains("DocumentVersion=\"7\""));

    // Saved again, read again: the same two versions, the same bytes.
    ResetDocument again;
    // The first save may still tidy the working document; from then on reading and saving must
    // give the same text, or a file would change each time it is opened and stored.
    ASSERT_EQ(ReadInto(again.data, saved), CXmlSerializer::Read);
    EXPECT_EQ(WriteFrom(again.data), saved);
}

TEST(DocumentFileTest, NewVersionsAreStoredAndOffered)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.zup");
    ResetDocument document;
    CDocumentData &data = document.data;
    data.functionHolder.GetRoot()->Name = QStringLiteral("v1");
    stVersionRecord record{1, 0, QStringLiteral("2026/12/13 10:00:00"), QStringLiteral("author"),
                           QStringLiteral("first")};
    // The path does not exist yet, so this also creates the file. Storing takes number 1 for the
    // version, moves the next number to 2 and copies the record's major number into the header.
    ASSERT_TRUE(CXmlSerializer(data).WriteDocumentAsNewVersion(path, record));
    EXPECT_EQ(data.versionHistory.count, 1);
    EXPECT_EQ(data.versionHistory.nextNumber, 2);
    EXPECT_EQ(data.header.Major, 1);

    // A file last saved as a new version opens with that version as the working document.
    ResetDocument reopened;
    ASSERT_EQ(CXmlSerializer(reopened.data).ReadDocument(path, 0), CXmlSerializer::Read);
    EXPECT_EQ(reopened.data.functionHolder.GetRoot()->Name, QStringLiteral("v1"));
    EXPECT_EQ(reopened.data.versionHistory.count, 1);

    // From here the file passes through three states: "v2" is stored as the second version, then
    // the root is renamed and saved without a new version. Versions and working document thus have
    // different names, and a mix-up shows.
    data.functionHolder.GetRoot()->Name = QStringLiteral("v2");
    record = {1, 1, QString(), QString(), QStringLiteral("second")};
    ASSERT_TRUE(CXmlSerializer(data).WriteDocumentAsNewVersion(path, record));
    data.functionHolder.GetRoot()->Name = QStringLiteral("working");
    ASSERT_TRUE(CXmlSerializer(data).WriteDocument(path));

    ResetDocument read;
    ASSERT_EQ(CXmlSerializer(read.data).ReadDocument(path, 0), CXmlSerializer::Read);
    const stVersionHistory &history = read.data.versionHistory;
    // The plain save added nothing: still two versions, and the next number is 3.
    ASSERT_EQ(history.count, 2);
    EXPECT_EQ(history.nextNumber, 3);
    EXPECT_EQ(history.entries[1].label, QStringLiteral(" 1.01"));
    EXPECT_EQ(history.entries[1].comment, QStringLiteral("second"));
    // The text of version 1 came through two later saves unchanged.
    EXPECT_EQ(history.entries[0].xml, data.versionHistory.entries[0].xml);
    EXPECT_EQ(read.data.functionHolder.GetRoot()->Name, QStringLiteral("working"));

    // A stored version opens on its own; one that is not there is refused.
    ResetDocument version1;
    ASSERT_EQ(CXmlSerializer(version1.data).ReadDocument(path, 1), CXmlSerializer::Read);
    EXPECT_EQ(version1.data.functionHolder.GetRoot()->Name, QStringLiteral("v1"));
    // The comment given when the version was stored has become the header comment of that version.
    EXPECT_EQ(version1.data.header.Comment, QStringLiteral("first"));
    // A stored version brings no history with it, so the list stays empty although the file has
    // two entries.
    EXPECT_EQ(version1.data.versionHistory.count, 0);
    ResetDocument missing;
    // Asking for number 9 must not fall back to the working document or to the newest version.
    EXPECT_EQ(CXmlSerializer(missing.data).ReadDocument(path, 9), CXmlSerializer::NoSuchVersion);
    EXPECT_EQ(missing.data.versionHistory.count, 0);
}

TEST(DocumentFileTest, TwelveStoredVersionsKeepTheLastTen)
{
    QByteArray body = "<Document><Functions/></Document>";
    // The numbers are 2, 4 and so on up to 24. Keeping the last ten drops 2 and 4, so the list
    // starts at 6, and the next number is 24 + 1 = 25 rather than one that follows from the count.
    for (int number = 1; number <= 12; ++number)
        body += "<Document Version=\"" + QByteArray::number(number * 2) + "\"><Functions/></Document>";
    ResetDocument document;
    ASSERT_EQ(ReadInto(document.data, Document(body)), CXmlSerializer::Read);
    EXPECT_EQ(document.data.versionHistory.count, 10);
    EXPECT_EQ(document.data.versionHistory.entries[0].number, 6);
    EXPECT_EQ(document.data.versionHistory.nextNumber, 25);
}

// The older format numbers the unit functions in outline order; every
// reference goes through the same numbering and the root is written, so the
// file reads back as the same tree.
TEST(DocumentFileTest, OlderFormatExportReadsBack)
{
    CRecordingServices services;
    ResetDocument source;
    CFunctionHolder &holder = source.data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    root->Name = QStringLiteral("root");
    CZupFunction *a = holder.CreateFunction(QStringLiteral("A"));
    CZupFunction *b = holder.CreateFunction(QStringLiteral("B"));
    // B is placed twice, under the root and under A, but is one unit function. A numbering that
    // counted places instead of functions would give it two ids, and the calls would no longer
    // agree.
    for (auto [parent, child] : {std::pair{root, a}, std::pair{root, b}, std::pair{a, b}}) {
        parent->Children.append(child);
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.FunctionDescriptor = child->InternalID;
        parent->Lines.append(line);
    }
    holder.Update();
    source.data.header.openedViewCount = 1;
    // An opened view refers to B by id as well, so it has to go through the same renumbering as
    // the tree and the lines.
    source.data.header.openedViews[0] = {b->InternalID, 1};

    CXmlSerializer exporter(source.data);
    // The switch belongs to this serializer and has to be set before DocumentText() is called.
    exporter.SetOldFormat(true);
    const QByteArray text = exporter.DocumentText();
    EXPECT_TRUE(text.contains("<Zup Version=\"0.3.1\""));
    EXPECT_TRUE(
        text.contains("<IdName ID=\"#0\" IDLevel=\"1\" BinID=\"0x00ffffffffffffffffffffffffffffff\">root"));

    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, text), CXmlSerializer::Read);
    const CFunctionHolder &read = target.data.functionHolder;
    ASSERT_NE(read.GetRoot(), nullptr);
    EXPECT_EQ(read.GetRoot()->InternalID, 1u);
    EXPECT_EQ(read.GetRoot()->Name, QStringLiteral("root"));
    ASSERT_EQ(read.GetRoot()->Children.size(), 2);
    const CZupFunction *readA = read.GetRoot()->Children[0];
    EXPECT_EQ(readA->Name, QStringLiteral("A"));
    ASSERT_EQ(readA->Children.size(), 1);
    EXPECT_EQ(readA->Children[0]->Name, QStringLiteral("B"));
    ASSERT_EQ(readA->Lines.size(), 1);
    // Ids are compared within the document read, not with those of the source: the export gives
    // new numbers, and what has to survive is that the line, the view and the tree mean the same
    // function.
    EXPECT_EQ(readA->Lines[0].FunctionDescriptor, readA->Children[0]->InternalID);
    EXPECT_EQ(target.data.header.openedViews[0].FunctionDescriptor, readA->Children[0]->InternalID);
    // The document itself keeps its ids.
    EXPECT_EQ(a->Children[0]->InternalID, b->InternalID);
}

// A record nested in another is part of it: deep nesting in a damaged file
// reads one record, in time that grows with the file, not with its square.
TEST(DocumentFileTest, NestedRecordsAreReadOnceAsTheOutermost)
{
    constexpr int kDepth = 20000;
    QByteArray functions;
    QByteArray members;
    for (int i = 0; i < kDepth; ++i) {
        // Nothing is closed in this loop, so each record lies inside the one before it; the second
        // loop adds all the end tags. A reader that searched the rest of the tree again at each
        // level would visit about 20000 * 20000 / 2 = 200 million records.
        functions += "<Function InternalID=\"" + QByteArray::number(i + 1) + "\"><Header><Name>n</Name>";
        members += "<MemberName><Name>m" + QByteArray::number(i) + "</Name>";
    }
    for (int i = 0; i < kDepth; ++i) {
        functions += "</Header></Function>";
        members += "</MemberName>";
    }
    ResetDocument document;
    ASSERT_EQ(ReadInto(document.data, Document("<Document><Functions/><MemberNameRegister>" + members +
                                               "</MemberNameRegister><FunctionHolder>" + functions +
                                               "</FunctionHolder></Document>")),
              CXmlSerializer::Read);
    // The 19999 inner functions belong to the content of the first, so id 1 is the one that
    // remains, and m0 likewise among the member names.
    EXPECT_EQ(document.data.functionHolder.Functions().size(), 1u);
    ASSERT_NE(document.data.functionHolder.GetRoot(), nullptr);
    EXPECT_EQ(document.data.functionHolder.GetRoot()->InternalID, 1u);
    ASSERT_EQ(document.data.memberNames.size(), 1u);
    EXPECT_EQ(document.data.memberNames[0].name, QStringLiteral("m0"));
}

// Only regular files are read, and only up to the cap: a FIFO would block the
// open for ever and a link to a device would read until memory runs out.
TEST(DocumentFileTest, WhatIsNotARegularFileOrTooLargeIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.zup");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.zup");
    // The link has an ordinary name in an ordinary folder, so the type has to be taken from what
    // it points to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = dir.filePath("huge.zup");
    QFile sparse(huge);
    // Resizing sets the length without writing the content, so a file one byte over the cap costs
    // next to no time or disk space.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(kMaxWholeFileBytes + 1));
    sparse.close();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const struct
    {
        QString path;
        int result;
        QString message;
    } cases[] = {{fifo, CXmlSerializer::NotRegularFile, catalog.NotRegularFile(fifo)},
                 {zero, CXmlSerializer::NotRegularFile, catalog.NotRegularFile(zero)},
                 {huge, CXmlSerializer::FileTooLarge, catalog.FileTooLarge(huge, 1024)}};
    for (const auto &c : cases) {
        ResetDocument document;
        const uint64_t rootId = document.data.functionHolder.GetRoot()->InternalID;
        // Each way of reading a file has to apply the check itself. The version asked for makes no
        // difference, as the file is refused before its versions could be looked up.
        const std::function<int(CXmlSerializer &)> readers[] = {
            [&](CXmlSerializer &s) { return s.ReadDocument(c.path, 0); },
            [&](CXmlSerializer &s) { return s.ReadDocument(c.path, 1); },
            [&](CXmlSerializer &s) { return s.ReadEnvironmentFromFile(c.path); },
            [&](CXmlSerializer &s) { return s.ReadMemberNamesFromFile(c.path); },
        };
        for (const auto &read : readers) {
            // A new serializer for each reader, so that the error text of the one before cannot
            // satisfy the comparison.
            CXmlSerializer serializer(document.data);
            EXPECT_EQ(read(serializer), c.result) << c.path.toStdString();
            EXPECT_EQ(serializer.ErrorString(), c.message);
        }
        EXPECT_FALSE(ImportEnvironmentFromFile(document.data, c.path));
        EXPECT_EQ(document.data.functionHolder.GetRoot()->InternalID, rootId);
    }
}

// Reading on would merge the two unit functions into one and lose the content
// of one of them; the file is refused, naming the id, and nothing is read.
TEST(DocumentFileTest, UnitFunctionsThatCannotBeToldApartAreRefusedAsDamaged)
{
    // The first id is also the one named as root. With two equal ids the root would then be
    // ambiguous as well.
    const auto holder = [](const QByteArray &first, const QByteArray &second) {
        return Document("<Document><Functions/><FunctionHolder Root=\"" + first +
                        "\"><Function InternalID=\"" + first +
                        "\"><Name>one</Name></Function><Function InternalID=\"" + second +
                        "\"><Name>two</Name></Function></FunctionHolder></Document>");
    };
    // The first function has the fixed id 7, and the caller decides through the attributes whether
    // the second clashes with it or is another placement.
    const auto olderForm = [](const QByteArray &secondAttributes) {
        return Document("<Document><Functions><Function InternalID=\"7\"><Name>one</Name></Function>"
                        "<Function " +
                        secondAttributes + "><Name>two</Name></Function></Functions></Document>");
    };
    const CMessageCatalog &catalog = GetMessageCatalog();
    // This is 2 to the power of 64, one more than a 64-bit id can hold. Wrapped around, it would
    // become 0 instead of being noticed.
    const QString tooLarge = QStringLiteral("18446744073709551616");
    // A message quotes the start of an id of any length.
    const QByteArray longNumber(100'000, '9');
    // Ids are compared as numbers, so 100000 zeros and a 5 equal "5" and are a duplicate, not an
    // overflow. In the same way " +005" clashes with 5. The message quotes the id as written, cut
    // after 40 characters.
    const QByteArray longFive = QByteArray(100'000, '0') + '5';
    const QString ellipsis(QChar(0x2026));
    const struct
    {
        QByteArray text;
        QString message;
    } cases[] = {
        {holder("5", "5"), catalog.DuplicateFunctionId("5")},
        {holder("5", " +005"), catalog.DuplicateFunctionId(" +005")},
        {holder("1", tooLarge.toLatin1()), catalog.FunctionIdOutOfRange(tooLarge)},
        {holder("99999999999999999999999", "1"), catalog.FunctionIdOutOfRange("99999999999999999999999")},
        {olderForm("InternalID=\"7\" ParentInternalID=\"7\""), catalog.DuplicateFunctionId("7")},
        {holder("1", longNumber), catalog.FunctionIdOutOfRange(QString(40, u'9') + ellipsis)},
        {holder("5", longFive), catalog.DuplicateFunctionId(QString(40, u'0') + ellipsis)},
    };
    for (const auto &c : cases) {
        ResetDocument document;
        CDocumentData &data = document.data;
        // Gives the document a title that no case contains. If it is still there after the
        // refusal, the header was not reset either.
        data.header.Title = QStringLiteral("before");
        const uint64_t rootId = data.functionHolder.GetRoot()->InternalID;
        CXmlSerializer serializer(data);
        EXPECT_EQ(serializer.ReadDocumentText(c.text, 0), CXmlSerializer::DamagedFile) << c.text.constData();
        EXPECT_EQ(serializer.ErrorString(), c.message);
        ASSERT_EQ(data.functionHolder.Functions().size(), 1u);
        EXPECT_EQ(data.functionHolder.GetRoot()->InternalID, rootId);
        EXPECT_EQ(data.header.Title, QStringLiteral("before"));
    }

    // The largest id itself is sound, and so is a further placement of a unit
    // function in the older form, which repeats the id it places.
    for (const QByteArray &text :
         {holder("18446744073709551615", "1"), olderForm("InternalID=\"7\" ReUseOriginalInternalID=\"1\"")}) {
        ResetDocument document;
        EXPECT_EQ(ReadInto(document.data, text), CXmlSerializer::Read) << text.constData();
    }
}

// A name of millions of characters would hold every view that shows it: names
// are read within what a name field holds, and the cut is told.
TEST(DocumentFileTest, NamesBeyondANameFieldAreCutAsTheDocumentIsReadAndTheCutIsTold)
{
    CRecordingServices services;
    ResetDocument document;
    const QString longName = QString(LineLimits::PartLength - 1, u'n') + QStringLiteral("𝒜tail");
    ASSERT_EQ(ReadInto(document.data, TwoFunctions("><Name>" + longName.toUtf8() + "</Name>")),
              CXmlSerializer::Read);
    // Cut before the surrogate pair that would straddle the limit.
    EXPECT_EQ(Function(document.data, 2).Name, QString(LineLimits::PartLength - 1, u'n'));
    EXPECT_EQ(Function(document.data, 1).Name, QStringLiteral("root"));
    ASSERT_EQ(services.messages.size(), 1u);
    // The message carries the number of names cut, 1 here, since "root" was short enough, and the
    // limit that was applied.
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().FunctionNamesCutToLimit(1, LineLimits::PartLength));

    // A cut that ends at a blank leaves no blank at the end.
    services.messages.clear();
    ResetDocument blank;
    const QString kept(LineLimits::PartLength - 1, u'n');
    // The blank is the character number PartLength, the last one within the limit. It goes away
    // after the cut, which leaves PartLength - 1 letters.
    ASSERT_EQ(ReadInto(blank.data, TwoFunctions("><Name>" + kept.toUtf8() + " tail</Name>")),
              CXmlSerializer::Read);
    EXPECT_EQ(Function(blank.data, 2).Name, kept);
    EXPECT_EQ(services.messages.size(), 1u);

    services.messages.clear();
    ResetDocument within;
    // A name of exactly PartLength characters is within the limit: it stays whole and raises no
    // message.
    const QString fits(LineLimits::PartLength, u'n');
    ASSERT_EQ(ReadInto(within.data, TwoFunctions("><Name>" + fits.toUtf8() + "</Name>")),
              CXmlSerializer::Read);
    EXPECT_EQ(Function(within.data, 2).Name, fits);
    EXPECT_TRUE(services.messages.empty());
}

// The size is kept beyond 32 bits, up to a terabyte; a larger one, which no document holds,
// reads as no compressed content.
TEST(DocumentFileTest, OriginalSizeKeepsMoreThan32Bits)
{
    // 4294967296 is 2 to the power of 32 and would become 0 in 32 bits. 1099511627776 is 2 to the
    // power of 40 and the last size accepted; one more reads as 0. The final value is one past the
    // signed 64-bit range and must read as 0 too, not as a negative size.
    const struct
    {
        QByteArray written;
        int64_t read;
    } cases[] = {{"4294967296", 4294967296},
                 {"1099511627776", 1099511627776},
                 {"1099511627777", 0},
                 {"9223372036854775807", 0},
                 {"9223372036854775808", 0}};
    for (const auto &c : cases) {
        ResetDocument document;
        const QByteArray child = "><Header><FunctionContents>text<Object Size=\"3\" OriginalSize=\"" +
                                 c.written + "\">AAAA</Object></FunctionContents></Header>";
        ASSERT_EQ(ReadInto(document.data, TwoFunctions(child)), CXmlSerializer::Read);
        EXPECT_EQ(Function(document.data, 2).OriginalSize, c.read) << c.written.constData();
        const QByteArray attribute = "OriginalSize=\"" + c.written + "\"";
        // A size that was turned down is not written back either, so it does not pass from one
        // save to the next.
        EXPECT_EQ(WriteFrom(document.data).contains(attribute), c.read != 0);
    }
}

// The next number after the largest a file can hold would overflow; no
// further version can be stored, and the file and the history stay.
TEST(DocumentFileTest, TheLargestStoredVersionNumberEndsTheNumbering)
{
    CRecordingServices services;
    ResetDocument document;
    CDocumentData &data = document.data;
    ASSERT_EQ(ReadInto(data, Document("<Document><Functions/></Document>"
                                      "<Document Version=\"2147483647\"><Functions/></Document>")),
              CXmlSerializer::Read);
    EXPECT_EQ(data.versionHistory.count, 1);
    // The number stays at 2147483647, the largest signed 32-bit value, instead of going one
    // further and becoming negative.
    EXPECT_EQ(data.versionHistory.nextNumber, 2147483647);

    QTemporaryDir dir;
    const QString path = dir.filePath("doc.zup");
    ASSERT_TRUE(WriteFile(path, "previous content"));
    CXmlSerializer serializer(data);
    EXPECT_FALSE(serializer.WriteDocumentAsNewVersion(path, stVersionRecord{1, 0, {}, {}, {}}));
    // The refusal comes before the file is opened for writing, so its content stays, and the user
    // and the caller get the same text.
    EXPECT_EQ(serializer.ErrorString(), GetMessageCatalog().VersionNumbersUsedUp());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().VersionNumbersUsedUp());
    EXPECT_EQ(ReadTestFile(path), QByteArray("previous content"));
    EXPECT_EQ(data.versionHistory.count, 1);
    EXPECT_EQ(data.versionHistory.nextNumber, 2147483647);
}

// More stored versions than a file keeps: the next save keeps only the newest,
// which the user is told once, when the working document is opened.
TEST(DocumentFileTest, StoredVersionsBeyondTheLimitAreAnnouncedOnce)
{
    // The working document, which has no version number, comes first, followed by stored versions
    // numbered from 1 up to the count.
    const auto versions = [](int count) {
        QByteArray body = "<Document><Functions/></Document>";
        for (int number = 1; number <= count; ++number)
            body += "<Document Version=\"" + QByteArray::number(number) + "\"><Functions/></Document>";
        return Document(body);
    };
    // Ten is still within the limit, and eleven is the first count that loses a version at the
    // next save. Opening version 12 by itself stays silent even though the file holds twelve.
    const struct
    {
        int stored;
        int version;
        bool announced;
    } cases[] = {{10, 0, false}, {11, 0, true}, {12, 0, true}, {12, 12, false}};
    for (const auto &c : cases) {
        CRecordingServices services;
        ResetDocument document;
        ASSERT_EQ(ReadInto(document.data, versions(c.stored), c.version), CXmlSerializer::Read);
        ASSERT_EQ(services.messages.size(), c.announced ? 1 : 0) << c.stored << " " << c.version;
        if (c.announced) {
            // The message gives the number found in the file, 11 or 12, and not the ten that the
            // history keeps.
            EXPECT_EQ(services.messages[0].text, GetMessageCatalog().StoredVersionsBeyondLimit(c.stored, 10));
            EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
        }
    }
}
