// Reading a large document again, in an open or in Edit > Undo of a replace pass, goes on
// while the progress window paints and reads its Cancel; a Cancel then leaves the document
// that was shown before the command. Replace all itself shows its progress from its first
// step, and its Cancel leaves the document as it was.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "model/stReplacePoint.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/ui/WidgetIds.h"
#include "support/FileBytes.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kReplaceField = 1468, kReplaceAllButton = 2782;
// Each unit function of the grown documents holds this many lines.
constexpr int kLinesPerFunction = 200;

// A document of that many unit functions, each of Do lines that set "speed".
QByteArray SpeedDocument(int functions)
{
    CDocumentData data;
    data.ResetToDefaults();
    stLogicLine line;
    line.ConstNo = LineKind::Do;
    line.DataNum = 4;
    line.Parts[0].Text = QStringLiteral("speed");
    line.Parts[1].Text = QStringLiteral("を");
    line.Parts[2].Text = QStringLiteral("x");
    line.Parts[3].Text = QStringLiteral("にする");
    for (int i = 0; i < functions; ++i) {
        CZupFunction &function = *data.functionHolder.CreateFunction(QStringLiteral("f%1").arg(i));
        function.Lines.fill(line, kLinesPerFunction);
        function.LineCount = function.Lines.size();
    }
    data.functionHolder.Update();
    return CXmlSerializer(data).DocumentText();
}

// Every unit function's name and lines, in the order of their ids.
QStringList FunctionsSaid()
{
    QStringList said;
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        QString text = QString::number(id) + u'|' + function.Name;
        for (const stLogicLine &line : function.Lines) {
            for (const stLinePart &part : line.Parts)
                text += u'|' + part.Text;
        }
        said.append(text);
    }
    return said;
}

// Presses the Cancel of a progress window once `ready` says it is time.
class CProgressCanceller
{
  public:
    explicit CProgressCanceller(std::function<bool(QWidget *)> ready) : m_ready(std::move(ready))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(1);
    }
    bool Pressed() const { return m_pressed; }

  private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_pressed || !modal || !modal->inherits("CImportProgressDlg") || !m_ready(modal))
            return;
        if (auto *cancel = FindControl<QAbstractButton>(modal, StandardControl::Cancel)) {
            m_pressed = true;
            cancel->click();
        }
    }

    std::function<bool(QWidget *)> m_ready;
    QTimer m_timer;
    bool m_pressed = false;
};

class LongDocumentReadTest : public ShellSessionTest
{
  protected:
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    // The replace dialog, shown by its command, set to replace "speed" by "rate"; null without it.
    CAllReplaceDlg *ReplaceDialogForSpeed()
    {
        GetReplacePoint() = stReplacePoint();
        Frame().OnCommand(MainCommand::Replace);
        auto *dialog = Frame().findChild<CAllReplaceDlg *>();
        if (!dialog)
            return nullptr;
        dialog->SetFindText(QStringLiteral("speed"));
        FindControl<QLineEdit>(dialog, kReplaceField)->setText(QStringLiteral("rate"));
        return dialog;
    }

    // Replace all of "speed" by "rate" from the replace dialog.
    void ReplaceAllSpeed()
    {
        CAllReplaceDlg *dialog = ReplaceDialogForSpeed();
        ASSERT_NE(dialog, nullptr);
        ModalScript script;
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, kReplaceAllButton)->click();
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        dialog->close();
    }
};

// Replace all on a document large enough for its progress window, through the dialog: the
// main window and the progress paint while it runs, and a click on Cancel, pressed at the
// window's first sight or once the pass has replaced something, leaves every name and line,
// the modified flag and Edit > Undo as they were. A pass let run to its end is taken back
// whole by Edit > Undo.
TEST_F(LongDocumentReadTest, ReplaceAllPaintsItsProgressAndItsCancelLeavesTheDocumentAsItWas)
{
    const auto replaced = [] {
        for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (!function.Lines.isEmpty() && function.Lines[0].Parts[0].Text == QStringLiteral("rate"))
                return true;
        }
        return false;
    };
    for (const bool oncePartlyReplaced : {false, true}) {
        bool cancelled = false;
        for (int functions = 50; !cancelled && functions <= 12800; functions *= 2) {
            ASSERT_TRUE(WriteAll(m_path, SpeedDocument(functions)));
            m_app.reset();
            ASSERT_NO_FATAL_FAILURE(Start());
            const QStringList original = FunctionsSaid();
            const bool couldUndo = m_app->CanUndoImport();
            bool painted = false;
            QTimer canceller;
            QObject::connect(&canceller, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (cancelled || !modal || !modal->inherits("CImportProgressDlg"))
                    return;
                if (oncePartlyReplaced && !replaced())
                    return;
                painted = !Frame().grab().isNull() && !modal->grab().isNull();
                cancelled = true;
                QTest::mouseClick(FindControl<QAbstractButton>(modal, StandardControl::Cancel), Qt::LeftButton);
            });
            canceller.start(1);
            CAllReplaceDlg *dialog = ReplaceDialogForSpeed();
            ASSERT_NE(dialog, nullptr);
            ModalScript script;
            script.Press(QMessageBox::Ok);
            QTest::mouseClick(FindControl<QPushButton>(dialog, kReplaceAllButton), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
            canceller.stop();
            dialog->close();
            if (!cancelled) {
                // Too short for Cancel: the pass ended, and Edit > Undo takes it back.
                ASSERT_NE(FunctionsSaid(), original);
                Frame().OnCommand(MainCommand::EditUndo);
                EXPECT_EQ(FunctionsSaid(), original);
                m_app->m_bModified = 0;
                continue;
            }
            EXPECT_TRUE(painted);
            EXPECT_EQ(script.messages.value(0), GetMessageCatalog().ReplaceAllStopped());
            EXPECT_EQ(FunctionsSaid(), original);
            EXPECT_FALSE(m_app->m_bModified);
            EXPECT_EQ(m_app->CanUndoImport(), couldUndo);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(Frame().isEnabled());
        }
        EXPECT_TRUE(cancelled) << "no pass lasted until the test pressed Cancel";
    }
}

// A Cancel while the file is being read (the window at its reading step) keeps the document
// shown before: the document is grown until its read is still going when the test presses.
TEST_F(LongDocumentReadTest, CancelWhileAnOpenReadsKeepsTheDocumentShownBefore)
{
    Start();
    bool cancelled = false;
    for (int functions = 50; !cancelled && functions <= 6400; functions *= 2) {
        const QString before = m_app->m_strPathName;
        const QStringList said = FunctionsSaid();
        const QString other =
            QFileInfo(m_path).absolutePath() + QStringLiteral("/grown-%1.zup").arg(functions);
        ASSERT_TRUE(WriteAll(other, SpeedDocument(functions)));
        const CProgressCanceller canceller([](QWidget *window) {
            const auto *bar = window->findChild<QProgressBar *>();
            return bar && bar->value() == CDocumentOpener::kReadingStep;
        });
        m_app->OpenDocumentFile(other);
        cancelled = canceller.Pressed();
        if (!cancelled)
            continue;
        EXPECT_EQ(m_app->m_strPathName, before);
        EXPECT_EQ(FunctionsSaid(), said);
        EXPECT_FALSE(Frame().MdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Frame().isEnabled());
    }
    EXPECT_TRUE(cancelled) << "no read lasted until the test pressed Cancel";
}

// Edit > Undo of a replace pass on a document large enough for its progress window: Cancel
// leaves the replaced document with its undo step, and the undo done gives the document back
// exactly.
TEST_F(LongDocumentReadTest, UndoOfReplaceAllShowsItsProgressAndItsCancelKeepsTheReplacedDocument)
{
    bool shown = false;
    for (int functions = 50; !shown && functions <= 6400; functions *= 2) {
        ASSERT_TRUE(WriteAll(m_path, SpeedDocument(functions)));
        m_app.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
        const QStringList original = FunctionsSaid();
        ASSERT_NO_FATAL_FAILURE(ReplaceAllSpeed());
        const QStringList replaced = FunctionsSaid();
        ASSERT_NE(replaced, original);
        ASSERT_TRUE(m_app->CanUndoImport());

        {
            const CProgressCanceller canceller([](QWidget *) { return true; });
            Frame().OnCommand(MainCommand::EditUndo);
            shown = canceller.Pressed();
        }
        if (!shown) {
            // Too short for a window: the undo was done at once.
            EXPECT_EQ(FunctionsSaid(), original);
            m_app->m_bModified = 0;
            continue;
        }
        EXPECT_EQ(FunctionsSaid(), replaced);
        EXPECT_TRUE(m_app->CanUndoImport());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Frame().isEnabled());

        Frame().OnCommand(MainCommand::EditUndo);
        EXPECT_EQ(FunctionsSaid(), original);
        EXPECT_FALSE(m_app->CanUndoImport());
        EXPECT_TRUE(m_app->m_bModified);
        m_app->m_bModified = 0;
    }
    EXPECT_TRUE(shown) << "no undo lasted until its progress window showed";
}

// A Cancel of a long reload of the file another program changed keeps the document as it
// was, with its lock: the file is grown until its read is still going when the test presses.
TEST_F(LongDocumentReadTest, CancelOfALongReloadKeepsTheDocumentAndItsLock)
{
    Start();
    bool cancelled = false;
    for (int functions = 50; !cancelled && functions <= 6400; functions *= 2) {
        const QStringList said = FunctionsSaid();
        const QString theirs = m_path + QStringLiteral(".theirs");
        ASSERT_TRUE(WriteAll(theirs, SpeedDocument(functions)));
        ASSERT_EQ(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(m_path).constData()), 0);
        ModalScript script;
        script.Press(QMessageBox::Yes);
        const CProgressCanceller canceller([](QWidget *) { return true; });
        // The user comes back to the program from the other one.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        cancelled = canceller.Pressed();
        if (!cancelled) {
            EXPECT_NE(FunctionsSaid(), said) << "the reload read the changed file";
            continue;
        }
        EXPECT_EQ(FunctionsSaid(), said);
        EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
        EXPECT_TRUE(QFileInfo::exists(COwnerFileLock::OwnerFilePath(m_path)));
        EXPECT_FALSE(Frame().MdiArea()->subWindowList().isEmpty());
        EXPECT_TRUE(Frame().isEnabled());
    }
    EXPECT_TRUE(cancelled) << "no reload lasted until its progress window showed";
}

} // namespace
