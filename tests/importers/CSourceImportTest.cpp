/*
 * Runs the import of a source folder from end to end: CC2zupWriteZup collects the sources, has
 * them converted, writes the logic text to a file, reads it back and builds the unit functions of
 * the document from it. The fixture starts every test with a document that already holds something
 * and with a private copy of the sample sources, so that "unchanged" can be told from "empty" and
 * tests may add files. CRecordingServices catches the messages the import shows, and the saved XML
 * serves as a snapshot of the document. A test that runs several imports has to clear the messages
 * between them.
 */
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/SafeSave.h"
#include "importers/CC2zupRead.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/CC2zupXfer.h"
#include "model/CAbstractIndexItem.h"
#include "platform/core/CodePage.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/FileBytes.h"
#include "support/SpecialFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Its folder src holds the sample sources, and expected the files their import must produce.
const QString kFixture = ZupTestData("/c2zup");

void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cutting off the length of from leaves "/motor/MOTOR.CPP", with its slash, to be put
        // behind to. So from must be given without a slash at its end.
        const QString target = to + path.mid(from.size());
        // QFile::copy makes no folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

class CSourceImportTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_sources = m_dir.filePath(QStringLiteral("src"));
        // The tests put large files and links into this folder, which must not reach the fixture
        // itself.
        CopyTree(kFixture + QStringLiteral("/src"), m_sources);
        QDir().mkpath(m_dir.filePath(QStringLiteral("work")));
        m_logicText = m_dir.filePath(QStringLiteral("work/論理記述.txt"));
        // The root gets a name and a call to Old, so an import that touched the document before it
        // failed would show in the saved text.
        Root().Name = QStringLiteral("Before");
        CZupFunction &old = Create(QStringLiteral("Old"));
        Call(Root(), old);
        Holder().Update();
    }

    // The whole document as bytes. Two equal results mean that nothing which gets saved has
    // changed.
    QByteArray Saved() { return CXmlSerializer(Data()).DocumentText(); }

    // The dumps name the sources by their paths: the copy's folder reads as $SRC.
    QByteArray Portable(const QByteArray &bytes) const
    {
        // The dumps are written in CP932, so the folder's name is turned into the same bytes
        // before it is looked for. The replacement works on a copy, as it changes the array in
        // place.
        return QByteArray(bytes).replace(CodePage::ToCp932(m_sources).bytes, "$SRC");
    }

    // The caller must clear services.messages beforehand when an earlier import left some, because
    // the first message is the one compared. A failed ASSERT in here leaves this helper only, and
    // the calling test goes on.
    void ExpectRefused(const QString &folder, const QString &logicText, const QString &message)
    {
        const QByteArray before = Saved();
        CC2zupWriteZup writer;
        EXPECT_FALSE(writer.ImportFolder(folder, logicText));
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.first().text, message) << services.messages.first().text.toStdString();
        EXPECT_EQ(Saved(), before);
    }

    // Holds the messages in the order they were shown. googletest makes a new fixture for each
    // test, so it starts out empty.
    CRecordingServices services;
    QTemporaryDir m_dir;
    QString m_sources;
    QString m_logicText;
};

TEST_F(CSourceImportTest, FixtureFolderGivesTheExpectedFilesAndUnitFunctions)
{
    CC2zupWriteZup writer;
    ASSERT_TRUE(writer.ImportFolder(m_sources, m_logicText));
    EXPECT_TRUE(services.messages.isEmpty());
    const QString expected = kFixture + QStringLiteral("/expected/");
    // The logic text holds no paths and is compared byte for byte. The two dumps, whose names are
    // the logic text's name with "8.txt" and ".csv" added, go through Portable first.
    EXPECT_EQ(ReadAll(m_logicText), ReadAll(expected + QStringLiteral("論理記述.txt")));
    EXPECT_EQ(Portable(ReadAll(m_logicText + QStringLiteral("8.txt"))),
              ReadAll(expected + QStringLiteral("論理記述.txt8.txt")));
    EXPECT_EQ(Portable(ReadAll(m_logicText + QStringLiteral(".csv"))),
              ReadAll(expected + QStringLiteral("論理記述.txt.csv")));

    const CZupFunction &root = Root();
    // The function main takes over the existing root, and its head replaces the name "Before".
    EXPECT_EQ(root.Name, "main(void)");
    EXPECT_TRUE(root.CodeSymbol.isEmpty());
    QStringList names;
    for (const CZupFunction *child : root.Children)
        names.append(child->Name);
    EXPECT_EQ(names, QStringList({"Init(void)", "Ready(void)", "Serve(int n, int kind)"}));
    // Calls with arguments name their unit function.
    const auto firstCall = std::find_if(root.Lines.begin(), root.Lines.end(),
                                        [](const stLogicLine &line) { return line.ConstNo == LineKind::Fn; });
    ASSERT_NE(firstCall, root.Lines.end());
    // An Fn line points to its callee by InternalID, not by name, so the ID is what shows that the
    // call was matched with the right function.
    EXPECT_EQ(firstCall->FunctionDescriptor, root.Children[0]->InternalID);
    const CZupFunction *serve = root.Children[2];
    ASSERT_EQ(serve->Children.size(), 1);
    EXPECT_EQ(serve->Children[0]->Name, "Drop(int n)");
    const bool callsDrop =
        std::any_of(serve->Lines.begin(), serve->Lines.end(), [&](const stLogicLine &line) {
            return line.ConstNo == LineKind::Fn && line.FunctionDescriptor == serve->Children[0]->InternalID;
        });
    EXPECT_TRUE(callsDrop);
    // Old is still in the document after a successful import, but it no longer stands below the
    // root.
    EXPECT_FALSE(Holder().FindByName(QStringLiteral("Old"))->PrimaryParent == &root);
}

// Every index entry stands over the callees of its unit function's Fn lines, in their order.
void ExpectIndexFollowsCalls(const CAbstractIndexItem &item)
{
    ASSERT_NE(item.function, nullptr);
    QList<CZupFunction *> callees;
    item.function->GetCalledFunctions(callees, &GetDocumentData().functionHolder);
    QList<CZupFunction *> shown;
    for (const CAbstractIndexItem &child : item.children)
        shown.append(child.function);
    // The lists hold pointers, so this compares the very same functions in the same order, not
    // just equal names.
    EXPECT_EQ(shown, callees) << item.function->Name.toStdString();
    // Goes down the index tree, so a function with several callers is checked again below each of
    // them.
    for (const CAbstractIndexItem &child : item.children)
        ExpectIndexFollowsCalls(child);
}

TEST_F(CSourceImportTest, FunctionCalledFromTwoPlacesStandsBelowBothCallersAlsoAfterReopening)
{
    const QString folder = m_dir.filePath(QStringLiteral("motors"));
    QDir().mkpath(folder);
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/motor.cpp"), R"(int power;
void stop_motor(void)
{
    power = 0;
}
void start_motor(void)
{
    stop_motor();
    power = 1;
}
void brake(void)
{
    stop_motor();
}
int main(void)
{
    start_motor();
    brake();
    return 0;
}
)"));
    CC2zupWriteZup writer;
    ASSERT_TRUE(writer.ImportFolder(folder, m_logicText));
    EXPECT_TRUE(services.messages.isEmpty());

    // Looks the functions up by name on each run, because the reset further down makes any pointer
    // from the first run useless.
    const auto expectSharedCallee = [](const char *when) {
        SCOPED_TRACE(when);
        CZupFunction *stop = Holder().FindByName(QStringLiteral("stop_motor(void)"));
        ASSERT_NE(stop, nullptr);
        for (const char *caller : {"start_motor(void)", "brake(void)"}) {
            const CZupFunction *function = Holder().FindByName(QString::fromUtf8(caller));
            ASSERT_NE(function, nullptr) << caller;
            // Both callers hold the same pointer: the callee is shared, not copied for each of
            // them.
            EXPECT_EQ(function->Children, QList<CZupFunction *>({stop})) << caller;
        }
        // One position lies below main and start_motor, the other below main and brake.
        EXPECT_EQ(stop->OutlinePositions.size(), 2u);
        EXPECT_TRUE(stop->IsShared());
        ExpectIndexFollowsCalls(Holder().RootIndexItem());
    };
    expectSharedCallee("after the import");

    // The snapshot has to be taken before the reset empties the document. After reading it back,
    // the index is cleared and Update() builds it anew, so the second check cannot succeed on
    // entries left from the import.
    const QByteArray saved = Saved();
    Data().ResetToDefaults();
    ASSERT_EQ(CXmlSerializer(Data()).ReadDocumentText(saved, 0), CXmlSerializer::Read);
    Holder().RootIndexItem().Reset();
    Holder().Update();
    expectSharedCallee("after reopening");
}

// Sixteen levels of two functions, each calling both of the next level: below every caller
// the placements would double from level to level, past the tree's limit. The import says so
// and is no success; each function stands once, where its heading puts it, and every call
// names a function of the tree.
TEST_F(CSourceImportTest, ADiamondOfCallsTooLargeToPlaceLeavesEachFunctionOnceInTheTree)
{
    // Level 0 has 2 placements, level 1 has 4 and level 15 has 65,536, which makes 131,070 in all
    // for only 32 functions.
    constexpr int kLevels = 16;
    QByteArray source;
    // The deepest level is written first, so each function is defined before the ones that call
    // it.
    for (int level = kLevels - 1; level >= 0; --level) {
        for (const char side : {'a', 'b'}) {
            source += QByteArray("void f") + QByteArray::number(level) + side + "(void)\n{\n";
            if (level + 1 < kLevels) {
                source += "    f" + QByteArray::number(level + 1) + "a();\n";
                source += "    f" + QByteArray::number(level + 1) + "b();\n";
            }
            source += "}\n";
        }
    }
    source += "int main(void)\n{\n    f0a();\n    f0b();\n    return 0;\n}\n";
    const QString folder = m_dir.filePath(QStringLiteral("diamond"));
    QDir().mkpath(folder);
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/diamond.cpp"), source));
    CC2zupWriteZup writer;
    // Unlike the refusals in the other tests, this false comes with a changed document: the
    // functions are there, only not below every caller.
    EXPECT_FALSE(writer.ImportFolder(folder, m_logicText));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.endsWith(GetMessageCatalog().CallsLeftWhereTheirHeadingsStand()))
        << services.messages[0].text.toStdString();
    qsizetype functions = 0;
    for (const auto &[id, function] : std::as_const(Holder().Functions())) {
        // The root (main, which nothing calls) and the function the document held before
        // the import stand apart.
        if (&function == &Root() || function.Name == u"Old")
            continue;
        ++functions;
        // One position each shows that no placements are left over from the attempt to put the
        // functions below all their callers.
        EXPECT_EQ(function.OutlinePositions.size(), 1u) << function.Name.toStdString();
        for (const stLogicLine &line : function.Lines) {
            if (line.ConstNo != LineKind::Fn)
                continue;
            const CZupFunction *callee = Holder().FindById(line.FunctionDescriptor);
            ASSERT_NE(callee, nullptr) << function.Name.toStdString();
            // Finding the callee by its ID is not enough; it must also stand somewhere in the tree
            // for the call to lead there.
            EXPECT_FALSE(callee->OutlinePositions.empty()) << callee->Name.toStdString();
        }
    }
    EXPECT_EQ(functions, 2 * kLevels);
}

TEST_F(CSourceImportTest, FailuresShowTheirMessageAndLeaveTheDocumentUnchanged)
{
    ExpectRefused(m_dir.filePath(QStringLiteral("missing")), m_logicText,
                  CC2zupWriteZup::kSearchFailedMessage);
    services.messages.clear();
    ExpectRefused(QString(), m_logicText, CC2zupWriteZup::kSearchFailedMessage);

    services.messages.clear();
    const QString noSources = m_dir.filePath(QStringLiteral("plain"));
    // A folder whose name ends like a header and an empty .c file: neither counts as a source, so
    // the search ends as it does for a missing folder.
    QDir().mkpath(noSources + QStringLiteral("/sub.h"));
    QFile(noSources + QStringLiteral("/only.c")).open(QIODevice::WriteOnly);
    ExpectRefused(noSources, m_logicText, CC2zupWriteZup::kSearchFailedMessage);

    // A logic text that cannot be written is told by the one door for files, with its name.
    services.messages.clear();
    // SetUp makes only the folder "work", so the file has no folder to be created in.
    const QString unwritable = m_dir.filePath(QStringLiteral("no-such-folder/論理記述.txt"));
    const QByteArray before = Saved();
    EXPECT_FALSE(CC2zupWriteZup().ImportFolder(m_sources, unwritable));
    ASSERT_FALSE(services.messages.isEmpty());
    const QString told = services.messages.first().text;
    // The message is compared up to and including the path. section() cuts the message at the path
    // and gives the words before it; what follows, such as the system's reason, is left open.
    EXPECT_TRUE(
        told.startsWith(CannotWriteFileMessage(unwritable, QString()).section(unwritable, 0, 0) + unwritable))
        << told.toStdString();
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(QFile::exists(m_logicText)) << "no stale logic text is read";

    services.messages.clear();
    QFile large(m_sources + QStringLiteral("/large.cpp"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // resize() gives the file its length without writing any bytes. One byte above kMaxSourceBytes
    // is the smallest size that must be refused.
    ASSERT_TRUE(large.resize(CC2zupXfer::kMaxSourceBytes + 1));
    large.close();
    ExpectRefused(m_sources, m_logicText,
                  CC2zupXfer::kTooLargeMessage + u'\n' +
                      GetMessageCatalog().FileTooLarge(large.fileName(), 64));
}

// The logic text reader claims a line by the first keyword or mark it finds: a statement
// whose names or texts would make its line read back as another kind, or with other texts,
// has its source refused, naming the file and the line, and nothing is imported.
TEST_F(CSourceImportTest, StatementsThatWouldReadBackAsSomethingElseAreRefusedByFileAndLine)
{
    struct stUnreadableCase
    {
        const char *statement;
        // The logic line as the message quotes it, in the notation of the logic text and not as
        // the source has it.
        const char16_t *written;
    };
    // "elsewhere", "fuelsensor" and "modelset" all contain the letters "else", which the reader
    // would take for the keyword; "(:" is its comment mark and "/+原文+/" opens a block. The last
    // row becomes an Fn line because the source below also defines elsewhere().
    const stUnreadableCase cases[] = {
        {"level = elsewhere;", u"Do<level>を{elsewhere}とせよ"},
        {"fuelsensor = 1;", u"Do<fuelsensor>を{1}とせよ"},
        {"ShowMessage(\"(: smile\");", u"Do<実行制御>を{ShowMessage(\"(: smile\")}とせよ"},
        {"puts(\"/+原文+/\");", u"Do<実行制御>を{puts(\"/+原文+/\")}とせよ"},
        {"while (fuelsensor) { x = 1; }", u"while <条件>が{fuelsensor}"},
        {"switch (k) { case modelset: x = 1; }", u"case{modelset}"},
        {"elsewhere();", u"Fn[elsewhere(void)]"},
    };
    for (const stUnreadableCase &c : cases) {
        SCOPED_TRACE(c.statement);
        services.messages.clear();
        const QString folder = m_dir.filePath(QStringLiteral("probe"));
        // Each round needs an empty folder, so that it holds nothing but the source of its own
        // case.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
        // A comment, a directive and a continued line come before the statement on line 9.
        const QByteArray source = QByteArray("/* Probe of one statement:\n"
                                             "   the lines before it are no code. */\n"
                                             "#include \"probe.h\"\n"
                                             "int level = \\\n"
                                             "    0;\n"
                                             "void Probe(void)\n"
                                             "{\n"
                                             "    x = 1;\n"
                                             "    ") +
                                  c.statement +
                                  "\n"
                                  "}\n"
                                  "void elsewhere(void) { x = 2; }\n";
        // Lies one folder down, so the message must give the whole path and not just the file's
        // name.
        const QString path = folder + QStringLiteral("/sub/probe.cpp");
        ASSERT_TRUE(WriteAll(path, source));
        ExpectRefused(folder, m_logicText,
                      GetMessageCatalog().CImportLineNotReadBack(path, 9, QString::fromUtf16(c.written)));
    }

    // The same statements in names and texts the reader keeps apart are imported.
    services.messages.clear();
    const QString folder = m_dir.filePath(QStringLiteral("readable"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/ok.cpp"), "void Probe(void)\n{\n    level = 1;\n"
                                                             "    if (elsewhere) { x = 1; }\n"
                                                             "    int pair[] = {1, 2};\n}\n"));
    CC2zupWriteZup writer;
    ASSERT_TRUE(writer.ImportFolder(folder, m_logicText));
    EXPECT_TRUE(services.messages.isEmpty());
    QStringList states;
    // Takes the first and third text of each line, the object and its value; the second holds the
    // particle between them.
    for (const stLogicLine &line : Root().Lines)
        states << QString::number(line.ConstNo) + u':' + line.Parts[0].Text + u'|' + line.Parts[2].Text;
    // The if without else becomes five lines: 1 is the if, 4 the Do, 2 the added else, 9 "Do
    // nothing" and 3 the endif. "elsewhere" is kept here, as it stands in an if line.
    EXPECT_EQ(states, (QStringList{"4:level|1", "1:条件|elsewhere", "4:x|1", "2:|", "9:|", "3:|",
                                   "4:int pair［］|｛1, 2｝"}));
}

// C++ shapes beyond the statement rules: what can be converted right is, and a statement
// holding a block of its own (a lambda, try and catch, a do-while loop, a type defined in the
// function) has its source refused by file and line, never written as a wrong line.
TEST_F(CSourceImportTest, CppShapesAreConvertedRightOrRefusedByFileAndLine)
{
    struct stShapeCase
    {
        const char *name;
        const char *statement;
        // The refused statement as the message names it; empty where the lines are written.
        const char16_t *refused;
        QStringList lines;
    };
    // A case label ends at a single colon, so the "::" in Mode::Run stays part of the name. The
    // head of a range-for goes whole into the loop condition, with the first and last parts left
    // empty. A declaration with braces but no "=" becomes a comment line (10), one with "=" a Do
    // line (4). Refused statements are quoted in the converter's own spacing: "catch (...)" is
    // told as "catch(...)".
    const stShapeCase cases[] = {
        {"ScopedEnumCaseLabels",
         "switch (mode) { case Mode::Run: x = 1; break; default: x = 0; }",
         u"",
         {"5:mode|が", "6:Mode::Run", "4:x|を|1|とせよ", "4:実行制御|を|break|とせよ",
          "7:", "4:x|を|0|とせよ", "8:"}},
        {"RangeFor",
         "for (const auto &item : items) { total += item; }",
         u"",
         {"23:初期条件|を||とせよ|ループ条件|が|const auto &item : items||終端処理|を||とせよ",
          "4:total|を|total + item|とせよ", "24:"}},
        {"Templates",
         "std::vector<int> v; auto m = std::max<int>(a, b); f<int>(x);",
         u"",
         {"10:\tstd::vector＜int＞ v", "4:auto m|を|std::max＜int＞(a, b)|とせよ",
          "4:実行制御|を|f＜int＞(x)|とせよ"}},
        {"BracedInitialisers",
         "int pair[] = {1, 2}; std::vector<int> w{3, 4}; return {a, b};",
         u"",
         {"4:int pair［］|を|｛1, 2｝|とせよ", "10:\tstd::vector＜int＞ w｛3, 4｝",
          "4:実行制御|を|return ｛a, b｝|とせよ"}},
        {"Lambda",
         "auto twice = [](int n) { return n * 2; };",
         u"auto twice = [](int n) { return n * 2; };",
         {}},
        {"EmptyLambda", "auto none = [] {};", u"auto none = [] {};", {}},
        {"LambdaArgument",
         "std::sort(v.begin(), v.end(), [](int a, int b) { return a < b; });",
         u"std::sort(v.begin(), v.end(), [](int a, int b) { return a < b; });",
         {}},
        {"TryCatch", "try { x = 2; } catch (...) { x = 3; }", u"try { x = 2; } catch(...) { x = 3;", {}},
        {"DoWhile", "do { x++; } while (x < 3);", u"do { x++; } while(x < 3);", {}},
        {"LocalType", "struct Pair { int a; int b; };", u"struct Pair { int a; int b; };", {}},
    };
    for (const stShapeCase &c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        const QString folder = m_dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Nested namespaces around the function are passed over.
        const QByteArray source = QByteArray("namespace app::core {\n"
                                             "void Probe(void)\n"
                                             "{\n"
                                             "    x = 1;\n"
                                             "    ") +
                                  c.statement + "\n}\n}\n";
        const QString path = folder + QStringLiteral("/probe.cpp");
        ASSERT_TRUE(WriteAll(path, source));
        // An empty text begins with its closing zero, so this is false for the rows whose lines
        // are written.
        if (*c.refused) {
            ExpectRefused(folder, m_logicText,
                          CC2zupXfer::StatementNotReadMessage(path, 5, QString::fromUtf16(c.refused)));
            continue;
        }
        CC2zupWriteZup writer;
        ASSERT_TRUE(writer.ImportFolder(folder, m_logicText));
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_EQ(Root().Name, QStringLiteral("Probe(void)"));
        QStringList lines;
        for (const stLogicLine &line : Root().Lines) {
            QStringList parts;
            for (const stLinePart &part : line.Parts)
                parts << part.Text;
            // Only the empty texts at the end go. Those in the middle stay, as in "を||とせよ", and a
            // line without any text, such as elsw, is left as "7:".
            while (!parts.isEmpty() && parts.last().isEmpty())
                parts.removeLast();
            lines << QString::number(line.ConstNo) + u':' + parts.join(u'|');
        }
        // The first line comes from the x = 1 that stands before the statement in every source.
        EXPECT_EQ(lines, QStringList{"4:x|を|1|とせよ"} + c.lines) << lines.join(u'\n').toStdString();
    }
}

// A UTF-8 source holds characters that the CP932 logic text writes as codes that read back
// as others ("¥" as a backslash, "〜" as "～", "−" as "－"): they come back as written. A
// character CP932 lacks is written as "?" and told.
TEST_F(CSourceImportTest, CharactersTheLogicTextReadsBackOtherwiseComeBackAsWritten)
{
    const QString folder = m_dir.filePath(QStringLiteral("signs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("/signs.cpp"),
                         QStringLiteral("void Probe(void)\n{\n    puts(\"¥100\");\n    x = \"1〜2秒\";\n"
                                        "    y = \"A−B\\\\¬—‖¢£😀\";\n}\n")
                             .toUtf8()));
    CC2zupWriteZup writer;
    ASSERT_TRUE(writer.ImportFolder(folder, m_logicText));
    // The one message is about the character that was lost. The import still counts as a success.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("😀")))
        << services.messages[0].text.toStdString();
    QStringList states;
    for (const stLogicLine &line : Root().Lines)
        states << line.Parts[0].Text + u'|' + line.Parts[2].Text;
    // The signs come back as they were and not as their CP932 look-alikes. Only 😀 is gone, and it
    // leaves one "?" although it takes two UTF-16 units.
    EXPECT_EQ(states, (QStringList{"実行制御|puts(\"¥100\")", "x|\"1〜2秒\"", "y|\"A−B\\\\¬—‖¢£?\""}));
}

// Random sources whose string literals mix the characters CP932 reads back as others with
// their read-back forms come back as written through the whole import; the angle brackets
// take the notation's forms.
TEST_F(CSourceImportTest, RandomSourcesKeepEveryCharacterTheyHold)
{
    const QStringList plain = {"a", "B", "7", "温", "度", "ア", "<", ">"};
    // The first row and the second pair up by position, "¥" with the backslash and so on. The
    // backslash is doubled in the source text, as a single one would escape the character after it
    // and could swallow the closing quote.
    const QStringList readBack = {"¥",    "〜", "¬",  "−",  "—", "‖", "¢",  "£",
                                  "\\\\", "～", "￢", "－", "―", "∥", "￠", "￡"};
    // The fixed seed gives the same texts on every run, so a failing folder can be looked at
    // again.
    std::mt19937 random(2026);
    const auto text = [&] {
        QString made;
        const int length = 1 + int(random() % 8);
        for (int i = 0; i < length; ++i) {
            const QStringList &from = random() % 2 ? readBack : plain;
            made += from[int(random() % from.size())];
        }
        // Turned into a QString here because, with QStringBuilder switched on, the sum would be an
        // expression that still refers to the local variable.
        return QString(made + u'.');
    };
    constexpr int kFolders = 100;
    constexpr int kSourcesPerFolder = 5;
    // Ends at the first folder that fails, so one fault is not reported a hundred times.
    for (int f = 0; f < kFolders && !HasFailure(); ++f) {
        SCOPED_TRACE(f);
        services.messages.clear();
        const QString folder = m_dir.filePath(QStringLiteral("random%1").arg(f));
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList expected;
        QString main = QStringLiteral("void Main(void)\n{\n");
        for (int s = 0; s < kSourcesPerFolder; ++s) {
            const QString said = text();
            const QString kept = text();
            main += QStringLiteral("    Part%1();\n").arg(s);
            // The two texts go in with one arg() call, which fills both places in a single pass
            // and does not search the inserted text for further places.
            ASSERT_TRUE(
                WriteAll(folder + QStringLiteral("/part%1.cpp").arg(s),
                         QStringLiteral("void Part%1(void)\n{\n    puts(\"%2\");\n    x = \"%3\";\n}\n")
                             .arg(s)
                             .arg(said, kept)
                             .toUtf8()));
            // The angle brackets are the one difference allowed between what was written and what
            // comes back.
            const auto notation = [](QString written) {
                return written.replace(u'<', u'＜').replace(u'>', u'＞');
            };
            expected << QStringLiteral("実行制御|puts(\"%1\")").arg(notation(said))
                     << QStringLiteral("x|\"%1\"").arg(notation(kept));
        }
        ASSERT_TRUE(WriteAll(folder + QStringLiteral("/main.cpp"), (main + u"}\n").toUtf8()));
        CC2zupWriteZup writer;
        ASSERT_TRUE(writer.ImportFolder(folder, m_logicText));
        EXPECT_TRUE(services.messages.isEmpty());
        QStringList states;
        // main calls Part0 to Part4 in that order and its callees stand in the order of the calls,
        // so the lines come out as they were put into expected.
        for (const CZupFunction *part : Root().Children) {
            for (const stLogicLine &line : part->Lines)
                states << line.Parts[0].Text + u'|' + line.Parts[2].Text;
        }
        EXPECT_EQ(states, expected);
    }
}

// The step hook is asked all through the import with a growing position; a false
// answer at any step, the last one before the document changes included, ends the
// import without a message and with the document as it was.
TEST_F(CSourceImportTest, AStepHookThatSaysStopEndsTheImportWithTheDocumentUnchanged)
{
    // Filled by a full run. Its last entry is used below as the latest point at which a stop can
    // be asked for.
    std::vector<int> positions;
    {
        CC2zupWriteZup writer;
        ASSERT_TRUE(writer.ImportFolder(m_sources, m_logicText, [&](int perMille) {
            positions.push_back(perMille);
            return true;
        }));
        EXPECT_FALSE(writer.WasStopped());
    }
    ASSERT_GE(positions.size(), 4u);
    // Equal neighbours are allowed: the position may stay where it is, but may not go back.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GE(positions.front(), 0);
    EXPECT_LE(positions.back(), 1000);

    // The full run above renamed the root to main(void). Without another name, an import that
    // wrongly went through could leave the document looking unchanged.
    Root().Name = QStringLiteral("Before");
    const QByteArray before = Saved();
    const struct
    {
        const char *name;
        // With 0 the very first question is answered with stop; with the last position of the full
        // run, all earlier ones are answered with go on.
        int position; // the first step at or past it says stop
        bool logicTextWritten;
    } cases[] = {{"reading", 0, false},
                 {"writing the logic text", CC2zupXfer::kWritingAt, false},
                 {"before the document changes", positions.back(), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the run before, so that its existence below tells about this run
        // alone.
        QFile::remove(m_logicText);
        CC2zupWriteZup writer;
        EXPECT_FALSE(
            writer.ImportFolder(m_sources, m_logicText, [&](int perMille) { return perMille < c.position; }));
        EXPECT_TRUE(writer.WasStopped());
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(QFile::exists(m_logicText), c.logicTextWritten);
    }
}

// The tree is built from the logic text read back in stages (unit functions, lines, call
// placements), and the hook is asked in each; a stop at any of them puts the document
// back as it was, the unit functions made so far gone.
TEST_F(CSourceImportTest, AStopWhileTheTreeIsBuiltPutsTheDocumentBack)
{
    CZupFunction &old = Create(QStringLiteral("Old"));
    Call(Root(), old);
    Root().Name = QStringLiteral("Before");
    Holder().Update();
    const QByteArray before = Saved();
    const std::size_t functions = Holder().Functions().size();
    int stops = 0;
    // The loop has no bound of its own. It ends with the first run that gets through, once stopAt
    // is larger than the number of questions asked.
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        int asked = 0;
        CC2zupWriteZup writer;
        // Questions up to 990 are answered with go on and are not counted, as the count stands
        // behind the "||". After that, the question with the number stopAt gets the stop: for
        // stopAt 3, 1 < 3 and 2 < 3 go on, and 3 < 3 stops.
        const bool imported = writer.ImportFolder(
            m_sources, m_logicText, [&](int perMille) { return perMille <= 990 || ++asked < stopAt; });
        if (!writer.WasStopped()) {
            EXPECT_TRUE(imported);
            break;
        }
        ++stops;
        EXPECT_FALSE(imported);
        EXPECT_TRUE(services.messages.isEmpty());
        // Compared apart from the saved text, so that a function left in the holder is noticed
        // even if it were not saved.
        EXPECT_EQ(Holder().Functions().size(), functions);
        EXPECT_EQ(Saved(), before);
    }
    EXPECT_GE(stops, 3) << "asked while the unit functions, the lines and the calls are made";
    // The last round was not stopped, so the document now holds the imported tree.
    EXPECT_EQ(Root().Name, "main(void)");
}

TEST_F(CSourceImportTest, UnreadableFileStopsTheConversion)
{
    CC2zupXfer converter;
    EXPECT_FALSE(converter.ReadSourceFiles({m_dir.filePath(QStringLiteral("gone.cpp"))}));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, CC2zupXfer::kOpenFailedMessage);
    // Opening a FIFO that nobody writes to would wait without end, and /dev/zero never runs out of
    // bytes. Both have a source's extension, so they must be told by their kind and not by their
    // name.
    for (const QString &special : {MakeFifo(m_dir.path(), QStringLiteral("fifo.cpp")),
                                   LinkToDevZero(m_dir.path(), QStringLiteral("zero.cpp"))}) {
        services.messages.clear();
        EXPECT_FALSE(converter.ReadSourceFiles({special}));
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text,
                  CC2zupXfer::kOpenFailedMessage + u'\n' + GetMessageCatalog().NotRegularFile(special));
    }
}

TEST_F(CSourceImportTest, WalkFollowsNoLinks)
{
    // The link leads back to the folder that holds it, so a walk that followed it would come round
    // to the same files again.
    ASSERT_TRUE(QFile::link(m_sources, m_sources + QStringLiteral("/loop")));
    ASSERT_TRUE(QFile::link(m_sources + QStringLiteral("/cfg.h"), m_sources + QStringLiteral("/alias.h")));
    CC2zupRead collector;
    collector.CollectFiles(m_sources);
    QStringList names;
    // One more than the folder's length takes off the slash as well, leaving "motor/MOTOR.CPP".
    for (const QString &path : collector.Files())
        names.append(path.mid(m_sources.size() + 1));
    // Neither "alias.h" nor anything below "loop" is listed, while the extension in capitals is
    // taken like a small one.
    EXPECT_EQ(names, QStringList({"cfg.h", "main.cpp", "motor/MOTOR.CPP"}));
}

} // namespace
