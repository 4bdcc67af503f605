/*
 * Reads two model files from the test data and checks the tables built from them: names, block
 * count, notices and the text pair of chosen blocks. ReadModelFile has to succeed before ReadModel
 * builds the tables, so both are fatal checks. FirstPair then follows a block to its first record,
 * to a pair and to the two texts, which makes one string to compare per block.
 */
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlSignalNames.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The first pair of the block's first record, markers removed.
QString FirstPair(const CSmdlXfer &xfer, const QString &name)
{
    for (const stBlockTBL &block : xfer.Tables.BlockTBL) {
        // A start index below zero means that the block has no record. The search goes on, since
        // another level may hold a block of the same name.
        if (block.BlockName != name || block.StateTBL_Sidx < 0)
            continue;
        const stStateTBL &record = xfer.Tables.StateTBL.at(size_t(block.StateTBL_Sidx));
        // The first range is used when it exists, otherwise the second. One of them must be there,
        // or at() throws on the negative index.
        const int64_t first =
            record.MemberStateTBL_S1idx >= 0 ? record.MemberStateTBL_S1idx : record.MemberStateTBL_S2idx;
        const stMemberStateTBL &pair = xfer.Tables.MemberStateTBL.at(size_t(first));
        return RemoveSignalMarkers(xfer.MemberTexts.At(pair.MemberIdx) + u'|' +
                                   xfer.StateTexts.At(pair.StateIdx));
    }
    // Empty both for an unknown name and for blocks without a record, as the Tick case expects.
    return {};
}

TEST(SmdlModelFixturesTest, ControllerModelIsReadConnectedAndTranslated)
{
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.ReadModelFile(ZupTestData("/simulink/controller.mdl")))
        << xfer.ErrorString().toStdString();
    ASSERT_TRUE(xfer.ReadModel()) << xfer.ErrorString().toStdString();
    EXPECT_EQ(xfer.ParamFileName, S("controller_params.m"));
    EXPECT_EQ(xfer.ModelName, S("controller"));
    EXPECT_EQ(xfer.Tables.BlockTBL.size(), 12u);
    EXPECT_TRUE(xfer.Notice().isEmpty());
    // The left side is the output line's name where there is one: block Error writes e, Kp writes
    // u. A call has an empty right side. The dash in ref‐speed is not the ASCII hyphen.
    const struct
    {
        const char *block;
        const char *pair;
    } cases[] = {
        {"speed〈ref〉", "ref|ref"},
        {"Error", "e|ref‐speed"},
        {"Kp", "u|e * Kp"},
        {"Limiter Stage", "Fn [Limiter Stage]|"},
        {"u", "u|u"},
        {"Trigger", "Tick|↑"},
        {"Sat", "Sat|u"},
        {"y", "cmd|Sat"},
        {"cmd", "cmd|cmd"},
        {"Tick", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstPair(xfer, S(c.block)), S(c.pair)) << c.block;
}

TEST(SmdlModelFixturesTest, AnEnablePortIsSkippedWithANotice)
{
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.ReadModelFile(ZupTestData("/simulink/enabled.mdl")));
    ASSERT_TRUE(xfer.ReadModel()) << xfer.ErrorString().toStdString();
    // The unplaced connection is only noted: ReadModel still succeeds and the other blocks stay
    // connected.
    EXPECT_EQ(xfer.Notice(), CSmdlXfer::kSkippedConnectionsMessage + S("\n  on:1 → Enabled:enable"));
    EXPECT_EQ(FirstPair(xfer, S("In1")), S("In1|lv"));
    EXPECT_EQ(FirstPair(xfer, S("Out1")), S("out|In1"));
}

} // namespace
