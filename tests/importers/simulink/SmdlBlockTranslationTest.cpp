/*
 * Translates small text models with CSmdlXfer and compares what each block recorded. A block
 * points to a range of StateTBL, each record there to three ranges of MemberStateTBL, and each
 * pair to one text in MemberTexts and one in StateTexts; Records flattens that chain into strings.
 * The tests cover single block types, signal names across a subsystem border, blocks that borrow
 * or lack records, and blocks whose header is incomplete.
 */
#include "MdlText.h"
#include "importers/simulink/SmdlSignalNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace MdlText;

namespace {

// Decodes as UTF-8, since the expected texts hold Japanese and mathematical characters.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The block's records as "(a,b,c) [member|state] ...", the markers shown as « » and
// the inport marker as «~, so that a marker in the wrong place shows.
std::vector<std::string> Records(const CSmdlXfer &xfer, int64_t row)
{
    const stSmdlTableSet &t = xfer.Tables;
    const stBlockTBL &block = t.BlockTBL.at(size_t(row));
    // Takes its text by value, so the replacements change a copy and not the tables.
    const auto shown = [](QString text) {
        text.replace(SmdlMarkers::kInportBegin, S("«~"));
        text.replace(SmdlMarkers::kSignalBegin, S("«"));
        text.replace(SmdlMarkers::kSignalEnd, S("»"));
        return text;
    };
    std::vector<std::string> records;
    // Both ends are inclusive: a single record has equal indexes, and a block without records
    // needs an end below its start for the loop to be skipped.
    for (int64_t s = block.StateTBL_Sidx; s <= block.StateTBL_Eidx; ++s) {
        const stStateTBL &r = t.StateTBL.at(size_t(s));
        // Inclusive ends again: 0 to 1 counts as two pairs, and -1 to -2 as none.
        const int64_t counts[] = {r.MemberStateTBL_E1idx - r.MemberStateTBL_S1idx + 1,
                                  r.MemberStateTBL_E2idx - r.MemberStateTBL_S2idx + 1,
                                  r.MemberStateTBL_E3idx - r.MemberStateTBL_S3idx + 1};
        QString text = QStringLiteral("(%1,%2,%3)").arg(counts[0]).arg(counts[1]).arg(counts[2]);
        // Starts at the first group that is not empty and then reads all pairs as one run, which
        // relies on the groups lying next to each other in the order 1, 2, 3. For (1,0,2) that is
        // three pairs from the start of group 1.
        const int64_t first = counts[0]   ? r.MemberStateTBL_S1idx
                              : counts[1] ? r.MemberStateTBL_S2idx
                                          : r.MemberStateTBL_S3idx;
        for (int64_t p = first; p < first + counts[0] + counts[1] + counts[2]; ++p) {
            const stMemberStateTBL &pair = t.MemberStateTBL.at(size_t(p));
            // Both texts go into one arg call, so a percent sign followed by a digit in the first
            // is not taken for a place marker.
            text += QStringLiteral(" [%1|%2]")
                        .arg(shown(xfer.MemberTexts.At(pair.MemberIdx)),
                             shown(xfer.StateTexts.At(pair.StateIdx)));
        }
        records.push_back(text.toStdString());
    }
    return records;
}

struct stCase
{
    const char *type;
    // At most 3, the number of names CaseModel has for input lines.
    int inputs;
    std::vector<const char *> outputs; // names of the output lines, one per port
    std::vector<const char *> params;
    // Left empty when the block must record nothing.
    std::vector<const char *> expected;
};

// The block "B" under test is fed by the lines x, y, z from three constants and
// sends its output lines to a terminator.
QString CaseModel(const stCase &c)
{
    const char *inputNames[] = {"x", "y", "z"};
    QString blocks;
    QString lines;
    // SIDs from 100 up keep the constants apart from B (1) and T (2). Ports count from 1 and k
    // from 0, hence k + 1.
    for (int k = 0; k < c.inputs; ++k) {
        blocks += Block(S("Constant"), S("c%1").arg(k), 100 + k, S("0, 1"));
        lines += Line(S(inputNames[k]), S("c%1").arg(k), S("1"), {{S("B"), QString::number(k + 1)}});
    }
    for (size_t p = 0; p < c.outputs.size(); ++p)
        lines += Line(S(c.outputs[p]), S("B"), QString::number(p + 1), {{S("T"), QString::number(p + 1)}});
    QStringList params;
    for (const char *param : c.params)
        params.append(S(param));
    blocks += Block(S(c.type), S("B"), 1, S("%1, %2").arg(c.inputs).arg(c.outputs.size()), params);
    // The terminator gets as many inputs as B has outputs, which is none for a block such as
    // Scope.
    blocks += Block(S("Terminator"), S("T"), 2, QString::number(c.outputs.size()));
    return Model(blocks + lines);
}

// In a record (a,b,c) the first group holds the condition, the second what applies when it is met
// and the third what applies otherwise. RelationalOperator with ">=" thus gives (1,1,1): x≧y, then
// TRUE, then FALSE. A plain assignment has only the second group. MultiPortSwitch differs: its
// selector stands in the first group and all its choices in the third.
TEST(SmdlBlockTranslationTest, EachBlockTypeGivesItsPairs)
{
    // Limits add records after the assignment: OutMin 0 gives "out＜0" with the result 0, while an
    // infinite or absent limit adds nothing. Sum drops a leading plus but keeps a leading minus,
    // and skips "|", so "|-+" becomes ‐x＋y. TransferFcn takes coefficients from the highest power
    // down and keeps zeros: [3 0] over [1 2 1] becomes (3*x+0)/(1*x^2+2*x+1). An unnamed
    // BusSelector output is called after the block and its index from 0, as in B(0); with two
    // inputs nothing is recorded.
    const std::vector<stCase> cases = {
        {"Gain", 1, {"out"}, {"Gain \"2\""}, {"(0,1,0) [«out»|«x» * 2]"}},
        {"Sum", 2, {"out"}, {"Inputs \"+-\""}, {"(0,1,0) [«out»|«x»‐«y»]"}},
        {"Sum", 2, {"out"}, {"Inputs \"|-+\""}, {"(0,1,0) [«out»|‐«x»＋«y»]"}},
        {"Sum", 2, {"out"}, {"Inputs \"++\""}, {"(0,1,0) [«out»|«x»＋«y»]"}},
        {"Sum",
         2,
         {"out"},
         {"Inputs \"++\"", "OutMin \"0\"", "OutMax \"9\""},
         {"(0,1,0) [«out»|«x»＋«y»]", "(1,1,0) [«out»|«out»＜0] [«out»|0]",
          "(1,1,0) [«out»|«out»＞9] [«out»|9]"}},
        {"Product", 2, {"out"}, {"Inputs \"*/\""}, {"(0,1,0) [«out»|«x»/«y»]"}},
        {"Product", 2, {"out"}, {"Inputs \"/*\""}, {"(0,1,0) [«out»|1/«x»*«y»]"}},
        {"Saturate",
         1,
         {"out"},
         {"UpperLimit \"0.5\"", "LowerLimit \"-0.5\""},
         {"(0,1,0) [«out»|«x»]", "(1,1,0) [«out»|«out»＜-0.5] [«out»|-0.5]",
          "(1,1,0) [«out»|«out»＞0.5] [«out»|0.5]"}},
        {"Integrator",
         1,
         {"out"},
         {"UpperSaturationLimit \"inf\"", "LowerSaturationLimit \"-inf\""},
         {"(0,1,0) [«out»|∫«x»]"}},
        {"Integrator", 1, {"out"}, {"LowerSaturationLimit \"-inf\""}, {"(0,1,0) [«out»|∫«x»]"}},
        {"Integrator",
         1,
         {"out"},
         {"LowerSaturationLimit \"0\""},
         {"(0,1,0) [«out»|∫«x»]", "(1,1,0) [«out»|«out»＜0] [«out»|0]"}},
        {"DeadZone",
         1,
         {"out"},
         {"LowerValue \"-1\"", "UpperValue \"1\""},
         {"(1,1,0) [«out»|-1≦«out»≦1] [«out»|0]", "(1,1,0) [«out»|«out»＜-1] [«out»|«x»＋1]",
          "(1,1,0) [«out»|«out»＞1] [«out»|«x»‐1]"}},
        {"DeadZone",
         1,
         {"out"},
         {"LowerValue \"0\"", "UpperValue \"0\""},
         {"(1,1,0) [«out»|0≦«out»≦0] [«out»|0]"}},
        {"DeadZone", 1, {"out"}, {"UpperValue \"1\""}, {}},
        {"MultiPortSwitch", 3, {"out"}, {"zeroidx \"off\""}, {"(1,0,2) [«x»|1] [«out»|«y»] [«out»|«z»]"}},
        {"MultiPortSwitch", 3, {"out"}, {"zeroidx \"on\""}, {"(1,0,2) [«x»|0] [«out»|«y»] [«out»|«z»]"}},
        {"Logic", 1, {"out"}, {"Operator \"NOT\""}, {"(0,1,0) [«out»|￢«x»]"}},
        {"Logic", 2, {"out"}, {"Operator \"XOR\""}, {"(0,1,0) [«out»|«x»«y»]"}},
        {"Logic", 3, {"out"}, {"Operator \"AND\""}, {"(0,1,0) [«out»|«x»∧«y»∧«z»]"}},
        {"Logic", 2, {"out"}, {"Operator \"OR\""}, {"(0,1,0) [«out»|«x»∨«y»]"}},
        // Two output ports: the block's name is OUT even though both lines are named.
        {"Demux", 1, {"o1", "o2"}, {}, {"(0,1,0) [«B»|«x»]"}},
        {"RateTransition", 1, {"out"}, {}, {"(0,1,0) [«out»|«x»]"}},
        {"DataTypeConversion",
         1,
         {"out"},
         {"OutMax \"255\""},
         {"(0,1,0) [«out»|«x»]", "(1,1,0) [«out»|«out»＞255] [«out»|255]"}},
        {"TransferFcn",
         1,
         {"out"},
         {"Numerator \"[1]\"", "Denominator \"[1 1]\""},
         {"(0,1,0) [«out»|1/(1*«x»+1)]"}},
        {"TransferFcn",
         1,
         {"out"},
         {"Numerator \"[3 0]\"", "Denominator \"[1 2 1]\""},
         {"(0,1,0) [«out»|(3*«x»+0)/(1*«x»^2+2*«x»+1)]"}},
        {"BusSelector", 1, {"", ""}, {}, {"(0,2,0) [B(0)|«x(0)»] [B(1)|«x(1)»]"}},
        {"BusSelector", 1, {"speed", ""}, {}, {"(0,2,0) [speed|«x(0)»] [B(1)|«x(1)»]"}},
        {"BusSelector", 2, {"", ""}, {}, {}},
        {"RelationalOperator",
         2,
         {"out"},
         {"Operator \">=\""},
         {"(1,1,1) [«x»|«x»≧«y»] [«out»|TRUE] [«out»|FALSE]"}},
        {"RelationalOperator",
         2,
         {"out"},
         {"Operator \"==\""},
         {"(1,1,1) [«x»|«x»＝«y»] [«out»|TRUE] [«out»|FALSE]"}},
        {"Switch",
         3,
         {"out"},
         {"Criteria \"u2 ~= Threshold\"", "Threshold \"0\""},
         {"(1,1,1) [«y»|«y»≠0] [«out»|«x»] [«out»|«z»]"}},
        {"Relay",
         1,
         {"out"},
         {"OnSwitchValue \"5\"", "OffSwitchValue \"1\"", "OnOutputValue \"1\"", "OffOutputValue \"0\""},
         {"(1,1,1) [«x»|«x»＞5] [«out»|1] [«out»|0]"}},
        {"Reference",
         1,
         {"out"},
         {"SourceType \"Compare To Constant\"", "relop \"<=\"", "const \"3\""},
         {"(1,1,1) [«x»|«x»≦3] [«out»|TRUE] [«out»|FALSE]"}},
        {"Reference", 1, {"out"}, {"SourceType \"Compare To Zero\"", "relop \"<=\""}, {}},
        {"Constant", 0, {"out"}, {"Value \"[5]\""}, {"(0,1,0) [«out»|5]"}},
        {"Ground", 0, {"out"}, {}, {"(0,1,0) [«out»|0]"}},
        {"Sqrt", 1, {"out"}, {}, {"(0,1,0) [«out»|√«x»]"}},
        {"Mux", 2, {"out"}, {}, {"(0,1,0) [«out»|Vect(«x»，«y»)]"}},
        {"BusCreator", 3, {"out"}, {}, {"(0,1,0) [«out»|Bus(«x»，«y»，«z»)]"}},
        {"Scope", 2, {}, {}, {"(0,1,0) [Scope(«B»)|«x»，«y»]"}},
        {"Derivative", 1, {"out"}, {}, {"(0,1,0) [«out»|Δ«x»／Δt]"}},
        {"DigitalClock",
         0,
         {"out"},
         {"SampleTime \"0.1\""},
         {"(1,1,1) [«out mod 0.1»|0] [«out»|+0.1] [«out»|+0]"}},
        {"TransportDelay", 1, {"out"}, {"DelayTime \"2\""}, {"(0,1,0) [«out»|«x»を2sec遅延させる]"}},
        {"Inport", 0, {"u"}, {}, {"(0,1,0) [«u»|«~u»]"}},
        {"Outport", 1, {}, {"Port \"1\""}, {"(0,1,0) [«B»|«x»]"}},
        {"RandomNumber", 0, {"out"}, {}, {}},
        {"Abs", 1, {"out"}, {}, {}},
        {"MATLABFcn", 1, {"out"}, {"MATLABFcn \"missing(u)\""}, {}},
    };
    for (const stCase &c : cases) {
        // Several cases share a block type, so the first parameter is added to tell them apart in
        // a failure.
        SCOPED_TRACE(std::string(c.type) + " " + (c.params.empty() ? "" : c.params[0]));
        const auto xfer = Read(CaseModel(c));
        const int64_t row = Row(*xfer, S("B"));
        // Row gives -1 for a missing block, which must not be turned into an index.
        ASSERT_GE(row, 0);
        EXPECT_EQ(Records(*xfer, row), std::vector<std::string>(c.expected.begin(), c.expected.end()));
        if (c.expected.empty()) {
            // Records is empty for any range that ends before it starts, so the start value -1 is
            // checked separately.
            EXPECT_EQ(xfer->Tables.BlockTBL[size_t(row)].StateTBL_Sidx, -1);
        }
    }
}

TEST(SmdlBlockTranslationTest, SubsystemPortsNameTheSignalsOutside)
{
    // The only Outport has port number 2, so it must pair with the subsystem's second output by
    // number and not by its position among the blocks.
    const QString contents =
        Block(S("Inport"), S("In1"), 11, S("0, 1"), {S("Port \"1\"")}) +
        Block(S("TriggerPort"), S("Trigger"), 12, S("0, 0"), {S("TriggerType \"rising\"")}) +
        Block(S("Gain"), S("K"), 13, S("1, 1"), {S("Gain \"4\"")}) +
        Block(S("Outport"), S("Out2"), 14, S("1"), {S("Port \"2\"")}) +
        Line(QString(), S("In1"), S("1"), {{S("K"), S("1")}}) +
        Line(QString(), S("K"), S("1"), {{S("Out2"), S("1")}});
    // The name holds a backslash and an n, as a model file writes a line break; the lines refer to
    // it in the same form, and the name that is read has a space there. The line z has two
    // destinations and is therefore written with Branch sections.
    const QString model = Model(Block(S("Constant"), S("speed"), 1, S("0, 1")) +
                                Block(S("Constant"), S("clock"), 2, S("0, 1")) +
                                SubSystem(S("Ctrl\\nUnit"), 3, S("1, 2, 0, 1"), contents) +
                                Block(S("Terminator"), S("T"), 4, S("2")) +
                                Block(S("Outport"), S("Top"), 5, S("1"), {S("Port \"1\"")}) +
                                Line(S("v"), S("speed"), S("1"), {{S("Ctrl\\nUnit"), S("1")}}) +
                                Line(S("tick"), S("clock"), S("1"), {{S("Ctrl\\nUnit"), S("trigger")}}) +
                                Line(S("y"), S("Ctrl\\nUnit"), S("1"), {{S("T"), S("1")}}) +
                                Line(S("z"), S("Ctrl\\nUnit"), S("2"),
                                     {{
                                          S("T"),
                                          S("2"),
                                      },
                                      {S("Top"), S("1")}}));
    const auto xfer = Read(model);
    const auto records = [&](const char *name) { return Records(*xfer, Row(*xfer, S(name))); };
    using V = std::vector<std::string>;
    // The subsystem itself records only a call, with an empty state text.
    EXPECT_EQ(records("Ctrl Unit"), V({"(0,1,0) [Fn [Ctrl Unit]|]"}));
    // The inport takes its value from v, the line outside, and marks it as coming from an inport.
    EXPECT_EQ(records("In1"), V({"(0,1,0) [«In1»|«~v»]"}));
    EXPECT_EQ(records("Trigger"), V({"(1,0,0) [«tick»|↑]"}));
    // K and In1 stand here by block name, because the lines inside the subsystem have no names.
    EXPECT_EQ(records("K"), V({"(0,1,0) [«K»|«In1» * 4]"}));
    // Out2 assigns to z, the outer line at port 2, and not to y at port 1.
    EXPECT_EQ(records("Out2"), V({"(0,1,0) [«z»|«K»]"}));
    EXPECT_EQ(records("Top"), V({"(0,1,0) [«Top»|«z»]"}));
}

TEST(SmdlBlockTranslationTest, GotoFromAndFunctionBlocksRecordNoLogicOfTheirOwn)
{
    // Does not use Read, because the function's record has to be put in between ReadModelText and
    // ReadModel.
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.ReadModelText(Model(
        Block(S("Goto"), S("G"), 1, S("1, 0"), {S("GotoTag \"A<1>\"")}) +
        SubSystem(S("S"), 2, S("0, 0"), Block(S("From"), S("F"), 3, S("0, 1"), {S("GotoTag \"A<1>\"")})) +
        Block(S("MATLABFcn"), S("M"), 4, S("1, 1"), {S("MATLABFcn \"ctrl(u)\"")}))));
    // The function scan made its record before the blocks are translated.
    xfer.Tables.StateTBL.push_back({-1, -2, 0, 1, -1, -2});
    // Gives ctrl the range 0 to 0 of StateTBL, the record just added.
    xfer.Tables.FncInfTBL.push_back({S("ctrl"), 0, 0});
    ASSERT_TRUE(xfer.ReadModel());
    const stSmdlTableSet &t = xfer.Tables;
    // The fields are the row of the block, the row of the subsystem around it (-1 at the top) and
    // the index of the tag. Blocks of the top system come first, G, S and M in rows 0 to 2, so F
    // is row 3 inside row 1; both share tag 0.
    EXPECT_EQ(t.GotoTagTBL, std::vector<stGoToFromTagTBL>({{0, -1, 0}}));
    EXPECT_EQ(t.FromTagTBL, std::vector<stGoToFromTagTBL>({{3, 1, 0}}));
    // The angle brackets of the tag are replaced by wide ones in the stored text.
    EXPECT_EQ(xfer.GotoTags.At(0), S("A〈1〉"));
    EXPECT_EQ(t.BlockTBL[0].StateTBL_Sidx, -1);
    EXPECT_EQ(t.BlockTBL[3].StateTBL_Sidx, -1);
    // M points to the record of ctrl instead of getting one of its own.
    EXPECT_EQ(std::pair(t.BlockTBL[2].StateTBL_Sidx, t.BlockTBL[2].StateTBL_Eidx),
              std::pair(int64_t(0), int64_t(0)));
    EXPECT_EQ(t.StateTBL.size(), 2u); // the function's and the SubSystem's call
}

} // namespace

// Without SID a block's parameters cannot be found: it would be translated with empty ones
// ("x * " for a Gain). A block lacking BlockType, SID or Position is left out and named.
TEST(SmdlBlockTranslationTest, BlocksLackingTheirHeaderKeysAreNamedNotTranslated)
{
    // These sections are written out by hand because the Block helper always writes BlockType, SID
    // and Position.
    const QString noSid = S("Block {\nBlockType Gain\nName \"G\"\nPorts [1, 1]\nPosition [0, 0, 5, 5]\n"
                            "Gain \"2\"\n}\n");
    const QString noPosition = S("Block {\nBlockType Constant\nName \"K\"\nSID \"7\"\nPorts [0, 1]\n"
                                 "Value \"3\"\n}\n");
    const QString noType = S("Block {\nName \"U\"\nSID \"8\"\nPosition [0, 0, 5, 5]\n}\n");
    const QString model = Model(
        Block(S("Constant"), S("c"), 1, S("0, 1"), {S("Value \"5\"")}) + noSid + noPosition + noType +
        Block(S("Terminator"), S("T"), 2, S("2")) + Line(S("x"), S("c"), S("1"), {{S("G"), S("1")}}) +
        Line(S("y"), S("G"), S("1"), {{S("T"), S("1")}}) + Line(S("k"), S("K"), S("1"), {{S("T"), S("2")}}));
    // Counts the line breaks before the section, plus one, which is the number of its "Block {"
    // line. The section must occur in the model exactly as given.
    const auto lineOf = [&model](const QString &block) {
        return model.left(model.indexOf(block)).count(u'\n') + 1;
    };
    const auto xfer = Read(model);
    using V = std::vector<std::string>;
    // The complete constant is still translated, although its line leads to the incomplete block
    // G.
    EXPECT_EQ(Records(*xfer, Row(*xfer, S("c"))), V({"(0,1,0) [«x»|5]"}));
    for (const char *name : {"G", "K", "U"}) {
        // The three blocks keep their rows in BlockTBL, where they are found by name, but have no
        // records.
        const stBlockTBL &block = xfer->Tables.BlockTBL.at(size_t(Row(*xfer, S(name))));
        EXPECT_EQ(block.StateTBL_Sidx, -1) << name;
    }
    // K and U do have SIDs, 7 and 8, yet nothing is filed under them.
    EXPECT_EQ(xfer->Tables.BlockInfTBL.count(7), 0u);
    EXPECT_EQ(xfer->Tables.BlockInfTBL.count(8), 0u);
    // Each entry gives the name, the line and the missing key, in the order of the model.
    EXPECT_EQ(xfer->LeftOutBlocks(),
              QStringList({S("  G（%1行目）: SID がありません").arg(lineOf(noSid)),
                           S("  K（%1行目）: Position がありません").arg(lineOf(noPosition)),
                           S("  U（%1行目）: BlockType がありません").arg(lineOf(noType))}));
    // The counterpart: a block with all three keys is not listed, even with no ports or gain
    // value.
    EXPECT_TRUE(Read(Model(Block(S("Gain"), S("g"), 1, S("0, 0"))))->LeftOutBlocks().isEmpty());
}
