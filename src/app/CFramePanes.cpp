/*
 * Keeps the docks of the frame's panes and decides when each pane's view comes into being. Create
 * makes the empty docks from one table and must run before the other methods have a pane to work
 * on. A view then arrives through SetWidget, either directly or from a builder that SetBuilder
 * stored until the pane is seen or Widget is called. Widget and ToggleBatchDeletionMode run a
 * waiting builder on request, while BuiltWidget, HasView and Repaint leave it waiting.
 */
#include "app/CFramePanes.h"

#include "app/CMainFrame.h"
#include "app/PaneTabBars.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QAction>
#include <QDockWidget>

namespace {

// The seven panes in the order they are created, with their captions.
struct stPaneDefinition
{
    // The id is the key in m_docks and m_builders and also goes into the dock's object name.
    int id;
    // The captions are functions, not strings, so the catalogue is asked when Create runs and not
    // while static data is being set up.
    QString (*caption)();
    QString (*tabCaption)();
};

// The term is asked for in the plural except in Japanese, where an empty number is passed.
QString StateTransitTableCaption()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool japanese = catalog.GetLanguage() == kLanguageJapanese;
    return Capitalize(catalog.GetTerms().GetEntry(u"StateTransitTable", catalog.GetLanguage(),
                                                  japanese ? QStringView() : QStringView(kNumberPlural)));
}

// ToggleViewActions walks this table too, so moving a row also moves its show-and-hide action.
const stPaneDefinition kPanes[] = {
    {CMainFrame::HierarchicalPane, [] { return GetMessageCatalog().HierarchicalTableOfContents(); },
     [] { return GetMessageCatalog().PaneTabHierarchy(); }},
    {CMainFrame::LexicographicalPane,
     [] { return GetMessageCatalog().OutlineNumberOrderedTableOfContents(); },
     [] { return GetMessageCatalog().PaneTabOutline(); }},
    {CMainFrame::InspectionPane, [] { return GetMessageCatalog().MessagesDockingWindowPlural(); },
     [] { return GetMessageCatalog().PaneTabMessages(); }},
    {CMainFrame::MemoPane, [] { return GetMessageCatalog().NotesPlural(); },
     [] { return GetMessageCatalog().PaneTabNotes(); }},
    {CMainFrame::SttPane, &StateTransitTableCaption, [] { return GetMessageCatalog().PaneTabStates(); }},
    {CMainFrame::FunctionListPane, [] { return GetMessageCatalog().FunctionListPlural(); },
     [] { return GetMessageCatalog().PaneTabFunctions(); }},
    {CMainFrame::StructureDiagramPane, [] { return GetMessageCatalog().StructureDiagram(); },
     [] { return GetMessageCatalog().PaneTabStructure(); }},
};

// The panes that join the index-ordered pane as tabs, in tab order.
const int kTabbedPanes[] = {CMainFrame::HierarchicalPane, CMainFrame::StructureDiagramPane,
                            CMainFrame::FunctionListPane, CMainFrame::InspectionPane,
                            CMainFrame::MemoPane,         CMainFrame::SttPane};

} // namespace

CFramePanes::CFramePanes(CMainFrame &frame) : m_frame(frame) {}

void CFramePanes::Create()
{
    for (const stPaneDefinition &definition : kPanes) {
        auto *dock = new QDockWidget(definition.caption(), &m_frame);
        // QMainWindow recognises docks by object name when it saves and restores a layout, so the
        // names must stay unique and unchanged.
        dock->setObjectName(QStringLiteral("Pane%1").arg(definition.id));
        SetControlId(dock, definition.id);
        dock->setProperty(PaneTabBars::kTabCaptionProperty, definition.tabCaption());
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        // Until its view registers, the pane cannot be asked for.
        dock->toggleViewAction()->setEnabled(false);
        m_docks[definition.id] = dock;
    }
    // at() throws if the id is missing, so this pane and those in kTabbedPanes need a row in
    // kPanes.
    QDockWidget *first = m_docks.at(CMainFrame::LexicographicalPane);
    m_frame.addDockWidget(Qt::LeftDockWidgetArea, first);
    for (int id : kTabbedPanes)
        m_frame.tabifyDockWidget(first, m_docks.at(id));
    // Tabbing puts the later docks over the first one; raising it makes its tab the front one.
    first->raise();
}

// Returns null for an id that has no dock, which is also the answer for any id before Create.
QDockWidget *CFramePanes::Dock(int paneId) const
{
    const auto found = m_docks.find(paneId);
    return found == m_docks.end() ? nullptr : found->second;
}

// A null widget disables the show command again; an unknown pane id is ignored.
void CFramePanes::SetWidget(int paneId, QWidget *widget)
{
    QDockWidget *dock = Dock(paneId);
    if (!dock)
        return;
    dock->setWidget(widget);
    dock->toggleViewAction()->setEnabled(widget != nullptr);
    m_frame.UpdateCommandUI();
}

// A pane that already has a view ignores the builder. A second builder given before the first has
// run replaces it.
void CFramePanes::SetBuilder(int paneId, std::function<void()> build)
{
    QDockWidget *dock = Dock(paneId);
    if (!dock || dock->widget())
        return;
    if (IsSeen(*dock)) {
        build();
        return;
    }
    m_builders[paneId] = std::move(build);
    // The pane can be asked for before its view exists.
    dock->toggleViewAction()->setEnabled(true);
    // Qt also sends this signal when a tab is selected or left. It may come many times, but Build
    // finds a builder only once. With the dock as context the connection ends when the dock does.
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [this, paneId](bool visible) {
        if (visible)
            Build(paneId);
    });
}

bool CFramePanes::IsSeen(const QDockWidget &dock)
{
    // A pane behind another's tab counts as visible to Qt, but shows nothing.
    return dock.isVisible() && (dock.isFloating() || !dock.visibleRegion().isEmpty());
}

// Does nothing when no builder waits, so callers need not check first.
void CFramePanes::Build(int paneId) const
{
    const auto found = m_builders.find(paneId);
    if (found == m_builders.end())
        return;
    // The builder is taken out of the map before it runs. Building calls SetWidget and may lead
    // back here; the nested call then finds no entry, and the function being run is not destroyed
    // by the erase.
    const std::function<void()> build = std::move(found->second);
    m_builders.erase(found);
    build();
}

QWidget *CFramePanes::Widget(int paneId) const
{
    Build(paneId);
    return BuiltWidget(paneId);
}

QWidget *CFramePanes::BuiltWidget(int paneId) const
{
    QDockWidget *dock = Dock(paneId);
    return dock ? dock->widget() : nullptr;
}

bool CFramePanes::HasView(int paneId) const
{
    return BuiltWidget(paneId) || m_builders.count(paneId);
}

// Showing alone could leave the pane behind another tab; raise brings its tab to the front.
void CFramePanes::Show(int paneId)
{
    if (QDockWidget *dock = Dock(paneId)) {
        dock->show();
        dock->raise();
    }
}

void CFramePanes::ShowResults()
{
    Show(CMainFrame::InspectionPane);
    // Showing may already have run the builder; Widget covers the case where it has not, so the
    // focus has a view to go to.
    if (QWidget *view = Widget(CMainFrame::InspectionPane))
        view->setFocus();
}

void CFramePanes::Repaint()
{
    for (const auto &[id, dock] : m_docks) {
        dock->update();
        // A pane still waiting for its builder has no widget and is skipped.
        if (QWidget *view = dock->widget())
            view->update();
    }
    Q_EMIT m_frame.PanesUpdated();
}

// Valid only after Create, since at() throws for a missing dock.
QList<QAction *> CFramePanes::ToggleViewActions() const
{
    QList<QAction *> actions;
    for (const stPaneDefinition &definition : kPanes)
        actions.append(m_docks.at(definition.id)->toggleViewAction());
    return actions;
}

void CFramePanes::SetBatchDeletionHandlers(std::function<void()> deleteChecked,
                                           std::function<void()> toggleMode)
{
    m_deleteCheckedIndexItems = std::move(deleteChecked);
    m_toggleBatchDeletionMode = std::move(toggleMode);
    // CanDeleteCheckedIndexItems and CanToggleBatchDeletionMode depend on these handlers, so the
    // command states are refreshed.
    m_frame.UpdateCommandUI();
}

void CFramePanes::DeleteCheckedIndexItems()
{
    // Calling an empty std::function throws, hence the test.
    if (m_deleteCheckedIndexItems)
        m_deleteCheckedIndexItems();
}

bool CFramePanes::CanToggleBatchDeletionMode() const
{
    // The table of contents registers the mode when it is built, which the command does first.
    return m_toggleBatchDeletionMode || m_builders.count(CMainFrame::LexicographicalPane);
}

void CFramePanes::ToggleBatchDeletionMode()
{
    // Building comes before the test because it is the build that can set the handler; tested
    // first, the command would do nothing on its first use.
    Build(CMainFrame::LexicographicalPane);
    if (m_toggleBatchDeletionMode)
        m_toggleBatchDeletionMode();
}
