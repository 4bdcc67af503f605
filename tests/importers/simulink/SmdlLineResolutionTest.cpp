#include "MdlText.h"

#include <gtest/gtest.h>

using namespace MdlText;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// One level with the shapes lines take: a Branch to two blocks, two ports of one
// block, a trigger, unnamed and destination-less lines, an enable port and a state
// port that cannot be placed, a block whose ports disagree with its lines, and a
// destination inside a subsystem.
QString LevelModel()
{
    return Model(
        Block(S("Constant"), S("src"), 1, S("0, 2")) + Block(S("Gain"), S("g1"), 2, S("1, 1")) +
        Block(S("Sum"), S("g2"), 3, S("2, 1")) +
        SubSystem(S("trig"), 4, S("1, 0, 0, 1"), Block(S("Gain"), S("inner"), 10, S("1, 1"))) +
        Block(S("Gain"), S("en"), 5, S("1, 1, 0, 0, 1")) + Block(S("Terminator"), S("sink"), 6, S("2")) +
        Block(S("Constant"), S("wide"), 7, S("0, 2")) + Block(S("Constant"), S("lonely"), 8, S("0, 1")) +
        Line(S("a"), S("src"), S("1"), {{S("g1"), S("1")}, {S("g2"), S("1")}}) +
        Line(QString(), S("src"), S("2"), {{S("g2"), S("2")}}) +
        Line(S("t"), S("g1"), S("1"), {{S("trig"), S("trigger")}}) +
        Line(S("e"), S("g2"), S("1"), {{S("en"), S("enable")}, {S("sink"), S("1")}, {S("inner"), S("1")}}) +
        Line(S("w"), S("wide"), S("1"), {{S("sink"), S("2")}}) +
        Line(S("st"), S("en"), S("state"), {{S("g1"), S("1")}}) +
        QStringLiteral("Line {\nName \"none\"\nSrcBlock \"lonely\"\nSrcPort 1\n}\n"));
}

TEST(SmdlLineResolutionTest, LinesConnectPortsAndSkipWhatCannotBePlaced)
{
    const auto xfer = Read(LevelModel());
    const stSmdlTableSet &t = xfer->Tables;
    const auto row = [&](const char *name) { return Row(*xfer, S(name)); };
    const auto block = [&](const char *name) { return t.BlockTBL.at(size_t(row(name))); };
    const auto output = [&](const char *name, int64_t port) {
        return t.OutputBranchTBL.at(size_t(block(name).OutputBranchTBL_Sidx + port));
    };
    const auto input = [&](const char *name, int64_t port) {
        return t.InputTBL.at(size_t(block(name).InputTBL_Sidx + port));
    };
    const auto destinations = [&](const stOutputBranchTBL &out) {
        std::vector<int64_t> rows;
        for (int64_t i = out.OutputTBL_Sidx; i <= out.OutputTBL_Eidx; ++i)
            rows.push_back(t.OutputTBL.at(size_t(i)).DstBlockTBL_idx);
        return rows;
    };

    // A Branch feeds both blocks, in file order; an unnamed line leaves its names empty.
    EXPECT_EQ(output("src", 0).SignalName, S("a"));
    EXPECT_EQ(destinations(output("src", 0)), std::vector({row("g1"), row("g2")}));
    EXPECT_EQ(output("src", 1).SignalName, QString());
    EXPECT_EQ(destinations(output("src", 1)), std::vector({row("g2")}));
    EXPECT_EQ(input("g1", 0), (stInputTBL{S("a"), row("src")}));
    EXPECT_EQ(input("g2", 0), (stInputTBL{S("a"), row("src")}));
    EXPECT_EQ(input("g2", 1), (stInputTBL{QString(), row("src")}));

    // A trigger destination fills the trigger record, not an input, and is a destination.
    EXPECT_EQ(t.TriggerTBL.at(size_t(block("trig").TriggerTBL_idx)), (stTriggerTBL{S("t"), row("g1")}));
    EXPECT_EQ(input("trig", 0), stInputTBL());
    EXPECT_EQ(destinations(output("g1", 0)), std::vector({row("trig")}));

    // The enable port and the block inside the subsystem are left out; the rest connects.
    EXPECT_EQ(destinations(output("g2", 0)), std::vector({row("sink")}));
    EXPECT_EQ(input("en", 0), stInputTBL());
    EXPECT_EQ(input("sink", 0), (stInputTBL{S("e"), row("g2")}));
    // The state port's line did not replace g1's input.
    EXPECT_EQ(input("g1", 0).SignalName, S("a"));

    // A block with two declared outputs and a line from one is skipped alone: its input
    // side (sink's port 2) and the lines after it are still connected.
    EXPECT_EQ(output("wide", 0), stOutputBranchTBL());
    EXPECT_EQ(input("sink", 1), (stInputTBL{S("w"), row("wide")}));

    // A line without destinations: empty ranges that hold nothing.
    const stOutputBranchTBL lonely = output("lonely", 0);
    EXPECT_EQ(lonely.SignalName, S("none"));
    EXPECT_EQ(lonely.OutputTBL_Eidx, lonely.OutputTBL_Sidx - 1);
    const stLineTBL &last = t.LineTBL.back();
    EXPECT_EQ(last.SrcBlock, S("lonely"));
    EXPECT_EQ(last.DstTBL_Eidx, last.DstTBL_Sidx - 1);

    EXPECT_EQ(xfer->Notice(),
              CSmdlXfer::kSkippedConnectionsMessage + S("\n  g2:1 → en:enable\n  en:state → (st)\n"
                                                        "  wide: 出力ポート数が線と合いません"));
}

TEST(SmdlLineResolutionTest, EachLevelConnectsOnlyItsOwnBlocks)
{
    // The same names on two levels: each Line finds the block of its own level.
    const QString contents = Block(S("Inport"), S("u"), 11, S("0, 1")) +
                             Block(S("Gain"), S("k"), 12, S("1, 1")) +
                             Line(S("inner"), S("u"), S("1"), {{S("k"), S("1")}});
    const auto xfer = Read(Model(
        Block(S("Constant"), S("u"), 1, S("0, 1")) + Block(S("Gain"), S("k"), 2, S("1, 1")) +
        SubSystem(S("S"), 3, S("0, 0"), contents) + Line(S("outer"), S("u"), S("1"), {{S("k"), S("1")}})));
    const stSmdlTableSet &t = xfer->Tables;
    ASSERT_EQ(t.BlockTBL.size(), 5u);
    EXPECT_EQ(t.InputTBL.at(size_t(t.BlockTBL[1].InputTBL_Sidx)), (stInputTBL{S("outer"), 0}));
    EXPECT_EQ(t.InputTBL.at(size_t(t.BlockTBL[4].InputTBL_Sidx)), (stInputTBL{S("inner"), 3}));
    EXPECT_TRUE(xfer->Notice().isEmpty());
}

} // namespace
