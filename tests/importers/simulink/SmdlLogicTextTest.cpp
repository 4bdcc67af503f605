/*
 * Checks the logic text generated from models built in memory: the order of blocks, the outline of
 * sections and the lines for conditions, switches and triggers. Most tests go through LogicText,
 * which converts a model and strips the internal signal markers, and then compare the lines with
 * literals. The name test also feeds the result to CWriteZupLogic, the reader of this notation, to
 * show that the text gives back the tree it came from.
 */
#include "MdlText.h"
#include "catalogue/CMessageCatalog.h"
#include "importers/CWriteZupLogic.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlSignalNames.h"

#include <gtest/gtest.h>

namespace {

using namespace MdlText;

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The logic text of a model, as the file holds it.
QStringList LogicText(const QString &system)
{
    CSmdlXfer xfer;
    EXPECT_TRUE(xfer.ReadModelText(Model(system)));
    EXPECT_TRUE(xfer.ConvertModel()) << xfer.ErrorString().toStdString();
    QStringList lines;
    // The converter's lines still carry signal markers; without this step they would not match the
    // plain text expected by the tests.
    for (const QString &line : xfer.OutputLines())
        lines.append(RemoveSignalMarkers(line));
    return lines;
}

QStringList Lines(std::initializer_list<const char *> texts)
{
    QStringList lines;
    for (const char *text : texts)
        lines.append(S(text));
    return lines;
}

// The table holds the sink first and the source last, so writing in table order would give B, G,
// A.
TEST(SmdlLogicTextTest, BlocksFollowTheDataFlowWhateverTheirOrderInTheTable)
{
    const QString system = Block("Outport", "B", 1, QString(), {"Port \"1\""}) +
                           Block("Gain", "G", 2, "1, 1", {"Gain \"3\""}) +
                           Block("Inport", "A", 3, QString(), {"Port \"1\""}) +
                           Line("a", "A", "1", {{"G", "1"}}) + Line("g", "G", "1", {{"B", "1"}});
    // A named line lends its name to the signal its source writes, so A writes <a> and G writes
    // <g>. B has no outgoing line and keeps its block name.
    EXPECT_EQ(LogicText(system),
              Lines({"<0.>m", "Do<a><input>を{a}せよ", "Do<g>を{a * 3}せよ", "Do<B><output>を{g}せよ"}));
}

TEST(SmdlLogicTextTest, SectionsStandInOutlineOrderUnderHeadingsThatMatchTheirCalls)
{
    // S1 holds T1, then S2; an empty subsystem keeps its number but gets no section.
    // The second "|" of a name is cleaned away on the heading as on the call line.
    const QString inner = Block("Inport", "i", 10, QString(), {"Port \"1\""});
    const QString system = SubSystem("S1", 1, "0, 0", inner + SubSystem("T1", 2, "0, 0", inner)) +
                           SubSystem("Empty", 3, "0, 0", QString()) + SubSystem("||S2", 4, "0, 0", inner);
    const QStringList text = LogicText(system);
    QStringList headings;
    QStringList calls;
    for (const QString &line : text) {
        // Headings are the lines that start with "<"; assignments start with "Do<" and are not
        // caught.
        if (line.startsWith(u'<'))
            headings.append(line);
        if (line.startsWith(QLatin1String("Fn [")))
            calls.append(line);
    }
    // Empty takes number 2 without a section, so S2 is headed 3.
    EXPECT_EQ(headings, Lines({"<0.>m", "<1.>S1", "<1.1.>T1", "<3.>S2"}));
    // The calls come section by section: the three of the root first, then T1, which is called
    // from within S1's section.
    EXPECT_EQ(calls, Lines({"Fn [S1]", "Fn [Empty]", "Fn [S2]", "Fn [T1]"}));
    // The Inport i is written at heading + 1, so the call stands at heading + 2. Since the text
    // holds T1's call once, this also places it in S1's section.
    EXPECT_EQ(text.indexOf(S("Fn [T1]")), text.indexOf(S("<1.>S1")) + 2) << text.join(u'\n').toStdString();
}

// The logic text of a model reads back into the tree the model has: every unit function
// calls its own subsystems, whatever marks of the notation their names hold. A name that
// would read back as other text is refused, naming its line, and nothing is written.
TEST(SmdlLogicTextTest, NamesReadBackAsWrittenOrTheModelIsRefused)
{
    // Nests three subsystems, outer, middle and Sub_3, with the given signal in the innermost.
    // Each level has its own range of sids so that none repeats.
    const auto model = [](const QString &outer, const QString &middle, const QString &signal) {
        const QString inner = Block("Inport", "i", 30, QString(), {"Port \"1\""}) +
                              Block("Gain", "g", 31, "1, 1", {"Gain \"2\""}) +
                              Line(signal, "i", "1", {{"g", "1"}});
        return SubSystem(outer, 1, "0, 0",
                         Block("Inport", "a", 10, QString(), {"Port \"1\""}) +
                             SubSystem(middle, 2, "0, 0",
                                       Block("Inport", "b", 20, QString(), {"Port \"1\""}) +
                                           SubSystem(S("Sub_3"), 3, "0, 0", inner)));
    };
    // Balanced marks such as (2), {b} and <上限> pass. An unclosed bracket, a "]" inside a call, and
    // a name ending in else or endif, words of the notation itself, are refused.
    const struct
    {
        const char *outer;
        const char *middle;
        const char *signal;
        const char *refusedLine; // empty: reads back
    } cases[] = {
        {"Sub_1", "Sub (2) a{b}", "x", ""},
        {"温度 (C)", "Sub_2", "温度<上限>", ""},
        {"Sub_1", "Sub (:_2", "x", "Fn [Sub (:_2]"},
        {"Sub_1", "Select_else", "x", "Fn [Select_else]"},
        {"Sub_1", "x]y", "x", "Fn [x]y]"},
        {"Sub_1", "Sub_2", "flag else", "Do<flag else><input>を{flag else}せよ"},
        {"Mode endif", "Sub_2", "x", "Fn [Mode endif]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.middle);
        CSmdlXfer xfer;
        ASSERT_TRUE(xfer.ReadModelText(Model(model(S(c.outer), S(c.middle), S(c.signal)))));
        // An empty refusedLine means that the names must survive; otherwise it is the full
        // generated line that the error has to quote.
        if (*c.refusedLine) {
            EXPECT_FALSE(xfer.ConvertModel());
            EXPECT_EQ(xfer.ErrorString(), GetMessageCatalog().SimulinkNameNotReadBack(S(c.refusedLine)))
                << xfer.ErrorString().toStdString();
            // A refusal leaves no partial text that a caller could write out.
            EXPECT_TRUE(xfer.OutputLines().isEmpty());
            continue;
        }
        ASSERT_TRUE(xfer.ConvertModel()) << xfer.ErrorString().toStdString();
        CWriteZupLogic reader;
        const std::optional<stLogicTextPlan> plan = reader.BuildPlan(xfer.LogicText());
        // Fatal because the plan is an optional that is dereferenced from here on.
        ASSERT_TRUE(plan);
        QStringList names;
        for (const stLogicTextPlan::Node &node : plan->nodes)
            names.append(node.name);
        // The root is not among the nodes, so three names are expected for three nested
        // subsystems, in outline order.
        EXPECT_EQ(names, QStringList({S(c.outer), S(c.middle), S("Sub_3")}));
        // Each unit function calls exactly its children: the root the outer one, that the middle one.
        for (int target = stLogicTextPlan::kRoot; target < int(plan->nodes.size()); ++target) {
            QStringList children;
            for (size_t n = 0; n < plan->nodes.size(); ++n) {
                // A node's parent is an index into the same list, or kRoot for a top-level one,
                // which is why the target loop starts at kRoot.
                if (plan->nodes[n].parent == target)
                    children.append(plan->nodes[n].name);
            }
            QStringList calls;
            for (const stLogicTextPlan::Line &line : plan->lines) {
                // A line's target is the unit function it belongs to, not the one it calls; the
                // callee is in calleeName.
                if (line.target == target && line.text.line.ConstNo == LineKind::Fn)
                    calls.append(line.text.calleeName);
            }
            // The comparison includes order, so calls must come in the order of the child nodes.
            // The innermost function has neither, and two empty lists match.
            EXPECT_EQ(calls, children) << target;
        }
    }
}

TEST(SmdlLogicTextTest, ATriggeredSectionStandsUnderItsTriggerCondition)
{
    // The TriggerPort gets no line of its own; its rising type becomes the ↑ of the condition
    // around the section.
    const QString contents = Block("Inport", "u", 10, QString(), {"Port \"1\""}) +
                             Block("TriggerPort", "tp", 11, "", {"TriggerType \"rising\""}) +
                             Block("Outport", "y", 12, QString(), {"Port \"1\""}) +
                             Line("", "u", "1", {{"y", "1"}});
    // The fourth number in "1, 0, 0, 1" declares the trigger port that the line named tick ends
    // at. The subsystem After follows so that the end of the condition can be seen.
    const QString system = Block("Inport", "i", 1, QString(), {"Port \"1\""}) +
                           Block("Inport", "t", 2, QString(), {"Port \"2\""}) +
                           SubSystem("T", 3, "1, 0, 0, 1", contents) + Line("in", "i", "1", {{"T", "1"}}) +
                           Line("tick", "t", "1", {{"T", "trigger"}}) +
                           SubSystem("After", 4, "0, 0", Block("Inport", "v", 20, QString(), {"Port \"1\""}));
    const QStringList text = LogicText(system);
    const qsizetype section = text.indexOf(S("<1.>T"));
    ASSERT_GE(section, 0) << text.join(u'\n').toStdString();
    // Seven lines make up the section: heading, if, two assignments, else, its empty branch and
    // endif. The inner Inport u takes the name of the line outside, in, and the condition tests
    // the trigger's signal tick.
    EXPECT_EQ(text.mid(section, 7), Lines({"<1.>T", "if <tick>が{↑}", "    Do<u><input>を{in}せよ",
                                           "    Do<y><output>を{u}せよ", "else", "    Do nothing", "endif"}));
    // The next section is no longer under the condition.
    EXPECT_EQ(text.mid(section + 7), Lines({"<2.>After", "Do<v><input>を{v}せよ"}));
}

// In the first case B waits for C and C for B once A is written. B is forced with its second input
// still unwritten, and C then follows from it. In the second, D is outside the loop of P and Q and
// merely waits for P, yet it is forced ahead of them.
TEST(SmdlLogicTextTest, FeedbackLoopsAreForcedOpenAndEachBlockIsWrittenOnce)
{
    const struct
    {
        const char *name;
        QString system;
        QStringList order;
    } cases[] = {
        {"A feeds B, B and C feed each other",
         Block("Inport", "A", 1, QString(), {"Port \"1\""}) +
             Block("Sum", "B", 2, "2, 1", {"Inputs \"++\""}) + Block("Gain", "C", 3, "1, 1", {"Gain \"2\""}) +
             Line("", "A", "1", {{"B", "1"}}) + Line("", "B", "1", {{"C", "1"}}) +
             Line("", "C", "1", {{"B", "2"}}),
         Lines({"A", "B", "C"})},
        // D is forced first; forcing P later must not queue D, written already, again.
        {"two loops through P",
         Block("Inport", "A", 1, QString(), {"Port \"1\""}) +
             Block("Inport", "A2", 2, QString(), {"Port \"2\""}) +
             Block("Sum", "D", 3, "2, 1", {"Inputs \"++\""}) + Block("Gain", "E", 4, "1, 1", {"Gain \"2\""}) +
             Block("Sum", "P", 5, "2, 1", {"Inputs \"++\""}) + Block("Gain", "Q", 6, "1, 1", {"Gain \"2\""}) +
             Line("", "A", "1", {{"D", "2"}}) + Line("", "A2", "1", {{"P", "1"}}) +
             Line("", "P", "1", {{"D", "1"}, {"Q", "1"}}) + Line("", "D", "1", {{"E", "1"}}) +
             Line("", "Q", "1", {{"P", "2"}}),
         Lines({"A", "A2", "D", "E", "P", "Q"})},
        {"an unconnected input cannot be forced",
         Block("Inport", "A", 1, QString(), {"Port \"1\""}) +
             Block("Sum", "B", 2, "2, 1", {"Inputs \"++\""}) + Block("Gain", "C", 3, "1, 1", {"Gain \"2\""}) +
             Line("", "A", "1", {{"B", "1"}, {"C", "1"}}),
         Lines({"A", "C"})},
    };
    for (const auto &c : cases) {
        QStringList written;
        // Takes the name between "Do<" and the first ">". In "Do<A2><input>" the ">" is at 5, so 5
        // - 3 = 2 characters, A2, are kept. This needs blocks that write a single assignment and
        // unnamed lines, so that the block's name is what appears.
        for (const QString &line : LogicText(c.system).mid(1))
            written.append(line.mid(3, line.indexOf(u'>') - 3));
        // In the last case B is missing from the order altogether: its second input has no source,
        // and forcing does not apply to it. C is still written.
        EXPECT_EQ(written, c.order) << c.name;
    }
}

TEST(SmdlLogicTextTest, GotoFromPairsAreConnectedPastAGotoWithoutItsFrom)
{
    // G2 reads what G1 writes through the pair "x"; the lone Goto before it must not stop that.
    const QString system =
        Block("Goto", "lost", 1, "1", {"GotoTag \"none\""}) +
        Block("From", "f", 2, "0, 1", {"GotoTag \"x\""}) + Block("Gain", "G2", 3, "1, 1", {"Gain \"2\""}) +
        Block("Inport", "A", 4, QString(), {"Port \"1\""}) + Block("Gain", "G1", 5, "1, 1", {"Gain \"3\""}) +
        Block("Goto", "g", 6, "1", {"GotoTag \"x\""}) + Line("", "A", "1", {{"G1", "1"}, {"lost", "1"}}) +
        Line("", "G1", "1", {{"g", "1"}}) + Line("", "f", "1", {{"G2", "1"}});
    const QStringList text = LogicText(system);
    // The pair puts G1 before G2 although the table has them the other way round. G2's formula
    // names the From block f, not G1, and neither the Gotos nor the From gets a line of its own.
    EXPECT_EQ(text.mid(1), Lines({"Do<A><input>を{A}せよ", "Do<G1>を{A * 3}せよ", "Do<G2>を{f * 2}せよ"}));
}

// Port 1 is the selector, so the data on port 2 belongs to the first case: 1 with zeroidx off, 0
// with it on.
TEST(SmdlLogicTextTest, MultiPortSwitchCasesCountFromTheFirstPortNumber)
{
    for (const auto &[zeroIndex, first, second] :
         {std::tuple("off", "case{1}", "case{2}"), std::tuple("on", "case{0}", "case{1}")}) {
        const QString system =
            Block("Inport", "sel", 1, QString(), {"Port \"1\""}) +
            Block("Inport", "d1", 2, QString(), {"Port \"2\""}) +
            Block("Inport", "d2", 3, QString(), {"Port \"3\""}) +
            Block("MultiPortSwitch", "mps", 4, "3, 1", {QStringLiteral("zeroidx \"%1\"").arg(zeroIndex)}) +
            Line("", "sel", "1", {{"mps", "1"}}) + Line("", "d1", "1", {{"mps", "2"}}) +
            Line("", "d2", "1", {{"mps", "3"}});
        // Skips the heading and the three Inport lines to reach the switch.
        EXPECT_EQ(LogicText(system).mid(4),
                  Lines({"switch <sel>が", first, "    Do<mps>を{d1}せよ", second, "    Do<mps>を{d2}せよ",
                         "elsw", "    Do nothing", "endsw"}))
            << zeroIndex;
    }
}

// The comparison gives one if with TRUE and FALSE branches, its first operand being the member
// tested. The saturation first assigns its input and then overwrites it with 5 when it is greater;
// with no lower limit set, no second if appears.
TEST(SmdlLogicTextTest, ConditionRecordsGiveIfElseLines)
{
    const QString system = Block("Inport", "a", 1, QString(), {"Port \"1\""}) +
                           Block("Inport", "b", 2, QString(), {"Port \"2\""}) +
                           Block("RelationalOperator", "cmp", 3, "2, 1", {"Operator \">=\""}) +
                           Block("Saturate", "sat", 4, "1, 1", {"UpperLimit \"5\""}) +
                           Line("", "a", "1", {{"cmp", "1"}}) + Line("", "b", "1", {{"cmp", "2"}}) +
                           Line("c", "cmp", "1", {{"sat", "1"}});
    // Skips the heading and the lines of the Inports a and b.
    EXPECT_EQ(LogicText(system).mid(3),
              Lines({"if <a>が{a≧b}", "    Do<c>を{TRUE}せよ", "else", "    Do<c>を{FALSE}せよ", "endif",
                     "Do<sat>を{c}せよ", "if <sat>が{sat＞5}", "    Do<sat>を{5}せよ", "else",
                     "    Do nothing", "endif"}));
}

} // namespace
