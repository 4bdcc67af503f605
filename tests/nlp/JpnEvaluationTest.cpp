/*
 * Checks how CJpnEvaluation runs a template's evaluation program on a sentence and brings its
 * report to the user. The fixture writes a template with an execution folder, a command and an
 * analyser, and has the evaluation read it, which must come before Run. A run asks about the
 * program, lets a stub write output.html, keeps that report as a work file and relabels the output
 * for Shift_JIS. Other tests cover a stop, a failure, a declined question, a report that cannot be
 * decoded and a folder outside the template's.
 */
#include "catalogue/CMessageCatalog.h"
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/jproc/CJpnEvaluation.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "support/EvaluatorPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class JpnEvaluationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The output folder must exist beforehand, as some tests write a report into it
        // themselves.
        QDir(dir.path()).mkpath(QStringLiteral("run/output"));
        templatePath = dir.filePath(QStringLiteral("template.txt"));
        WriteTemplate(u'"' + ZupStubEvaluator() + u'"', ZupStubAnalyser());
    }
    // The work files are kept for the user until asked to go.
    void TearDown() override { evaluation.DeleteWorkFiles(); }

    // Each tag is followed by its value on the next line. The settings are read at once, so
    // calling this again in a test replaces those from SetUp.
    void WriteTemplate(const QString &command, const QString &analyser,
                       const QString &folder = QStringLiteral("run"))
    {
        WriteBytes(templatePath,
                   Cp932Lines({CJpnTemplate::kExecutionFolderTag, folder, CJpnTemplate::kEvaluationTag,
                               command, CJpnTemplate::kEvaluationAnalyzerTag, analyser}));
        ASSERT_TRUE(evaluation.ReadEvaluationSettings(templatePath));
    }

    // Decoded as code page 932, since the output file is expected in that encoding after a run.
    QString Report() const { return CodePage::FromCp932(ReadBytes(evaluation.OutputFilePath())); }

    QTemporaryDir dir;
    QString templatePath;
    CRecordingStepHost host;
    // Declared after host because it is built with a reference to it, and so it is also destroyed
    // first. Tests assign a new value to host and never replace the object, which keeps the
    // reference good.
    CJpnEvaluation evaluation{host};
};

TEST_F(JpnEvaluationTest, TheReportIsRelabelledEverywhereKeptAsWorkFileAndShown)
{
    ASSERT_TRUE(evaluation.Run(QStringLiteral("温度が高い場合、冷却する。")))
        << host.messages.join(u'\n').toStdString();
    EXPECT_EQ(host.questions.size(), 1) << "the template's program is shown before it runs";
    EXPECT_TRUE(host.questions[0].contains(ZupStubEvaluator()));
    EXPECT_EQ(evaluation.ExecutionFolder, dir.filePath(QStringLiteral("run")));
    const QString report = Report();
    // The stub's report names its charset twice, and both places must change. One left at UTF-8
    // would contradict the new encoding of the file.
    EXPECT_EQ(report.count(QStringLiteral("charset=Shift_JIS")), 2);
    EXPECT_FALSE(report.contains(QStringLiteral("UTF-8")));
    EXPECT_TRUE(report.contains(QStringLiteral("評価結果: 良好")));
    EXPECT_TRUE(evaluation.ReportHtml.contains(QStringLiteral("評価結果: 良好")));
    EXPECT_TRUE(evaluation.ReportHtml.contains(QStringLiteral("analyser=") + ZupStubAnalyser()));
    // The work file holds the report as the program wrote it.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(evaluation.WorkFilePath())).count(QStringLiteral("charset=UTF-8")),
              2);

    // The count of questions stays at 1 because the host is not reset between the two runs.
    ASSERT_TRUE(evaluation.Run(QStringLiteral("二度目")));
    EXPECT_EQ(host.questions.size(), 1) << "a confirmed program is not asked about again";
    evaluation.DeleteWorkFiles();
    EXPECT_FALSE(QFile::exists(evaluation.WorkFilePath()));
}

// The work folder lives in the system's temporary folder: it goes with the
// evaluation unless a run left a work file there for the user.
// An evaluator that never answers is ended as soon as the user asks, and the user is told.
TEST_F(JpnEvaluationTest, AStopRequestEndsAnEvaluatorThatNeverAnswers)
{
    // The request is pending before the run starts, so the test can end only if the run looks for
    // it while it waits for the program.
    host.stopRequested = true;
    EXPECT_FALSE(evaluation.Run(QStringLiteral("HANG")));
    EXPECT_EQ(host.messages, QStringList{GetMessageCatalog().JapaneseEvaluationStopped()});
    EXPECT_TRUE(evaluation.ReportHtml.isEmpty());
}

TEST_F(JpnEvaluationTest, TheWorkFolderGoesWithTheEvaluationUnlessItKeepsAWorkFile)
{
    QString idleFolder;
    {
        // Merely creating an evaluation makes its folder. The path is noted inside the scope,
        // because the object is gone when it is checked.
        CJpnEvaluation idle{host};
        idleFolder = QFileInfo(idle.WorkFilePath()).path();
        EXPECT_TRUE(QFileInfo(idleFolder).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(idleFolder));

    QString kept;
    {
        CJpnEvaluation run{host};
        ASSERT_TRUE(run.ReadEvaluationSettings(templatePath));
        ASSERT_TRUE(run.Run(QStringLiteral("文")));
        kept = run.WorkFilePath();
    }
    EXPECT_TRUE(QFile::exists(kept));
    // The evaluation has left this folder for the user, so the test has to remove it itself.
    QFileInfo(kept).dir().removeRecursively();
}

TEST_F(JpnEvaluationTest, AFailedRunShowsNoStaleReport)
{
    // The first run leaves a valid report in the output folder. It must be gone after the failure,
    // or it could pass for the result of the second sentence.
    ASSERT_TRUE(evaluation.Run(QStringLiteral("一度目")));
    host = CRecordingStepHost();
    EXPECT_FALSE(evaluation.Run(QStringLiteral("FAIL")));
    EXPECT_EQ(host.messages, QStringList({CJpnEvaluation::kFailedMessage}));
    EXPECT_FALSE(QFile::exists(evaluation.OutputFilePath()));
}

TEST_F(JpnEvaluationTest, NothingRunsWithoutTheAnalyserOrWhenTheUserDeclines)
{
    // The analyser setting is taken whole as a file path, so an added argument makes it a file
    // that does not exist. This is found before the question is asked.
    WriteTemplate(u'"' + ZupStubEvaluator() + u'"', ZupStubAnalyser() + QStringLiteral(" -Owakati"));
    EXPECT_FALSE(evaluation.Run(QStringLiteral("文")));
    EXPECT_EQ(host.messages,
              QStringList({ZupStubAnalyser() + QStringLiteral(" -Owakati: が見つかりません。")}));
    EXPECT_TRUE(host.questions.isEmpty());

    WriteTemplate(u'"' + ZupStubEvaluator() + u'"', ZupStubAnalyser());
    host = CRecordingStepHost();
    host.answer = false;
    GetMessageCatalog().SetLanguage(0);
    EXPECT_FALSE(evaluation.Run(QStringLiteral("文")));
    GetMessageCatalog().SetLanguage(1);
    // The program is shown without the quotes it has in the template.
    EXPECT_EQ(host.questions,
              QStringList({QStringLiteral("The template's [構文評価コマンド] runs the following "
                                          "program. Run it?\n") +
                           ZupStubEvaluator()}))
        << "the question is in the interface language";
    // Declining leaves neither a report nor a work file, so nothing was started.
    EXPECT_FALSE(QFile::exists(evaluation.OutputFilePath()));
    EXPECT_FALSE(QFile::exists(evaluation.WorkFilePath()));
}

TEST_F(JpnEvaluationTest, WithoutACommandTheReportLeftInTheFolderIsShown)
{
    WriteTemplate(QString(), QString());
    QFile report(evaluation.OutputFilePath());
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // Written in the charset that its own meta tag declares, which is how the evaluation has to
    // decode it.
    report.write(CodePage::ToCp932(QStringLiteral("<meta charset=Shift_JIS><p>前回の結果</p>\r\n")).bytes);
    report.close();
    ASSERT_TRUE(evaluation.Run(QStringLiteral("文")));
    EXPECT_TRUE(evaluation.ReportHtml.contains(QStringLiteral("前回の結果")))
        << "decoded by its declared charset";
    EXPECT_TRUE(host.questions.isEmpty());
}

// A report the encoding decision refuses is named with the reason, as every text from
// outside is, and neither shown nor copied empty; the program's file stays as it was.
TEST_F(JpnEvaluationTest, AReportThatIsNoTextIsRefusedNotShownEmpty)
{
    WriteTemplate(QString(), QString());
    const QString path = evaluation.OutputFilePath();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const std::pair<QByteArray, QString> cases[] = {
        {"<meta charset=UTF-8>\r\n<p>\x82\xa0\xff</p>\r\n", catalog.TextNotInEncoding(path, 2, "UTF-8")},
        {"<meta charset=UTF-32>\r\n<p>\x82\xa0</p>\r\n", catalog.TextInForeignEncoding(path, 2, "UTF-32")},
    };
    for (const auto &[bytes, refusal] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        host = CRecordingStepHost();
        WriteBytes(path, bytes);
        EXPECT_FALSE(evaluation.Run(QStringLiteral("文")));
        EXPECT_EQ(host.messages, QStringList{refusal});
        // The refused file must keep its bytes, as it has not been relabelled.
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_FALSE(QFile::exists(evaluation.WorkFilePath()));
    }
}

// The run deletes and rewrites output/output.html below its folder: a folder
// outside the template's is refused, naming it, and nothing there is touched.
TEST_F(JpnEvaluationTest, AnExecutionFolderOutsideTheTemplatesFolderIsRefused)
{
    QTemporaryDir outside;
    QDir(outside.path()).mkpath(QStringLiteral("output"));
    const QString report = outside.filePath(QStringLiteral("output/output.html"));
    WriteBytes(report, "kept");
    const QString climbing = QDir(dir.path()).relativeFilePath(outside.path());
    // An absolute path, a relative one that climbs out, and one that passes through an existing
    // folder: run/.. is the template's folder, and the next .. leaves it.
    for (const QString &folder : {outside.path(), climbing, QStringLiteral("run/../..")}) {
        SCOPED_TRACE(folder.toStdString());
        // Written directly because WriteTemplate asserts that reading succeeds, which must fail
        // here.
        WriteBytes(templatePath,
                   Cp932Lines({CJpnTemplate::kExecutionFolderTag, folder, CJpnTemplate::kEvaluationTag,
                               u'"' + ZupStubEvaluator() + u'"'}));
        host = CRecordingStepHost();
        EXPECT_FALSE(evaluation.ReadEvaluationSettings(templatePath));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].contains(folder));
        EXPECT_FALSE(evaluation.Run(QStringLiteral("文")));
        // Run after refused settings adds a message of its own and asks nothing, so the rejected
        // folder is not used.
        EXPECT_EQ(host.messages.size(), 2);
        EXPECT_TRUE(host.questions.isEmpty());
        EXPECT_EQ(ReadBytes(report), "kept");
    }

    WriteTemplate(QString(), QString(), QString());
    EXPECT_EQ(evaluation.ExecutionFolder, dir.path()) << "no folder is the template's own";
}

} // namespace
