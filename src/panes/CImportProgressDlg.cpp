#include "panes/CImportProgressDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/WidgetIds.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

CImportProgressDlg::CImportProgressDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, ImportProgressDlg::Dialog);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *layout = new QHBoxLayout(this);
    m_progress = new QProgressBar;
    SetControlId(m_progress, ImportProgressDlg::Progress);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress, 1);
    auto *ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    ok->setAutoDefault(false);
    ok->hide();
    auto *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    cancel->setAutoDefault(false);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &CImportProgressDlg::reject);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(Capitalize(catalog.Progress()));
}

void CImportProgressDlg::SetRange(int lower, int upper)
{
    m_progress->setRange(lower, upper);
}

void CImportProgressDlg::SetPos(int position)
{
    m_progress->setValue(position);
}

// Enter has nothing to confirm: the owner ends the window.
void CImportProgressDlg::accept() {}

void CImportProgressDlg::reject()
{
    m_cancelRequested = 1;
}

void CImportProgressDlg::closeEvent(QCloseEvent *event)
{
    reject();
    event->ignore();
}

// The window holds only a bar and Cancel: it is made wide enough for its title to be read
// in full beside the window manager's buttons, and for the bar to show how far the run is.
void CImportProgressDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowTitleChange && event->type() != QEvent::FontChange)
        return;
    constexpr int kLeastWidth = 360;
    setMinimumWidth(std::max(kLeastWidth, TitleBarWidth(*this)));
}
