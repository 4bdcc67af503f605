/*
 * Runs the whole Japanese conversion against a stub analyser and checks the tree and logic it
 * leaves in the document. The fixture copies an edited text into a temporary folder and fills the
 * context; Run passes that on with a recording host, which collects the progress, messages and
 * questions. Successful runs are compared with an expected tree, and the refused, stopped or
 * failed ones with the document as it was before. The context outlives a run, so a test that
 * changes a path or command affects its later runs as well.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/CWriteZupLogic.h"
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/jproc/CJpnConversion.h"
#include "nlp/jproc/CJpnMidStep.h"
#include "nlp/jproc/CJpnProcStep.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class JpnConversionTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        context.TemplateFolder = dir.path();
        context.EditFilePath = dir.filePath(QStringLiteral("edit.txt"));
        // The conversion writes its files into this folder, so the test data is copied there and
        // the original is left alone.
        ASSERT_TRUE(QFile::copy(ZupTestData("/jproc/edit.txt"), context.EditFilePath));
        // The quotes keep a program path with spaces in one piece, as the string is a command
        // line.
        context.AnalyzerCommand = u'"' + ZupStubAnalyser() + u'"';
    }

    bool Run() { return CJpnConversion::Run(host, Data(), context); }

    // Gives each line as kind and text, for example "4:ファン". Fn lines are left out because the
    // callees are checked through Children.
    static QStringList Members(const CZupFunction &function)
    {
        QStringList members;
        for (const stLogicLine &line : function.Lines) {
            if (line.ConstNo != LineKind::Fn)
                members.append(QString::number(line.ConstNo) + u':' + line.Parts[0].Text);
        }
        return members;
    }

    void ExpectConvertedTree()
    {
        // The size is asserted before indexing. A fatal failure leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(Root().Children.size(), 2);
        const CZupFunction &summary = *Root().Children[0];
        const CZupFunction &control = *Root().Children[1];
        EXPECT_EQ(summary.Name, "概要");
        EXPECT_EQ(summary.CodeSymbol, "SUMMARY");
        EXPECT_EQ(control.Name, "制御");
        ASSERT_EQ(summary.Children.size(), 1);
        const CZupFunction &purpose = *summary.Children[0];
        EXPECT_EQ(purpose.Name, "目的");
        EXPECT_EQ(Members(summary), QStringList({"10:温度と湿度を監視する。"}));
        // Entries such as "2:" are lines without a member text; they show that the order of the
        // structure lines is kept too.
        EXPECT_EQ(Members(purpose),
                  QStringList({"1:温度", "1:湿度", "4:ファン", "2:", "4:ファン", "3:", "2:", "3:"}));
        EXPECT_EQ(Members(control), QStringList({"4:出力", "4:表示"}));
        // The root, the two sections and the one subsection make four. A larger count would mean
        // that functions were created beside the outline.
        EXPECT_EQ(Holder().Functions().size(), 4u) << "no second tree of nameless unit functions";
    }

    QTemporaryDir dir;
    CRecordingServices services;
    CRecordingStepHost host;
    stJpnRouteContext context;
};

TEST_F(JpnConversionTest, OutlineAndPatternsBecomeTheTreeWithItsLogic)
{
    ASSERT_TRUE(Run()) << host.messages.join(u'\n').toStdString();
    EXPECT_TRUE(host.messages.isEmpty());
    ExpectConvertedTree();
    // Progress opens with 0 and 10 and closes with 90 and 100, and in between it may repeat a
    // value but not fall back.
    EXPECT_EQ(host.progress.first(), 0);
    EXPECT_EQ(host.progress[1], 10);
    EXPECT_EQ(host.progress.last(), 100);
    EXPECT_EQ(host.progress[host.progress.size() - 2], 90);
    EXPECT_TRUE(std::is_sorted(host.progress.begin(), host.progress.end()));
    // The percentage is padded to three places, hence the leading space before 10.
    EXPECT_EQ(host.statuses[1], " 10/100");
    EXPECT_EQ(host.statuses.last(), "100/100");
    EXPECT_EQ(context.LogicFilePath, dir.filePath(CJpnProcStep::kFileName));
    EXPECT_EQ(context.IntermediateFilePath, dir.filePath(CJpnMidStep::kFileName));
    // Only the logic text and the intermediate file stay beside the template.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(JpnConversionTest, ConvertingAgainAsksFirstAndGivesTheSameTree)
{
    ASSERT_TRUE(Run());
    // A fresh host drops the records of the first run, so the question and progress below belong
    // to the second.
    host = CRecordingStepHost();
    host.answer = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(host.questions, QStringList({GetMessageCatalog().JapaneseConversionReplaceQuestion()}));
    // No progress at all means that the question comes before any step starts, and declining costs
    // nothing.
    EXPECT_TRUE(host.progress.isEmpty());
    // The question says that the root is emptied as well, in either language.
    EXPECT_TRUE(host.questions[0].contains(QStringLiteral("ルートの名前")));
    GetMessageCatalog().SetLanguage(0);
    EXPECT_TRUE(GetMessageCatalog().JapaneseConversionReplaceQuestion().contains(QStringLiteral("the root's name")));
    // The catalogue is shared, so the language must go back to 1 before the next run and the tests
    // that follow.
    GetMessageCatalog().SetLanguage(1);

    host.answer = true;
    // The same expected tree, with its count of four functions, shows that the old tree was
    // replaced and not added to.
    ASSERT_TRUE(Run());
    ExpectConvertedTree();
}

// The tree is built by the depth of the typed numbers, so the logic is filed by section,
// not by the number typed: neither a number that skips nor one typed twice misleads it.
TEST_F(JpnConversionTest, EachSectionsLogicGoesToTheUnitFunctionMadeForIt)
{
    // In the first case the numbers jump from 1.2. to 3., yet the third section is the root's
    // second child. In the second, 2. is typed twice and still gives two separate children.
    const struct
    {
        QStringList numbers;
        QStringList rootChildren;
        QStringList childrenOfFirst;
    } cases[] = {
        {{"1.", "1.2.", "3."}, {"甲", "丙"}, {"乙"}},
        {{"1.", "2.", "2."}, {"甲", "乙", "丙"}, {}},
    };
    const QStringList titles = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers.join(u' ').toStdString());
        QStringList edit;
        // Each section gets a heading and one statement whose output carries the section's title,
        // so logic filed under the wrong function shows up by its name.
        for (int i = 0; i < 3; ++i)
            edit << QStringLiteral("[目次O001+]") << c.numbers[i] + titles[i] << QStringLiteral("[目次O001-]")
                 << QStringLiteral("[構文F007+]") << QStringLiteral("「%1の出力」←「1」").arg(titles[i])
                 << QStringLiteral("[構文F007-]");
        WriteBytes(context.EditFilePath, Cp932Lines(edit));
        host = CRecordingStepHost();
        // The services live as long as the test, so messages of the previous case are dropped
        // here.
        services.messages.clear();
        ASSERT_TRUE(Run()) << host.messages.join(u'\n').toStdString();
        for (const auto &message : services.messages)
            EXPECT_FALSE(message.text.contains(QStringLiteral("目次に登録されていません")))
                << message.text.toStdString();
        QStringList rootChildren;
        for (const CZupFunction *child : Root().Children)
            rootChildren.append(child->Name);
        EXPECT_EQ(rootChildren, c.rootChildren);
        QStringList childrenOfFirst;
        for (const CZupFunction *child : Root().Children.value(0)->Children)
            childrenOfFirst.append(child->Name);
        EXPECT_EQ(childrenOfFirst, c.childrenOfFirst);
        // No section's logic may end up in the root.
        EXPECT_TRUE(Root().Lines.isEmpty());
        for (const auto &[id, function] : Holder().Functions()) {
            if (&function == &Root())
                continue;
            // Each function must hold exactly the one line made from its own title.
            EXPECT_EQ(Members(function), QStringList{"4:" + function.Name + "の出力"});
        }
    }
}

TEST_F(JpnConversionTest, AStopDuringTheMainStepLeavesTheDocumentUnchanged)
{
    Root().Name = QStringLiteral("Before");
    // The old function makes the count two with the root, which is checked again after the stop.
    Call(Root(), Create(QStringLiteral("Old")));
    Holder().Update();
    // Asked once the main step has read its first line.
    host.onProgress = [this](int percent) {
        // The bounds leave out 10 and 90, the values around the main step, so the request can only
        // be raised inside it.
        if (percent > 10 && percent < 90)
            host.stopRequested = true;
    };
    EXPECT_FALSE(Run());
    EXPECT_EQ(host.messages, QStringList{GetMessageCatalog().JapaneseConversionStopped()});
    // Had the step run on to its end, 90 would have been reported.
    EXPECT_LT(host.progress.last(), 90);
    EXPECT_EQ(Root().Name, "Before");
    EXPECT_EQ(Holder().Functions().size(), 2u);
}

TEST_F(JpnConversionTest, BadInputLeavesTheDocumentUnchanged)
{
    const QString noHeadings = dir.filePath(QStringLiteral("plain.txt"));
    // A plain sentence without a heading tag, for the last case of the table.
    WriteBytes(noHeadings, Cp932Lines({QStringLiteral("温度が高い")}));
    // Most rows expect two messages in order: the cause, then the step that failed. A missing
    // program is named by its path alone, without arguments or quotes.
    const struct
    {
        const char *name;
        QString editFile;
        QString analyzer;
        QString parser;
        QStringList messages;
    } cases[] = {
        {"analyser exits non-zero",
         context.EditFilePath,
         "/bin/false",
         "",
         {CMorphologicalAnalyzerRun::kFailedMessage, CJpnConversion::kProcFailed}},
        {"analyser prints nothing",
         context.EditFilePath,
         context.AnalyzerCommand + " --silent",
         "",
         {GetMessageCatalog().AnalyserOutputHoldsNoWords("ファンを回転する"), CJpnConversion::kProcFailed}},
        {"analyser prints no word",
         context.EditFilePath,
         context.AnalyzerCommand + " --no-words",
         "",
         {GetMessageCatalog().AnalyserOutputHoldsNoWords("ファンを回転する"), CJpnConversion::kProcFailed}},
        {"missing analyser",
         context.EditFilePath,
         "/nonexistent/mecab -Owakati",
         "",
         {"/nonexistent/mecab: が見つかりません。", CJpnConversion::kProcFailed}},
        {"missing parser",
         context.EditFilePath,
         context.AnalyzerCommand,
         "\"/nonexistent/cabocha\" -f1",
         {"/nonexistent/cabocha: が見つかりません。", CJpnConversion::kProcFailed}},
        {"no heading",
         noHeadings,
         context.AnalyzerCommand,
         "",
         {CWriteZupLogic::kNoLogicMessage, CJpnConversion::kPostFailed}},
    };
    for (const auto &c : cases) {
        // The document is rebuilt for each case, so a change made by one cannot hide in the next.
        // The call to Root() follows the reset for the same reason.
        Data().ResetToDefaults();
        Root().Name = QStringLiteral("Before");
        Call(Root(), Create(QStringLiteral("Old")));
        Holder().Update();
        host = CRecordingStepHost();
        context.EditFilePath = c.editFile;
        context.AnalyzerCommand = c.analyzer;
        // Both commands are set in every case, since the context still holds those of the case
        // before.
        context.ParserCommand = c.parser;
        EXPECT_FALSE(Run()) << c.name;
        EXPECT_EQ(host.messages, c.messages) << c.name;
        EXPECT_EQ(Root().Name, "Before") << c.name;
        EXPECT_EQ(Holder().Functions().size(), 2u) << c.name;
    }

    host = CRecordingStepHost();
    context.EditFilePath = dir.filePath(QStringLiteral("missing.txt"));
    EXPECT_FALSE(Run());
    // An unreadable edit file already fails in the intermediate step, before the analyser matters.
    // Only the closing message is checked.
    EXPECT_EQ(host.messages.last(), CJpnConversion::kMidFailed);
}

} // namespace
