#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "docfile/AnalyserProgram.h"
#include "editor/CFunctionContentView.h"
#include "editor/CZupREdit.h"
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
#include <QTest>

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
    EXPECT_EQ(root->Children[0]->Contents, QStringLiteral("本機能は温度を監視する。\r\n"));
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

// The conversion replaces the root's content and lines while the root's window
// is open: the window closes and opens again on what the conversion wrote, so a
// keystroke in its content column keeps the converted text and Ctrl+Z in its
// logic column cannot bring back calls of the unit functions that are gone.
TEST_F(SpecConversionEndToEndTest, RootWindowOpenDuringTheConversionShowsWhatItWrote)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
    CChildFrame *before = OpenFunctionWindow(root);
    ASSERT_NE(before, nullptr);
    CZupREdit *oldLogic = LogicOf(before);
    ASSERT_NE(oldLogic, nullptr);
    // An edit in the old logic column leaves an undo step behind.
    oldLogic->setFocus();
    oldLogic->SetCaretAt(0, root.Lines.value(0).Home);
    QTest::keyClick(oldLogic, Qt::Key_End);
    QTest::keyClick(oldLogic, Qt::Key_Return);
    {
        ModalScript script;
        script.Press(QMessageBox::No).Press(QMessageBox::Yes);
        ASSERT_NO_FATAL_FAILURE(Convert(m_home.filePath(QStringLiteral("温度監視.txt")),
                                        QStringLiteral("1.概要\r\n本機能は温度を監視する。\r\n2.制御\r\n"
                                                       "[構文F005+]\r\n温度が高いと、ファンを回転する\r\n"
                                                       "[構文F005-]\r\n"),
                                        script));
    }
    ASSERT_TRUE(root.Contents.contains(QStringLiteral("温度が高いと")));
    CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(&root);
    ASSERT_NE(window, nullptr) << "the root's window opens again on the converted document";
    auto *content = qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->toPlainText().contains(QStringLiteral("温度が高いと")));

    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    content->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([content] { return content->hasFocus(); }));
    content->moveCursor(QTextCursor::End);
    QTest::keyClicks(content, QStringLiteral("x"));
    EXPECT_TRUE(root.Contents.contains(QStringLiteral("温度が高いと")))
        << "the keystroke kept the converted text";
    EXPECT_TRUE(root.Contents.endsWith(u'x'));

    CZupREdit *logic = LogicOf(window);
    ASSERT_NE(logic, nullptr);
    logic->setFocus();
    QTest::keyClick(logic, Qt::Key_Z, Qt::ControlModifier);
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    for (const stLogicLine &line : root.Lines) {
        if (line.ConstNo == LineKind::Fn)
            EXPECT_NE(holder.FindById(line.FunctionDescriptor), nullptr)
                << "a call of a deleted function came back";
    }
    m_app->m_bModified = 0;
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
