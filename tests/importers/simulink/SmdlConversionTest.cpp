/*
 * Runs whole conversions on model files on disk and checks the bytes written, the messages sent
 * and what a failed or stopped run leaves behind. Each fixture test works on fresh copies in its
 * own temporary folder, so it can rewrite the model without touching the shared test data.
 * Messages collect in the recording services over the whole test, so a test that wants those of
 * one run clears them first. The tests at the end need no files and call the parameter reader and
 * the path helper directly.
 */
#include "MdlText.h"
#include "catalogue/CMessageCatalog.h"
#include "importers/simulink/CSmdlXfer.h"
#include "platform/core/CodePage.h"
#include "support/CRecordingServices.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A copy of the hand-made plant model and its parameter and function files.
class SmdlConversionTest : public ::testing::Test
{
  protected:
    // A fatal failure here keeps the test body from running, so the tests can count on the four
    // files being there. QFile::copy refuses to overwrite, which is no obstacle in a new folder.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char *name : {"plant.mdl", "plant_params.m", "ctrl.m", "aux.m"})
            ASSERT_TRUE(QFile::copy(ZupTestData("/simulink/import/") + QLatin1String(name), Path(name)));
    }
    QString Path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Decodes the file from CP932 so that it can be compared with UTF-8 literals; the
    // byte-for-byte checks use ReadAll without decoding.
    QString LogicText() const { return CodePage::FromCp932(ReadAll(Path("論理記述.txt"))); }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &message : services.messages)
            texts.append(message.text);
        return texts;
    }

    QTemporaryDir folder;
    // The converters are never handed this object, yet their messages arrive in it, so it has to
    // live as long as the conversions of the test.
    CRecordingServices services;
};

TEST_F(SmdlConversionTest, PlantModelGivesItsLogicTextAndListingByteForByte)
{
    CSmdlXfer xfer;
    ASSERT_TRUE(xfer.Convert(Path("plant.mdl"), Path("論理記述.txt")))
        << Messages().join(u'\n').toStdString();
    EXPECT_TRUE(services.messages.isEmpty()) << Messages().join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(Path("論理記述.txt")), ReadAll(ZupTestData("/simulink/import/expected-logic.txt")));
    // The listing path is not passed to Convert: it follows from the logic text's path, with .txt
    // replaced by .csv.
    EXPECT_EQ(ReadAll(Path("論理記述.csv")), ReadAll(ZupTestData("/simulink/import/expected-listing.csv")));
    // ctrl.m holds the function; aux.m's "function y = ctrl(u)" names y, not ctrl.
    ASSERT_EQ(xfer.Tables.FncInfTBL.size(), 1u);
    const stStateTBL &record = xfer.Tables.StateTBL.at(size_t(xfer.Tables.FncInfTBL[0].StateTBL_Sidx));
    EXPECT_EQ(record.MemberStateTBL_E2idx - record.MemberStateTBL_S2idx, 1);
    // A start index of -1 marks an absent range, so the pairs of this record stand in its second
    // range alone.
    EXPECT_EQ(record.MemberStateTBL_S1idx, -1);
}

TEST_F(SmdlConversionTest, ParameterFileIsOptionalAndOnlyItsNameCounts)
{
    // PreLoadFcn names a file in another folder: the file of that name beside the model is read.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("other")));
    // A decoy: if the folder in PreLoadFcn were followed, the text would hold {999} instead of
    // {120}.
    ASSERT_TRUE(WriteAll(Path("other/plant_params.m"), "Vmax=999;\r\n"));
    QByteArray model = ReadAll(Path("plant.mdl"));
    model.replace("\"plant_params;\"", "\"other/../other/plant_params;\"");
    ASSERT_TRUE(WriteAll(Path("plant.mdl"), model));
    CSmdlXfer named;
    ASSERT_TRUE(named.Convert(Path("plant.mdl"), Path("論理記述.txt")));
    EXPECT_TRUE(LogicText().contains(S("Do<limit>を{120}せよ")));

    const qsizetype line = model.indexOf("PreLoadFcn");
    // Removes from the key up to and including its newline. With the key at 100 and the newline at
    // 130, that is 130 + 1 - 100 = 31 bytes.
    model.remove(line, model.indexOf('\n', line) + 1 - line);
    ASSERT_TRUE(WriteAll(Path("plant.mdl"), model));
    CSmdlXfer without;
    ASSERT_TRUE(without.Convert(Path("plant.mdl"), Path("論理記述.txt")));
    // Messages were not cleared after the first conversion, so this equality also shows that it
    // sent none. A missing parameter file is reported but does not fail the conversion; Vmax then
    // stays a name.
    EXPECT_EQ(Messages(), QStringList{CSmdlXfer::kParamOpenFailedMessage});
    EXPECT_TRUE(LogicText().contains(S("Do<limit>を{Vmax}せよ")));
}

TEST_F(SmdlConversionTest, FailuresSayWhyAndLeaveTheFilesAsTheyWere)
{
    // This is the listing path of the broken run below, so a listing written before the model
    // proved readable would replace these bytes.
    ASSERT_TRUE(WriteAll(Path("論理記述.csv"), "before"));
    CSmdlXfer unwritable;
    EXPECT_FALSE(unwritable.Convert(Path("plant.mdl"), Path("missing/論理記述.txt")));
    EXPECT_EQ(Messages(),
              QStringList({GetMessageCatalog().CannotWriteToFile(Path("missing/論理記述.txt"),
                                                                 GetMessageCatalog().NoSuchFileOrFolder()),
                           CSmdlXfer::kLogicTextConvertFailedMessage}));

    services.messages.clear();
    // The braces of Model and System are never closed, which makes the read fail before there is
    // anything to write.
    ASSERT_TRUE(WriteAll(Path("broken.mdl"), "Model {\nName \"broken\"\nSystem {\nName \"broken\"\n"));
    CSmdlXfer broken;
    EXPECT_FALSE(broken.Convert(Path("broken.mdl"), Path("論理記述.txt")));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith(CSmdlXfer::kModelReadFailedMessage));
    EXPECT_FALSE(QFile::exists(Path("論理記述.txt")));
    EXPECT_EQ(ReadAll(Path("論理記述.csv")), "before");
}

TEST_F(SmdlConversionTest, ProgressIsReportedAndAStopAtAnyPartWritesNothingAndSaysNothing)
{
    struct stReport
    {
        int64_t done;
        int64_t total;
    };
    std::vector<stReport> reports;
    CSmdlXfer whole;
    whole.SetProgress([&reports](int64_t done, int64_t total) {
        reports.push_back({done, total});
        return true;
    });
    // ConvertFile gets no output path. Had this run used Convert, its finished files would still
    // be in the folder and the checks below that no file exists would fail.
    ASSERT_TRUE(whole.ConvertFile(Path("plant.mdl")));
    ASSERT_FALSE(reports.empty());
    const int64_t total = reports.front().total;
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, total);
        EXPECT_LE(reports[i].done, total);
        if (i > 0)
            EXPECT_GE(reports[i].done, reports[i - 1].done) << "report " << i;
    }
    // The first report of each fifth of the run: reading, structure, translation, listing, summary.
    std::vector<size_t> stops;
    for (int64_t part = 0; part < 5; ++part) {
        const auto first = std::find_if(reports.begin(), reports.end(), [&](const stReport &report) {
            // Integer thresholds: a total of 1000 gives 0, 200, 400, 600 and 800, and the first
            // report at or past each one becomes a stop.
            return report.done >= part * total / 5;
        });
        ASSERT_NE(first, reports.end()) << "no report in part " << part;
        stops.push_back(size_t(first - reports.begin()));
    }
    // A stop at the very last report must still discard the whole result.
    stops.push_back(reports.size() - 1);
    for (size_t stop : stops) {
        services.messages.clear();
        CSmdlXfer stopped;
        size_t calls = 0;
        // Accepts the first `stop` reports and refuses the next. With stop = 3, calls 0, 1 and 2
        // return true and the fourth returns false, leaving calls at 4. The count of stop + 1
        // checked below therefore also proves that nothing is reported after a refusal.
        stopped.SetProgress([&calls, stop](int64_t, int64_t) { return calls++ < stop; });
        EXPECT_FALSE(stopped.Convert(Path("plant.mdl"), Path("論理記述.txt"))) << "stop " << stop;
        // Convert returns false for a failure and for a stop alike; Cancelled tells them apart,
        // since a stop sends no message.
        EXPECT_TRUE(stopped.Cancelled());
        EXPECT_EQ(calls, stop + 1);
        EXPECT_TRUE(services.messages.isEmpty()) << Messages().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(Path("論理記述.txt")));
        EXPECT_FALSE(QFile::exists(Path("論理記述.csv")));
        EXPECT_TRUE(stopped.Tables.BlockTBL.empty());
        EXPECT_TRUE(stopped.OutputLines().isEmpty());
        EXPECT_TRUE(stopped.ListingLines().isEmpty());
    }
}

TEST(SmdlConversionPartsTest, ParameterLinesAreTakenAsWritten)
{
    CSmdlXfer xfer;
    // The tab and blank before Ki do not reach the name, while the blank after it does. The % line
    // and the line without ";" give no entry, but "=7;" gives one with an empty name.
    xfer.ReadParamText(S("Kp=2.5;\n\t Ki = 0.1; % integral\n% Kd=1;\nnoSemicolon=3\nlate;=4\n=7;\n"));
    // Neither side is trimmed; "late;=4" has its "=" after the ";" and is passed over.
    EXPECT_EQ(xfer.Tables.ParamTBL,
              std::vector<stParamTBL>({{S("Kp"), S("2.5")}, {S("Ki "), S(" 0.1")}, {S(""), S("7")}}));
}

TEST(SmdlConversionPartsTest, TheListingReplacesOnlyTheExtension)
{
    // The folder a.txt keeps its name because the extension is looked for in the last path
    // component; a name without one, as below, gets .csv appended.
    EXPECT_EQ(CSmdlXfer::ListingPath(S("/m/a.txt/論理記述.txt")), S("/m/a.txt/論理記述.csv"));
    EXPECT_EQ(CSmdlXfer::ListingPath(S("/m/a.txt/logic")), S("/m/a.txt/logic.csv"));
}

} // namespace
