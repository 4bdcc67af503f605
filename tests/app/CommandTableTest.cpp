/*
 * Checks which commands are enabled and that a disabled one does nothing, first on a bare command
 * table and then on a whole main frame. In the bare table a command's answer comes from its rule,
 * its handler, an optional condition and whether a document exists. The frame tests collect the
 * ids the frame knows and compare each with two hand-kept sets, once with a document and once
 * without. The last tests cover edit commands while an index pane has the focus, and tool dialogs,
 * whose commands become available by registration.
 */
#include "app/CCommandTable.h"
#include "app/CMainFrame.h"
#include "app/CToolDialogs.h"
#include "app/CZUPApp.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "ui/CommandIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <set>

namespace {

namespace Cmd = MainCommand;
using Rule = CCommandTable::Rule;

TEST(CommandTableTest, RulesDecideTheEnablingAndADisabledCommandDoesNotRun)
{
    CCommandTable table;
    int runs = 0;
    bool registered = false;
    const auto handler = [&runs] { ++runs; };
    table.Add(Cmd::FileNew, Rule::Always, handler);
    table.Add(Cmd::FileSave, Rule::Document, handler);
    // The condition captures the flag by reference, so flipping it later changes the answer
    // without adding the command again.
    table.Add(Cmd::Zoom, Rule::Registered, handler, [&registered] { return registered; });
    table.Add(Cmd::Find, Rule::Document, handler, [&registered] { return registered; });
    table.Add(Cmd::PastePlainText, Rule::Never, handler);
    // An empty handler leaves nothing to run, so even the Always rule does not enable this
    // command; its row below is false throughout.
    table.Add(Cmd::Help, Rule::Always, {});
    // An Always command that reads the document is never offered without one.
    table.Add(Cmd::Traceability, Rule::Always, handler);

    struct stCase
    {
        int id;
        bool withoutDocument;
        bool withDocument;
        bool withDocumentRegistered;
    };
    // FileOpen is missing from the table on purpose: an id that was not added counts as disabled.
    // Find shows a rule and a condition combined: with a document it is still false until the flag
    // is set.
    const stCase cases[] = {
        {Cmd::FileNew, true, true, true},
        {Cmd::FileSave, false, true, true},
        {Cmd::Zoom, false, false, true},
        {Cmd::Find, false, false, true},
        {Cmd::PastePlainText, false, false, false},
        {Cmd::Help, false, false, false},
        {Cmd::Traceability, false, true, true},
        {Cmd::FileOpen, false, false, false},
    };
    for (const stCase &c : cases) {
        registered = false;
        // The case without a document is asked only while the flag is false, so the false for Zoom
        // in that column comes from a case where its condition fails too.
        EXPECT_EQ(table.IsEnabled(c.id, false), c.withoutDocument) << c.id;
        EXPECT_EQ(table.IsEnabled(c.id, true), c.withDocument) << c.id;
        registered = true;
        EXPECT_EQ(table.IsEnabled(c.id, true), c.withDocumentRegistered) << c.id;
    }
    // Run applies the same enabling check as IsEnabled. It returns false without calling the
    // handler, which the unchanged counter proves.
    EXPECT_FALSE(table.Run(Cmd::FileSave, false));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(table.Run(Cmd::FileSave, true));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(CCommandTable::Shortcut(Cmd::InspectAllTotal), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    EXPECT_TRUE(CCommandTable::Shortcut(Cmd::FileSaveAs).isEmpty());
}

// Stored settings outlive a test, so they are cleared before a frame is built and again after it
// is gone; otherwise one test's settings could reach the next.
void ClearSettings()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmar"),
                       QStringLiteral("Zup"));
    settings.clear();
}

// Every command id on either menu bar, among the frame's shortcuts or in its table.
std::set<int> AllCommandIds(const CMainFrame &frame)
{
    std::set<int> ids;
    // The lambda calls itself for submenus, which is why it is held in a std::function and
    // captured by reference. An action that opens a submenu is descended into and not recorded,
    // and actions with id 0, which carry no command, are skipped.
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->menu())
                collect(action->menu()->actions());
            else if (CommandId(action) != 0)
                ids.insert(CommandId(action));
        }
    };
    // findChildren also returns nested menus, so a submenu can be walked more than once; the set
    // absorbs the repeats.
    for (QMenu *menu : frame.findChildren<QMenu *>())
        collect(menu->actions());
    collect(frame.actions());
    for (int id : frame.CommandIds())
        ids.insert(id);
    return ids;
}

class FrameCommandTableTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        // The order matters: settings are cleared before the frame exists, the template is added
        // before the manager opens a window, and the application object is built before the frame.
        DocumentFixture::SetUp();
        ClearSettings();
        manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
        app = std::make_unique<CZUPApp>();
        frame = std::make_unique<CMainFrame>();
        manager.OpenFunctionWindow(&Root());
    }
    void TearDown() override
    {
        // The frame goes before the application object, the reverse of how they were built. The
        // document data is shared, and a test may have cleared documentExists, so it returns to
        // its defaults last.
        frame.reset();
        app.reset();
        ClearSettings();
        Data().ResetToDefaults();
    }

    CZUPDocManager manager;
    std::unique_ptr<CZUPApp> app;
    std::unique_ptr<CMainFrame> frame;
};

// Enabled with a document and no feature of a later issue registered.
const std::set<int> kWiredDocumentCommands = {
    Cmd::FileClose,
    Cmd::FileSave,
    Cmd::FileSaveAs,
    Cmd::FileVersionUpdate,
    Cmd::FileVersionSettings,
    Cmd::Differences,
    Cmd::CombineFunctions,
    Cmd::DetectSimilarWords,
    Cmd::PrinterSettings,
    Cmd::ImportEnvironmentalSettings,
    Cmd::Find,
    Cmd::DetectObscureWords,
    Cmd::ExaminationProcessSettings,
    Cmd::ExaminationProcessSearch,
    Cmd::ExplanationFont,
    Cmd::ListOfAssumptionsAndConclusions,
    Cmd::IntraMemberConsistencySettings,
    Cmd::SameMemberRules,
    Cmd::SemanticRelations,
    Cmd::SemanticRelationRules,
    Cmd::DecisionTable,
    Cmd::TestSpecification,
    Cmd::DescriptionSupportSettings,
    Cmd::ImportMemberAndStateNames,
    Cmd::ExportMemberAndStateNames,
    Cmd::FunctionAttributes,
    Cmd::Traceability,
    Cmd::ProcessMatrix,
    Cmd::ExportIndentToc,
    Cmd::CommentSource,
    Cmd::ExportDocumentAsRtf,
    Cmd::OptionalFeatures,
    Cmd::ExportOlderFormat,
    Cmd::ExportExplanations,
    Cmd::GenerateNaturalLanguage,
    Cmd::Formalize,
    Cmd::ImportTableData,
    Cmd::ExportTableData,
    Cmd::ImportFileTree,
    Cmd::QuantifierSettings,
};
// Enabled with or without a document.
const std::set<int> kAlwaysCommands = {
    Cmd::FileNew, Cmd::FileOpen, Cmd::ExitApplication, Cmd::LanguageEnglish, Cmd::LanguageJapanese,
    Cmd::Zoom,    Cmd::Help,     Cmd::HelpKey,         Cmd::ContextHelp,     Cmd::ShowSplashScreen,
    Cmd::About,
};

// Both ends belong to the range, as the First and Last command ids are themselves valid.
bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

TEST_F(FrameCommandTableTest, EveryCommandFollowsItsRuleWithAndWithoutADocument)
{
    const std::set<int> ids = AllCommandIds(*frame);
    // Guards the loops below, which would pass without checking anything if the collection came
    // back empty.
    ASSERT_GT(ids.size(), 100u);
    // History entries depend on the offset from HistoryFirst: with two windows in the history,
    // offsets 0 and 1 are expected enabled and offset 2 is not. Any id in neither set nor a listed
    // range is expected disabled, so a newly enabled command fails here until it is added to a
    // set.
    const auto expected = [this](int id, bool withDocument) {
        // Listed only while they exist: the history entries, recent files, instances and looks.
        if (InRange(id, Cmd::HistoryFirst, Cmd::HistoryLast))
            return id - Cmd::HistoryFirst < app->m_History.size();
        if (InRange(id, Cmd::RecentFileFirst, Cmd::RecentFileLast) ||
            InRange(id, Cmd::InstanceFirst, Cmd::InstanceLast) ||
            InRange(id, CMainFrame::kFirstLook, CMainFrame::kLastLook))
            return true;
        return kAlwaysCommands.count(id) > 0 || (withDocument && kWiredDocumentCommands.count(id) > 0);
    };
    for (int id : ids)
        EXPECT_EQ(frame->IsCommandEnabled(id), expected(id, true)) << "with a document: " << id;
    // Only the flag changes between the passes; the window and the collected ids stay, so a
    // difference can come only from the document rule.
    Data().documentExists = 0;
    for (int id : ids)
        EXPECT_EQ(frame->IsCommandEnabled(id), expected(id, false)) << "without a document: " << id;
}

TEST_F(FrameCommandTableTest, EditCommandsAreNotOfferedWithTheFocusInAnIndexPane)
{
    frame->show();
    auto *index = new QLineEdit;
    frame->SetPaneWidget(CMainFrame::HierarchicalPane, index);
    index->setFocus();
    for (int id : {Cmd::EditUndo, Cmd::EditRedo, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear,
                   Cmd::EditSelectAll})
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    // The text is selected so that Cut would have something to remove if it ran.
    index->setText(QStringLiteral("abc"));
    index->selectAll();
    frame->OnCommand(Cmd::EditCut);
    EXPECT_EQ(index->text(), QStringLiteral("abc"));
}

// A modeless tool dialog with a search field.
struct stToolDialogUnderTest
{
    // The dialog is a child of the frame, which therefore deletes it; the struct only keeps
    // pointers for the checks.
    explicit stToolDialogUnderTest(CMainFrame &frame)
    {
        dialog = new QDialog(&frame);
        auto *layout = new QVBoxLayout(dialog);
        edit = new QLineEdit(dialog);
        layout->addWidget(edit);
    }
    QDialog *dialog;
    QLineEdit *edit;
};

TEST_F(FrameCommandTableTest, AToolDialogTakesTheSelectionCutToItsLimitAndShowsAlone)
{
    frame->show();
    stToolDialogUnderTest replace(*frame);
    stToolDialogUnderTest registration(*frame);
    // Longer than the limit on purpose: of the 70 characters, 64 arrive in the field. The source
    // below reads this variable by reference, so clearing it later acts as an empty selection.
    QString selection = QString(70, u'x');
    frame->ToolDialogs().SetSelectedTextSource([&selection] { return selection; });
    const auto registerDialog = [this](int id, stToolDialogUnderTest &tool) {
        CToolDialogs::stToolDialog entry;
        entry.dialog = tool.dialog;
        entry.textLimit = CToolDialogs::kSearchTextLimit;
        entry.setText = [&tool](const QString &text) { tool.edit->setText(text); };
        entry.selectText = true;
        frame->ToolDialogs().Register(id, entry);
    };
    // Before registration the command has nothing to show and is disabled.
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::Replace));
    registerDialog(Cmd::Replace, replace);
    registerDialog(Cmd::ShowMemberRegistration, registration);

    frame->OnCommand(Cmd::ShowMemberRegistration);
    EXPECT_TRUE(registration.dialog->isVisible());
    frame->OnCommand(Cmd::Replace);
    EXPECT_TRUE(replace.dialog->isVisible());
    EXPECT_FALSE(registration.dialog->isVisible()) << "the other tool dialogs are hidden";
    EXPECT_EQ(replace.edit->text(), QString(64, u'x'));
    EXPECT_EQ(replace.edit->selectedText(), replace.edit->text());
    EXPECT_EQ(replace.dialog->focusWidget(), replace.edit);

    // Without a selection the dialog keeps the text it had.
    selection.clear();
    replace.edit->setText(QStringLiteral("previous"));
    frame->OnCommand(Cmd::Replace);
    EXPECT_EQ(replace.edit->text(), QStringLiteral("previous"));
}

} // namespace
