/*
 * Checks the index that narrows down which filed records may hold a label. The first test compares
 * exact candidate lists for chosen texts; the second makes random texts and requires only that no
 * record holding the label is missed.
 */
#include "importers/simulink/CFormulaCallerIndex.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Records = std::vector<size_t>;

TEST(CFormulaCallerIndexTest, ALabelIsLookedForOnlyWhereItsCallMayStand)
{
    CFormulaCallerIndex index;
    index.File(0, QStringLiteral("Fn [a],x"));
    index.File(1, QStringLiteral("y,Fn [b]Fn [a]"));
    index.File(2, QStringLiteral("Fn [Fn [a]"));
    index.File(3, QStringLiteral("z,Fn [c"));
    // A text filed again keeps what it was filed under before.
    index.File(0, QStringLiteral("Fn [d]"));

    struct stCase
    {
        const char *label;
        size_t before;
        Records expected;
    };
    // The second value is an exclusive upper bound on record numbers: "Fn [a]" gives 0, 1 and 2
    // below 4, but only 0 and 1 below 2. "Fn [c]" finds nothing, because record 3 never closes its
    // call.
    for (const stCase &c :
         {stCase{"Fn [a]", 4, {0, 1, 2}}, stCase{"Fn [a]", 2, {0, 1}}, stCase{"Fn [b]Fn [a]", 4, {1}},
          stCase{"Fn [d]", 4, {0}}, stCase{"Fn [Fn [a]", 4, {2}}, stCase{"Fn [c]", 4, {}},
          // Without a closed call of its own a label is looked for everywhere.
          stCase{"Fn [c", 4, {0, 1, 2, 3}}, stCase{"【ROOT】", 3, {0, 1, 2}}})
        EXPECT_EQ(index.Candidates(QString::fromUtf8(c.label), c.before), c.expected) << c.label;
}

// Texts made of the pieces of calls: every record that holds a label is a candidate.
TEST(CFormulaCallerIndexTest, EveryRecordThatHoldsALabelIsACandidate)
{
    const QStringList pieces{QStringLiteral("Fn ["), QStringLiteral("]"), QStringLiteral("a"),
                             QStringLiteral("b"),    QStringLiteral(","), QStringLiteral("Fn")};
    // The fixed seed makes the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(83);
    auto text = [&] {
        QString made;
        // The upper bound is exclusive, so a text has one to nine pieces.
        for (int n = random.bounded(1, 10); n > 0; --n)
            made += pieces[random.bounded(int(pieces.size()))];
        return made;
    };
    for (int round = 0; round < 300; ++round) {
        CFormulaCallerIndex index;
        QStringList records;
        for (size_t r = 0; r < 8; ++r) {
            records.append(text());
            index.File(r, records.last());
        }
        const QString label = QStringLiteral("Fn [") + text();
        const Records candidates = index.Candidates(label, size_t(records.size()));
        for (qsizetype r = 0; r < records.size(); ++r) {
            // Checked in one direction only: a candidate that does not hold the label is allowed,
            // a missing one is an error.
            if (records[r].contains(label))
                EXPECT_TRUE(std::count(candidates.begin(), candidates.end(), size_t(r)))
                    << records[r].toStdString() << " holds " << label.toStdString();
        }
    }
}

} // namespace
