// The ZIPC state-table text driven on the sample through the launcher: a
// function's state machine exported, imported into a function that calls
// others, the import undone and redone as one step, and the imported logic
// kept through save and reopen.

#include "app/COptionalFeaturesDlg.h"
#include "app/OptionalFeatureActions.h"
#include "statetable/SttScript.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QPushButton>

#include <algorithm>

namespace {

class ZipcEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame *Frame() const { return m_app->MainFrame(); }

    // Returns the first function other than the root that has children when withChildren is true,
    // or has none when it is false. The test works by inequality: for true, a match needs
    // isEmpty() to be false. The result is null when nothing matches, so callers assert on it
    // before use.
    static CZupFunction *Find(bool withChildren)
    {
        CFunctionHolder &holder = GetDocumentData().functionHolder;
        for (auto &[id, function] : holder.Functions()) {
            if (&function != holder.GetRoot() && function.Children.isEmpty() != withChildren)
                return &function;
        }
        return nullptr;
    }

    // A fresh launcher is built and registered for each click, so no dialog state carries over
    // from one click to the next. A failed ASSERT returns from this helper alone, which is why the
    // test wraps its calls in ASSERT_NO_FATAL_FAILURE.
    void Click(int button)
    {
        COptionalFeaturesDlg launcher(Frame());
        RegisterOptionalFeatures(launcher);
        QPushButton *push = launcher.Button(button);
        ASSERT_TRUE(push && push->isEnabled());
        push->click();
    }
};

TEST_F(ZipcEndToEndTest, ExportImportUndoSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *machine = Find(false);
    ASSERT_NE(machine, nullptr);
    machine->Lines.clear();
    AppendSttScript(*machine,
                    {"switch ステート", "case S1", "switch イベント", "case E1", "Do アクション=¥a〜1",
                     "elsw", "Do アクション=@無視", "endsw", "elsw", "Do アクション=@無視", "endsw"});
    // Click passes nothing but a button id, so the function to export has its window opened first.
    ASSERT_NE(OpenFunctionWindow(*machine), nullptr);
    const QString path = m_home.filePath(QStringLiteral("machine.txt"));
    {
        // The answers are queued before the click, because the dialogs they answer come up while
        // the click is being handled.
        ModalScript script;
        script.ChooseFile(path);
        ASSERT_NO_FATAL_FAILURE(Click(OptionalFeaturesIds::ExportZipcText));
        EXPECT_TRUE(script.Done());
    }
    ASSERT_TRUE(QFile::exists(path));

    CZupFunction *caller = Find(true);
    ASSERT_NE(caller, nullptr);
    // The document is closed and started again further down, so the function is found there by
    // this id and not through the old pointer.
    const uint64_t callerId = caller->InternalID;
    CChildFrame *window = OpenFunctionWindow(*caller);
    ASSERT_NE(window, nullptr);
    // As the window shows them, with their columns.
    const QList<stLogicLine> before = caller->Lines;
    const QList<CZupFunction *> children = caller->Children;
    CZupREdit *logic = LogicOf(window);
    ASSERT_NE(logic, nullptr);
    {
        ModalScript script;
        // Only a file that exists can be chosen for reading.
        script
            .Then([](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
                // This first step serves the first import click, which is thereby cancelled and
                // must leave the logic as it was. The file choice and the Yes are left for the
                // second click.
                dialog->reject();
            })
            .ChooseFile(path)
            .Press(QMessageBox::Yes);
        ASSERT_NO_FATAL_FAILURE(Click(OptionalFeaturesIds::ImportZipcText));
        EXPECT_EQ(caller->Lines, before);
        ASSERT_NO_FATAL_FAILURE(Click(OptionalFeaturesIds::ImportZipcText));
        EXPECT_TRUE(script.Done());
    }
    const QList<stLogicLine> imported = caller->Lines;
    // Fatal, because the next check indexes the first line.
    ASSERT_GT(imported.size(), 20);
    EXPECT_EQ(imported[0].Parts[0].Text, "0 0 0 0 0 0 0 1 5 5");
    // The action comes back as the document writes it, though CP932 reads it back as "\a～1".
    EXPECT_TRUE(std::any_of(imported.begin(), imported.end(), [](const stLogicLine &line) {
        return line.ConstNo == LineKind::Do && line.Parts[2].Text.startsWith(u"¥a〜1"_qs);
    }));
    // The imported text holds no calls, so the functions the caller used to call are no longer its
    // children.
    EXPECT_TRUE(caller->Children.isEmpty());
    EXPECT_NE(m_app->m_bModified, 0);

    // A single undo has to bring back both the lines and the same child pointers; two separate
    // steps would fail one of these checks.
    logic->OnEditUndo();
    EXPECT_EQ(caller->Lines, before);
    EXPECT_EQ(caller->Children, children);
    logic->OnEditRedo();
    EXPECT_EQ(caller->Lines.size(), imported.size());
    EXPECT_TRUE(caller->Children.isEmpty());

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *reopened = GetDocumentData().functionHolder.FindById(callerId);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Lines.size(), imported.size());
    // The size assertion above keeps both indexes in range. The comparison covers the line kind
    // and the first part, not whole lines as the undo check does.
    for (qsizetype i = 0; i < imported.size(); ++i) {
        EXPECT_EQ(reopened->Lines[i].ConstNo, imported[i].ConstNo) << i;
        EXPECT_EQ(reopened->Lines[i].Parts[0].Text, imported[i].Parts[0].Text) << i;
    }
}

} // namespace
