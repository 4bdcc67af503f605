// Times the table of contents in outline-number order on the generated
// document of 5,000 unit functions (a share of them shared, each called from
// two places: about 8,000 entries).
//
// Refill: the pane's refill (entries with texts, pictures, folding and the
// layout that gives the scroll bars their ranges) beside a plain QTreeWidget
// filled with the same texts in the same shape, expanded and laid out, in the
// same run. The ratio of the medians is the figure; the goal is 1.5 or
// less.
//
// Selection to window: the real application on the document written to a
// file; for a series of entries, the time from making the entry current to its
// unit function's window being the active, visible function window.
//
// Hierarchical index, first paint: the real application on documents of 10,000
// and 20,000 unit functions (11,000 and 22,000 boxes), each run in a child process; from the command that
// shows the pane, through the click on it and the question answered with OK, to
// the diagram painted.
//
// Hierarchical index, relayouts: on the same documents, with the diagram drawn, a box's
// subtree folded and unfolded from its toggle, zoom 50 % and back, the next page
// and back, and the width fitted to the window and back, each painted.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer
// builds inflate every figure; measure in a release build.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/CAbstractIndexItem.h"
#include "panes/CFunctionUnit.h"
#include "panes/CHierarchicalView.h"
#include "panes/CIndexCommandDialogs.h"
#include "panes/CLexicographicalView.h"
#include "panes/CToggleButton.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFunctions = 5000;
constexpr double kSharedFraction = 0.6;
constexpr int kRefills = 15;
constexpr int kSelections = 30;
constexpr int kTreeWidth = 400;
constexpr int kTreeHeight = 800;
constexpr int kIndexBoxes = 10000;
constexpr double kIndexPaintGoalSeconds = 2.0;

double Milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The pane's entry and those below it as plain items with the same texts.
QTreeWidgetItem *PlainEntries(const QModelIndex &source)
{
    auto *entry = new QTreeWidgetItem(QStringList(source.data().toString()));
    const QAbstractItemModel *model = source.model();
    QList<QTreeWidgetItem *> children;
    for (int i = 0; i < model->rowCount(source); ++i)
        children.append(PlainEntries(model->index(i, 0, source)));
    entry->addChildren(children);
    return entry;
}

void CollectEntries(const QModelIndex &entry, std::vector<QModelIndex> &out)
{
    out.push_back(entry);
    const QAbstractItemModel *model = entry.model();
    for (int i = 0; i < model->rowCount(entry); ++i)
        CollectEntries(model->index(i, 0, entry), out);
}

QModelIndex FirstEntry(const CLexicographicalView &view)
{
    return view.model()->index(0, 0);
}

void MeasureRefill(CDocumentData &data)
{
    CIndexCommandDialogs host(data, nullptr);
    CLexicographicalView view(data, host);
    view.resize(kTreeWidth, kTreeHeight);
    view.show();
    QTreeWidget plain;
    plain.setHeaderHidden(true);
    plain.resize(kTreeWidth, kTreeHeight);
    plain.show();
    QApplication::processEvents();

    std::vector<double> refills;
    std::vector<double> plainFills;
    for (int i = 0; i < kRefills; ++i) {
        QElapsedTimer timer;
        timer.start();
        view.Refill(false);
        refills.push_back(Milliseconds(timer));

        timer.restart();
        plain.clear();
        plain.addTopLevelItem(PlainEntries(FirstEntry(view)));
        plain.expandAll();
        plain.doItemsLayout();
        plainFills.push_back(Milliseconds(timer));
    }
    std::vector<QModelIndex> entries;
    CollectEntries(FirstEntry(view), entries);
    std::printf("entries: %zu\n", entries.size());
    std::printf("refill median: %.2f ms\n", Median(refills));
    std::printf("plain QTreeWidget fill median: %.2f ms\n", Median(plainFills));
    std::printf("ratio refill / plain: %.2f (goal <= 1.5)\n", Median(refills) / Median(plainFills));
    PrintFigure("table of contents: refill / plain QTreeWidget fill", Median(refills) / Median(plainFills),
                GoalKind::AtMost, 1.5);
}

void MeasureSelection(const QString &path)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup"), path})) {
        std::printf("the program did not start on the document\n");
        return;
    }
    CMainFrame *frame = app.MainFrame();
    frame->show();
    // The document opens right after the frame's first paint.
    while (!app.IsStartedUp())
        QApplication::processEvents();
    auto *view = qobject_cast<CLexicographicalView *>(frame->PaneWidget(CMainFrame::LexicographicalPane));
    std::vector<QModelIndex> entries;
    CollectEntries(FirstEntry(*view), entries);
    std::vector<double> times;
    const size_t step = entries.size() / kSelections;
    for (size_t i = 1; i < entries.size() && times.size() < size_t(kSelections); i += step) {
        const CAbstractIndexItem *item = view->IndexItemOf(entries[i]);
        CZupFunction *function = item ? item->function : nullptr;
        QElapsedTimer timer;
        timer.start();
        view->setCurrentIndex(entries[i]);
        CChildFrame *window = nullptr;
        while (!(window = frame->FindFunctionWindow(function)) || !window->isVisible() ||
               frame->MdiArea()->activeSubWindow() != window)
            QApplication::processEvents();
        times.push_back(Milliseconds(timer));
        // The refill after a window opened renews the entries.
        entries.clear();
        CollectEntries(FirstEntry(*view), entries);
    }
    std::printf("selection to window median: %.2f ms, slowest %.2f ms (%zu selections)\n", Median(times),
                *std::max_element(times.begin(), times.end()), times.size());
    app.m_bModified = 0;
    frame->close();
}

bool WriteIndexDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Seconds from the click on the blank hierarchical index to its diagram painted; -1 when
// the program did not start or nothing was drawn.
double TimeIndexFirstPaint(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup"), path}))
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->show();
    while (!app.IsStartedUp())
        QApplication::processEvents();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
    });
    answer.start(1);
    QElapsedTimer clock;
    stretch.Start();
    clock.start();
    frame->OnCommand(MainCommand::ShowHierarchicalPane);
    auto *view = qobject_cast<CHierarchicalView *>(frame->PaneWidget(CMainFrame::HierarchicalPane));
    if (!view)
        return -1;
    while (!view->isVisible())
        QApplication::processEvents();
    // A pane not yet confirmed stays blank until the click on it.
    if (view->BoxItems().empty()) {
        const QPointF point(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->viewport()->mapToGlobal(point),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
    }
    // A diagram that never comes (the question unanswered) fails the run rather than hanging it.
    while (view->BoxItems().empty() && clock.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    view->viewport()->repaint();
    QApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    answer.stop();
    const size_t boxes = view->BoxItems().size();
    std::printf("hierarchical index: %zu boxes\n", boxes);
    std::fflush(stdout);
    app.m_bModified = 0;
    frame->close();
    return boxes > 1000 ? seconds : -1;
}

// Seconds of the relayouts on a drawn diagram, each until painted; -1 when the program did not
// start or a step found nothing to act on.
double TimeIndexRelayouts(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup"), path}))
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->show();
    while (!app.IsStartedUp())
        QApplication::processEvents();
    app.m_bPaintHierarchicalIndex = 1;
    frame->OnCommand(MainCommand::ShowHierarchicalPane);
    auto *view = qobject_cast<CHierarchicalView *>(frame->PaneWidget(CMainFrame::HierarchicalPane));
    if (!view)
        return -1;
    while (!view->isVisible())
        QApplication::processEvents();
    view->OnUpdate();
    QApplication::processEvents();
    // A box in view with children of its own, scrolled to: the root lies over the middle of a wide
    // diagram, and a row may start with boxes without.
    CToggleButton *toggle = nullptr;
    QScrollBar *horizontal = view->horizontalScrollBar();
    for (int x = 0; !toggle && x <= horizontal->maximum(); x += std::max(1, view->viewport()->width())) {
        horizontal->setValue(x);
        for (CFunctionUnit *box : view->ShownBoxes())
            toggle = toggle ? toggle : box->Toggle();
    }
    if (!toggle)
        return -1;
    const auto painted = [view] {
        view->viewport()->repaint();
        QApplication::processEvents();
    };
    QElapsedTimer clock;
    stretch.Start();
    clock.start();
    for (int fold = 0; fold < 2; ++fold) {
        toggle->Toggle();
        painted();
    }
    for (int command : {CHierarchicalView::Zoom50Command, CHierarchicalView::Zoom100Command,
                        CHierarchicalView::NextPageCommand, CHierarchicalView::PreviousPageCommand,
                        CHierarchicalView::AdjustWidthCommand, CHierarchicalView::Zoom100Command}) {
        view->RunCommand(command);
        painted();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    stretch.Stop();
    app.m_bModified = 0;
    frame->close();
    return seconds;
}

void WatchIndex(const QString &folder)
{
    const auto document = [&folder](long long functions) {
        const QString path = QDir(folder).filePath(QStringLiteral("index-%1.zup").arg(functions));
        return QFileInfo::exists(path) || WriteIndexDocument(path, int(functions)) ? path : QString();
    };
    WatchAtTwoSizes({"hierarchical index: first paint",
                     "unit functions",
                     {kIndexBoxes, kIndexBoxes * 2},
                     document,
                     TimeIndexFirstPaint,
                     kIndexPaintGoalSeconds});
    WatchAtTwoSizes({"hierarchical index: fold, zoom, pages, fit",
                     "unit functions",
                     {kIndexBoxes, kIndexBoxes * 2},
                     document,
                     TimeIndexRelayouts,
                     kIndexPaintGoalSeconds});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    QApplication application(argc, argv);
    if (application.arguments().contains(QStringLiteral("--hierarchy"))) {
        WatchIndex(home.path());
        return 0;
    }
    // The children are forked before this process paints anything: a child forked after the
    // paint engine's worker threads ran would wait for threads it does not have.
    WatchIndex(home.path());

    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = kFunctions;
    shape.sharedFraction = kSharedFraction;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    MeasureRefill(data);

    const QString path = home.filePath(QStringLiteral("toc.zup"));
    if (!CXmlSerializer(data).WriteDocument(path)) {
        std::printf("could not write the document\n");
        return 1;
    }
    data.Clear();
    MeasureSelection(path);
    return 0;
}
