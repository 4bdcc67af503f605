#include "docfile/AnalyserProgram.h"
#include "model/CDocumentData.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "nlp/widgets/CSpecMainDlg.h"
#include "platform/core/CodePage.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class SpecConversionEndToEndTest : public ShellSessionTest
{
  protected:
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        ShellSessionTest::TearDown();
    }

    // A "mecab" on the search path, as a Linux user has it.
    void PutMecabOnPath()
    {
        const QString bin = m_home.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QFile::link(ZupStubAnalyser(), bin + QStringLiteral("/mecab")));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + m_oldPath);
    }

    // Reads the CP932 text into the document and converts it to logic, from the
    // dialog over the main window; the script answers every question asked.
    void Convert(const QString &input, const QString &text, const ModalScript &script)
    {
        {
            QFile file(input);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(CodePage::ToCp932(text).bytes);
        }
        CSpecMainDlg dialog(GetDocumentData(), m_app->MainFrame());
        dialog.SetInputPath(input);
        dialog.SetStepFlags(SpecWorkFiles::ReadIntoContent | SpecWorkFiles::TextToContent |
                            SpecWorkFiles::TextToLogic);
        QSignalSpy finished(&dialog, &CSpecMainDlg::RunFinished);
        ASSERT_TRUE(dialog.OnRun());
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_TRUE(finished.first().first().toBool());
        EXPECT_TRUE(script.Done());
        dialog.accept();
    }

    QByteArray m_oldPath = qgetenv("PATH");
};

TEST_F(SpecConversionEndToEndTest, NumberedSpecificationBecomesTheTreeAndIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    {
        ModalScript script;
        // The sample names an analyser of its own: the user keeps theirs, then agrees to the replacement.
        script.Press(QMessageBox::No).Press(QMessageBox::Yes);
        ASSERT_NO_FATAL_FAILURE(Convert(m_home.filePath(QStringLiteral("温度監視.txt")),
                                        QStringLiteral("1.概要\r\n本機能は温度を監視する。\r\n2.制御\r\n"
                                                       "[構文F005+]\r\n温度が高いと、ファンを回転する\r\n"
                                                       "[構文F005-]\r\n"),
                                        script));
    }
    const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(root->Name, QStringLiteral("温度監視"));
    ASSERT_EQ(root->Children.size(), 2);
    EXPECT_EQ(root->Children[1]->Name, QStringLiteral("制御"));
    EXPECT_EQ(root->Children[1]->Lines.size(), 4);
    EXPECT_EQ(root->Children[0]->Contents, QStringLiteral("本機能は温度を監視する。\n"));
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    const CZupFunction *reopened = GetDocumentData().functionHolder.GetRoot();
    ASSERT_EQ(reopened->Children.size(), 2);
    EXPECT_EQ(reopened->Children[0]->Name, QStringLiteral("概要"));
    EXPECT_EQ(reopened->Children[1]->Lines.size(), 4);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A user who keeps the default analyser converts into a new document without
// being asked whether to run a program the document names.
TEST_F(SpecConversionEndToEndTest, NewDocumentConvertsWithTheAnalyserOnThePathAskingNothing)
{
    ASSERT_NO_FATAL_FAILURE(PutMecabOnPath());
    // The user's setting as it stands before anything is chosen (an earlier run may have stored another).
    ASSERT_TRUE(SetUserAnalyserProgram(QStringLiteral("mecab")));
    GetDocumentData().Clear();
    m_app = std::make_unique<CZUPApp>();
    ASSERT_TRUE(m_app->InitInstance({QStringLiteral("zup")}));
    ASSERT_TRUE(WaitFor([this] { return m_app->IsStartedUp(); }));
    ASSERT_TRUE(GetDocumentData().documentExists);
    EXPECT_EQ(GetDocumentData().specSettings.strFileExe, UserAnalyserProgram());
    {
        const ModalScript unexpected;
        ASSERT_NO_FATAL_FAILURE(
            Convert(m_home.filePath(QStringLiteral("冷却.txt")),
                    QStringLiteral("1.制御\r\n[構文F005+]\r\n温度が高いと、ファンを回転する\r\n"
                                   "[構文F005-]\r\n"),
                    unexpected));
    }
    const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    ASSERT_EQ(root->Children.size(), 1);
    EXPECT_EQ(root->Children[0]->Name, QStringLiteral("制御"));
    EXPECT_EQ(root->Children[0]->Lines.size(), 4);
    m_app->m_bModified = 0;
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
