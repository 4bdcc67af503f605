/*
 * Builds small Simulink model texts with the MdlText helpers, reads them with CSmdlXfer and checks
 * the rows left in its Tables. Reading takes two passes in a fixed order: ReadModelText,
 * ReadModelBytes or ReadModelFile reduces the text to the lines of the model's system, then
 * ReadModel turns those lines into tables. Between the passes a caller may fill Tables.ParamTBL,
 * which the second pass consults for parameter values. Tests of broken input check the false
 * result together with the text of ErrorString.
 */
#include "MdlText.h"
#include "catalogue/CMessageCatalog.h"
#include "importers/simulink/CSmdlXfer.h"
#include "platform/core/CodePage.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace MdlText;

namespace {

// Index ranges in a block row are inclusive pairs, so the number of ports is Eidx - Sidx + 1. A
// block without ports holds -1 and -2, which the same formula turns into -2 + 1 + 1 = 0, and a
// loop from Sidx to Eidx then makes no step. The fourth number of Ports asks for a trigger: "1, 1,
// 0, 1" gives one input, one output and a trigger row.
TEST(SmdlModelReaderTest, PortsGiveInputOutputAndTriggerRecords)
{
    const struct
    {
        QString ports;
        int64_t inputs, outputs;
        bool trigger;
    } cases[] = {
        {QStringLiteral("2, 1"), 2, 1, false},
        {QStringLiteral("1, 1, 0, 1"), 1, 1, true},
        {QStringLiteral("1 2"), 1, 2, false},
        {QStringLiteral(""), 0, 0, false},
        {QString(), 0, 0, false},
    };
    for (const auto &c : cases) {
        const auto xfer = Read(Model(Block(QStringLiteral("Terminator"), QStringLiteral("t"), 1, c.ports)));
        // Stops the test if the number of rows is wrong, since the next line indexes row 0.
        ASSERT_EQ(xfer->Tables.BlockTBL.size(), 1u);
        const stBlockTBL &b = xfer->Tables.BlockTBL[0];
        SCOPED_TRACE(c.ports.toStdString());
        EXPECT_EQ(b.InputTBL_Eidx - b.InputTBL_Sidx + 1, c.inputs);
        EXPECT_EQ(b.OutputBranchTBL_Eidx - b.OutputBranchTBL_Sidx + 1, c.outputs);
        // The trigger is a single row index and not a range, so a negative value means none.
        EXPECT_EQ(b.TriggerTBL_idx >= 0, c.trigger);
        if (c.inputs == 0) {
            EXPECT_EQ(std::pair(b.InputTBL_Sidx, b.InputTBL_Eidx), std::pair(int64_t(-1), int64_t(-2)));
        }
        // A Terminator gets no state rows, and as it stands at the top level it has no parent,
        // which is written as -1.
        EXPECT_EQ(std::pair(b.StateTBL_Sidx, b.StateTBL_Eidx), std::pair(int64_t(-1), int64_t(-2)));
        EXPECT_EQ(b.ParentBlockTBL_idx, -1);
        EXPECT_EQ(std::vector({b.x1, b.y1, b.x2, b.y2}), std::vector({10, 20, 40, 50}));
    }
}

// The table holds a changed form of some names, yet lines have to find the blocks by the names
// written in the model. Angle brackets become their wide forms, and blocks without a name share
// one counter across types, so the Gain gets No Name1 and the Ground No Name2. Of a name continued
// on a second quoted line the first piece alone is kept, with its trailing space.
TEST(SmdlModelReaderTest, BlockNamesAreStoredAndNumberedAsTheLinesFindThem)
{
    const QString model =
        Model(Block(QStringLiteral("Constant"), QStringLiteral("x<1>"), 1, QStringLiteral("0, 1")) +
              Block(QStringLiteral("Gain"), QString(), 2, QStringLiteral("1, 1")) +
              Block(QStringLiteral("Gain"), QStringLiteral("a\\"), 3, QStringLiteral("1, 1")) +
              Block(QStringLiteral("Ground"), QString(), 4, QStringLiteral("0, 1")) +
              QStringLiteral("Block {\nBlockType Terminator\nName \"first \"\n\"second\"\nSID \"5\"\n}\n") +
              Line(QStringLiteral("s"), QStringLiteral("x<1>"), QStringLiteral("1"),
                   {{QStringLiteral("a\\"), QStringLiteral("1")}}));
    // The Constant has no input and the unnamed Gain takes input row 0, so the input of the block
    // whose name ends in a backslash is row 1, the one checked last.
    const auto xfer = Read(model);
    QStringList names;
    for (const stBlockTBL &b : xfer->Tables.BlockTBL)
        names.append(b.BlockName);
    EXPECT_EQ(names, QStringList({QStringLiteral("x〈1〉"), QStringLiteral("No Name1"), QStringLiteral("a\\"),
                                  QStringLiteral("No Name2"), QStringLiteral("first ")}));
    // The Line found x<1> and the quoted name ending in a backslash by their stored names.
    EXPECT_EQ(xfer->Tables.InputTBL[1], (stInputTBL{QStringLiteral("s"), 0}));
}

// A value is taken from the lines below Position in the block, and failing that from the defaults
// of its BlockType. Block 1 has no parameters of its own and gets both from the defaults; block 4
// has its own Inputs, so ++ gives way to +-. The Value above Position in block 3 isn't taken up,
// and with no default for Constant the slot stays empty.
TEST(SmdlModelReaderTest, ParametersComeFromBelowPositionOverTheTypeDefaults)
{
    const QString defaults = QStringLiteral("BlockParameterDefaults {\nBlock {\nBlockType Gain\nGain \"1\"\n"
                                            "Multiplication \"Element-wise\"\n}\nBlock {\nBlockType Sum\n"
                                            "Inputs \"++\"\n}\n}\n");
    const QString model =
        Model(Block(QStringLiteral("Gain"), QStringLiteral("plain"), 1, QStringLiteral("1, 1")) +
                  Block(QStringLiteral("Gain"), QStringLiteral("own"), 2, QStringLiteral("1, 1"),
                        {QStringLiteral("Gain \"[2.5]\""), QStringLiteral("Gain \"9\"")}) +
                  QStringLiteral("Block {\nBlockType Constant\nValue \"7\"\nName \"above\"\nSID \"3\"\n"
                                 "Position [0, 0, 1, 1]\n}\n") +
                  Block(QStringLiteral("Sum"), QStringLiteral("sum"), 4, QStringLiteral("2, 1"),
                        {QStringLiteral("Inputs \"|+-\"")}) +
                  Block(QStringLiteral("Constant"), QStringLiteral("k"), 5, QStringLiteral("0, 1"),
                        {QStringLiteral("Value \"Kp\"")}) +
                  Block(QStringLiteral("MATLABFcn"), QStringLiteral("f"), 6, QStringLiteral("1, 1"),
                        {QStringLiteral("MATLABFcn \"ctrl(u)\"")}) +
                  Block(QStringLiteral("TriggerPort"), QStringLiteral("t"), 7, QString(),
                        {QStringLiteral("TriggerType \"falling\"")}),
              defaults);
    // The two passes are called one by one here, because the parameter table is filled after the
    // first and before the second.
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.ReadModelText(model));
    // Known after the first pass already: the name before the parenthesis of ctrl(u).
    EXPECT_EQ(xfer.MatlabFunctionNames, QStringList({QStringLiteral("ctrl")}));
    // Kp is listed twice. Block 5, whose Value is Kp, gets 2.5, so the first entry wins.
    xfer.Tables.ParamTBL = {{QStringLiteral("Kp"), QStringLiteral("2.5")},
                            {QStringLiteral("Kp"), QStringLiteral("3")}};
    ASSERT_TRUE(xfer.ReadModel()) << xfer.ErrorString().toStdString();
    // Records are keyed by SID, not by row number. A SID without a record makes at() throw, which
    // fails the test instead of adding an empty record.
    const auto param = [&](int64_t sid, stBlockInf::Slot slot) {
        return xfer.Tables.BlockInfTBL.at(sid)[slot];
    };
    EXPECT_EQ(param(1, stBlockInf::Gain), QStringLiteral("1"));
    EXPECT_EQ(param(1, stBlockInf::Multiplication), QStringLiteral("Element-wise"));
    // Of the two Gain lines in block 2 the first counts, and its brackets are taken off: [2.5]
    // becomes 2.5 and the 9 is passed over.
    EXPECT_EQ(param(2, stBlockInf::Gain), QStringLiteral("2.5"));
    EXPECT_EQ(param(3, stBlockInf::Value), QString());
    EXPECT_EQ(param(4, stBlockInf::Inputs), QStringLiteral("+-"));
    EXPECT_EQ(param(5, stBlockInf::Value), QStringLiteral("2.5"));
    EXPECT_EQ(param(6, stBlockInf::MATLABFcn), QStringLiteral("ctrl"));
    // The trigger type is stored as an arrow, not as the word used in the model.
    EXPECT_EQ(param(7, stBlockInf::TriggerType), QStringLiteral("↓"));
    EXPECT_EQ(xfer.ModelName, QStringLiteral("m"));
}

// The first pass keeps the lines from System to its closing brace, without the comment and the
// whole Annotation in between. The Annotation holds Block { inside quotes, and the Stateflow part
// has a real Block section, so taking either for a block of the model would show in the keys or in
// the single row checked at the end.
TEST(SmdlModelReaderTest, FirstPassKeepsTheSystemAndDropsStateflowAndComments)
{
    const QString text =
        QStringLiteral("Model {\nName \"m\"\nPreLoadFcn \"params; init\"\nSystem {\nName \"m\"\n# a comment\n"
                       "Annotation {\nText \"Block {\"\n}\n") +
        Block(QStringLiteral("Gain"), QStringLiteral("g"), 1, QStringLiteral("1, 1")) +
        QStringLiteral("}\n}\nStateflow {\nmachine {\nchart {\nBlock {\n}\n}\n}\n}\n");
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.ReadModelText(text)) << xfer.ErrorString().toStdString();
    // Made from PreLoadFcn: of "params; init" the part before the semicolon, with .m added.
    EXPECT_EQ(xfer.ParamFileName, QStringLiteral("params.m"));
    QStringList keys;
    for (const auto &line : xfer.ModelLines())
        keys.append(line.key);
    // Ten keys: the System and its Name, the seven lines of the block and the brace that ends the
    // System. Closing braces are kept as lines, so the nesting can still be followed in the second
    // pass.
    EXPECT_EQ(keys, QStringList({QStringLiteral("System"), QStringLiteral("Name"), QStringLiteral("Block"),
                                 QStringLiteral("BlockType"), QStringLiteral("Name"), QStringLiteral("SID"),
                                 QStringLiteral("Ports"), QStringLiteral("Position"), QStringLiteral("}"),
                                 QStringLiteral("}")}));
    ASSERT_TRUE(xfer.ReadModel());
    EXPECT_EQ(xfer.Tables.BlockTBL.size(), 1u);
}

// Rows are laid down breadth first: the whole top level, then the contents of its subsystems in
// turn, then the next level. The top level takes rows 0 to 3, the contents of the first A rows 4
// and 5, those of B row 6, and deep, two levels down, row 7. A parent therefore stands before its
// children.
TEST(SmdlModelReaderTest, SubsystemsAreReadLevelByLevel)
{
    const QString inner = Block(QStringLiteral("Gain"), QStringLiteral("deep"), 9, QStringLiteral("1, 1"));
    const QString model =
        Model(SubSystem(QStringLiteral("A"), 1, QStringLiteral("1, 1"),
                        SubSystem(QStringLiteral("A"), 2, QStringLiteral(""), inner) +
                            Block(QStringLiteral("Gain"), QStringLiteral("inA"), 3, QStringLiteral("1, 1"))) +
              SubSystem(QStringLiteral("B"), 4, QStringLiteral(""),
                        Block(QStringLiteral("Ground"), QStringLiteral("inB"), 5, QStringLiteral("0, 1"))) +
              SubSystem(QStringLiteral("A"), 6, QStringLiteral(""), QString()) +
              Block(QStringLiteral("Abs"), QStringLiteral("top"), 7, QStringLiteral("1, 1")));
    const auto xfer = Read(model);
    QStringList order;
    std::vector<int64_t> parents;
    for (const stBlockTBL &b : xfer->Tables.BlockTBL) {
        order.append(b.BlockName);
        parents.push_back(b.ParentBlockTBL_idx);
    }
    // Repeated names are numbered in row order, not by SID or by place in the text. The second A
    // of the top level has SID 6 but is met before the nested one with SID 2, so it becomes A (1)
    // and the nested one A (2).
    EXPECT_EQ(order, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A (1)"),
                                  QStringLiteral("top"), QStringLiteral("A (2)"), QStringLiteral("inA"),
                                  QStringLiteral("inB"), QStringLiteral("deep")}));
    // Parents are row numbers: the nested A and inA belong to row 0, inB to row 1 and deep to row
    // 4, which is the nested A.
    EXPECT_EQ(parents, std::vector<int64_t>({-1, -1, -1, -1, 0, 0, 1, 4}));
    EXPECT_EQ(xfer->Tables.SubnoTBL.size(), 4u);
    // The absolute-value block has a type past the dispatch table and no records.
    EXPECT_GE(xfer->Tables.BlockTBL[3].BlockType, CSmdlXfer::kRoutineCount);
    EXPECT_EQ(xfer->Tables.BlockTBL[3].StateTBL_Sidx, -1);
    // Even a block of such a type gets its parameter record, here under SID 7.
    EXPECT_TRUE(xfer->Tables.BlockInfTBL.count(7));
}

// Neither the number of block types nor the size of a SID may stop the reading. The 233 blocks are
// 230 of custom types, the Gain, the SubSystem and the Ground inside it.
TEST(SmdlModelReaderTest, ManyTypesAndLargeSidsAreReadWithoutError)
{
    QString blocks;
    for (int i = 0; i < 230; ++i)
        blocks += Block(QStringLiteral("Custom%1").arg(i), QStringLiteral("c%1").arg(i), i + 1,
                        QStringLiteral("0, 1"));
    QString defaults = QStringLiteral("BlockParameterDefaults {\n");
    for (int i = 0; i < 230; ++i)
        defaults += QStringLiteral("Block {\nBlockType Custom%1\nGain \"%1\"\n}\n").arg(i);
    defaults += QStringLiteral("}\n");
    blocks += Block(QStringLiteral("Gain"), QStringLiteral("far"), 2000000000, QStringLiteral("1, 1"),
                    {QStringLiteral("Gain \"3\"")});
    // The Ground inside reuses SID 5, which the block named c4 already has.
    blocks += SubSystem(QStringLiteral("S"), 2000000001, QStringLiteral(""),
                        Block(QStringLiteral("Ground"), QStringLiteral("g"), 5, QStringLiteral("0, 1")));
    const auto xfer = Read(Model(blocks, defaults));
    EXPECT_EQ(xfer->Tables.BlockTBL.size(), 233u);
    EXPECT_GT(xfer->Tables.DefaultBlockInfTBL.size(), 200u);
    // SIDs start at 1 while the types count from 0, so SID 230 belongs to Custom229, whose default
    // Gain is 229.
    EXPECT_EQ(xfer->Tables.BlockInfTBL.at(230)[stBlockInf::Gain], QStringLiteral("229"));
    EXPECT_EQ(xfer->Tables.BlockInfTBL.at(2000000000)[stBlockInf::Gain], QStringLiteral("3"));
    // The records grow with the blocks and not with the highest SID; a table indexed by SID would
    // need two thousand million entries here. The check is for at most 233, because SID 5 occurs
    // twice.
    EXPECT_LE(xfer->Tables.BlockInfTBL.size(), 233u);
    // The SubSystem with the highest SID was translated with an empty record.
    const int64_t s = Row(*xfer, QStringLiteral("S"));
    ASSERT_GE(s, 0);
    EXPECT_GE(xfer->Tables.BlockTBL[size_t(s)].StateTBL_Sidx, 0);
}

TEST(SmdlModelReaderTest, BrokenModelsAreRefusedWithAMessageAndNoTables)
{
    const QString gain = Block(QStringLiteral("Gain"), QStringLiteral("g"), 1, QStringLiteral("1, 1"));
    QString deep = QStringLiteral("Model {\nSystem {\nName \"m\"\n");
    for (int i = 0; i < CSmdlXfer::kMaxSectionDepth; ++i)
        deep += QStringLiteral("Deeper {\n");
    // Blocks each within the cap of a block, together past the cap of the model.
    const int64_t crowdedBlocks = CSmdlXfer::kMaxModelPorts / (2 * CSmdlXfer::kMaxPorts) + 1;
    QString crowded;
    // Each block asks for 4096 + 4096 = 8192 ports. The last one passes the cap of the model, so
    // the message names its Ports line: 9 for the first block and 7 more for each that follows.
    for (int i = 0; i < crowdedBlocks; ++i)
        crowded +=
            Block(QStringLiteral("Gain"), QStringLiteral("g%1").arg(i), i + 1, QStringLiteral("4096, 4096"));
    const struct
    {
        const char *what;
        // Bytes and not text, since several cases turn on the encoding. The binary case gives its
        // length, 8 + 3 = 11, because the NUL would otherwise end it early.
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"truncated", CodePage::ToCp932(Model(gain).left(60)).bytes, CSmdlXfer::kUnclosedMessage.arg(5)},
        {"no system", QByteArray("Model {\nName \"m\"\n}\n"), CSmdlXfer::kNoSystemMessage},
        {"no name", QByteArray("Model {\nSystem {\nBlock {\n}\n}\n}\n"), CSmdlXfer::kNoModelNameMessage},
        {"extra brace", CodePage::ToCp932(Model(gain + QStringLiteral("}\n"))).bytes,
         CSmdlXfer::kUnbalancedMessage.arg(14)},
        {"binary", QByteArray("Model {\n\0\x01\x02", 11), CSmdlXfer::kBinaryModelMessage},
        {"ISO-8859-1 without its declaration",
         Model(Block(QStringLiteral("Gain"), QStringLiteral("T [°C]"), 1, QStringLiteral("1, 1"))).toLatin1(),
         GetMessageCatalog().TextInForeignEncoding(CSmdlXfer::kModelFileName, 7,
                                                   QStringLiteral("ISO-8859-1 (windows-1252)"))},
        {"zip", QByteArray("PK\x03\x04\x14\x00"), CSmdlXfer::kOnlyTextModelMessage},
        {"deep", deep.toLatin1(),
         CSmdlXfer::kTooDeepMessage.arg(CSmdlXfer::kMaxSectionDepth + 2).arg(CSmdlXfer::kMaxSectionDepth)},
        {"ports",
         CodePage::ToCp932(
             Model(Block(QStringLiteral("Gain"), QStringLiteral("g"), 1, QStringLiteral("99999999, 1"))))
             .bytes,
         CSmdlXfer::kTooManyPortsMessage.arg(9).arg(CSmdlXfer::kMaxPorts)},
        {"ports of the model", CodePage::ToCp932(Model(crowded)).bytes,
         CSmdlXfer::kTooManyModelPortsMessage.arg(9 + 7 * (crowdedBlocks - 1))
             .arg(CSmdlXfer::kMaxModelPorts)},
        {"blocks of the model",
         QByteArray("Model {\nSystem {\nName \"m\"\n") +
             QByteArray("Block {\n}\n").repeated(CSmdlXfer::kMaxBlocks + 1) + QByteArray("}\n}\n"),
         CSmdlXfer::kTooManyBlocksMessage.arg(4 + 2 * CSmdlXfer::kMaxBlocks).arg(CSmdlXfer::kMaxBlocks)},
        {"no character of any encoding",
         CodePage::ToCp932(Model(gain)).bytes.replace("Name \"g\"", "Name \"g\x81\xFF\""),
         GetMessageCatalog().TextInNoKnownEncoding(CSmdlXfer::kModelFileName, 7)},
        {"line port",
         CodePage::ToCp932(Model(gain + Line(QString(), QStringLiteral("g"), QStringLiteral("1"),
                                             {{QStringLiteral("g"), QStringLiteral("2000000000")}})))
             .bytes,
         CSmdlXfer::kTooManyPortsMessage.arg(16).arg(CSmdlXfer::kMaxPorts)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CSmdlXfer xfer;
        // The second pass runs only if the first succeeded, so the message checked below is that
        // of the pass that failed.
        const bool read = xfer.ReadModelBytes(c.bytes) && xfer.ReadModel();
        EXPECT_FALSE(read);
        EXPECT_EQ(xfer.ErrorString(), c.message);
        EXPECT_TRUE(xfer.Tables.BlockTBL.empty());
        EXPECT_TRUE(xfer.Tables.InputTBL.empty());
        EXPECT_TRUE(xfer.Tables.BlockInfTBL.empty());
        // A refusal must leave the dispatch table in place, with one entry for each routine.
        EXPECT_EQ(xfer.Tables.BlkFuncTBL.size(), size_t(CSmdlXfer::kRoutineCount));
    }
}

// A model is read in the encoding its SavedCharacterEncoding names, and without one in the
// encoding its bytes show; its names come out as from the same model in UTF-8 with a mark.
TEST(SmdlModelReaderTest, ModelsAreReadInTheirOwnEncoding)
{
    // An empty declaration adds no line, so one helper gives both the declared and the undeclared
    // form.
    const auto model = [](const QString &name, const QString &declaration = QString()) {
        return Model(Block(QStringLiteral("Gain"), name, 1, QStringLiteral("1, 1")),
                     declaration.isEmpty()
                         ? QString()
                         : QStringLiteral("SavedCharacterEncoding \"%1\"\n").arg(declaration));
    };
    // Gives an empty name when reading fails. Two failures would compare equal, which is why the
    // loop below also checks that the name isn't empty.
    const auto blockName = [](const QByteArray &bytes) {
        CSmdlXfer xfer;
        EXPECT_TRUE(xfer.ReadModelBytes(bytes) && xfer.ReadModel()) << xfer.ErrorString().toStdString();
        return xfer.Tables.BlockTBL.empty() ? QString() : xfer.Tables.BlockTBL[0].BlockName;
    };
    // An example of bytes that fit both encodings: ﾊｲ is CA B2 in CP932, and the same two bytes
    // are the one character U+02B2 in UTF-8. The windows-1252 case can be written with toLatin1,
    // as the degree sign is B0 in both.
    const struct
    {
        const char *what;
        QString name;
        QByteArray bytes;
    } cases[] = {
        // Genuine CP932 whose bytes are also valid UTF-8.
        {"CP932 Hi", QStringLiteral("ﾊｲ"), CodePage::ToCp932(model(QStringLiteral("ﾊｲ"))).bytes},
        {"CP932 minus", QStringLiteral("ﾏｲﾅｽ"), CodePage::ToCp932(model(QStringLiteral("ﾏｲﾅｽ"))).bytes},
        {"CP932 kanji", QStringLiteral("箋ア"), CodePage::ToCp932(model(QStringLiteral("箋ア"))).bytes},
        {"Shift_JIS declared", QStringLiteral("ﾊｲ"),
         CodePage::ToCp932(model(QStringLiteral("ﾊｲ"), QStringLiteral("Shift_JIS"))).bytes},
        {"UTF-8", QStringLiteral("速度制御"), model(QStringLiteral("速度制御")).toUtf8()},
        {"UTF-8 declared", QStringLiteral("速度制御"),
         model(QStringLiteral("速度制御"), QStringLiteral("UTF-8")).toUtf8()},
        {"windows-1252 declared", QStringLiteral("T [°C]"),
         model(QStringLiteral("T [°C]"), QStringLiteral("windows-1252")).toLatin1()},
        {"ISO-8859-1 declared", QStringLiteral("T [°C]"),
         model(QStringLiteral("T [°C]"), QStringLiteral("ISO-8859-1")).toLatin1()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The reference model starts with the mark EF BB BF and carries no declaration.
        EXPECT_EQ(blockName(c.bytes), blockName("\xEF\xBB\xBF" + model(c.name).toUtf8()));
        EXPECT_FALSE(blockName(c.bytes).isEmpty());
    }
}

// Both files get the same bytes, so the refusal of model.slx can't be due to its contents;
// ctrl.mdl is read without error at the end.
TEST(SmdlModelReaderTest, OnlyTheTextFormIsReadFromFiles)
{
    QTemporaryDir dir;
    const QString slx = dir.filePath(QStringLiteral("model.slx"));
    const QString mdl = dir.filePath(QStringLiteral("ctrl.mdl"));
    for (const QString &path : {slx, mdl}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CodePage::ToCp932(Model(Block(QStringLiteral("Gain"), QStringLiteral("ゲイン"), 1,
                                                 QStringLiteral("1, 1"))))
                       .bytes);
    }
    CSmdlXfer refused;
    EXPECT_FALSE(refused.ReadModelFile(slx));
    EXPECT_EQ(refused.ErrorString(), CSmdlXfer::kOnlyTextModelMessage);
    CSmdlXfer missing;
    EXPECT_FALSE(missing.ReadModelFile(dir.filePath(QStringLiteral("none.mdl"))));
    EXPECT_EQ(missing.ErrorString(), CSmdlXfer::kOpenFailedMessage);
    // Neither waits on a FIFO nor reads a device without end.
    for (const QString &special : {MakeFifo(dir.path(), QStringLiteral("fifo.mdl")),
                                   LinkToDevZero(dir.path(), QStringLiteral("zero.mdl"))}) {
        // An empty path means that the special file couldn't be made; going on would test the
        // refusal of an empty path instead.
        ASSERT_FALSE(special.isEmpty());
        CSmdlXfer refusedSpecial;
        EXPECT_FALSE(refusedSpecial.ReadModelFile(special));
        EXPECT_EQ(refusedSpecial.ErrorString(),
                  CSmdlXfer::kOpenFailedMessage + u'\n' + GetMessageCatalog().NotRegularFile(special));
    }
    // A refusal names the path, the line and the encoding.
    const QString undecodable = dir.filePath(QStringLiteral("undecodable.mdl"));
    const QString text = Model(Block(QStringLiteral("Gain"), QStringLiteral("g"), 1));
    {
        // The inner scope closes the file, so its bytes are written out before the reader opens
        // it.
        QFile file(undecodable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A4 can't begin a UTF-8 character, and 8E opens a two-byte CP932 character that the end
        // of the file cuts off. The bytes follow the last line break, so their line number is the
        // count of breaks plus one.
        file.write(text.toLatin1() + "\xA4\xA2\x8E");
    }
    CSmdlXfer broken;
    EXPECT_FALSE(broken.ReadModelFile(undecodable));
    EXPECT_EQ(broken.ErrorString(),
              GetMessageCatalog().TextInNoKnownEncoding(undecodable, int(text.count(u'\n')) + 1));
    CSmdlXfer read;
    ASSERT_TRUE(read.ReadModelFile(mdl));
    ASSERT_TRUE(read.ReadModel());
    EXPECT_EQ(read.Tables.BlockTBL.at(0).BlockName, QStringLiteral("ゲイン"));
}

} // namespace
