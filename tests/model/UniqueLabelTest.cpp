/*
 * Checks how a new unit function gets its label, either the next free number behind a prefix or a
 * time stamp. Creating a function through the fixture assigns the label by the method set in the
 * document, so the tests change the settings first and then read the label of what they create.
 * Labels edited directly on a function are seen by later numbering only after the holder is told
 * or updated.
 */
#include "model/UniqueLabels.h"
#include "support/DocumentFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <time.h>
#include <vector>

namespace {

class UniqueLabelTest : public DocumentFixture
{
};

TEST_F(UniqueLabelTest, NewUnitFunctionsTakeTheNextFreeNumberPastExtinctAndUsedLabels)
{
    Data().uniqueLabels.prefix = "REQ-";
    EXPECT_EQ(Create("a").UniqueLabel, "REQ-001");
    Data().uniqueLabels.extinctLabels = {"REQ-002", "REQ-004"};
    Create("b").UniqueLabel = "REQ-003";
    // 002 and 004 are extinct and 003 is in use, so 005 is the first number left.
    EXPECT_EQ(Create("c").UniqueLabel, "REQ-005");
    EXPECT_FALSE(IsUniqueLabelFree(Holder(), Data().uniqueLabels, "REQ-002"));
    EXPECT_FALSE(IsUniqueLabelFree(Holder(), Data().uniqueLabels, "REQ-003"));
    EXPECT_TRUE(IsUniqueLabelFree(Holder(), Data().uniqueLabels, "REQ-006"));
    // Only the label written for a number takes that number.
    for (const char *other : {"REQ-0006", "REQ-6", "REQ-006x", "req-006"})
        Create("e").UniqueLabel = QString::fromLatin1(other);
    EXPECT_EQ(Create("f").UniqueLabel, "REQ-006");
    Create("g").UniqueLabel = "REQ-1000";
    // With 006 and 1000 in use and 007 to 999 extinct, the next number is 1001: three digits are a
    // minimum width, not a limit.
    for (int n = 7; n <= 999; ++n)
        Data().uniqueLabels.extinctLabels.insert(NumberedUniqueLabel("REQ-", n));
    EXPECT_EQ(Create("i").UniqueLabel, "REQ-1001");
    EXPECT_EQ(NumberedUniqueLabel(QString(), 1000), "1000");
    // A method value with no meaning of its own, here 7, gives no label either.
    for (const int method : {UniqueLabelMethod::DirectInput, UniqueLabelMethod::NoLabel, 7}) {
        Data().uniqueLabels.method = method;
        EXPECT_TRUE(Create("d").UniqueLabel.isEmpty());
    }
}

// A run of new unit functions looks at the labels in use once; a label
// changed in place elsewhere counts once the change is noted or the document
// is refreshed.
TEST_F(UniqueLabelTest, ARunOfNewFunctionsSeesLabelsChangedInPlaceOnceNoted)
{
    Data().uniqueLabels.prefix = "L";
    std::vector<CZupFunction *> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(&Create("f"));
    EXPECT_EQ(made.back()->UniqueLabel, "L040");
    made.front()->UniqueLabel = "L042";
    Holder().NoteLabelsChanged();
    // The first function gave up L001 for L042, so the search finds L001 again, then L041, and
    // steps over L042 to L043.
    EXPECT_EQ(Create("g").UniqueLabel, "L001");
    EXPECT_EQ(Create("h").UniqueLabel, "L041");
    EXPECT_EQ(Create("i").UniqueLabel, "L043");
    made[1]->UniqueLabel = "L044";
    Holder().Update();
    EXPECT_EQ(Create("j").UniqueLabel, "L002");
    EXPECT_EQ(Create("k").UniqueLabel, "L045");
}

TEST_F(UniqueLabelTest, TimeStampsCarryTheOffsetInForceSummerTimeIncluded)
{
    // A day in July, so that Berlin is at +02:00 and not at its winter offset of +01:00.
    const QDate date(2026, 7, 1);
    const QTime time(9, 8, 7, 6);
    const struct
    {
        QTimeZone zone;
        const char *label;
    } cases[] = {
        {QTimeZone("Asia/Tokyo"), "2026/07/01 09:08:07.006 UTC+09:00"},
        {QTimeZone(-(5 * 3600 + 1800)), "2026/07/01 09:08:07.006 UTC-05:30"},
        {QTimeZone::utc(), "2026/07/01 09:08:07.006 UTC00:00"},
        {QTimeZone("Europe/Berlin"), "2026/07/01 09:08:07.006 UTC+02:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatUniqueLabelTimestamp(QDateTime(date, time, c.zone)), c.label);
}

TEST_F(UniqueLabelTest, ATimeStampLabelUnderTokyoTimeEndsInItsOffset)
{
    // The time zone belongs to the whole process, so it is put back before the expectations run. A
    // null value means that TZ was not set at all, which differs from being set to nothing.
    const QByteArray old = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    // The C library takes up a changed TZ here.
    tzset();
    Data().uniqueLabels.method = stUniqueLabelSettings::TimeStamp;
    const QString first = Create("a").UniqueLabel;
    const QString second = Create("b").UniqueLabel;
    if (old.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", old);
    tzset();
    EXPECT_TRUE(first.endsWith(" UTC+09:00")) << first.toStdString();
    EXPECT_NE(first, second);
}

} // namespace
