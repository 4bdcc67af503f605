/*
 * Drives the main, settings and file-tool dialogs of the specification conversion against a small
 * document and a stub analyser. A test starts with a CP932 input text in a temporary folder and a
 * tree whose root is "Before" and calls "Old", so the fate of those names shows whether a run
 * replaced the document. A main run has two parts: OnRun tells whether it started, and RunFinished
 * later carries its success, so the tests watch the signal with a spy. Messages and questions go
 * to m_services, which records them and supplies the answers.
 */
#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "nlp/widgets/CSpecFileDlg.h"
#include "nlp/widgets/CSpecMainDlg.h"
#include "nlp/widgets/CSpecSettingDlg.h"
#include "nlp/widgets/SpecDlgIds.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/JapaneseCaptions.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace Ids = SpecMainDlgIds;
using namespace SpecWorkFiles;

// The last line ends in CR LF too. A failed open ends only this helper, as a fatal assertion
// returns from the function it stands in, so the caller goes on.
void WriteCp932(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CodePage::ToCp932(QString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))).bytes);
}

class SpecMainDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        SetUserAnalyserProgram(ZupStubAnalyser());
        Data().specSettings.strFileExe.clear();
        m_input = m_dir.filePath(QStringLiteral("仕様.txt"));
        // Two numbered headings with one line of text each. The run test later looks for the
        // function 機能, which comes from the second heading and holds just the one line below it.
        WriteCp932(m_input, {QStringLiteral("1.概要"), QStringLiteral("本機能は温度を監視する。"),
                             QStringLiteral("2.機能"), QStringLiteral("ファンを回転する")});
        Root().Name = QStringLiteral("Before");
        Call(Root(), Create(QStringLiteral("Old")));
        Holder().Update();
    }

    bool RunToEnd(CSpecMainDlg &dialog)
    {
        // The spy has to exist before the run starts. Its wait counts only signals that arrive
        // while it waits, so this also needs RunFinished to come from the event loop and not from
        // inside OnRun.
        QSignalSpy finished(&dialog, &CSpecMainDlg::RunFinished);
        if (!dialog.OnRun())
            return false;
        EXPECT_TRUE(finished.wait(60000));
        return finished.size() == 1 && finished.first().first().toBool();
    }

    QPushButton *Button(CSpecMainDlg &dialog, int id) { return FindControl<QPushButton>(&dialog, id); }

    QTemporaryDir m_dir;
    QString m_input;
    CRecordingServices m_services;
};

TEST_F(SpecMainDlgTest, CarriesItsIdsAndTheTextsOfTheInterfaceLanguage)
{
    for (int language : {1, 0}) {
        GetMessageCatalog().SetLanguage(language);
        CSpecMainDlg dialog(Data());
        EXPECT_EQ(dialog.property(DialogIdProperty).toInt(), Ids::Dialog);
        EXPECT_EQ(dialog.windowTitle(), language ? QStringLiteral("仕様書変換")
                                                 : QStringLiteral("Convert requirement specification"));
        EXPECT_EQ(FindControl<QCheckBox>(&dialog, Ids::InputAsText)->text(),
                  language ? QStringLiteral("入力ファイルをテキストファイルとする")
                           : QStringLiteral("Take the input file as the text file"));
        // Only the English pass can look for leftover Japanese captions. It builds the other two
        // dialogs as well, so that all three are covered.
        if (!language) {
            CSpecSettingDlg settings(Data());
            CSpecFileDlg files(Data(), m_dir.path());
            for (const QDialog *shown : {static_cast<QDialog *>(&dialog), static_cast<QDialog *>(&settings),
                                         static_cast<QDialog *>(&files)})
                ExpectNoJapaneseCaption(*shown);
        }
        EXPECT_EQ(Button(dialog, Ids::Cancel)->text(),
                  language ? QStringLiteral("キャンセル") : QStringLiteral("Cancel"));
        // The dialog is not shown here, so isVisible would be false for all its children, while
        // isHidden is true just for those hidden on purpose.
        EXPECT_TRUE(Button(dialog, Ids::FileTools)->isHidden());
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, Ids::TextToLogic)->isHidden());
        EXPECT_FALSE(Button(dialog, Ids::Stop)->isEnabled());
        EXPECT_EQ(dialog.GetStepFlags(), Data().specSettings.nCbFunction);
    }
}

TEST_F(SpecMainDlgTest, RunAsksThenReplacesTheTreeWithTheConvertedSpecification)
{
    CSpecMainDlg dialog(Data());
    dialog.SetInputPath(m_input);
    dialog.SetStepFlags(ReadIntoContent | TextToContent | TextToLogic);
    ASSERT_TRUE(RunToEnd(dialog));
    ASSERT_FALSE(m_services.messages.isEmpty());
    EXPECT_EQ(m_services.messages.first().buttons, CCoreServices::Buttons::YesNo);
    EXPECT_EQ(Holder().FindByName(QStringLiteral("Old")), nullptr);
    const CZupFunction *function = Holder().FindByName(QStringLiteral("機能"));
    ASSERT_NE(function, nullptr);
    // The heading's number is gone from the name, 2.機能 giving 機能, and the sentence below it is the
    // single line.
    EXPECT_EQ(function->Lines.size(), 1);
    EXPECT_EQ(Root().Name, QStringLiteral("仕様"));
    EXPECT_TRUE(Button(dialog, Ids::Run)->isEnabled());

    dialog.accept();
    EXPECT_FALSE(QFile::exists(Path(dialog.WorkFolder(), kZupText)));
    EXPECT_EQ(Data().specSettings.strFileInput, m_input);
}

TEST_F(SpecMainDlgTest, AMissingAnalyserOrADeclinedQuestionLeavesTheDocumentUntouched)
{
    CSpecMainDlg dialog(Data());
    dialog.SetInputPath(m_input);
    dialog.SetStepFlags(ReadIntoContent | TextToLogic);
    const QString missing = m_dir.filePath(QStringLiteral("mecab"));
    SetUserAnalyserProgram(missing);
    EXPECT_FALSE(dialog.OnRun());
    // A single message means that the analyser is looked for before the question about replacing
    // the tree is asked.
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages.first().text, missing + QStringLiteral(": が見つかりません。"));

    SetUserAnalyserProgram(ZupStubAnalyser());
    m_services.answers = {CCoreServices::Answer::No};
    EXPECT_FALSE(dialog.OnRun());
    EXPECT_NE(Holder().FindByName(QStringLiteral("Old")), nullptr);
    EXPECT_EQ(Root().Name, QStringLiteral("Before"));
    EXPECT_TRUE(Button(dialog, Ids::Run)->isEnabled());
}

TEST_F(SpecMainDlgTest, StopKeepsTheControlsDisabledUntilTheStepHasReturned)
{
    // An analyser that takes its time, so that Stop arrives while the step runs.
    const QString slow = m_dir.filePath(QStringLiteral("slow-analyser"));
    {
        // The inner block closes the file before the script is run. Until then its text may still
        // be in the buffer, and Linux refuses to execute a file that is open for writing.
        QFile script(slow);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // exec puts the stub in the shell's place, so that it takes over the standard streams and
        // its exit status becomes that of the script.
        script.write(QStringLiteral("#!/bin/sh\nsleep 0.2\nexec '%1'\n").arg(ZupStubAnalyser()).toUtf8());
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    SetUserAnalyserProgram(slow);
    CSpecMainDlg dialog(Data());
    dialog.SetInputPath(m_input);
    dialog.SetStepFlags(ReadIntoContent | TextToContent | TextToLogic);
    QSignalSpy finished(&dialog, &CSpecMainDlg::RunFinished);
    ASSERT_TRUE(dialog.OnRun());
    // No events are handled between OnRun and this click, so the end of the step cannot have been
    // reported yet.
    Button(dialog, Ids::Stop)->click();
    // Stop is only a request. It goes dead after one click, and Run and Ok stay disabled because
    // the step is still at work.
    EXPECT_FALSE(Button(dialog, Ids::Stop)->isEnabled());
    EXPECT_FALSE(Button(dialog, Ids::Run)->isEnabled());
    EXPECT_FALSE(Button(dialog, Ids::Ok)->isEnabled());
    EXPECT_FALSE(dialog.OnRun());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_TRUE(Button(dialog, Ids::Run)->isEnabled());
    EXPECT_NE(Holder().FindByName(QStringLiteral("Old")), nullptr);
}

TEST_F(SpecMainDlgTest, SettingsAndFileToolsStoreWhatTheyEdit)
{
    // Starting from 1 gives the final 0 its meaning: it shows that the cleared box was stored on
    // accept.
    Data().specSettings.nCbOption = 1;
    CSpecSettingDlg settings(Data());
    FindControl<QCheckBox>(&settings, SpecSettingDlgIds::DeleteTitleBlanks)->setChecked(false);
    settings.accept();
    EXPECT_EQ(Data().specSettings.nCbOption, 0);

    // A stored 9 is not taken over; the dialog opens at operation 0 instead.
    Data().specSettings.nRbFunction = 9;
    CSpecFileDlg tools(Data(), m_dir.path());
    EXPECT_EQ(tools.GetOperation(), 0);
    // Operation 0 goes by the extension of the output: .doc is refused here, while .RTF in
    // capitals passes further down, so case does not matter.
    tools.SetPaths(m_input, m_dir.filePath(QStringLiteral("out.doc")));
    EXPECT_FALSE(tools.OnRun());
    EXPECT_EQ(m_services.messages.last().text, QStringLiteral("サポートしていないファイルです。"));

    tools.SetOperation(1);
    ASSERT_TRUE(tools.OnRun());
    EXPECT_TRUE(Root().Contents.startsWith(QStringLiteral("1.概要")));
    tools.SetOperation(0);
    tools.SetPaths(m_input, m_dir.filePath(QStringLiteral("out.RTF")));
    ASSERT_TRUE(tools.OnRun());
    EXPECT_TRUE(QFile(m_dir.filePath(QStringLiteral("out.RTF"))).size() > 0);

    tools.SetOperation(2);
    // An empty output path makes operation 2 fail. Only the start of the message is compared, as
    // more text may follow it.
    tools.SetPaths(m_input, QString());
    EXPECT_FALSE(tools.OnRun());
    EXPECT_TRUE(
        m_services.messages.last().text.startsWith(QStringLiteral("入力ファイルのオープンに失敗しました。")));

    tools.SetOperation(4);
    tools.SetPaths(m_input, m_dir.filePath(QStringLiteral("words.txt")));
    ASSERT_TRUE(tools.OnRun());
    EXPECT_TRUE(QFile(m_dir.filePath(QStringLiteral("words.txt"))).size() > 0);

    tools.accept();
    EXPECT_EQ(Data().specSettings.nRbFunction, 4);
    EXPECT_EQ(Data().specSettings.strFileOut, m_dir.filePath(QStringLiteral("words.txt")));
}

} // namespace
