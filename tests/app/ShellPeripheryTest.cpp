// The shell's document-wide commands without a running application: prefixing
// of member names, table and folder imports, the table export, the older
// format, the splash window with its page and the About box.

#include "app/CAboutDialog.h"
#include "app/CSplashScreenSettingsPage.h"
#include "app/CStartUpDialog.h"
#include "app/ConnectionTest.h"
#include "app/DocumentCommands.h"
#include "app/FileTreeImport.h"
#include "app/MemberNamePrefix.h"
#include "app/NaturalSentenceCommand.h"
#include "app/TableDataTransfer.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ContentCompression.h"
#include "model/CReachabilityMemo.h"
#include "model/CsvUtilities.h"
#include "model/TreeLimits.h"
#include "output/CNaturalSentence.h"
#include "output/CallTreeEntries.h"
#include "output/ContentRtfExport.h"
#include "output/DocumentRtfExport.h"
#include "platform/core/CodePage.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/FileBytes.h"
#include "support/ModalScript.h"
#include "support/PatientWait.h"
#include "support/TestPaths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each test builds a small document through the base fixture, runs one command and compares the
// resulting tree, the files and what the command reported. Commands are called either directly
// with the data or through their menu handlers, where a script prepared beforehand answers the
// file dialog. SetUp keeps the two stored settings that the splash and connection tests overwrite,
// and TearDown writes them back and returns the message catalogue to language 1, so the order of
// tests does not matter. Files go into a temporary folder of the test's own.
class ShellPeripheryTest : public DocumentFixture
{
  protected:
    // The settings store is shared by the whole test run: what a test sets goes back afterwards.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs and writes back
        // whatever the two members hold at that point.
        ASSERT_TRUE(dir.isValid());
        m_startUpWait = GetRegistryDword(kStartUpWait, 3);
        m_testAddress = GetRegistryString(kTestAddress, QString());
    }
    void TearDown() override
    {
        SetRegistryDword(kStartUpWait, m_startUpWait);
        SetRegistryString(kTestAddress, m_testAddress);
        // Several tests switch to 0, the English texts, and leave it so. Others compare Japanese
        // wording without choosing a language, and they would fail after such a test without this
        // line.
        GetMessageCatalog().SetLanguage(1);
    }

    static QStringList Names(const CZupFunction &function)
    {
        QStringList names;
        for (const CZupFunction *child : function.Children)
            names.append(child->Name);
        return names;
    }
    static QStringList Contents(const CZupFunction &function)
    {
        QStringList contents;
        for (const CZupFunction *child : function.Children)
            contents.append(child->Contents);
        return contents;
    }
    static const CZupFunction &Child(const CZupFunction &function, const QString &name)
    {
        // Only direct children are searched and the first match wins. A missing name is recorded
        // as a failure that does not stop the test; the parent is returned so that the reference
        // stays valid, and the checks that follow then look at the parent.
        for (const CZupFunction *child : function.Children) {
            if (child->Name == name)
                return *child;
        }
        ADD_FAILURE() << "no child " << name.toStdString();
        return function;
    }
    // Every parent's logic calls its children, so the next edit keeps them.
    static void ExpectFnLinesEverywhere(const CZupFunction &function)
    {
        // The walk goes down through Children without remembering where it has been, so it must be
        // used on trees without recursion. A unit function placed under two parents is checked
        // once for each placement.
        EXPECT_TRUE(function.ChildrenMatchFnLines()) << function.Name.toStdString();
        for (const CZupFunction *child : function.Children)
            ExpectFnLinesEverywhere(*child);
    }

    // Collects what the commands tell the user: messages, rows of the results pane and the number
    // of times the document was reported as modified. The lists grow during a test, so tests clear
    // them before checking exact sizes or indexes.
    CRecordingServices services;
    QTemporaryDir dir;

    const QString kStartUpWait = QStringLiteral("StartUpWait");
    const QString kTestAddress = QStringLiteral("ConnectionTestAddress");

  private:
    // The same default as in SetUp. TearDown writes this value if SetUp stops before reading the
    // store.
    int m_startUpWait = 3;
    QString m_testAddress;
};

// ---- Prefix for unregistered member names ---------------------------------

TEST_F(ShellPeripheryTest, PrefixChangesUnregisteredMembersAndReportsEachLine)
{
    Data().RegisterMemberName(QStringLiteral("登録済み"));
    CZupFunction &first = Create(QStringLiteral("一"));
    CZupFunction &target = Create(QStringLiteral("二"));
    Call(Root(), first);
    // This sibling only takes the first place, so that the target becomes the second child of the
    // first child and gets the label 1.2, which the result texts carry.
    Call(first, Create(QStringLiteral("一の一")));
    Call(first, target);
    Holder().Update();
    ASSERT_EQ(target.GetLabel(), QStringLiteral("1.2"));
    AppendLine(target, LineKind::Comment, {QStringLiteral("x")});
    AppendLine(target, LineKind::Do, {QStringLiteral("登録済み"), QStringLiteral("s")});
    AppendLine(target, LineKind::If, {QStringLiteral("x"), QStringLiteral("on")});
    // Parts 0, 4 and 8 of this line hold member names, so one line yields three changes and three
    // result rows.
    AppendLine(target, LineKind::For,
               {QStringLiteral("i"), QString(), QString(), QString(), QStringLiteral("j"), QString(),
                QString(), QString(), QStringLiteral("k")});
    // 250 characters and the prefix of ten would make 260, which is refused as too long. The name
    // must stay whole: it is neither cut nor partly prefixed.
    AppendLine(target, LineKind::Do, {QString(250, u'm'), QStringLiteral("s")});
    // The results are checked by index below, so rows left from building the lines must not shift
    // them.
    services.results.clear();
    GetMessageCatalog().SetLanguage(0); // the refusal stays Japanese

    const stPrefixOutcome outcome =
        PrefixUnregisteredMemberNames(Data(), target, QStringLiteral("abcdefghij"), &services);

    // Names are counted, not lines: x in the If line and i, j and k in the For line make four. The
    // registered name and the comment count neither as changed nor as refused.
    EXPECT_EQ(outcome.changed, 4);
    EXPECT_EQ(outcome.refused, 1);
    EXPECT_EQ(target.Lines[0].Parts[0].Text, QStringLiteral("x")) << "a comment holds no member name";
    EXPECT_EQ(target.Lines[1].Parts[0].Text, QStringLiteral("登録済み"));
    EXPECT_EQ(target.Lines[2].Parts[0].Text, QStringLiteral("abcdefghijx"));
    EXPECT_EQ(target.Lines[2].EditState & EditStateBits::Changed, EditStateBits::Changed);
    for (int part : {0, 4, 8})
        EXPECT_TRUE(target.Lines[3].Parts[part].Text.startsWith(QStringLiteral("abcdefghij")));
    EXPECT_EQ(target.Lines[4].Parts[0].Text, QString(250, u'm'));
    // Row 1 is for x, rows 2 to 4 for the three names of the For line, row 5 for the refusal and
    // row 7 for the number refused. The texts number lines from one, while value is the index from
    // zero.
    ASSERT_EQ(services.results.size(), 8);
    EXPECT_TRUE(services.results[1].text.startsWith(QStringLiteral("[1.2 Line 3] ")));
    EXPECT_EQ(services.results[1].functionId, target.InternalID);
    EXPECT_EQ(services.results[1].value, 2) << "the jump goes to line 3";
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(services.results[i].text.startsWith(QStringLiteral("[1.2 Line 4] ")));
    EXPECT_EQ(services.results[5].text, QStringLiteral("[1.2 Line 5] 字数制限のため、メンバー名 \"") +
                                            QString(250, u'm') + QStringLiteral("\" を変更できません。"));
    EXPECT_EQ(services.results[7].text, QStringLiteral("1 個のメンバー名を変更できませんでした。"));

    // Prefixes pile up: x became abcdefghijx in the first run and now gets p_ in front of that.
    // The command does not register the names it makes, so a repeated run finds them again.
    PrefixUnregisteredMemberNames(Data(), target, QStringLiteral("p_"), &services);
    EXPECT_EQ(target.Lines[2].Parts[0].Text, QStringLiteral("p_abcdefghijx"))
        << "prefixed names stay unregistered";
}

// ---- Table data ------------------------------------------------------------

TEST_F(ShellPeripheryTest, TableImportBuildsRowAndColumnTreesWithTheirLogic)
{
    // A child that is there before the import shows that the new trees are appended after it and
    // replace nothing.
    Call(Root(), Create(QStringLiteral("既存")));
    // The first row holds the column headings and the first column the row headings, with an empty
    // corner. The other four cells are the data.
    const QList<QStringList> table{{QString(), QStringLiteral("A"), QStringLiteral("B")},
                                   {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("2")},
                                   {QStringLiteral("Y"), QStringLiteral("3"), QStringLiteral("4")}};
    ASSERT_TRUE(TableDataTransfer::ImportTable(Data(), table));

    EXPECT_EQ(Root().Name, QStringLiteral("ROOT"));
    EXPECT_EQ(Names(Root()),
              (QStringList{QStringLiteral("既存"), QStringLiteral("ROW"), QStringLiteral("COLUMN")}));
    const CZupFunction &rows = Child(Root(), QStringLiteral("ROW"));
    const CZupFunction &columns = Child(Root(), QStringLiteral("COLUMN"));
    EXPECT_EQ(Names(rows), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
    // A cell is named after its row and its column in both trees. The cell with 1 is X-A under row
    // X and again X-A under column A, so the name does not tell which tree it was found in.
    EXPECT_EQ(Names(Child(rows, QStringLiteral("X"))),
              (QStringList{QStringLiteral("X-A"), QStringLiteral("X-B")}));
    EXPECT_EQ(Contents(Child(rows, QStringLiteral("Y"))),
              (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(Names(columns), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(Names(Child(columns, QStringLiteral("A"))),
              (QStringList{QStringLiteral("X-A"), QStringLiteral("Y-A")}));
    EXPECT_EQ(Contents(Child(columns, QStringLiteral("B"))),
              (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    ExpectFnLinesEverywhere(Root());
    // The whole import is reported as one modification, however many unit functions it creates.
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(ShellPeripheryTest, TableExportIsTheGoldenFileAndImportsBackUnchanged)
{
    const QList<QStringList> table{{QString(), QStringLiteral("A"), QStringLiteral("B")},
                                   {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("2")},
                                   {QStringLiteral("Y"), QStringLiteral("3"), QStringLiteral("4")}};
    ASSERT_TRUE(TableDataTransfer::ImportTable(Data(), table));
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    // The script has to be ready before the handler is called, because the handler opens a modal
    // dialog and returns only when that has been answered.
    ModalScript script;
    script.ChooseFile(path);
    TableDataTransfer::OnExportTableData(nullptr);
    ASSERT_TRUE(script.Done());
    const QString golden = ZupTestData("/exchange/table-data.csv");
    // Compared byte for byte, so the encoding, the quoting and the line ends are fixed as well as
    // the cells.
    EXPECT_EQ(ReadAll(path), ReadAll(golden));
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().Exported());

    // Quotes, commas and line ends inside cells come back as they were.
    Data().ResetToDefaults();
    const QList<QStringList> tricky{
        {QString(), QStringLiteral("\"A\""), QStringLiteral("B,b")},
        {QStringLiteral("X"), QStringLiteral("say \"1\""), QStringLiteral("2\n3")}};
    ASSERT_TRUE(TableDataTransfer::ImportTable(Data(), tricky));
    // The rows are rebuilt from the trees in the document, since the imported list is not handed
    // over. Equality therefore shows that headings, order and contents all survive in the tree.
    const std::optional<QList<QStringList>> rows = TableDataTransfer::ExportRows(Data());
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, tricky);
    // The parser takes text, so the bytes of the file are decoded from CP932 first. A raggedLine
    // of 0 means that no row differs in its number of cells.
    const TableDataTransfer::stParsedTable parsed =
        TableDataTransfer::ParseTable(CodePage::FromCp932(ReadAll(golden)));
    EXPECT_EQ(parsed.raggedLine, 0);
    EXPECT_EQ(parsed.rows, table);
    // Each line ends with a comma before its line end. That comma closes the last cell and opens
    // no further one, so both rows have two cells.
    const QList<QStringList> carriageReturn{{QString(), QStringLiteral("A")}, {QStringLiteral("X"), "1\r2"}};
    EXPECT_EQ(TableDataTransfer::ParseTable(",\"A\",\r\n\"X\",\"1\r2\",\r\n").rows, carriageReturn)
        << "a CR alone stays in its cell";
}

TEST_F(ShellPeripheryTest, TableFilesThatCannotBeImportedChangeNothing)
{
    struct Case
    {
        // Serves as the trace text and as the file name. The English loop at the end of the test
        // finds the files again by it.
        const char *name;
        QByteArray bytes;
        // A fragment that the message must contain: the line number, the encoding or the size that
        // explains the refusal, or the sentence that the table has no data.
        QString expected;
    };
    const QString noData = QStringLiteral("表のデータがない");
    const Case cases[] = {
        {"ragged", ",\"A\",\"B\",\r\n\"X\",\"1\",\r\n", QStringLiteral("2 行目")},
        {"mis-encoded", ",\"\x81\",\r\n", QStringLiteral("CP932")},
        {"oversized", QByteArray(16 * 1024 * 1024 + 1, 'a'), QStringLiteral("16 MiB")},
        {"an empty line", "\r\n", noData},
        {"empty", "", noData},
        {"headings only", ",\"A\",\"B\",\r\n", noData},
        {"only empty cells", ",,\r\n,,\r\n", noData},
    };
    // The document is not reset between the cases. Each one must leave it untouched, so a trace
    // left by one case also fails the checks of those after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
        ASSERT_TRUE(WriteAll(path, c.bytes));
        services.messages.clear();
        ModalScript script;
        script.ChooseFile(path);
        TableDataTransfer::OnImportTableData(nullptr);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_TRUE(services.messages[0].text.contains(c.expected))
            << services.messages[0].text.toStdString();
        // A successful import names the root ROOT, so that name here would show that the import
        // had begun to write.
        EXPECT_NE(Root().Name, QStringLiteral("ROOT"));
        EXPECT_TRUE(Root().Children.isEmpty());
        EXPECT_EQ(services.modifiedCount, 0);
    }
    // The English interface says it in sentences of their own.
    GetMessageCatalog().SetLanguage(0);
    // These files were written by the loop above and are still in the temporary folder, so only
    // the language differs from the earlier run.
    for (const char *name : {"empty", "oversized"}) {
        const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".csv"));
        services.messages.clear();
        ModalScript script;
        script.ChooseFile(path);
        TableDataTransfer::OnImportTableData(nullptr);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_TRUE(services.messages[0].text.startsWith("The file \"" + path + "\" "))
            << services.messages[0].text.toStdString();
    }
}

TEST_F(ShellPeripheryTest, TableExportNeedsThreeFunctionsAndReportsAFileItCannotWrite)
{
    Call(Root(), Create(QStringLiteral("一")));
    // The root and one child are two unit functions, one too few. No script is prepared, because
    // the command has to refuse before it opens a file dialog.
    TableDataTransfer::OnExportTableData(nullptr);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().TooFewFunctionsToOutput());

    // With the third unit function the export gets past the count and as far as the dialog and the
    // write.
    Call(Root(), Create(QStringLiteral("二")));
    // A folder where nobody, not even the administrator, creates a file. The file dialogs come
    // back to it as their last folder: every file it lists can be read without waiting.
    const QString path = QStringLiteral("/proc/self/fdinfo/table.csv");
    ModalScript script;
    script.ChooseFile(path);
    TableDataTransfer::OnExportTableData(nullptr);
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(services.messages[1].text.contains(path)) << services.messages[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// ---- File tree -------------------------------------------------------------

// A file name may hold a line feed or any other control character; a unit function's
// name is one line of the logic, so they are shown by their pictures.
TEST_F(ShellPeripheryTest, ControlCharactersOfFileNamesAreShownNotKept)
{
    const QString folder = dir.filePath(QStringLiteral("line\nfeed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/a\nb.txt"), "x"));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/c\rd\te\x7f.txt"), "x"));
    // The number returned is that of the entries made below the root; the folder itself only names
    // the root. The empty function stands for an import without progress reports.
    ASSERT_EQ(FileTreeImport::ImportFolder(Data(), folder, {}), 2);
    EXPECT_EQ(Root().Name, QStringLiteral("line␊feed"));
    // Sorted because the test does not rely on the order in which the folder is listed.
    QStringList names = Names(Root());
    names.sort();
    // The pictures lie in the Unicode block that starts at U+2400: a line feed, 0x0A, becomes
    // U+240A and a tab, 0x09, becomes U+2409. DEL, 0x7F, is outside that sequence and has its own
    // picture, U+2421.
    EXPECT_EQ(names, (QStringList{QStringLiteral("a␊b.txt"), QStringLiteral("c␍d␉e␡.txt")}));
    // The name is checked in the logic too, because the calling line holds its own copy of the
    // text and a line feed there would break the one-line rule.
    for (const stLogicLine &line : Root().Lines)
        EXPECT_FALSE(line.Parts[0].Text.contains(u'\n'));
    ExpectFnLinesEverywhere(Root());
}

TEST_F(ShellPeripheryTest, FolderTreeTakesHiddenFilesAndLinksAsLeavesAndCancelKeepsWhatWasMade)
{
    const QString folder = dir.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a")));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/a/x.txt"), "x"));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/b.txt"), "b"));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/.hidden"), "h"));
    // The link points to the folder that contains the tree, so following it would lead back into
    // the same tree again and again.
    ASSERT_TRUE(QFile::link(dir.path(), folder + QStringLiteral("/up")));
    Call(Root(), Create(QStringLiteral("既存")));

    // The five are a, a/x.txt, b.txt, .hidden and up. The chosen folder is not counted, and the
    // link counts as one entry.
    EXPECT_EQ(FileTreeImport::CountEntries(folder), 5);
    int lastReached = 0;
    // The callback gets the running number of entries and answers whether to go on. The last
    // number it sees must equal both the advance count and the return value.
    EXPECT_EQ(FileTreeImport::ImportFolder(Data(), folder,
                                           [&lastReached](int reached) {
                                               lastReached = reached;
                                               return true;
                                           }),
              5);
    EXPECT_EQ(lastReached, 5);
    EXPECT_EQ(Root().Name, QStringLiteral("tree"));
    QStringList top = Names(Root());
    ASSERT_EQ(top.size(), 5);
    // The earlier child stays first, and taking it off leaves the four imported entries, whose
    // order is not fixed.
    EXPECT_EQ(top.takeFirst(), QStringLiteral("既存"));
    top.sort();
    EXPECT_EQ(top, (QStringList{QStringLiteral(".hidden"), QStringLiteral("a"), QStringLiteral("b.txt"),
                                QStringLiteral("up")}));
    EXPECT_EQ(Names(Child(Root(), QStringLiteral("a"))), QStringList{QStringLiteral("x.txt")});
    EXPECT_TRUE(Child(Root(), QStringLiteral("up")).Children.isEmpty()) << "a link is never followed";
    ExpectFnLinesEverywhere(Root());
    EXPECT_EQ(services.modifiedCount, 1);

    Data().ResetToDefaults();
    // The callback agrees for 1 and 2 and refuses at 3, so two entries are kept and the third is
    // not. Stopping is no rollback: the two stay in the document with the lines that call them.
    EXPECT_EQ(FileTreeImport::ImportFolder(Data(), folder, [](int reached) { return reached < 3; }), 2);
    EXPECT_EQ(Holder().Functions().size(), 3u) << "the root and what was made before Cancel";
    ExpectFnLinesEverywhere(Root());
}

// A folder chain one level deeper than the tree may grow, a table whose trees
// alone hold more placements than the limit, and small imports onto a tree
// already at the limit: each is refused with the limit's message and leaves
// the document as it was.
TEST_F(ShellPeripheryTest, ImportsPastATreeLimitAreRefusedAndChangeNothing)
{
    const QString chain = dir.filePath(QStringLiteral("chain"));
    QString deepest = chain;
    // The folder named chain becomes the root itself, so this many folders below it put the last
    // one exactly at the permitted depth.
    for (uint64_t level = 0; level < TreeLimits::Depth; ++level)
        deepest += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(deepest));
    // At the depth limit the chain is imported.
    EXPECT_EQ(FileTreeImport::ImportFolder(Data(), chain, {}), int(TreeLimits::Depth));
    EXPECT_TRUE(services.messages.isEmpty());

    Data().ResetToDefaults();
    Call(Root(), Create(QStringLiteral("既存")));
    Holder().Update();
    // The import that succeeded and the set-up may have counted as modifications. From here on the
    // count must stay at zero through all the refusals, so it is not reset again.
    services.modifiedCount = 0;
    const QString rootName = Root().Name;
    QList<CZupFunction *> children;
    qsizetype rootLines = 0;
    size_t functionCount = 0;
    // The child pointers themselves are kept, not their names, so a child replaced by another of
    // the same name would be noticed as well.
    const auto takeSnapshot = [&] {
        children = Root().Children;
        rootLines = Root().Lines.size();
        functionCount = Holder().Functions().size();
    };
    // The messages are cleared at the end so that the next refusal again finds exactly one. An
    // ASSERT inside a lambda leaves only the lambda, so the test goes on with the next import.
    const auto expectRefused = [&](TreeLimit limit) {
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, TreeLimitMessage(limit));
        EXPECT_EQ(Root().Name, rootName);
        EXPECT_EQ(Root().Children, children);
        EXPECT_EQ(Root().Lines.size(), rootLines);
        EXPECT_EQ(Holder().Functions().size(), functionCount);
        EXPECT_EQ(services.modifiedCount, 0);
        services.messages.clear();
    };
    takeSnapshot();

    // A file at the bottom of the chain passes the depth limit.
    ASSERT_TRUE(WriteAll(deepest + QStringLiteral("/x.txt"), "x"));
    // The file would lie one level below the deepest folder. The return value is 0 and not the
    // number of folders that would still have fitted: a refusal is decided for the import as a
    // whole.
    EXPECT_EQ(FileTreeImport::ImportFolder(Data(), chain, {}), 0);
    expectRefused(TreeLimit::Depth);

    // 225 by 225 cells make 100,803 placements, past the limit however the tree stands.
    const QList<QStringList> large(225, QStringList(225, QStringLiteral("c")));
    // Headings take one row and one column, which leaves 224 by 224, or 50,176 cells. They stand
    // in both trees, 100,352 in all; 448 headings, ROW, COLUMN and the root bring that to 100,803.
    EXPECT_FALSE(TableDataTransfer::ImportTable(Data(), large));
    expectRefused(TreeLimit::Placements);

    // A tree a few placements short of the limit takes neither a small table nor a small folder.
    CZupFunction &leaf = Create(QStringLiteral("葉"));
    // The list is replaced by one pointer repeated, so the limit is nearly reached with hardly any
    // unit functions. This works because placements are counted, not distinct unit functions.
    Root().Children.fill(&leaf, qsizetype(TreeLimits::Placements) - 2);
    Holder().Update();
    // The tree has just been changed by hand, so the earlier snapshot no longer describes the
    // state that a refusal must preserve.
    takeSnapshot();
    // One data cell still adds six placements: ROW, X and X-A, then COLUMN, A and X-A again.
    const QList<QStringList> small{{QString(), QStringLiteral("A")},
                                   {QStringLiteral("X"), QStringLiteral("1")}};
    EXPECT_FALSE(TableDataTransfer::ImportTable(Data(), small));
    expectRefused(TreeLimit::Placements);
    const QString few = dir.filePath(QStringLiteral("few"));
    // Three nested folders add three placements and stay far from the depth limit, so it is the
    // number of placements that refuses them.
    ASSERT_TRUE(QDir().mkpath(few + QStringLiteral("/a/b/c")));
    EXPECT_EQ(FileTreeImport::ImportFolder(Data(), few, {}), 0);
    expectRefused(TreeLimit::Placements);
}

// ---- Older format ----------------------------------------------------------

TEST_F(ShellPeripheryTest, OlderFormatReadsBackAndAFailedWriteLeavesNothing)
{
    Call(Root(), Create(QStringLiteral("一")));
    Holder().Update();
    const QString path = dir.filePath(QStringLiteral("old.zup"));
    ASSERT_TRUE(DocumentCommands::ExportOlderFormat(path));
    EXPECT_TRUE(ReadAll(path).contains("0.3.1"));
    CDocumentData &data = Data();
    // Emptied first, so that the child found afterwards can only have come from the file.
    data.ResetToDefaults();
    EXPECT_EQ(CXmlSerializer(data).ReadDocument(path, 0), CXmlSerializer::Read);
    EXPECT_EQ(Names(Root()), QStringList{QStringLiteral("一")});

    // The folder none does not exist, so the file cannot be created. The failure must give one
    // message and leave no file behind.
    const QString blocked = dir.filePath(QStringLiteral("none/old.zup"));
    services.messages.clear();
    EXPECT_FALSE(DocumentCommands::ExportOlderFormat(blocked));
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_FALSE(QFile::exists(blocked));
}

// ---- Natural sentences into stored content ---------------------------------

TEST_F(ShellPeripheryTest, SentencesAppendToStoredRichContentKeepingItsFormat)
{
    CZupFunction &function = Create(QStringLiteral("一"));
    stRtfContent content;
    stRtfParagraph paragraph;
    stRtfRun run;
    run.Text = QStringLiteral("太字");
    run.Format.Bold = 1;
    paragraph.Runs.append(run);
    content.Paragraphs.append(paragraph);
    const QByteArray rich = CRtfWriter().Write(content);
    // Stored content has three parts that must agree: the compressed RTF, its size before
    // compression, which unpacking needs, and the plain text in Contents. A test that sets up
    // formatted content has to fill all three.
    function.CompressedContents = CompressContent(rich);
    function.OriginalSize = rich.size();
    function.Contents = QStringLiteral("太字");

    AppendSentencesToContent(function, QStringLiteral("文一。\n文二。\n"));

    const std::optional<QByteArray> stored =
        UncompressContent(function.CompressedContents, function.OriginalSize);
    ASSERT_TRUE(stored);
    const std::optional<stRtfContent> read = CRtfReader().Read(*stored);
    ASSERT_TRUE(read);
    // One earlier paragraph and two sentences make three. The line end after the last sentence
    // does not open an empty fourth.
    ASSERT_EQ(read->Paragraphs.size(), 3);
    EXPECT_EQ(read->Paragraphs[0].Runs.value(0).Format.Bold, 1) << "the earlier text keeps its format";
    EXPECT_EQ(read->Paragraphs[2].Runs.value(0).Text, QStringLiteral("文二。"));
    // The plain text follows the RTF, with CR LF between paragraphs although the sentences came
    // with a single line feed, and with none at the end.
    EXPECT_EQ(function.Contents, QStringLiteral("太字\r\n文一。\r\n文二。"));
    EXPECT_EQ(services.modifiedCount, 1);
}

// A unit function called from two places is reached twice by the call tree: its content
// takes its sentences once.
TEST_F(ShellPeripheryTest, SentencesGoIntoTheContentOfASharedCalleeOnce)
{
    CZupFunction &first = Create(QStringLiteral("一"));
    CZupFunction &second = Create(QStringLiteral("二"));
    CZupFunction &shared = Create(QStringLiteral("共通"));
    Call(Root(), first);
    Call(Root(), second);
    Call(first, shared);
    Call(second, shared);
    AppendLine(shared, LineKind::Do,
               {QStringLiteral("表示"), QStringLiteral("を"), QStringLiteral("更新"), QString()});
    Holder().RecomputeOutline();
    std::vector<CZupFunction *> functions;
    ASSERT_TRUE(CollectCallTree(Holder(), &Root(), functions, 100));
    // Depth first the entries are the root, 一, 共通, 二 and 共通 again. Both occurrences are the same
    // object, so appending once per entry would double its text.
    ASSERT_EQ(std::count(functions.begin(), functions.end(), &shared), 2);
    const std::vector<stSentenceOutput> outputs = ConvertFunctionsToSentences(Data(), functions);
    // The outputs stand in the same order as the entries, so the position of an entry also finds
    // its sentences. This is the first of the two occurrences.
    const auto at = std::find(functions.begin(), functions.end(), &shared) - functions.begin();
    const QString sentences = outputs[size_t(at)].text;
    ASSERT_FALSE(sentences.isEmpty());

    const QString firstSentence = sentences.section(u'\n', 0, 0).trimmed();
    ASSERT_FALSE(firstSentence.isEmpty());
    AppendSentencesToContents(functions, outputs);
    EXPECT_EQ(shared.Contents.count(firstSentence), 1) << shared.Contents.toStdString();
}

// A file or the results pane takes the entries of the call tree up to a limit; past it the
// user is told how many there were, how many were left out and from which unit function on.
TEST_F(ShellPeripheryTest, SentenceEntriesPastTheLimitAreToldWithTheFirstLeftOut)
{
    // Each calls the next twice: 1 + 2 + 4 + 8 entries.
    CZupFunction &a = Create(QStringLiteral("甲"));
    CZupFunction &b = Create(QStringLiteral("乙"));
    CZupFunction &c = Create(QStringLiteral("丙"));
    for (const auto &[caller, callee] : {std::pair{&Root(), &a}, {&a, &b}, {&b, &c}}) {
        Call(*caller, *callee);
        Call(*caller, *callee);
    }
    Holder().RecomputeOutline();
    // The walk goes down before it goes sideways: root, 甲, 乙 and the two calls of 丙. The sixth
    // entry would be the second call of 乙, which is therefore the first left out.
    const std::vector<CZupFunction *> order{&Root(), &a, &b, &c, &c};
    const stSentenceEntries cut = ChooseSentenceEntries(Data(), &Root(), 1, 5);
    EXPECT_EQ(cut.functions, order);
    EXPECT_EQ(cut.firstLeftOut, &b);
    EXPECT_EQ(cut.total, 15u);
    // Here every unit function appears once, at its first place in the walk, however often it is
    // called.
    EXPECT_EQ(CollectCallTreeFunctions(Holder(), &Root()),
              (std::vector<CZupFunction *>{&Root(), &a, &b, &c}));

    struct stCase
    {
        // The number of entries that reached the file, which may be smaller than the five chosen.
        // With three written the first one missing is the fourth chosen entry, 丙, and 15 less 3
        // leaves 12.
        size_t written;
        const CZupFunction *first;
        const char *left;
    } cases[] = {{5, &b, "10"}, {3, &c, "12"}};
    for (const stCase &kase : cases) {
        const QString told = SentenceEntriesLeftOut(cut, kase.written, QStringLiteral("out.txt"));
        EXPECT_TRUE(told.contains(QStringLiteral("15"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(kase.left))) << told.toStdString();
        EXPECT_TRUE(told.contains(kase.first->GetLabel() + u' ' + kase.first->Name)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("out.txt"))) << told.toStdString();
    }

    // A limit equal to the total cuts nothing off. Without a first entry left out the notice is an
    // empty text.
    const stSentenceEntries whole = ChooseSentenceEntries(Data(), &Root(), 1, 15);
    EXPECT_EQ(whole.functions.size(), 15u);
    EXPECT_EQ(whole.firstLeftOut, nullptr);
    EXPECT_TRUE(SentenceEntriesLeftOut(whole, 15, QStringLiteral("out.txt")).isEmpty());
}

// A child that reaches its caller again through Fn lines is left out with everything below
// it, whether the caller calls it through an Fn line or only lists it as a child; a unit
// function called from two places is an entry under each.
TEST_F(ShellPeripheryTest, CallTreeEntriesLeaveOutEveryChildThatCallsBack)
{
    CZupFunction &a = Create(QStringLiteral("甲"));
    CZupFunction &b = Create(QStringLiteral("乙"));
    CZupFunction &c = Create(QStringLiteral("丙"));
    CZupFunction &d = Create(QStringLiteral("丁"));
    CZupFunction &listedBack = Create(QStringLiteral("戊"));
    CZupFunction &listed = Create(QStringLiteral("己"));
    Call(Root(), a);
    Call(Root(), c);
    Call(a, b);
    Call(b, a);
    Call(a, a);
    Call(a, c);
    Call(c, d);
    Call(d, c);
    // Put into the list without a line in the caller's logic, which makes the case of a child that
    // is only listed.
    c.Children.append(&listedBack);
    // The way back exists as an Fn line alone, since 丙 is not added to the children of 戊. A search
    // through Children would miss it and keep 戊.
    AppendFnLine(listedBack, c.InternalID);
    c.Children.append(&listed);
    Holder().RecomputeOutline();
    std::vector<CZupFunction *> entries;
    EXPECT_TRUE(CollectCallTree(Holder(), &Root(), entries, 100));
    // Under 甲, 乙 calls back and 甲 calls itself, so only 丙 remains. Under 丙, 丁 and 戊 lead back to
    // it and 己 does not. The root also calls 丙 directly, which repeats the last two entries.
    EXPECT_EQ(entries, (std::vector<CZupFunction *>{&Root(), &a, &c, &listed, &c, &listed}));
    EXPECT_EQ(CollectCallTreeFunctions(Holder(), &Root()),
              (std::vector<CZupFunction *>{&Root(), &a, &c, &listed}));
    EXPECT_EQ(CountCallTreeEntries(Holder(), &Root(), 100), 6u);
    // Below d, c calls d again: d is the only entry.
    entries.clear();
    EXPECT_TRUE(CollectCallTree(Holder(), &d, entries, 100));
    EXPECT_EQ(entries, std::vector<CZupFunction *>{&d});
}

// However deep the tree, the walk reads the lines of each unit function a bounded number of
// times, not once per unit function above it, and without copying them.
TEST_F(ShellPeripheryTest, CallTreeOfADeepChainReadsEachUnitFunctionOnce)
{
    constexpr int kDepth = 300;
    CZupFunction *caller = &Root();
    for (int i = 0; i < kDepth; ++i) {
        CZupFunction &callee = Create(QStringLiteral("段%1").arg(i));
        Call(*caller, callee);
        caller = &callee;
    }
    Holder().RecomputeOutline();
    // QList shares its data until one side is changed or opened for writing. This second holder
    // makes such a detach during the walk visible in the last check.
    const QList<stLogicLine> rootLines = Root().Lines;
    const CReachabilityMemo memo;
    std::vector<CZupFunction *> entries;
    // The limit is exactly the root and its 300 descendants, so reaching it must still count as
    // complete.
    EXPECT_TRUE(CollectCallTree(Holder(), &Root(), entries, kDepth + 1));
    EXPECT_EQ(entries.size(), size_t(kDepth + 1));
    // Starting a new search at each unit function would walk 301 + 300 + ... + 1, or 45,451 of
    // them; with the memo each is walked at most once.
    EXPECT_LE(CReachabilityMemo::FunctionsWalked(), size_t(kDepth + 1));
    EXPECT_TRUE(Root().Lines.isSharedWith(rootLines));
}

// ---- Content column export -------------------------------------------------

TEST_F(ShellPeripheryTest, ContentExportOfATreeTakesItsFourSectionsInOutlineOrder)
{
    CZupFunction &chosen = Create(QStringLiteral("選択"));
    CZupFunction &first = Create(QStringLiteral("子一"));
    CZupFunction &second = Create(QStringLiteral("子二"));
    CZupFunction &grandchild = Create(QStringLiteral("孫"));
    Call(Root(), chosen);
    Call(chosen, first);
    Call(chosen, second);
    Call(first, grandchild);
    // Belongs to the document but is called by nobody, so the export of a branch must not pick it
    // up.
    Create(QStringLiteral("未配置"));
    Holder().Update();
    const std::vector<CZupFunction *> sections =
        CollectContentExportFunctions(Holder(), &chosen, ExportRange::CurrentAndDescendants);
    EXPECT_EQ(sections, (std::vector<CZupFunction *>{&chosen, &first, &grandchild, &second}));
    // Without any content a section is its heading and an empty paragraph.
    const QByteArray text = BuildContentRtf({&grandchild}).FileText();
    // The heading carries the label from the whole document, not one counted within the export: 選択
    // is 1, 子一 is 1.1 and 孫 is 1.1.1.
    EXPECT_TRUE(text.contains("1.1.1 ")) << text.toStdString();
    // Bold is switched off after the heading, before the empty paragraph, so it does not run on
    // into the content.
    EXPECT_TRUE(text.contains("\\par\\b0\n\\par}")) << text.toStdString();
}

// ---- Splash window and its page --------------------------------------------

TEST_F(ShellPeripheryTest, StartUpWaitChoosesNothingThePictureOrTheAnimation)
{
    const QString &value = kStartUpWait;
    EXPECT_EQ(CStartUpDialog::ShowAtStartUp(0), nullptr);

    SetRegistryDword(value, 5);
    // The pointer owns the window, so it has to be kept for as long as the window is examined. The
    // seconds are passed in apart from the stored value, which is set as well to see whether the
    // call changes it.
    const std::unique_ptr<CStartUpDialog> picture = CStartUpDialog::ShowAtStartUp(5);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->IsAnimation());
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_EQ(picture->DisplayTime(), 5000);
    EXPECT_EQ(picture->size(), QSize(500, 375));
    EXPECT_TRUE(picture->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(GetRegistryDword(value, 0), 5);

    SetRegistryDword(value, 10);
    // Ten seconds choose the animation and the stored value falls back to 3. Five seconds above
    // chose the picture and left the stored 5 alone.
    const std::unique_ptr<CStartUpDialog> animation = CStartUpDialog::ShowAtStartUp(10);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsAnimation());
    EXPECT_EQ(animation->DisplayTime(), 10000);
    ASSERT_NE(animation->Movie(), nullptr);
    EXPECT_TRUE(animation->Movie()->isValid());
    // A single frame would be a still picture. The count also stays at 0 if the image format
    // cannot report it.
    EXPECT_GT(animation->Movie()->frameCount(), 1);
    EXPECT_EQ(animation->size(), QSize(500, 375));
    EXPECT_EQ(GetRegistryDword(value, 0), 3) << "the next start shows the picture";

    CStartUpDialog shortLived(20, false);
    shortLived.show();
    // The wait processes events, without which the window could not close by itself.
    EXPECT_TRUE(QTest::qWaitFor([&shortLived] { return !shortLived.isVisible(); }, kPatientWaitMs));
}

TEST_F(ShellPeripheryTest, SplashPageShowsAndWritesTheSeconds)
{
    const QString &value = kStartUpWait;
    SetRegistryDword(value, 3);
    {
        CSplashScreenSettingsPage page;
        // One entry for each second from 0 to 10, so the index equals the seconds and index 10
        // below is stored as 10.
        EXPECT_EQ(page.SecondsList()->count(), 11);
        EXPECT_EQ(page.SecondsList()->currentText(), QStringLiteral("3"));
        page.SecondsList()->setCurrentIndex(10);
        EXPECT_TRUE(page.OnOK());
    }
    EXPECT_EQ(GetRegistryDword(value, 0), 10);
    // A time the page does not offer shows, and is used at start-up, as the default.
    SetRegistryDword(value, 42);
    // 42 is not among the seconds offered. Start-up falls back to 3 without touching the store;
    // only the OK of the page further down replaces the 42.
    EXPECT_EQ(CStartUpDialog::StoredWaitSeconds(), 3);
    CSplashScreenSettingsPage page;
    EXPECT_EQ(page.SecondsList()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(GetRegistryDword(value, 0), 3);
    EXPECT_EQ(page.Title(), QStringLiteral("    ") + GetMessageCatalog().SplashScreen());
}

// ---- About box -------------------------------------------------------------

TEST_F(ShellPeripheryTest, AboutBoxInEnglishShowsTitleAndCopyright)
{
    GetMessageCatalog().SetLanguage(0);
    CAboutDialog box;
    EXPECT_EQ(box.windowTitle(), GetMessageCatalog().VersionOfZupProgram());
    EXPECT_TRUE(box.windowTitle().front().isUpper());
    EXPECT_TRUE(FindControl<QLabel>(&box, CAboutDialog::kTitle)->text().endsWith(u'\n'));
    EXPECT_FALSE(CAboutDialog::CopyrightText().isEmpty());
    EXPECT_EQ(FindControl<QLabel>(&box, CAboutDialog::kCopyright)->text(), CAboutDialog::CopyrightText());
    // The box has not been shown, so isVisible would be false for every control in it. Asking
    // relative to the box tells whether the button itself is hidden.
    EXPECT_FALSE(FindControl<QPushButton>(&box, CAboutDialog::kOptionButton)->isVisibleTo(&box));
}

TEST_F(ShellPeripheryTest, ConnectionTestIsHttpsOnlyAndGivesUpOnASilentServer)
{
    // An address with another scheme is turned away without an attempt, so neither call needs a
    // server.
    EXPECT_FALSE(RunConnectionTest(QStringLiteral("http://127.0.0.1/")).attempted);
    EXPECT_FALSE(RunConnectionTest(QStringLiteral("file:///etc/passwd")).attempted);

    // Without an address the hidden button only closes the box.
    SetRegistryString(kTestAddress, QString());
    {
        CAboutDialog box;
        box.show();
        // click() works on a hidden button as long as it is enabled, so the test can reach it
        // without making it visible.
        FindControl<QPushButton>(&box, CAboutDialog::kOptionButton)->click();
        EXPECT_EQ(box.result(), QDialog::Accepted);
        EXPECT_FALSE(box.isVisible());
    }

    // A server that takes the connection into its backlog and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left at zero, which lets the system choose a free one, so parallel test runs do
    // not collide.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr *>(&address), length), 0);
    // The system completes connections into the backlog by itself. As nothing here calls accept or
    // writes, the client gets a connection but no answer to its TLS greeting.
    ASSERT_EQ(listen(silent, 1), 0);
    // Puts the chosen port into the address. It can be read only after bind and comes in network
    // byte order, hence the ntohs below.
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length), 0);
    SetRegistryString(kTestAddress, QStringLiteral("https://127.0.0.1:%1/").arg(ntohs(address.sin_port)));
    CAboutDialog box;
    box.show();
    // The click comes back: the test gave up on the server instead of waiting for ever.
    FindControl<QPushButton>(&box, CAboutDialog::kOptionButton)->click();
    EXPECT_FALSE(box.isVisible());
    // Closed only after the click, because a closed port would refuse the connection at once and
    // the case of silence would not be tested.
    close(silent);
}

} // namespace
