// Replace all through the real dialog of the real program, on generated documents of 250
// and 500 unit functions: every unit function's name and many logic parts change, with the
// root's window and a few others open. Timed from the click on Replace all to the box that
// says the pass is complete. The figure is the ratio of the two times: a pass linear in the
// document takes about twice as long for twice the size; the goal allows 2.5.
//
// "replace_bench --write <path> <functions>" only writes such a document, for a pass
// (and its Cancel) tried in the program itself.
//
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Sanitizer builds inflate
// every figure; measure in a release build.

#include "BenchSummary.h"
#include "DocumentGenerator.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kSmall = 250;
constexpr int kLinesPerFunction = 20;
constexpr int kOpenWindows = 4;
constexpr double kGoal = 2.5;
constexpr int kFindField = 1459, kReplaceField = 1468, kNamesTarget = 1080, kReplaceAllButton = 2782;

bool WriteDocumentTo(const QString &path, int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = kLinesPerFunction;
    DocumentGenerator(shape).Generate(data);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// Seconds from the click on Replace all to the box that ends the pass; -1 when the program
// did not start.
double TimeReplaceAll(const QString &path)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup"), path}))
        return -1;
    CMainFrame *frame = app.MainFrame();
    frame->show();
    while (!app.IsStartedUp())
        QApplication::processEvents();
    int opened = 0;
    for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        if (opened++ == kOpenWindows)
            break;
        app.ShowFunctionWindow(&function);
    }
    QApplication::processEvents();

    frame->OnCommand(MainCommand::Replace);
    auto *dialog = frame->findChild<CAllReplaceDlg *>();
    if (!dialog)
        return -1;
    // Every name holds a 0, and so do a share of the member and state names.
    qobject_cast<QLineEdit *>(FindControl(dialog, kFindField))->setText(QStringLiteral("0"));
    qobject_cast<QLineEdit *>(FindControl(dialog, kReplaceField))->setText(QStringLiteral("o"));
    qobject_cast<QAbstractButton *>(FindControl(dialog, kNamesTarget))->setChecked(true);
    dialog->UpdateControls();

    QElapsedTimer clock;
    double seconds = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seconds == 0)
            seconds = double(clock.nsecsElapsed()) / 1e9;
        box->accept();
    });
    watch.start(1);
    clock.start();
    qobject_cast<QAbstractButton *>(FindControl(dialog, kReplaceAllButton))->click();
    watch.stop();
    // A pass that replaced nothing would time nothing.
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        if (function.Name.contains(u'0'))
            seconds = -1;
    }
    app.m_bModified = 0;
    frame->close();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // Settings, instance table and documents folder of the run's own.
    qputenv("HOME", home.path().toUtf8());
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("--write"))
        return WriteDocumentTo(arguments[2], arguments[3].toInt()) ? 0 : 1;

    double times[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int functions = kSmall << k;
        const QString path = home.filePath(QStringLiteral("replace-%1.zup").arg(functions));
        times[k] = WriteDocumentTo(path, functions) ? TimeReplaceAll(path) : -1;
        std::printf("replace all over %d unit functions: %.2f s\n", functions, times[k]);
        if (times[k] <= 0)
            return 1;
    }
    PrintFigure("replace all: 500 / 250 unit functions through the dialog", times[1] / times[0],
                GoalKind::AtMost, kGoal);
    return 0;
}
