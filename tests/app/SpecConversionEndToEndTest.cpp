#include "docfile/AnalyserProgram.h"
#include "model/CDocumentData.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "nlp/widgets/CSpecMainDlg.h"
#include "platform/core/CodePage.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class SpecConversionEndToEndTest : public ShellSessionTest
{
};

TEST_F(SpecConversionEndToEndTest, NumberedSpecificationBecomesTheTreeAndIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    const QString input = m_home.filePath(QStringLiteral("温度監視.txt"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            CodePage::ToCp932(QStringLiteral("1.概要\r\n本機能は温度を監視する。\r\n2.制御\r\n[構文F005+]\r\n"
                                             "温度が高いと、ファンを回転する\r\n[構文F005-]\r\n"))
                .bytes);
    }
    {
        CSpecMainDlg dialog(GetDocumentData(), m_app->MainFrame());
        dialog.SetInputPath(input);
        dialog.SetStepFlags(SpecWorkFiles::ReadIntoContent | SpecWorkFiles::TextToContent |
                            SpecWorkFiles::TextToLogic);
        ModalScript script;
        // The sample names an analyser of its own: the user keeps theirs, then agrees to the replacement.
        script.Press(QMessageBox::No).Press(QMessageBox::Yes);
        QSignalSpy finished(&dialog, &CSpecMainDlg::RunFinished);
        ASSERT_TRUE(dialog.OnRun());
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_TRUE(finished.first().first().toBool());
        EXPECT_TRUE(script.Done());
        dialog.accept();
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

} // namespace
