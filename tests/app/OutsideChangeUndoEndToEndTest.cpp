// A function window's undo in the running program never brings back logic
// lines that a command changed from outside the window. Each case opens the
// window, makes a change of the window's own that Undo could take back, runs
// one command that changes the window's lines from outside, and then presses
// Ctrl+Z in the logic column and chooses Edit > Undo: the lines stay as the
// command left them, or, for a command the document undoes as one step (the
// replace pass), the whole document goes back to before the command.

#include "app/CChildFrame.h"
#include "app/CDlgFileAdd.h"
#include "app/CZUPApp.h"
#include "app/MemberNamePrefix.h"
#include "docfile/AnalyserProgram.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/EnvironmentImport.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/CSmdlTransDlg.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/ImporterIds.h"
#include "model/AuxiliaryVerbLinks.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CIndexItemCommands.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionNameRules.h"
#include "model/stReplacePoint.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "nlp/specconv/CSpecConversion.h"
#include "nlp/widgets/CJpnEditCtrl.h"
#include "nlp/widgets/CJpnMainDlg.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/core/CTranslationDictionary.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CQuantifierDialog.h"
#include "support/DictionaryDataSource.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/ControlIds.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs one command after another against a function window that already has an undo step of its
// own, and checks that neither way of undoing restores lines from before the command. The table of
// commands feeds a single parameterized test: optional preparation, opening the window, an own
// edit, the command, then Ctrl+Z and Edit > Undo. Line contents are compared as text snapshots
// taken before and after the command. A separate test covers the order of undo steps after a
// replace pass. Functions are looked up by id again at each step, because a command may replace
// the whole tree.
class OutsideChangeUndoEndToEndTest;

// One row of the table. The callbacks take the fixture, so a row can use the running program and
// leave data in the fixture between preparation and command.
struct stOutsideCommand
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char *name;
    uint64_t target; // the unit function whose window is open
    // May be empty. It runs after the program has started but before the window opens, so its
    // changes precede the window's own undo step.
    std::function<void(OutsideChangeUndoEndToEndTest &)> prepare;
    std::function<void(OutsideChangeUndoEndToEndTest &)> run;
    // The command is undone as one step of the document, before the window's own steps.
    bool documentUndo = false;
};

// The base for both suites. It makes two inherited helpers public because the table's lambdas
// stand outside the class and could not call them otherwise.
class OutsideChangeShell : public ShellSessionTest
{
  public:
    using ShellSessionTest::PressInLauncher;
    using ShellSessionTest::RunOptionalFeatures;

    static CDocumentData &Data() { return GetDocumentData(); }
    QString HomeFile(const QString &name) const { return m_home.filePath(name); }
    static CZupFunction *Function(uint64_t id) { return Data().functionHolder.FindById(id); }
    // The unit function, or the root whatever its id after a command that replaced the tree.
    static CZupFunction *Target(uint64_t id)
    {
        // An import can give the root another id, so the root is asked for directly; a lookup by
        // the sample's id could then return null. Other functions are found by id, and the result
        // is null once they are deleted.
        return id == kSampleRootId ? Data().functionHolder.GetRoot() : Function(id);
    }
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    // What the lines say, whatever layout the column gave them.
    static QStringList Said(const QList<stLogicLine> &lines)
    {
        QStringList said;
        for (const stLogicLine &line : lines) {
            // Joins the fields that count as content, so a layout change alone does not make two
            // snapshots differ. A line with ConstNo 3, parts "a" and "b" and four zero values
            // after them reads "3|a|b|0|0|0|0".
            QString text = QString::number(line.ConstNo);
            for (const stLinePart &part : line.Parts)
                text += u'|' + part.Text;
            // The arg calls bind to the literal and not to the joined text, so a part that itself
            // contains "%1" is left as it is.
            said.append(
                text +
                QStringLiteral("|%1|%2|%3|%4")
                    .arg(line.Mark)
                    .arg(line.QuantifierMark)
                    .arg(line.AuVerbID)
                    .arg(line.FunctionDescriptor));
        }
        return said;
    }

    // Links every verb part to the verb of the table with its text, as reading a document does.
    static void LinkVerbsByText()
    {
        // The last value of each link is false here, while the case that renames a verb passes
        // true. The links are built from the present table, so IDs and texts already agree with
        // it.
        std::vector<stVerbLink> links;
        for (const stAuxiliaryVerb &verb : Data().auxiliaryVerbs)
            links.push_back({verb.ID, verb.text, verb.Flg, false});
        RelinkAuxiliaryVerbs(Data(), links);
    }

    CZupREdit *OpenLogic(uint64_t id)
    {
        // Finds a window that is already open and does not open one. Null means the function, its
        // window or its logic column is gone, which the parameterized test takes as a reason to
        // skip that undo.
        CZupFunction *function = Target(id);
        CChildFrame *window = function ? Frame().FindFunctionWindow(function) : nullptr;
        CZupREdit *logic = window ? LogicOf(window) : nullptr;
        if (!logic)
            return nullptr;
        m_app->ShowFunctionWindow(function);
        // The column needs the focus before an undo is sent, since Edit > Undo goes through the
        // frame and is given no target window.
        logic->setFocus();
        QApplication::processEvents();
        return logic;
    }

    // Replaces 投入金額 by 投入総額 in the logic of every unit function, from the replace dialog.
    void RunReplacePass()
    {
        // The replace point is reached through a global accessor and outlives a pass, so it is
        // reset first. One test runs two passes in the same program.
        GetReplacePoint() = stReplacePoint();
        auto *dialog = Frame().findChild<CAllReplaceDlg *>();
        ASSERT_NE(dialog, nullptr);
        dialog->SetFindText(QStringLiteral("投入金額"));
        FindControl<QLineEdit>(dialog, 1468)->setText(QStringLiteral("投入総額"));
        // The script has to exist before the click, because the click does not return until the
        // message box it raises has been answered.
        ModalScript script;
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, 2782)->click();
        EXPECT_TRUE(script.Done());
    }

    // Ctrl+Z pressed in the logic column of the unit function's window.
    void PressCtrlZIn(uint64_t id)
    {
        // Fails the test if the column is missing, unlike the parameterized test, which skips the
        // key in that case.
        CZupREdit *logic = OpenLogic(id);
        ASSERT_NE(logic, nullptr);
        QTest::keyClick(logic, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // A file of lines in the Japanese code page.
    static void WriteCp932(const QString &path, const QStringList &lines)
    {
        // Creates the parent folder first, since opening a file for writing does not create it.
        // The lines "a" and "b" are written as "a", CR LF, "b", CR LF, so the last line is
        // terminated too.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            CodePage::ToCp932(QString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))).bytes);
    }

    // Kept in the fixture so that the data source set up by the preparation still exists when the
    // translation runs.
    std::unique_ptr<DictionaryDataSource> m_dictionarySource;
    // The path written by the preparation of the settings case and read by its command.
    QString m_otherDocument;
};

// A distinct class and not an alias, because the table's callbacks need a name that can be
// declared ahead of it.
class OutsideChangeUndoEndToEndTest : public OutsideChangeShell,
                                      public ::testing::WithParamInterface<stOutsideCommand>
{
};

using ReplacePassUndoKeyEndToEndTest = OutsideChangeShell;

// Ctrl+Z takes back a replace pass as Edit > Undo does, before the window's own
// older steps, in a window the pass changed and in one it did not.
TEST_F(ReplacePassUndoKeyEndToEndTest, CtrlZTakesBackThePassBeforeTheWindowsOwnSteps)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenFunctionWindow(*Function(kSampleDispenseId)), nullptr);
    CZupREdit *dispense = OpenLogic(kSampleDispenseId);
    ASSERT_NE(dispense, nullptr);
    // The edit is made in a function that the replace pass leaves alone. It gives this window an
    // older step that a wrongly directed Ctrl+Z would take back.
    dispense->SetCaretAt(0, 0);
    ASSERT_TRUE(dispense->RunCommand(EditorCommand::InsertCommentBelow));
    // Counted after the inserted comment, so losing that step would show as a smaller number of
    // lines.
    const qsizetype ownLines = Function(kSampleDispenseId)->Lines.size();
    ASSERT_NE(OpenFunctionWindow(*Function(kSampleSelectId)), nullptr);
    const QString amount = QStringLiteral("投入金額");
    // Looks the function up afresh on each call, because undoing the pass may replace the function
    // objects and a kept pointer could dangle.
    const auto passUndone = [&] { return Function(kSampleSelectId)->Lines[0].Parts[0].Text == amount; };

    // A window the pass did not change: its own older step stays.
    ASSERT_NO_FATAL_FAILURE(RunReplacePass());
    ASSERT_FALSE(passUndone());
    // The pass is held as a step of the document, the same kind that an import leaves, and not in
    // the history of a single window.
    ASSERT_TRUE(m_app->CanUndoImport());
    ASSERT_NO_FATAL_FAILURE(PressCtrlZIn(kSampleDispenseId));
    // Waits for the text to return, as the undo need not be finished when the key press returns.
    EXPECT_TRUE(WaitFor(passUndone)) << "Ctrl+Z took back the pass";
    EXPECT_EQ(Function(kSampleDispenseId)->Lines.size(), ownLines) << "and not the window's own step";

    // A window the pass changed.
    ASSERT_NE(OpenFunctionWindow(*Function(kSampleSelectId)), nullptr);
    ASSERT_NO_FATAL_FAILURE(RunReplacePass());
    ASSERT_FALSE(passUndone());
    ASSERT_NO_FATAL_FAILURE(PressCtrlZIn(kSampleSelectId));
    EXPECT_TRUE(WaitFor(passUndone)) << "Ctrl+Z took back the pass";
    // Clears the modified flag so that closing does not stop at the question whether to save.
    m_app->m_bModified = 0;
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_P(OutsideChangeUndoEndToEndTest, NeitherCtrlZNorEditUndoBringsBackWhatTheCommandChanged)
{
    const stOutsideCommand &command = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    // Calling an empty std::function throws, so rows without preparation are skipped here.
    if (command.prepare) {
        ASSERT_NO_FATAL_FAILURE(command.prepare(*this));
    }
    ASSERT_NE(OpenFunctionWindow(*Target(command.target)), nullptr);
    CZupREdit *logic = OpenLogic(command.target);
    ASSERT_NE(logic, nullptr);
    logic->SetCaretAt(0, 0);
    // Gives the window a step that Undo could take back. With an empty history both undo attempts
    // would do nothing and the test would pass without proving anything.
    ASSERT_TRUE(logic->RunCommand(EditorCommand::InsertCommentBelow));
    ASSERT_TRUE(logic->UndoHistory().CanUndo());
    // The state after the window's own edit and before the command. It is also what undoing a
    // document step has to restore.
    const QStringList own = Said(Target(command.target)->Lines);

    ASSERT_NO_FATAL_FAILURE(command.run(*this));
    QApplication::processEvents();
    // The command may have deleted or replaced functions, so the target is checked before it is
    // dereferenced for the second snapshot.
    ASSERT_NE(Target(command.target), nullptr);
    const QStringList after = Said(Target(command.target)->Lines);
    // If the command left the lines alone, the later comparison could not tell a stale undo from a
    // correct one.
    ASSERT_NE(after, own) << "the command changes the window's lines";

    // Lines must equal the snapshot taken after the command. For a document step the snapshot from
    // before it is accepted as well. For example, after a replace pass both 投入総額 and 投入金額 with the
    // own comment still present are fine, but 投入金額 without that comment is not.
    const auto expectNothingStaleBack = [&](const char *how) {
        ASSERT_TRUE(WaitFor([&] { return Target(command.target) != nullptr; }));
        const QStringList now = Said(Target(command.target)->Lines);
        if (command.documentUndo && now == own)
            return;
        EXPECT_EQ(now, after) << how;
    };
    // Skipped when the command closed the window, since no column is left to take the key.
    if (CZupREdit *column = OpenLogic(command.target)) {
        QTest::keyClick(column, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        expectNothingStaleBack("Ctrl+Z");
    }
    // The second undo starts from whatever the first one left. After a document step was taken
    // back by Ctrl+Z, this one must not go on to remove the window's own comment.
    if (OpenLogic(command.target)) {
        Frame().OnCommand(MainCommand::EditUndo);
        QApplication::processEvents();
        expectNothingStaleBack("Edit > Undo");
    }
    m_app->m_bModified = 0;
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Fn lines follow the children whichever side changes.
void SynchronousFnLines(OutsideChangeUndoEndToEndTest &)
{
    GetDocumentData().environment.SynchronizeFn = 2;
}

// Rows give name, target, preparation, command and, where wanted, the document undo flag, which is
// false when left out. An empty pair of braces stands for no preparation.
const stOutsideCommand kCommands[] = {
    {"RenameOfACallee",
     kSampleSelectId,
     {},
     [](OutsideChangeUndoEndToEndTest &) {
         // Renames a function other than the one in the window. The window's lines change because
         // they name the renamed function.
         RenameFunction(GetDocumentData(), *OutsideChangeUndoEndToEndTest::Function(kSampleDisplayId),
                        QStringLiteral("改名した機能"));
     }},
    {"IndexDeleteWithSubordinates",
     kSampleSelectId,
     {},
     [](OutsideChangeUndoEndToEndTest &) {
         CDocumentData &data = GetDocumentData();
         CAbstractIndexItem *node =
             CAbstractIndexItem::FindByPath(data.functionHolder.RootIndexItem(), {2, 1}, 0);
         // Stops here if the sample's index has no item at this path, before the pointer is
         // dereferenced.
         ASSERT_NE(node, nullptr);
         CIndexItemCommands::DeleteWithSubordinates(data, *node, false, true);
     }},
    {"FunctionListDelete",
     kSampleSelectId,
     {},
     [](OutsideChangeUndoEndToEndTest &) {
         CDocumentData &data = GetDocumentData();
         // The function is removed through the holder and the views are updated afterwards, so
         // they are refreshed from the list without it.
         data.functionHolder.DeleteFunction(OutsideChangeUndoEndToEndTest::Function(kSampleDisplayId));
         data.functionHolder.UpdateViews();
     }},
    {"FnLinesFollowANewChild", kSampleDispenseId, SynchronousFnLines,
     [](OutsideChangeUndoEndToEndTest &) {
         CDocumentData &data = GetDocumentData();
         CZupFunction &dispense = *OutsideChangeUndoEndToEndTest::Function(kSampleDispenseId);
         // The sync object is made before the child is appended and run after it, so that it
         // brackets the change. FinishTreeChange comes last, when lines and children agree again.
         CFnChildSync sync(dispense, data);
         dispense.Children.append(data.functionHolder.CreateFunction(QStringLiteral("新しい機能")));
         sync.Synchronize();
         FinishTreeChange(data.functionHolder);
     }},
    {"ReplacePass",
     kSampleSelectId,
     {},
     [](OutsideChangeUndoEndToEndTest &test) { test.RunReplacePass(); },
     true},
    {"TranslationRun", kSampleSelectId,
     [](OutsideChangeUndoEndToEndTest &test) {
         // The tables have to exist before the dictionary is opened and the word added. The word
         // pairs 投入金額, the first part of the sample line, with "Amount".
         test.m_dictionarySource = std::make_unique<DictionaryDataSource>();
         test.m_dictionarySource->CreateTables();
         CTranslationDictionary dictionary;
         ASSERT_TRUE(dictionary.Open());
         ASSERT_TRUE(
             CNameTables(dictionary).Add(1, QStringLiteral("投入金額"), QString(), QStringLiteral("Amount")));
     },
     [](OutsideChangeUndoEndToEndTest &test) {
         // The steps are answered in the order they are queued: first the launcher button, then
         // the translation dialog it opens. Filling the script has to come before
         // RunOptionalFeatures, which runs the modal windows.
         ModalScript script;
         OutsideChangeUndoEndToEndTest::PressInLauncher(script, OptionalFeaturesIds::RunTranslation);
         script.Then([](QWidget *modal) {
             auto *dialog = qobject_cast<CSmdlTransDlg *>(modal);
             ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
             FindControl<QAbstractButton>(dialog, SmdlTransDlgIds::English)->click();
             FindControl<QAbstractButton>(dialog, DictionaryIds::MemberAndStateNames)->click();
             FindControl<QAbstractButton>(dialog, SmdlTransDlgIds::Run)->click();
             // Closes the dialog after the run. Without it the modal loop would not end and the
             // command would not return.
             FindControl<QAbstractButton>(dialog, DictionaryIds::Cancel)->click();
         });
         ASSERT_NO_FATAL_FAILURE(test.RunOptionalFeatures(script));
         // Shows that the translation reached the line, so a run that did nothing is reported here
         // by name.
         EXPECT_EQ(OutsideChangeUndoEndToEndTest::Function(kSampleSelectId)->Lines[0].Parts[0].Text,
                   QStringLiteral("Amount"));
     }},
    {"AuxiliaryVerbRenamedOnTheSyntaxSymbolPage", kSampleSelectId,
     [](OutsideChangeUndoEndToEndTest &) { OutsideChangeUndoEndToEndTest::LinkVerbsByText(); },
     [](OutsideChangeUndoEndToEndTest &) {
         // What the page applies: the table with the verb's new text, every line relinked.
         std::vector<stVerbLink> links;
         // Iterates by reference so that the table itself is changed, and builds the link after
         // the change so that it carries the new text. The entry である is passed on as であろう with its
         // ID unchanged.
         for (stAuxiliaryVerb &verb : GetDocumentData().auxiliaryVerbs) {
             if (verb.text == QStringLiteral("である"))
                 verb.text = QStringLiteral("であろう");
             links.push_back({verb.ID, verb.text, verb.Flg, true});
         }
         RelinkAuxiliaryVerbs(GetDocumentData(), links);
         EXPECT_EQ(OutsideChangeUndoEndToEndTest::Function(kSampleSelectId)->Lines[0].Parts[3].Text,
                   QStringLiteral("であろう"));
     }},
    {"QuantifierDialog", kSampleSelectId,
     [](OutsideChangeUndoEndToEndTest &) {
         // Puts a quantifier into the line before the window opens and has its mark computed. The
         // command later removes that word from the list, and the mark has to fall back to 0.
         stLogicLine &line = OutsideChangeUndoEndToEndTest::Function(kSampleSelectId)->Lines[0];
         line.Parts[0].Text = QStringLiteral("すべての投入金額");
         CZupFunction::ExplainQuantifiers(line);
         ASSERT_EQ(line.QuantifierMark, MarkBits::QuantifierExplanation);
     },
     [](OutsideChangeUndoEndToEndTest &test) {
         ModalScript script;
         script.Then([](QWidget *dialog) {
             // The item is picked by position, counted from zero, so this depends on the order of
             // the list at start-up.
             auto *list = FindControl<QTreeWidget>(dialog, CQuantifierDialog::List);
             ASSERT_NE(list, nullptr);
             // "すべての" leaves the list.
             list->setCurrentItem(list->topLevelItem(2));
             FindControl<QPushButton>(dialog, CQuantifierDialog::Delete)->click();
             qobject_cast<QDialog *>(dialog)->accept();
         });
         // OnCommand returns after the dialog has closed, so the script can be checked directly
         // and without waiting.
         test.Frame().OnCommand(MainCommand::QuantifierSettings);
         ASSERT_TRUE(script.Done());
         EXPECT_EQ(OutsideChangeUndoEndToEndTest::Function(kSampleSelectId)->Lines[0].QuantifierMark, 0);
     }},
    {"SettingsFromAnotherDocument", kSampleSelectId,
     [](OutsideChangeUndoEndToEndTest &test) {
         OutsideChangeUndoEndToEndTest::LinkVerbsByText();
         // Another document whose verbs lack the verb of the if line.
         CDocumentData other;
         // Starts from the defaults and drops one verb, so the imported settings lack a verb that
         // the window's line uses.
         other.ResetToDefaults();
         std::erase_if(other.auxiliaryVerbs,
                       [](const stAuxiliaryVerb &verb) { return verb.text == QStringLiteral("である"); });
         test.m_otherDocument = test.HomeFile(QStringLiteral("other.zup"));
         ASSERT_TRUE(CXmlSerializer(other).WriteDocument(test.m_otherDocument));
     },
     [](OutsideChangeUndoEndToEndTest &test) {
         // Whatever the reading says is taken as said.
         ModalScript script;
         // Whether a question appears is left open: the script's completion is not checked.
         script.Then([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
         ImportEnvironmentFromFile(GetDocumentData(), test.m_otherDocument);
     },
     true},
    {"MemberNamePrefix",
     kSampleSelectId,
     {},
     [](OutsideChangeUndoEndToEndTest &) { AppendPrefixToUnregisteredMemberNames(QStringLiteral("選択_")); }},
    {"MergeFromAnotherDocumentAsAChild", kSampleRootId, SynchronousFnLines,
     [](OutsideChangeUndoEndToEndTest &) {
         // The dialog is not run modally. Its controls are set directly and the OK click does the
         // merge, which raises one question that is answered with Yes.
         CDlgFileAdd dialog(GetDocumentData());
         ASSERT_TRUE(dialog.LoadSource(ZupTestData("/versions/merge-source.zup")));
         auto *sources = FindControl<QComboBox>(&dialog, FileAddDlg::SourceFunctions);
         // The entry is found by its text. findText gives -1 if it is missing, and that would
         // clear the selection.
         sources->setCurrentIndex(sources->findText(QStringLiteral("1")));
         FindControl<QRadioButton>(&dialog, FileAddDlg::AddAsChild)->click();
         auto *nodes = FindControl<QComboBox>(&dialog, FileAddDlg::Nodes);
         nodes->setCurrentIndex(nodes->findText(QStringLiteral("0")));
         ModalScript script;
         script.Press(QMessageBox::Yes);
         FindControl<QPushButton>(&dialog, StandardControl::Ok)->click();
         EXPECT_TRUE(script.Done());
     }},
    {"CSourceImport",
     kSampleRootId,
     {},
     [](OutsideChangeUndoEndToEndTest &test) {
         ModalScript script;
         OutsideChangeUndoEndToEndTest::PressInLauncher(script, OptionalFeaturesIds::CSourceImport);
         script.Then([](QWidget *modal) {
             auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
             ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
             FindControl<QLineEdit>(dialog, C2zupMainDlgIds::Folder)->setText(ZupTestData("/c2zup/src"));
             // Converting leaves the dialog open, so Cancel is clicked next to end its modal loop.
             // The import itself is already done by then.
             QTest::mouseClick(FindControl<QPushButton>(dialog, C2zupMainDlgIds::Convert), Qt::LeftButton);
             QTest::mouseClick(FindControl<QPushButton>(dialog, C2zupMainDlgIds::Cancel), Qt::LeftButton);
         });
         ASSERT_NO_FATAL_FAILURE(test.RunOptionalFeatures(script));
     },
     true},
    {"JapaneseProcessing",
     kSampleRootId,
     {},
     [](OutsideChangeUndoEndToEndTest &test) {
         // A stub takes the place of the real analyser, both in the setting and in the template,
         // so the case does not depend on an installed program.
         SetUserAnalyserProgram(ZupStubAnalyser());
         const QString templatePath = test.HomeFile(QStringLiteral("変換/テンプレート.txt"));
         // The template consists of pairs, a tag line followed by its value.
         ASSERT_NO_FATAL_FAILURE(OutsideChangeUndoEndToEndTest::WriteCp932(
             templatePath, {CJpnTemplate::kEditFileTag, QStringLiteral("edit.txt"),
                            CJpnTemplate::kAnalyzerTag, ZupStubAnalyser()}));
         const QString input = test.HomeFile(QStringLiteral("入力.txt"));
         ASSERT_NO_FATAL_FAILURE(OutsideChangeUndoEndToEndTest::WriteCp932(
             input, {QStringLiteral("温度が高い場合、冷却する。")}));
         // The dialog is driven through its methods without being run. Input and template are
         // chosen first, since editing and converting work from them.
         CJpnMainDlg dialog(GetDocumentData(), &test.Frame());
         dialog.ChooseInput(input);
         dialog.ChooseTemplate(templatePath);
         ModalScript script;
         // Editing raises a message and then the editor, in that order. The text set in the editor
         // replaces the analysed one.
         script.Press(QMessageBox::Ok).Then([](QWidget *modal) {
             FindControl<CJpnEditCtrl>(modal, JpnEditDlgIds::Edit)
                 ->setPlainText(QStringLiteral(
                     "[目次O001+]\n1.冷却\n[目次O001-]\n[構文F007+]\n「ファン」←「回転」\n[構文F007-]"));
             FindControl<QPushButton>(modal, StandardControl::Ok)->click();
         });
         dialog.OnEdit();
         // Queued after editing has used up the earlier steps, so this answer goes to the question
         // that the conversion asks.
         script.Press(QMessageBox::Yes);
         EXPECT_TRUE(dialog.OnConvert());
         dialog.reject();
     },
     true},
    {"SpecificationConversion",
     kSampleRootId,
     {},
     [](OutsideChangeUndoEndToEndTest &) {
         // An empty result is enough here: applying it still has to change the root's lines, which
         // the test asserts before it tries to undo.
         ASSERT_TRUE(CSpecConversion::Apply(GetDocumentData(), stSpecResult()));
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Commands, OutsideChangeUndoEndToEndTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<stOutsideCommand> &info) {
                             return info.param.name;
                         });

} // namespace
