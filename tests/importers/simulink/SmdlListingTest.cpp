/*
 * Checks the two-part listing made from small models built as text in memory. The first part shows
 * how each root block depends on the signals behind it; the second, the summary, gives formulas
 * with those signals written in. A model is read and converted by Convert, Part1 recovers the
 * first part from the encoded bytes, and the tests compare it and the summary with literal lines.
 * The last test exercises the formula helpers on plain strings, without a model.
 */
#include "MdlText.h"
#include "importers/simulink/CSmdlXfer.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace MdlText;

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QStringList Lines(std::initializer_list<const char *> texts)
{
    QStringList lines;
    for (const char *text : texts)
        lines.append(S(text));
    return lines;
}

std::unique_ptr<CSmdlXfer> Convert(const QString &system)
{
    // The checks are EXPECT because a fatal assertion needs a function returning void. After a
    // failed conversion the caller still gets the object and its own comparisons fail too.
    auto xfer = std::make_unique<CSmdlXfer>();
    EXPECT_TRUE(xfer->ReadModelText(Model(system)));
    EXPECT_TRUE(xfer->ConvertModel()) << xfer->ErrorString().toStdString();
    return xfer;
}

// The listing's first part as the file holds it: without signal markers, before the
// empty line that parts it from the second.
QStringList Part1(const CSmdlXfer &xfer)
{
    QStringList lines = CodePage::FromCp932(xfer.ListingBytes()).split(QStringLiteral("\r\n"));
    // The bytes end with a line break, so the split leaves an empty string at the end that is not
    // a line of the listing.
    lines.removeLast();
    // Counts back from the end: one parting line and the summary are taken off. In the first test
    // 14 lines less 1 and less 8 leave the 5 of the first part. This holds as long as each summary
    // entry is one line in the file.
    return lines.mid(0, lines.size() - 1 - xfer.SummaryLines().size());
}

// The summary begins with these three lines even when no formula follows, as the scope case shows.
const QStringList kDashes = {QString(), S("--------------------------------------"), QString()};

// The sid doubles as the port number, so Inports with different sids also get different ports.
QString Inport(const char *name, int sid)
{
    return Block("Inport", name, sid, QString(), {QStringLiteral("Port \"%1\"").arg(sid)});
}

TEST(SmdlListingTest, OneOutputGivesOneRecordInBothParts)
{
    // A top-level sink passes two of the root tests and still gives one record.
    const auto xfer = Convert(Inport("a", 1) + Block("Outport", "o", 2, QString(), {"Port \"1\""}) +
                              Line("", "a", "1", {{"o", "1"}}));
    // The two rows under the root heading are read by column: the upper names a member, the lower
    // gives its formula, so o is a, and the input a is itself. The heading carries one comma per
    // column.
    EXPECT_EQ(Part1(*xfer), Lines({"●0階層", "【ROOT】,,", "o,a,", "a,a,", ""}));
    EXPECT_EQ(xfer->SummaryLines(), kDashes + Lines({"○Fn [ROOT]", "o", "(a)", "", ""}));
}

// In the case of two cones the summary takes o2 before o1, the reverse of the first part, and
// gives sig once, with its two formulas joined by ∨.
TEST(SmdlListingTest, RecordsAreFormedByTheirBlocksKinds)
{
    // Each signal written into a summary formula brings its own parentheses. In the switch case o
    // is mps, mps is sel[d1], and sel and d1 are inputs, so the result is ((sel)[(d1)]).
    const struct
    {
        const char *name;
        QString system;
        QStringList part1;
        QStringList summary;
    } cases[] = {
        {"a switch with a single data pair",
         Inport("sel", 1) + Inport("d1", 2) +
             Block("MultiPortSwitch", "mps", 3, "2, 1", {"zeroidx \"off\""}) +
             Block("Outport", "o", 4, QString(), {"Port \"1\""}) + Line("", "sel", "1", {{"mps", "1"}}) +
             Line("", "d1", "1", {{"mps", "2"}}) + Line("", "mps", "1", {{"o", "1"}}),
         Lines({"●0階層", "【ROOT】,,,,", "o,mps,sel,d1,", "mps,sel[d1],sel,d1,", ""}),
         kDashes + Lines({"○Fn [ROOT]", "o", "((sel)[(d1)])", "", ""})},
        // A bus keeps its member from being written in, so both cones list "sig".
        {"two cones giving one member two formulas",
         Inport("a", 1) + Inport("b", 2) + Block("Gain", "g1", 3, "1, 1", {"Gain \"2\""}) +
             Block("Gain", "g2", 4, "1, 1", {"Gain \"3\""}) + Block("BusCreator", "c1", 5, "1, 1") +
             Block("BusCreator", "c2", 6, "1, 1") + Block("Outport", "o1", 7, QString(), {"Port \"1\""}) +
             Block("Outport", "o2", 8, QString(), {"Port \"2\""}) + Line("", "a", "1", {{"g1", "1"}}) +
             Line("sig", "g1", "1", {{"c1", "1"}}) + Line("bus1", "c1", "1", {{"o1", "1"}}) +
             Line("", "b", "1", {{"g2", "1"}}) + Line("sig", "g2", "1", {{"c2", "1"}}) +
             Line("bus2", "c2", "1", {{"o2", "1"}}),
         Lines({"●0階層", "【ROOT】,,,,", "o1,bus1,sig,a,", "bus1,Bus(sig),a * 2,a,", "", "【ROOT】,,,,",
                "o2,bus2,sig,b,", "bus2,Bus(sig),b * 3,b,", ""}),
         kDashes + Lines({"○Fn [ROOT]", "o2", "(Bus(sig))", "", "sig", "((b) * 3)∨((a) * 2)", "", "o1",
                          "(Bus(sig))", "", ""})},
        {"a scope is listed in the first part only",
         Inport("a", 1) + Block("Scope", "sc", 2, "1, 0") + Line("", "a", "1", {{"sc", "1"}}),
         Lines({"●0階層", "【ROOT】,,", "Scope(sc),a,", "a,a,", ""}), kDashes},
    };
    for (const auto &c : cases) {
        const auto xfer = Convert(c.system);
        EXPECT_EQ(Part1(*xfer), c.part1) << c.name;
        EXPECT_EQ(xfer->SummaryLines(), c.summary) << c.name;
    }
}

TEST(SmdlListingTest, AFormulaThatGrowsPastItsLimitIsCutWithAMarkAndANotice)
{
    // Each sum takes the one before twice, so writing them in doubles the formula each time.
    constexpr int kSums = 20;
    // Sid 100 stays clear of the sums, which take 2 to 21.
    QString blocks = Inport("a", 1) + Block("Outport", "o", 100, QString(), {"Port \"1\""});
    QString lines = Line("", "a", "1", {{"s1", "1"}, {"s1", "2"}});
    // Chains s1 to s20, both inputs of each sum fed by the one before, and the last feeds o.
    // Written in fully, s1 holds 2 copies of a, s2 holds 4, and s20 holds 2^20, over a million.
    for (int i = 1; i <= kSums; ++i) {
        const QString name = QStringLiteral("s%1").arg(i);
        const QString next = QStringLiteral("s%1").arg(i + 1);
        blocks += Block("Sum", name, i + 1, "2, 1", {"Inputs \"++\""});
        lines +=
            i < kSums ? Line("", name, "1", {{next, "1"}, {next, "2"}}) : Line("", name, "1", {{"o", "1"}});
    }
    const QString system = blocks + lines;
    const auto xfer = Convert(system);
    const QStringList summary = xfer->SummaryLines();
    const qsizetype member = summary.indexOf(S("o"));
    ASSERT_GE(member, 0);
    // A member's formula is the line right after its name.
    const QString formula = summary.value(member + 1);
    EXPECT_TRUE(formula.endsWith(CSmdlXfer::kFormulaCutMark)) << formula.right(40).toStdString();
    // The limit counts the formula text alone; the mark is added on top of it.
    EXPECT_LE(formula.size(), CSmdlXfer::kMaxFormulaLength + CSmdlXfer::kFormulaCutMark.size());
    EXPECT_TRUE(formula.contains(S("((a)＋(a))＋((a)＋(a))"))) << formula.left(80).toStdString();
    // The cut never leaves part of a signal marker behind.
    EXPECT_FALSE(formula.contains(u'!')) << formula.right(40).toStdString();
    EXPECT_EQ(xfer->Notice(), CSmdlXfer::kFormulaCutMessage.arg(CSmdlXfer::kMaxFormulaLength));
}

TEST(SmdlListingTest, FormulaTextOperations)
{
    // An operand that already has its parentheses does not end up with a second pair.
    EXPECT_EQ(CSmdlXfer::OrCombineFormulas(S("a"), S("(b)")), S("(a)∨(b)"));
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"((a))", "(a)"},
        {"(((a)))∨((b＋c))", "(a)∨(b＋c)"},
        {"((a)＋(b))", "((a)＋(b))"},
        {"f((x))", "f(x)"},
        {"a))(", "a))("},
    };
    for (const auto &c : cases) {
        QString text = S(c.text);
        // Works in place. A pair goes only if it directly encloses another whole pair: in
        // ((a)＋(b)) the inner bracket closes before the outer one does, so both stay. Unbalanced
        // text is left as it is.
        CSmdlXfer::RemoveDoubleParentheses(text);
        EXPECT_EQ(text, S(c.expected)) << c.text;
    }
}

} // namespace
