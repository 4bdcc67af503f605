// What a user waits for when deleting every unit function of a large document from the
// function list pane, through the real main window: View > Function list, every row
// selected, Delete, OK to the question and to the refusal of the root, and the list and the
// outline-number index refreshed to the unit functions that remain. Timed from the click on
// Delete to the first paint of the list that shows only those, with the longest stretch in
// which the interface handled no event and the peak memory, each the median of three runs
// in child processes of their own, at 4,000 and 8,000 unit functions.
//
// "function_list_bench limit" runs at 40,000 and 80,000 unit functions (the most a document
// may hold); "function_list_bench small" at a tenth of the default sizes (for sanitizer
// builds). "function_list_bench show" times View > Function list instead, from the command to
// the first paint of the list with every row, at 40,000 and 80,000 unit functions (a tenth of
// them with "small").
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "DocumentGenerator.h"
#include "ProgramStart.h"
#include "RunHome.h"
#include "WatchedRun.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "panes/CFunctionListView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CTocModel.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

namespace {

// The deletion has no progress window: all of its wait is a stretch without events.
constexpr double kSecondsGoal = 0.5;
// A run that has not ended by then counts as failed.
constexpr qint64 kGiveUpMs = 600'000;

// Half of the unit functions in a tree of four children each (a twentieth of them called
// from two places), the other half called from nowhere: at the most a document may hold,
// the tree stays within the placements an index may have.
bool WriteListDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = 8;
    shape.sharedFraction = 0.05;
    shape.unplacedFraction = 0.5;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

QTreeView *ListOf(const CFunctionListView *view)
{
    return view ? FindControl<QTreeView>(view, FunctionListView::List) : nullptr;
}

// View > Function list, then the wait until the pane shows every unit function.
CFunctionListView *ShowFunctionList(CMainFrame &frame)
{
    frame.OnCommand(MainCommand::ShowFunctionList);
    const size_t functions = GetDocumentData().functionHolder.Functions().size();
    QDeadlineTimer deadline(kGiveUpMs);
    while (!deadline.hasExpired()) {
        auto *view = qobject_cast<CFunctionListView *>(frame.BuiltPaneWidget(CMainFrame::FunctionListPane));
        const QTreeView *list = ListOf(view);
        if (list && list->isVisible() && size_t(list->model()->rowCount()) == functions)
            return view;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return nullptr;
}

// The list and the outline-number index show the unit functions of the document as it is,
// and no more than `remaining` of them.
bool PanesShowRemaining(CMainFrame &frame, const QTreeView &list, size_t remaining)
{
    const CDocumentData &data = GetDocumentData();
    const size_t functions = data.functionHolder.Functions().size();
    if (functions > remaining || size_t(list.model()->rowCount()) != functions)
        return false;
    const auto *index =
        qobject_cast<CLexicographicalView *>(frame.BuiltPaneWidget(CMainFrame::LexicographicalPane));
    const auto *model = index ? qobject_cast<const CTocModel *>(index->model()) : nullptr;
    return model &&
           model->EntryCount() == CAbstractIndexItem::CountItems(data.functionHolder.RootIndexItem());
}

// Notes the first paint of the list once it shows what remains.
class CRemainingPaintWatch : public QObject
{
  public:
    CRemainingPaintWatch(CMainFrame &frame, QTreeView &list, size_t remaining)
        : m_frame(frame), m_list(list), m_remaining(remaining)
    {
        m_list.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && PanesShowRemaining(m_frame, m_list, m_remaining))
            painted = true;
        return false;
    }

    bool painted = false;

  private:
    CMainFrame &m_frame;
    QTreeView &m_list;
    size_t m_remaining;
};

// Every row selected with Ctrl+A, Delete clicked from the event loop, the question and the
// refusal of the root answered with OK as they come.
double DeleteEveryFunction(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame &frame = *app.MainFrame();
    CFunctionListView *view = ShowFunctionList(frame);
    if (!view)
        return -1;
    QTreeView &list = *ListOf(view);
    list.setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&list, &selectAll);
    QApplication::processEvents();
    auto *remove = FindControl<QAbstractButton>(view, FunctionListView::Delete);
    if (list.selectionModel()->selectedRows().size() != list.model()->rowCount() || !remove->isEnabled())
        return -1;

    // Only the root stays.
    CRemainingPaintWatch watch(frame, list, 1);
    QElapsedTimer clock;
    double seconds = -1;
    QEventLoop loop;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (watch.painted && seconds < 0) {
            seconds = SecondsSince(clock);
            stretch.Stop();
        }
        if (watch.painted || (clock.isValid() && clock.hasExpired(kGiveUpMs)))
            loop.quit();
    });
    answer.start(1);
    QMetaObject::invokeMethod(
        remove,
        [&] {
            stretch.Start();
            clock.start();
            remove->click();
        },
        Qt::QueuedConnection);
    loop.exec();
    app.m_bModified = 0;
    return seconds;
}

// Notes the first paint of the function list once it shows every unit function.
class CFullListPaintWatch : public QObject
{
  public:
    explicit CFullListPaintWatch(CMainFrame &frame) : m_frame(frame) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted)
            return false;
        const QTreeView *list =
            ListOf(qobject_cast<CFunctionListView *>(m_frame.BuiltPaneWidget(CMainFrame::FunctionListPane)));
        painted = list && watched == list->viewport() &&
                  size_t(list->model()->rowCount()) == GetDocumentData().functionHolder.Functions().size();
        return false;
    }

    bool painted = false;

  private:
    CMainFrame &m_frame;
};

// View > Function list from the event loop, timed to the first paint of the list with every row.
double ShowEveryFunction(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame &frame = *app.MainFrame();
    CFullListPaintWatch watch(frame);
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    double seconds = -1;
    QEventLoop loop;
    QTimer stamp;
    QObject::connect(&stamp, &QTimer::timeout, [&] {
        if (watch.painted && seconds < 0) {
            seconds = SecondsSince(clock);
            stretch.Stop();
        }
        if (watch.painted || (clock.isValid() && clock.hasExpired(kGiveUpMs)))
            loop.quit();
    });
    stamp.start(1);
    QMetaObject::invokeMethod(
        &frame,
        [&] {
            stretch.Start();
            clock.start();
            frame.OnCommand(MainCommand::ShowFunctionList);
        },
        Qt::QueuedConnection);
    loop.exec();
    qApp->removeEventFilter(&watch);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    const QByteArrayList options(argv + 1, argv + argc);
    const long long scale = options.contains("limit") ? 10 : 1;
    const long long divisor = options.contains("small") ? 10 : 1;
    const auto document = [&](long long functions) {
        return WrittenInChild(
            home.filePath(QStringLiteral("list-%1.zup").arg(functions)), argc, argv,
            [functions](const QString &path) { return WriteListDocument(path, int(functions)); });
    };
    if (options.contains("show")) {
        std::printf("Showing the function list (each run in a child process, median of three)\n");
        WatchAtTwoSizes({"function list: show the pane",
                         "unit functions",
                         {40000 / divisor, 80000 / divisor},
                         document,
                         [&](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return ShowEveryFunction(path, stretch);
                         },
                         kSecondsGoal});
        return 0;
    }
    std::printf("Deleting every unit function from the function list (each run in a child process, "
                "median of three)\n");
    WatchAtTwoSizes({"function list: delete every unit function",
                     "unit functions",
                     {4000 * scale / divisor, 8000 * scale / divisor},
                     document,
                     [&](const QString &path, CEventStretch &stretch) {
                         QApplication application(argc, argv);
                         return DeleteEveryFunction(path, stretch);
                     },
                     kSecondsGoal});
    return 0;
}
