// What a user waits for when one placement of a large document changes, through the real main
// window with the function list pane shown beside the table of contents:
// 1. renaming a unit function from the table of contents' menu: from the click on OK in the
//    rename dialog to the first paint once the table of contents and the function list show
//    the new name;
// 2. deleting a leaf from the table of contents' menu: from the command to the first paint once
//    the table of contents is without it.
// Each prints the time, the longest stretch in which the interface handled no event and the
// peak memory, the median of three runs in child processes of their own, at 40,000 and 80,000
// unit functions (the most a document may hold).
//
// "index_edit_bench small" runs at a tenth of the sizes (for sanitizer builds); "rename" or
// "leaf" runs the command named alone.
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
#include "model/CIndexItemCommands.h"
#include "model/IndexCommandIds.h"
#include "panes/CFunctionListView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CTocModel.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>

namespace {

// An edit of one placement has no progress window: all of its wait is a stretch without events.
constexpr double kSecondsGoal = 0.5;
// A run that has not ended by then counts as failed.
constexpr qint64 kGiveUpMs = 600'000;
const QString kNewName = QStringLiteral("改名した単位機能");

bool WriteTreeDocument(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = 6;
    shape.sharedFraction = 0.05;
    // Half of them called from nowhere: at the most a document may hold, the tree stays within
    // the placements an index may have.
    shape.unplacedFraction = 0.5;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

CLexicographicalView *TableOfContents(CMainFrame &frame)
{
    return qobject_cast<CLexicographicalView *>(frame.PaneWidget(CMainFrame::LexicographicalPane));
}

// View > Function list, then the wait until the pane shows every unit function.
bool ShowFunctionList(CMainFrame &frame)
{
    frame.OnCommand(MainCommand::ShowFunctionList);
    const size_t functions = GetDocumentData().functionHolder.Functions().size();
    QDeadlineTimer deadline(kGiveUpMs);
    while (!deadline.hasExpired()) {
        auto *view = qobject_cast<CFunctionListView *>(frame.BuiltPaneWidget(CMainFrame::FunctionListPane));
        const auto *list = view ? FindControl<QTreeView>(view, FunctionListView::List) : nullptr;
        if (list && list->isVisible() && size_t(list->model()->rowCount()) == functions)
            return true;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

// Notes the first paint of the main window's panes once `shown` holds: the table of contents
// may be behind the function list's tab.
class CShownPaintWatch : public QObject
{
  public:
    explicit CShownPaintWatch(std::function<bool()> shown) : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~CShownPaintWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && m_shown())
            painted = true;
        return false;
    }

    bool painted = false;

  private:
    std::function<bool()> m_shown;
};

// Runs the index menu command on the placement from the event loop and waits for the paint
// that shows its outcome; the rename dialog gets the new name and OK as it comes. The clock
// starts at the command, or at the click on OK where a dialog comes.
double RunIndexCommand(CMainFrame &frame, int command, const OutlinePath &path, CEventStretch &stretch,
                       const std::function<bool()> &shown)
{
    CShownPaintWatch watch(shown);
    QElapsedTimer clock;
    double seconds = -1;
    QEventLoop loop;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            dialog && !clock.isValid()) {
            dialog->findChild<QLineEdit *>()->setText(kNewName);
            auto *ok = qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok));
            QMetaObject::invokeMethod(
                ok,
                [&, ok] {
                    stretch.Start();
                    clock.start();
                    ok->click();
                },
                Qt::QueuedConnection);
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
        &frame,
        [&] {
            CAbstractIndexItem *node =
                CAbstractIndexItem::FindByPath(GetDocumentData().functionHolder.RootIndexItem(), path, 0);
            if (command != IndexCommand::Rename) {
                stretch.Start();
                clock.start();
            }
            if (node)
                CIndexItemCommands(GetDocumentData(), frame).Run(command, *node);
        },
        Qt::QueuedConnection);
    loop.exec();
    return seconds;
}

// A placement deep in the middle of the tree: the first leaf after half of the placements.
const CAbstractIndexItem *MiddleLeaf()
{
    std::vector<CAbstractIndexItem *> nodes;
    CAbstractIndexItem::CollectSubtree(GetDocumentData().functionHolder.RootIndexItem(), nodes);
    for (size_t i = nodes.size() / 2; i < nodes.size(); ++i) {
        if (nodes[i]->children.empty())
            return nodes[i];
    }
    return nullptr;
}

bool ListShowsName(CMainFrame &frame, const QString &name)
{
    auto *view = qobject_cast<CFunctionListView *>(frame.BuiltPaneWidget(CMainFrame::FunctionListPane));
    const auto *list = view ? FindControl<QTreeView>(view, FunctionListView::List) : nullptr;
    if (!list)
        return false;
    const QAbstractItemModel &rows = *list->model();
    return !rows.match(rows.index(0, CFunctionListView::NameColumn), Qt::DisplayRole, name, 1,
                       Qt::MatchExactly)
                .isEmpty();
}

// Starts the program on path with the function list shown and runs command on the middle
// leaf of the tree until the predicate made by shownAfter (before the command) holds.
double RunOnMiddleLeaf(
    const QString &path, CEventStretch &stretch, int command,
    const std::function<std::function<bool()>(CMainFrame &, CLexicographicalView &, const OutlinePath &)>
        &shownAfter)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    CMainFrame &frame = *app.MainFrame();
    const CAbstractIndexItem *leaf = MiddleLeaf();
    if (!leaf || !ShowFunctionList(frame))
        return -1;
    const OutlinePath place = leaf->path;
    const double seconds =
        RunIndexCommand(frame, command, place, stretch, shownAfter(frame, *TableOfContents(frame), place));
    app.m_bModified = 0;
    return seconds;
}

double RenameLeaf(const QString &path, CEventStretch &stretch)
{
    return RunOnMiddleLeaf(path, stretch, IndexCommand::Rename,
                           [](CMainFrame &frame, CLexicographicalView &toc, const OutlinePath &place) {
                               return [&frame, &toc, place] {
                                   return toc.EntryAt(place).data().toString().contains(kNewName) &&
                                          ListShowsName(frame, kNewName);
                               };
                           });
}

double DeleteLeaf(const QString &path, CEventStretch &stretch)
{
    return RunOnMiddleLeaf(path, stretch, IndexCommand::Delete,
                           [](CMainFrame &, CLexicographicalView &toc, const OutlinePath &) {
                               const auto *model = qobject_cast<const CTocModel *>(toc.model());
                               const size_t entries = model->EntryCount();
                               return [model, entries] {
                                   return model->EntryCount() == entries - 1 &&
                                          model->EntryCount() ==
                                              CAbstractIndexItem::CountItems(
                                                  GetDocumentData().functionHolder.RootIndexItem());
                               };
                           });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    const QByteArrayList options(argv + 1, argv + argc);
    const long long divisor = options.contains("small") ? 10 : 1;
    const bool all = !options.contains("rename") && !options.contains("leaf");
    const auto document = [&](long long functions) {
        return WrittenInChild(
            home.filePath(QStringLiteral("tree-%1.zup").arg(functions)), argc, argv,
            [functions](const QString &path) { return WriteTreeDocument(path, int(functions)); });
    };
    const std::array<long long, 2> sizes{40000 / divisor, 80000 / divisor};
    const std::pair<const char *, double (*)(const QString &, CEventStretch &)> commands[] = {
        {"rename", RenameLeaf}, {"leaf", DeleteLeaf}};
    for (const auto &[option, measure] : commands) {
        if (!all && !options.contains(option))
            continue;
        const std::string name = measure == RenameLeaf ? "table of contents: rename a unit function"
                                                       : "table of contents: delete a leaf";
        WatchAtTwoSizes({name, "unit functions", sizes, document,
                         [&, measure](const QString &path, CEventStretch &stretch) {
                             QApplication application(argc, argv);
                             return measure(path, stretch);
                         },
                         kSecondsGoal});
    }
    return 0;
}
