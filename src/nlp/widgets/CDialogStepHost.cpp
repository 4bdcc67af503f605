/*
 * Lets code on a worker thread use widgets that belong to another thread. Messages and questions
 * are run on the widgets' thread while the worker waits; progress and status go there without
 * waiting. RunOffInterfaceThread starts the worker and spins a local event loop, and that loop is
 * what serves the waiting calls: a plain wait() in its place would deadlock on the first question.
 * Stop requests and result lines travel through shared members instead.
 */
#include "nlp/widgets/CDialogStepHost.h"

#include "model/CCoreServices.h"
#include "panes/CRunProgress.h"

#include <QEventLoop>
#include <QLabel>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
// How often the progress window follows the dialog's bar and passes on a Cancel.
constexpr int kStepWatchMs = 50;
} // namespace

CDialogStepHost::CDialogStepHost(QWidget *dialog, QProgressBar *progress, QLabel *status)
    : m_dialog(dialog), m_progress(progress), m_status(status)
{
}

void CDialogStepHost::OnDialogThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

void CDialogStepHost::ShowMessage(const QString &text)
{
    OnDialogThread([&] {
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
    });
}

bool CDialogStepHost::AskYesNo(const QString &text)
{
    // Stays false when there are no services to ask, so an unanswerable question counts as No.
    bool yes = false;
    OnDialogThread([&] {
        if (CCoreServices *services = CCoreServices::Instance())
            yes = services->MessageBox(text, CCoreServices::Icon::Question, CCoreServices::Buttons::YesNo) ==
                  CCoreServices::Answer::Yes;
    });
    return yes;
}

void CDialogStepHost::SetProgress(int percent)
{
    QMetaObject::invokeMethod(this, [this, percent] {
        if (m_progress)
            m_progress->setValue(percent);
    });
}

void CDialogStepHost::SetStatus(const QString &text)
{
    QMetaObject::invokeMethod(this, [this, text] {
        if (m_status)
            m_status->setText(text);
    });
}

void CDialogStepHost::Report(const QString &line)
{
    QMutexLocker lock(&m_reportsLock);
    m_reports.append(line);
}

bool CDialogStepHost::TakeStopRequest()
{
    return m_stop.exchange(false);
}

QStringList CDialogStepHost::TakeReports()
{
    QMutexLocker lock(&m_reportsLock);
    return std::exchange(m_reports, {});
}

bool CDialogStepHost::RunOffInterfaceThread(const QString &title, const std::function<void()> &work)
{
    CRunProgress progress(title);
    // Without a bar of its own the dialog has no position to show: the window shows that it is busy.
    progress.SetRange(0, m_progress ? 100 : 0);
    return RunOffInterfaceThread(progress, work);
}

bool CDialogStepHost::RunOffInterfaceThread(CRunProgress &progress, const std::function<void()> &work)
{
    ClearStop();
    bool stopped = false;
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(kStepWatchMs);
    connect(&watch, &QTimer::timeout, &loop, [&] {
        if (m_progress)
            progress.SetPos(m_progress->value());
        // Passed on once per run: TakeStopRequest clears the flag, and a second request would stop
        // a later stage too.
        if (!stopped && progress.CancelRequested()) {
            stopped = true;
            RequestStop();
        }
    });
    const std::unique_ptr<QThread> worker(QThread::create(work));
    // The signal comes from the worker's thread, so quit() is queued; work that ends before exec()
    // starts still ends the loop.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    watch.start();
    worker->start();
    loop.exec();
    // finished is emitted shortly before the thread ends, and destroying a running QThread aborts
    // the program.
    worker->wait();
    return stopped;
}
