#include "nlp/widgets/CDialogStepHost.h"

#include "model/CCoreServices.h"

#include <QLabel>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>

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
