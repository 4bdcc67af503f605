#include "catalogue/CMessageCatalog.h"
#include "statetable/SttFixture.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <random>

namespace {

using Events = QList<std::pair<QString, QStringList>>;
using States = QList<std::pair<QString, Events>>;

const QString kIgnore = QStringLiteral("Do アクション=@無視");

// A switch over the states whose cases each hold a switch over the events;
// every switch ends in an ignored other branch, the shape an import writes.
QStringList Machine(const States &states)
{
    QStringList script{QStringLiteral("switch ステート")};
    for (const auto &[state, events] : states) {
        script << "case " + state << QStringLiteral("switch イベント");
        for (const auto &[event, lines] : events)
            script << "case " + event << lines;
        script << QStringLiteral("elsw") << kIgnore << QStringLiteral("endsw");
    }
    script << QStringLiteral("elsw") << kIgnore << QStringLiteral("endsw");
    return script;
}

QStringList Comments(int count)
{
    QStringList script;
    for (int i = 1; i <= count; ++i)
        script << QStringLiteral("comment 見出し%1").arg(i);
    return script;
}

class ZipcExportTest : public SttFixture
{
  protected:
    QByteArray Export(const QStringList &script)
    {
        function->Lines.clear();
        Write(script);
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QFile::remove(path);
        xfer.ExportZipcText([&path] { return path; });
        return QFile::exists(path) ? ReadFile(path) : QByteArray();
    }

    // The exported file read back and written as logic, then exported again.
    QByteArray ExportImported(const QString &file)
    {
        services.answers = {CCoreServices::Answer::Yes};
        xfer.ImportZipcText([&file] { return file; });
        const QString path = dir.filePath(QStringLiteral("again.txt"));
        xfer.ExportZipcText([&path] { return path; });
        return ReadFile(path);
    }

    // The lines an export of the function writes, before their encoding.
    QStringList ExportedText()
    {
        xfer.RowCount = 0;
        xfer.ColumnCount = 0;
        xfer.WorkText.clear();
        xfer.ClearModel();
        QString text;
        EXPECT_EQ(xfer.BuildExportModel(), 0);
        EXPECT_EQ(xfer.WriteZipcText(text), 0);
        xfer.ClearModel();
        return text.split(QStringLiteral("\r\n"));
    }

    static QByteArray Golden(const QString &name) { return ReadFile(ZupTestData("/zipc/") + name); }

    QTemporaryDir dir;
};

struct GoldenCase
{
    const char *file;
    QStringList script;
};

const States kCells = {
    {"S1", {{"E1", {"Do アクション=a$%ZIPC_RET%$b", "Do アクション=c"}}}},
    {"S2", {{"E1", {"Do アクション=d", "Transit ステート=S1"}}}},
    {"S3", {{"E1", {"Do アクション=X@while@3", "Do アクション=y", "Do アクション=z"}}}},
    {"S4", {{"E1", {"Do アクション=p", "Do アクション=q", "Do アクション=r@do while@3"}}}},
    {"S5",
     {{"E1", {"switch Mode@AcSw", "case 1", "Do アクション=m1", "case 2", "Do アクション=m2", "endsw"}}}},
    {"S6",
     {{"E1",
       {"switch Cond", "case A", "Do アクション=u", "case B", "switch Cond", "case B1", "Transit ステート=S2",
        "case B2", "Do アクション=v", "endsw", "endsw"}}}},
};

const QStringList kOrder = {"switch ステート",
                            "case S1",
                            "switch イベント",
                            "case E1",
                            "Do アクション=a11",
                            "case E2",
                            "Do アクション=a21",
                            "endsw",
                            "case S2",
                            "switch イベント",
                            "case E1",
                            "Do アクション=a12",
                            "case E2",
                            "Do アクション=a22",
                            "endsw",
                            "case S3",
                            "switch イベント",
                            "case E1",
                            "Do アクション=a13",
                            "case E2",
                            "Do アクション=a23",
                            "endsw",
                            "endsw"};

// Files whose logic has the shape an import writes: reading one in and
// exporting it again gives it back byte for byte. The others lack the
// ignored other branches that an import adds to every switch.
const GoldenCase kGoldens[] = {
    {"header19.txt", Comments(19) + Machine({{"S1", {{"E1", {"Do アクション=a"}}}}})},
    {"header20.txt", Comments(20) + Machine({{"S1", {{"E1", {"Do アクション=a"}}}}})},
    {"cells.txt", Machine(kCells)},
    {"single.txt", {"switch ステート", "case S", "switch イベント", "case E", "endsw", "endsw"}},
    {"order.txt", kOrder},
};
constexpr int kStableGoldens = 3;

TEST_F(ZipcExportTest, LogicIsWrittenAsTheGoldenFileAndComesBackThroughAnImport)
{
    for (int i = 0; i < int(std::size(kGoldens)); ++i) {
        const GoldenCase &c = kGoldens[i];
        SCOPED_TRACE(c.file);
        const QByteArray exported = Export(c.script);
        const QByteArray golden = Golden(QString::fromLatin1(c.file));
        ASSERT_EQ(exported, golden);
        if (i < kStableGoldens) {
            EXPECT_EQ(ExportImported(ZupTestData("/zipc/") + QString::fromLatin1(c.file)), golden);
        }
    }
}

// States whose event switches list different events: the other branch of every event
// switch is one row, which stands after every event, where an import writes it back
// under elsw. After one import, export and import give the same logic again.
TEST_F(ZipcExportTest, MachinesWhoseStatesListDifferentEventsComeBackStable)
{
    const auto logic = [this] {
        QStringList texts;
        for (const stLogicLine &line : function->Lines)
            texts << QString::number(line.ConstNo) + u':' + line.Parts[0].Text + u'|' + line.Parts[2].Text;
        return texts;
    };
    const auto roundTrip = [&](const States &machine) {
        const QString first = dir.filePath(QStringLiteral("first.txt"));
        const QByteArray exported = Export(Machine(machine));
        ASSERT_FALSE(exported.isEmpty());
        ASSERT_TRUE(WriteAll(first, exported));
        const QByteArray once = ExportImported(first);
        const QStringList onceLogic = logic();
        const QByteArray twice = ExportImported(dir.filePath(QStringLiteral("again.txt")));
        EXPECT_EQ(twice, once);
        EXPECT_EQ(logic(), onceLogic);
    };
    {
        SCOPED_TRACE("S1 knows E1 and E2, S2 only E3");
        roundTrip({{"S1", {{"E1", {"Do アクション=a"}}, {"E2", {"Do アクション=b"}}}},
                   {"S2", {{"E3", {"Do アクション=c", "Transit ステート=S1"}}}}});
    }
    std::mt19937 random(98);
    const QStringList events = {"E1", "E2", "E3", "E4", "E5"};
    for (int machine = 0; machine < 60 && !HasFailure(); ++machine) {
        SCOPED_TRACE(machine);
        States states;
        const int stateCount = 1 + int(random() % 4);
        for (int s = 0; s < stateCount; ++s) {
            Events listed;
            for (const QString &event : events) {
                if (random() % 2 != 0)
                    listed.append({event, {QStringLiteral("Do アクション=a%1%2").arg(s).arg(event)}});
            }
            if (listed.isEmpty())
                listed.append({events[int(random() % events.size())], {QStringLiteral("Do アクション=x")}});
            states.append({QStringLiteral("S%1").arg(s + 1), listed});
        }
        roundTrip(states);
    }
}

// Machines whose names, actions and header lines hold the characters CP932 reads back as
// others (and their read-back forms), and actions with angle brackets, exported, imported
// and exported again: every text comes back as written, or a results line names it and
// what it became; a machine whose texts all come back is exported again as it was.
TEST_F(ZipcExportTest, EveryTextComesBackOrIsNamedThroughExportAndImport)
{
    const QStringList plain = {"a", "B", "7", "温", "度", "ア", "_"};
    const QStringList readBack = {"¥",  "〜", "¬",  "−",  "—", "‖", "¢",  "£",
                                  "\\", "～", "￢", "－", "―", "∥", "￠", "￡"};
    std::mt19937 random(2026);
    const auto text = [&](bool brackets) {
        QString made = plain[int(random() % plain.size())];
        const int length = 1 + int(random() % 5);
        for (int i = 0; i < length; ++i) {
            const unsigned pick = random() % 10;
            if (brackets && pick == 0)
                made += random() % 2 ? u'<' : u'>';
            else if (pick < 6)
                made += readBack[int(random() % readBack.size())];
            else
                made += plain[int(random() % plain.size())];
        }
        return made;
    };
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    int changed = 0;
    for (int machine = 0; machine < 500 && !HasFailure(); ++machine) {
        SCOPED_TRACE(machine);
        // Header lines of the machine's own, which the tool takes from 20 on.
        QStringList script;
        for (int i = 0; i < 20; ++i)
            script << "comment " + text(true);
        // Every state lists every event, as the table an import writes does.
        QStringList eventNames;
        const int eventCount = 1 + int(random() % 3);
        for (int e = 0; e < eventCount; ++e)
            eventNames << QStringLiteral("E%1").arg(e) + text(false);
        States states;
        const int stateCount = 1 + int(random() % 3);
        for (int s = 0; s < stateCount; ++s) {
            Events events;
            for (const QString &event : eventNames) {
                QStringList lines;
                const int actions = 1 + int(random() % 2);
                for (int a = 0; a < actions; ++a)
                    lines << "Do アクション=" + text(true);
                if (random() % 3 == 0)
                    lines << QStringLiteral("Transit ステート=S1");
                // A cell of one action comes back with the text of its kind.
                if (lines.size() == 1)
                    lines[0] += QStringLiteral("@ノーマル");
                events.append({event, lines});
            }
            states.append(
                {s == 0 ? QStringLiteral("S1") : QStringLiteral("S%1").arg(s + 1) + text(false), events});
        }
        const QByteArray once = Export(script + Machine(states));
        ASSERT_FALSE(once.isEmpty());
        ASSERT_TRUE(WriteAll(first, once));
        const QStringList before = ExportedText();
        services.results.clear();
        services.answers = {CCoreServices::Answer::Yes};
        xfer.ImportZipcText([&first] { return first; });
        QString told;
        for (const auto &line : services.results)
            told += line.text + u'\n';
        const QStringList after = ExportedText();
        ASSERT_EQ(after.size(), before.size());
        bool allBack = true;
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (after[i] == before[i])
                continue;
            allBack = false;
            // The text as the import wrote it is named, and so is each character it changed.
            bool named = told.contains(after[i]) && after[i].size() == before[i].size();
            for (qsizetype c = 0; named && c < before[i].size(); ++c)
                named = before[i][c] == after[i][c] || told.contains(before[i][c]);
            EXPECT_TRUE(named) << "line " << i << ": " << before[i].toStdString() << " came back as "
                               << after[i].toStdString() << ", untold:\n"
                               << told.toStdString();
        }
        changed += allBack ? 0 : 1;
    }
    // Most machines hold an angle bracket or texts that read back alike somewhere.
    EXPECT_GT(changed, 0);
}

TEST_F(ZipcExportTest, HeaderLinesTooFewForTheToolAreNamedInTheResults)
{
    Export(Comments(19) + Machine({{"S1", {{"E1", {"Do アクション=a"}}}}}));
    ASSERT_EQ(services.results.size(), 20);
    EXPECT_EQ(services.results[0].text, "── 20行に満たないヘッダー行は書き出されません ──");
    EXPECT_EQ(services.results[19].text, "19\t見出し19");

    services.results.clear();
    Export(Comments(20) + Machine({{"S1", {{"E1", {"Do アクション=a"}}}}}));
    EXPECT_TRUE(services.results.isEmpty());
}

TEST_F(ZipcExportTest, InvalidLoopCountsAreReportedWithoutAFile)
{
    struct Case
    {
        QStringList cell;
        QString report;
        QString line;
    };
    const Case cases[] = {
        {{"Do アクション=x@while@1", "Do アクション=y"},
         "── ループ数が不正です ──",
         "5\tDo<アクション>{x@while@1}"},
        {{"Do アクション=x", "Do アクション=y@do while@0"},
         "── ループ数が不正です ──",
         "6\tDo<アクション>{y@do while@0}"},
        {{"Do アクション=x", "Do アクション=y@do while@5"},
         "── ループ数が不正です ──",
         "6\tDo<アクション>{y@do while@5}"},
        {{"switch Cond", "case A", "Do アクション=x@do while@2", "endsw"},
         "── ループ数が不正です ──",
         "7\tDo<アクション>{x@do while@2}"},
        {{"Do アクション=x@while@3", "Do アクション=y"},
         "── ループ数が不正です ──",
         "5\tDo<アクション>{x@while@3}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell.join(u" / ").toStdString());
        services.results.clear();
        EXPECT_TRUE(Export(Machine({{"S1", {{"E1", c.cell}}}})).isEmpty());
        ASSERT_GE(services.results.size(), 2);
        EXPECT_EQ(services.results[services.results.size() - 2].text, c.report);
        EXPECT_EQ(services.results.back().text, c.line);
    }
}

TEST_F(ZipcExportTest, AFailedWriteIsShownAndWhatStoodThereStays)
{
    // A folder cannot be replaced by a file: the write fails at its last step.
    const QString path = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    QFile marker(path + QStringLiteral("/marker"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Write(Machine({{"S1", {{"E1", {"Do アクション=a"}}}}}));
    xfer.ExportZipcText([&path] { return path; });
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().NameIsAFolder(path));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/marker")));
}

TEST_F(ZipcExportTest, CharactersOutsideTheCodePageAreCountedInOneNotice)
{
    const QByteArray bytes = Export(Machine({{"S1", {{"E1", {"Do アクション=a😀b"}}}}}));
    EXPECT_TRUE(bytes.contains("a?b"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
}

TEST_F(ZipcExportTest, ASlotWithoutContentIsItsPositionLineAlone)
{
    xfer.Model.ActionControls = {{0, 0, 0}};
    QString text;
    ASSERT_EQ(xfer.WriteZipcText(text), 0);
    EXPECT_TRUE(text.contains("%Action%\r\n1\r\n0\r\n%Event Start Activity%\r\n0\r\n"));
}

TEST_F(ZipcExportTest, ActionRecordsOfTheCellCases)
{
    Write(Machine(kCells));
    ASSERT_EQ(xfer.BuildExportModel(), 0);
    const CXferZipcStruct &model = xfer.Model;
    // S5: the subject switch and conditions that know they belong to one.
    ASSERT_EQ(model.ActionSwitchChildren.size(), 1u);
    EXPECT_EQ(model.ActionSwitchChildren[0].Text, "Mode");
    int flagged = 0;
    for (const stActionCondChild &child : model.ActionCondChildren)
        flagged += int(child.ActionSwitchFlag);
    EXPECT_EQ(flagged, 2);
    // S3 and S4: loop parents of three columns.
    QList<int64_t> loops;
    for (const stActionParent &parent : model.ActionParents) {
        if (parent.LoopKind != 0)
            loops << parent.LoopKind << parent.Columns;
    }
    EXPECT_EQ(loops, (QList<int64_t>{6, 3, 7, 3}));
    // S6: the only transition lies in the nested switch of the second condition.
    const stActionControl &s6 = model.ActionControls[5];
    EXPECT_EQ(s6.Type, 5);
}

TEST_F(ZipcExportTest, LongCellsAndLoopsEndingTogetherKeepEveryAction)
{
    const auto parents = [this] {
        QList<int64_t> shape;
        for (const stActionParent &parent : xfer.Model.ActionParents)
            shape << parent.Columns << parent.LoopKind;
        return shape;
    };
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QStringLiteral("Do アクション=a%1").arg(i);
    Write(Machine({{"S1", {{"E1", forty}}}}));
    ASSERT_EQ(xfer.BuildExportModel(), 0);
    EXPECT_EQ(parents(), (QList<int64_t>{40, 0}));

    // Both loops end at Z; W stays on the main line after them.
    xfer.ClearModel();
    function->Lines.clear();
    Write(Machine({{"S1",
                    {{"E1",
                      {"Do アクション=X@while@3", "Do アクション=Y@while@2", "Do アクション=Z",
                       "Do アクション=W"}}}}}));
    ASSERT_EQ(xfer.BuildExportModel(), 0);
    EXPECT_EQ(parents(), (QList<int64_t>{2, 0, 2, 6, 2, 6}));
    QStringList texts;
    for (const stActionChild &child : xfer.Model.ActionChildren)
        texts << child.Text;
    EXPECT_EQ(texts, (QStringList{"W", "X", "Y", "Z"}));
}

TEST_F(ZipcExportTest, ASwitchLeftOpenInACellStopsTheBuildAndTheNextCellStartsAfresh)
{
    Write({"switch Cond", "case A", "Do アクション=x", "endsw", "Do アクション=y", "switch Cond", "case B"});
    xfer.ColumnCount = 2;
    const auto work = [this](int64_t column, int64_t line) {
        stActionWork w;
        w.Column = column;
        w.LinePosition = line;
        w.Line = &function->Lines[line];
        return w;
    };
    xfer.Model.ActionWorks = {work(0, 0), work(0, 1), work(0, 2), work(0, 3), work(1, 4)};
    ASSERT_EQ(xfer.BuildActionCells(), 0);
    ASSERT_EQ(xfer.Model.ActionControls.size(), 2u);
    EXPECT_EQ(xfer.Model.ActionControls[1].Type, 4);
    EXPECT_EQ(xfer.Model.ActionCells.back().Text, "y");

    xfer.ClearModel();
    xfer.Model.ActionWorks = {work(0, 5), work(0, 6), work(1, 4)};
    EXPECT_EQ(xfer.BuildActionCells(), -1);
    ASSERT_EQ(services.results.size(), 2);
    EXPECT_EQ(services.results[0].text, "── switchとendswの対応が不正です ──");
    EXPECT_EQ(services.results[1].text, "6\tswitch<Cond>");
}

} // namespace
