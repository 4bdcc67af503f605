/*
 * Turns a rejected dialog into a stop request instead of a close; Finish closes it through accept
 * once the run is over.
 */
#include "app/CWorkerProgressDialog.h"

#include <QAbstractButton>

CWorkerProgressDialog::CWorkerProgressDialog(QWidget *parent) : QDialog(parent)
{
    setModal(true);
}

void CWorkerProgressDialog::RequestStop()
{
    // The exchange returns the former value, so only the first request disables the buttons and
    // emits the signal.
    if (m_stop.exchange(1) != 0)
        return;
    OnStopRequested();
    Q_EMIT StopAsked();
}

void CWorkerProgressDialog::Finish()
{
    accept();
}

void CWorkerProgressDialog::reject()
{
    RequestStop();
}

void CWorkerProgressDialog::OnStopRequested()
{
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        button->setEnabled(false);
}
