/*
 * Imports ZIPC state table texts, or fills the transfer object's model by hand, and compares the
 * resulting logic lines with a readable listing. Import runs the whole way from a file on disk to
 * the fixture's function, while WriteModelAsLogic starts from a filled xfer.Model and writes
 * through a CLogicWriter into a list of lines. What the user is told lands in services.messages
 * and services.results, and host.shown and services.modifiedCount tell whether the table was
 * rebuilt and the document changed. Messages pile up over the imports of a test, so a test that
 * counts them after several imports clears them in between.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CLogicWriter.h"
#include "platform/core/CodePage.h"
#include "statetable/SttFixture.h"
#include "support/EncodedText.h"
#include "support/SpecialFiles.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

namespace {

// A line as "level text [attribute]", the level counted in indent steps.
QStringList Shown(const CZupFunction &function, int64_t step)
{
    QStringList shown;
    for (const stLogicLine &line : function.Lines) {
        // Part 0 is the name or condition and part 2 the value of a Do, Transit or Attribute line.
        // Part 1 is not shown, so the listings do not notice a change in it.
        const auto part = [&line](int i) { return line.Parts[size_t(i)].Text; };
        QString text;
        switch (line.ConstNo) {
        case LineKind::Comment:
            text = "comment " + part(0);
            break;
        case LineKind::Switch:
            text = "switch <" + part(0) + ">";
            break;
        case LineKind::Case:
            text = "case {" + part(0) + "}";
            break;
        case LineKind::Elsw:
            text = "elsw";
            break;
        case LineKind::EndSw:
            text = "endsw";
            break;
        case LineKind::Do:
            text = "Do <" + part(0) + ">{" + part(2) + "}";
            break;
        case LineKind::TransitState:
            text = "Transit <" + part(0) + ">{" + part(2) + "}";
            break;
        case LineKind::Attribute:
            text = "Attr <" + part(0) + ">{" + part(2) + "}";
            break;
        default:
            // A kind without a case above still takes its place in the list under its number, as
            // "kind 14" does in the group test, rather than vanishing from the comparison.
            text = QStringLiteral("kind %1").arg(line.ConstNo);
        }
        // In the listings below 1 goes with switches over <ステート> and 2 with those over <イベント>; a
        // switch inside an action cell shows 0 or 2.
        if (line.ConstNo == LineKind::Switch || line.ConstNo == LineKind::Case)
            text += QStringLiteral(" [%1]").arg(line.SttAttribute);
        // Top is a distance, so dividing it by one indent step gives the level: with a step of 20,
        // a Top of 40 shows as 2. A step of 0 gives level 0 instead of a division by zero.
        shown << QString::number(step ? line.Top / step : 0) + u' ' + text;
    }
    return shown;
}

class ZipcImportTest : public SttFixture
{
  protected:
    void Import(const QString &path)
    {
        // The lambda holds a reference to path, so the importer has to call it before this method
        // returns.
        xfer.ImportZipcText([&path] { return path; });
    }

    QStringList Logic() const
    {
        return Shown(*function, Data().constructionTable.GetIndentWidth(LineKind::If));
    }

    // The logic the bytes import to, written to a file of the name.
    QStringList LogicOf(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the import opens the file for itself.
        file.close();
        // A refused import leaves this comment as the logic, so a failure shows as a difference
        // from the expected lines and not as the result of an earlier import.
        Write({"comment 前の論理"});
        Import(path);
        return Logic();
    }

    static QString FixtureText()
    {
        QFile source(ZupTestData("/zipc/import.txt"));
        // A fixture that cannot be opened gives an empty text. The tests that use it assert that a
        // word of the table is in the logic before they compare.
        return source.open(QIODevice::ReadOnly) ? CodePage::FromCp932(source.readAll()) : QString();
    }

    // The model of one event and one state, whose action stands in slot 0.
    void OneEventAndOneState()
    {
        // The members are numbered after the resize, because numbering can only reach members that
        // exist. ColumnCount is set by hand since no file is read that would supply it.
        xfer.Model.EventMembers.resize(1);
        xfer.Model.StateMembers.resize(1);
        xfer.Model.NumberEventMembers();
        xfer.Model.NumberStateMembers();
        xfer.ColumnCount = 1;
    }

    // Each test gets its own fixture object and with it a new directory, removed at the end, so
    // two tests can both write a "cp932.txt" without meeting.
    QTemporaryDir dir;
};

TEST_F(ZipcImportTest, TheModelBecomesNestedSwitchesOfStatesEventsAndCells)
{
    Write({"comment 前の論理"});
    Import(ZupTestData("/zipc/import.txt"));
    // The prefix has 16 characters, which makes 316 with the 300 of m: two comment lines of 122
    // and a last one of 72. The switch itself keeps the first 255 characters of m and an ellipsis.
    const QString m = QString(300, u'm');
    const QString original = "Original Switch:" + m;
    // States form the outer switch and events the inner one, so the events E and F appear once
    // under S1 and once under the elsw of the states. A condition inside a cell nests one level
    // deeper and has an elsw holding @無視.
    const QStringList expected = {
        "0 comment 見出し1",
        "0 comment 見出し2",
        "0 switch <ステート> [1]",
        "0 case {S1} [1]",
        "1 Attr <ステートスタートアクティビティ>{開始}",
        "1 switch <イベント> [2]",
        "1 case {E@default@メッセージ型} [2]",
        "2 Do <アクション>{x@while@3}",
        "2 Do <アクション>{y}",
        "2 Do <アクション>{z}",
        "1 case {F} [2]",
        "2 switch <Mode@AcSw> [0]",
        "2 case {1} [0]",
        "3 Do <アクション>{m1}",
        "2 elsw",
        "3 Do <アクション>{@無視}",
        "2 endsw",
        "1 elsw",
        "2 Do <アクション>{@無視}",
        "1 endsw",
        "0 elsw",
        "1 switch <イベント> [2]",
        "1 case {E@default@メッセージ型} [2]",
        "2 switch <Cond> [0]",
        "2 case {A} [0]",
        "3 Do <アクション>{c}",
        "2 elsw",
        "3 Do <アクション>{@無視}",
        "2 endsw",
        "1 case {F} [2]",
        "2 comment " + original.left(122),
        "2 comment " + original.mid(122, 122),
        "2 comment " + original.mid(244),
        "2 switch <" + m.left(255) + "…> [2]",
        "2 case {v} [2]",
        "3 Transit <ステート>{S1}",
        "2 elsw",
        "3 Do <アクション>{@無視}",
        "2 endsw",
        "1 elsw",
        "2 Do <アクション>{@無視}",
        "1 endsw",
        "0 endsw",
    };
    EXPECT_EQ(Logic(), expected);
    EXPECT_EQ(original.mid(244).size(), 72);
    // The one message is the yes/no question. No answer is set in this test, and the import goes
    // ahead.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::YesNo);
    bool reported = false;
    // Matching the ending leaves open where the line stands among the results and what precedes
    // the colon.
    for (const auto &line : services.results)
        reported |= line.text.endsWith(" :Sentence is too long. Shortend Switch is used");
    EXPECT_TRUE(reported);
    // The table is built again from the new logic.
    EXPECT_EQ(host.shown, 1);
}

TEST_F(ZipcImportTest, BracketsInTextsBecomeBlanksWithOneMessage)
{
    QList<stLogicLine> lines;
    // The writer fills a local list, so the lines the function already has cannot mix with what
    // the model gives.
    CLogicWriter writer(Data(), lines);
    OneEventAndOneState();
    xfer.Model.ActionCells.push_back({});
    xfer.Model.ActionCells[0].Text = QStringLiteral("a[b]{c}");
    // The 4 makes the slot an action cell; a slot holding an action parent has 6, as in the next
    // test.
    xfer.Model.ActionControls.push_back({0, 4, 0});
    ASSERT_EQ(xfer.WriteModelAsLogic(writer), 0);
    bool found = false;
    // Each bracket becomes one blank and none is dropped: "]{" turns into two blanks, and the
    // closing "}" leaves one in front of the kind "@ノーマル".
    for (const stLogicLine &line : lines)
        found |= line.ConstNo == LineKind::Do && line.Parts[2].Text == "a b  c @ノーマル";
    EXPECT_TRUE(found);
    // One line states the replacement in general and one names the single text it changed.
    ASSERT_EQ(services.results.size(), 2);
    EXPECT_TRUE(services.results[0].text.endsWith(" :記号（<, >, {, }, [, ]）をスペースに置き換えました。"));
    // The text is named as it was and as it is written.
    EXPECT_TRUE(services.results[1].text.endsWith(" :「a[b]{c}@ノーマル」→「a b  c @ノーマル」"))
        << services.results[1].text.toStdString();
}

// The file's CP932 reads "¥" back as a backslash, "〜" as "～" and "−" as "－": a text of the
// document that reads back so is written as the document holds it; where two texts of the
// document read back alike, the text stays as read and a results line names them.
TEST_F(ZipcImportTest, TextsComeBackInTheDocumentsFormOrAreNamed)
{
    CZupFunction &other = Create(QStringLiteral("Other"));
    // Read back from CP932, the first three texts give "\100", "1～2秒" and "A－B", with one origin
    // each, while "x¥" and "x\" both give "x\".
    Write(other, {"Do アクション=¥100", "Do アクション=1〜2秒", "Do アクション=A−B", "Do アクション=x¥",
                  "Do アクション=x\\"});
    // One action parent whose children read as CP932 gives them back.
    const QStringList read = {"\\100", "1～2秒", "A－B", "x\\", "C:\\tmp"};
    OneEventAndOneState();
    stActionParent parent;
    parent.Columns = read.size();
    parent.Rows = 1;
    // LastChild is inclusive: the five texts stand in one row as children 0 to 4.
    parent.LastChild = read.size() - 1;
    xfer.Model.ActionParents.push_back(parent);
    for (const QString &text : read) {
        stActionChild child;
        // Taken before the push, the size is the position the child is about to have, so its
        // control can name it as the target.
        child.Index = int64_t(xfer.Model.ActionChildren.size());
        child.Text = text;
        xfer.Model.ActionChildControls.push_back({child.Index, child.Index, 0});
        xfer.Model.ActionChildren.push_back(child);
    }
    xfer.Model.ActionControls.push_back({0, 6, 0});
    QList<stLogicLine> lines;
    CLogicWriter writer(Data(), lines);
    ASSERT_EQ(xfer.WriteModelAsLogic(writer), 0);
    QStringList actions;
    for (const stLogicLine &line : lines) {
        // Actions of @無視 fill elsw branches and come from none of the texts read.
        if (line.ConstNo == LineKind::Do && line.Parts[2].Text != u"@無視")
            actions << line.Parts[2].Text;
    }
    // No text of the document reads as "C:\tmp", but the document writes its backslash both ways.
    EXPECT_EQ(actions, (QStringList{"¥100", "1〜2秒", "A−B", "x\\", "C:\\tmp"}));
    // A whole text with a single origin is settled first: "\100" becomes "¥100" without a notice,
    // although the document also writes a plain backslash. The two texts left as read give one
    // line each.
    ASSERT_EQ(services.results.size(), 2);
    EXPECT_TRUE(
        services.results[0].text.endsWith(" :「x\\」は「x¥」とも読めるため、読んだとおりに書きました。"))
        << services.results[0].text.toStdString();
    EXPECT_TRUE(services.results[1].text.endsWith(
        " :「C:\\tmp」は「C:¥tmp」とも読めるため、読んだとおりに書きました。"))
        << services.results[1].text.toStdString();
}

// Where the document writes a character one way only, every text read gives it that form,
// the name of an event among them, which the import writes with its kind.
TEST_F(ZipcImportTest, ACharacterTheDocumentWritesOneWayTakesThatForm)
{
    CZupFunction &other = Create(QStringLiteral("Other"));
    Write(other, {"Do アクション=1〜2秒"});
    OneEventAndOneState();
    xfer.Model.EventMembers[0].Texts[2] = QStringLiteral("E～1");
    xfer.Model.ActionCells.push_back({});
    xfer.Model.ActionCells[0].Text = QStringLiteral("3～4秒");
    xfer.Model.ActionControls.push_back({0, 4, 0});
    QList<stLogicLine> lines;
    CLogicWriter writer(Data(), lines);
    ASSERT_EQ(xfer.WriteModelAsLogic(writer), 0);
    QStringList texts;
    for (const stLogicLine &line : lines) {
        if (line.ConstNo == LineKind::Case || line.ConstNo == LineKind::Do)
            texts << line.Parts[line.ConstNo == LineKind::Do ? 2 : 0].Text;
    }
    // The first text is the case of the state, so the event and the action come second and third;
    // mid also leaves out whatever follows them.
    EXPECT_EQ(texts.mid(1, 2), (QStringList{"E〜1@メッセージ型", "3〜4秒@ノーマル"}));
    EXPECT_TRUE(services.results.isEmpty());
}

TEST_F(ZipcImportTest, GroupsBecomeNestedSwitchesAndAMemberOfNoGroupStandsAlone)
{
    const auto state = [](const QString &name, int64_t group) {
        stStateMember member;
        member.Texts[2] = name;
        member.GroupId = group;
        return member;
    };
    CXferZipcStruct &model = xfer.Model;
    model.StateMembers = {state("S1", 0), state("その他", 0), state("S3", 7)};
    for (size_t i = 0; i < model.StateMembers.size(); ++i)
        model.StateMembers[i].Index = int64_t(i);
    // Entry 0 is the head of group G and announces two children; the next two entries point to
    // members 0 and 1, which are S1 and その他. S3 has GroupId 7, which matches no entry, so it
    // belongs to no group.
    model.StateGroups.resize(3);
    model.StateGroups[0].Texts[2] = "G";
    model.StateGroups[0].ChildCount = 2;
    model.StateGroups[1].MemberIndex = 0;
    model.StateGroups[2].MemberIndex = 1;
    for (size_t i = 0; i < model.StateGroups.size(); ++i)
        model.StateGroups[i].Index = int64_t(i);
    model.NumberStateMembers();
    model.NumberStateGroups();
    // Logic reads the function's own lines, so the writer works on that list here, and it is
    // emptied first to keep earlier lines out of the comparison.
    function->Lines.clear();
    CLogicWriter writer(Data(), function->Lines);
    ASSERT_EQ(xfer.WriteModelAsLogic(writer), 0);
    // No events: each state is its case alone.
    const QStringList expected = {
        "0 kind 14",       "0 switch <ステート> [1]",
        "0 case {G} [1]",  "1 switch <ステート> [1]",
        "1 case {S1} [1]", "1 elsw",
        "1 endsw",         "0 case {S3} [1]",
        "0 elsw",          "1 Do <アクション>{@無視}",
        "0 endsw",
    };
    // The member named その他 becomes the elsw of the inner switch. The outer switch has no such
    // member, so it ends with an added elsw holding @無視.
    EXPECT_EQ(Logic(), expected);
}

TEST_F(ZipcImportTest, AFileThatCannotBeReadChangesNothing)
{
    Write({"comment 前の論理"});
    const QList<stLogicLine> before = function->Lines;
    const QString truncated = dir.filePath(QStringLiteral("truncated.txt"));
    {
        QFile source(ZupTestData("/zipc/import.txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile target(truncated);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        // Both files go out of scope right after this, which closes and flushes the shortened copy
        // before it is imported.
        target.write(source.readAll().left(600));
    }
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the cap is the smallest size that must be refused, and resize reaches it
        // without a buffer of that length.
        ASSERT_TRUE(file.resize(CXferZipc::kMaxTextBytes + 1));
    }
    const QString manyLines = dir.filePath(QStringLiteral("lines.txt"));
    {
        QFile file(manyLines);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(CXferZipc::kMaxTextLines + 1, '\n'));
    }
    // One byte on line 4 that no encoding reads.
    const QString badByte = dir.filePath(QStringLiteral("bad.txt"));
    {
        QFile source(ZupTestData("/zipc/import.txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QFile bad(badByte);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        const qsizetype line3 = bytes.indexOf('\n', bytes.indexOf("%Header%")) + 1;
        const qsizetype line4 = bytes.indexOf('\n', line3) + 1;
        bad.write(bytes.left(line4) + "\xFD" + bytes.mid(line4));
    }
    // Opening a fifo for reading can block while nobody writes to it, and /dev/zero never ends, so
    // both have to be refused by their file type before their content is read.
    const QString fifo = MakeFifo(dir.path(), QStringLiteral("fifo.txt"));
    const QString zero = LinkToDevZero(dir.path(), QStringLiteral("zero.txt"));
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Where no reason is given, the check is left with the path alone.
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {truncated, QString()},
        {missing, QString()},
        {large, catalog.FileTooLarge(large, 16)},
        {manyLines, QString::number(CXferZipc::kMaxTextLines)},
        {badByte, catalog.TextInNoKnownEncoding(badByte, 4)},
        {fifo, catalog.NotRegularFile(fifo)},
        {zero, catalog.NotRegularFile(zero)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Without this the count below would include the messages of the cases before.
        services.messages.clear();
        Import(c.path);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
        EXPECT_TRUE(services.messages[0].text.contains(c.path));
        EXPECT_TRUE(services.messages[0].text.contains(c.reason)) << services.messages[0].text.toStdString();
        EXPECT_EQ(function->Lines, before);
    }
    // Checked once after the loop, the counters cover all the cases together: no refused file
    // marked the document as changed or rebuilt the table.
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(host.shown, 0);
}

// A table written on Japanese Windows whose names are half-width katakana only is valid
// UTF-8 by chance; it is read as the CP932 it is, as its UTF-8 copy with a mark is.
TEST_F(ZipcImportTest, HalfWidthKatakanaStatesAreReadAsCp932)
{
    // Half-width katakana take one byte each in CP932, and these words pair up like two-byte UTF-8
    // characters: "ﾊｲ" is CA B2. The patterns with \n and \r replace a name only where it fills a
    // whole line.
    QString text = FixtureText();
    text.replace(QStringLiteral("見出し"), QStringLiteral("Header"))
        .replace(QStringLiteral("その他"), QStringLiteral("ﾐｽ"))
        .replace(QStringLiteral("開始"), QStringLiteral("ﾛｰ"))
        .replace(QStringLiteral("\nS1\r"), QStringLiteral("\nﾊｲ\r"))
        .replace(QStringLiteral("\nF\r"), QStringLiteral("\nﾏｲﾅｽ\r"));
    const QByteArray cp932 = CodePage::ToCp932(text).bytes;
    // If some other Japanese text were left in the table, its bytes could break the UTF-8 and the
    // test would no longer cover the ambiguous case.
    ASSERT_TRUE(QByteArrayView(cp932).isValidUtf8());
    const QStringList expected = LogicOf(QStringLiteral("marked.txt"), "\xEF\xBB\xBF" + text.toUtf8());
    // Two refused imports would both leave the earlier comment and compare as equal, so the
    // expected logic must be shown to come from the table.
    ASSERT_TRUE(expected.join(u'\n').contains(QStringLiteral("ﾊｲ")));
    ASSERT_TRUE(expected.join(u'\n').contains(QStringLiteral("ﾏｲﾅｽ")));
    EXPECT_EQ(LogicOf(QStringLiteral("cp932.txt"), cp932), expected);
}

// The same table saved by other tools in UTF-8 (without a mark), EUC-JP or UTF-16 gives the
// logic its CP932 original gives.
TEST_F(ZipcImportTest, EveryEncodingOfTheTableGivesTheSameLogic)
{
    const QString text = FixtureText();
    const QStringList expected = LogicOf(QStringLiteral("cp932.txt"), CodePage::ToCp932(text).bytes);
    ASSERT_TRUE(expected.join(u'\n').contains(QStringLiteral("開始")));
    const std::pair<const char *, QByteArray> copies[] = {
        {"utf8.txt", text.toUtf8()},
        {"euc.txt", EncodedText(text, "EUC-JP")},
        {"utf16.txt", EncodedText(text, "UTF-16LE")},
        {"utf16bom.txt", EncodedText(text, "UTF-16")},
    };
    // LogicOf writes the earlier comment again for each copy, so a copy that is refused cannot
    // pass on the result of the one before.
    for (const auto &[name, bytes] : copies) {
        SCOPED_TRACE(name);
        services.messages.clear();
        EXPECT_EQ(LogicOf(QString::fromLatin1(name), bytes), expected);
    }
}

// The refusal of a file in an encoding the program does not read speaks the interface language.
TEST_F(ZipcImportTest, TheRefusalIsInTheInterfaceLanguage)
{
    const QString latin1 = dir.filePath(QStringLiteral("latin1.txt"));
    QFile file(latin1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes in all the hex digits that follow: joined,
    // "\xB0" and the letter C would be read as one escape.
    file.write("%ZIPC STM TEXT FORMAT Ver1.01%\n%Header%\nT [\xB0"
               "C]\n");
    file.close();
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    services.messages.clear();
    Import(latin1);
    // The language is put back before the first assertion on the message, since a failing ASSERT
    // leaves the test at once and later tests would then run in English.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    ASSERT_EQ(services.messages.size(), 1);
    const QString message = services.messages[0].text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The ZIPC text cannot be read"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(
        QStringLiteral(
            "The file \"%1\" cannot be read: from line 3 its text is in ISO-8859-1 (windows-1252), "
            "which this program does not read. Save it in UTF-8 or Shift_JIS (CP932).")
            .arg(latin1)))
        << message.toStdString();
}

TEST_F(ZipcImportTest, DecliningTheQuestionKeepsTheLogic)
{
    Write({"comment 前の論理"});
    // The copy is taken before the import, so the comparison covers the lines in full and not just
    // their number.
    const QList<stLogicLine> before = function->Lines;
    services.answers = {CCoreServices::Answer::No};
    Import(ZupTestData("/zipc/import.txt"));
    EXPECT_EQ(function->Lines, before);
    EXPECT_EQ(services.modifiedCount, 0);
}

} // namespace
