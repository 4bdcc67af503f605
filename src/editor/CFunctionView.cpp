#include "editor/CFunctionView.h"

#include "app/CChildFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "app/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {

constexpr int kTitleWidth = 144;
constexpr int kTitleHeight = 22;
constexpr int kButtonHeight = 48;
constexpr int kButtonBand = 49;
constexpr int kListLeft = 148;
constexpr int kListDropDown = 96;
// The left margin leaves room for the line numbers when they are shown.
constexpr int kMarginWithNumbers = 52;
constexpr int kMarginWithoutNumbers = 17;
constexpr double kDesignDpi = 96.0;

} // namespace

CFunctionView::CFunctionView(CZUPDoc &document, CChildFrame *frame, QWidget *parent)
    : QWidget(parent), m_document(document), m_frame(frame)
{
    setObjectName(QStringLiteral("CFunctionView"));
    m_title = WithControlId(new QLabel(this), TitleId);
    m_title->setAlignment(Qt::AlignCenter);
    m_hint = WithControlId(new QLabel(this), HintId);
    m_hint->hide();
    m_edit = WithControlId(new CZupREdit(this), LogicId);
    m_candidates = WithControlId(new QComboBox(this), CandidateListId);
    m_candidates->setMaxVisibleItems(kListDropDown / m_candidates->fontMetrics().height());
    for (int i = 0; i < kCandidateButtons; ++i) {
        m_buttons[i] =
            WithControlId(new QPushButton(QString::number(i + 1), this), FirstCandidateButtonId + i);
        m_buttons[i]->setStyleSheet(QStringLiteral("text-align: left top;"));
    }
    connect(m_edit, &QPlainTextEdit::textChanged, this, &CFunctionView::OnLogicNotification);
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, &CFunctionView::OnLogicNotification);
    connect(m_edit, &CZupREdit::LogicScrolled, this, &CFunctionView::SyncColumnsToLogicScroll);
    OnInitialUpdate();
}

CFunctionView::~CFunctionView()
{
    CLogicUpdateLock::Unregister(this);
    if (m_host && m_host->m_pLogicEdit == m_edit->ColumnEdit())
        m_host->m_pLogicEdit = nullptr;
}

CZUPView *CFunctionView::HostView() const
{
    return m_frame ? m_frame->GetZupView() : nullptr;
}

void CFunctionView::OnInitialUpdate()
{
    const CDocumentData &data = GetDocumentData();
    m_edit->SetLeftMargin(data.logicView.IsDispLineNum ? kMarginWithNumbers : kMarginWithoutNumbers);
    m_edit->Attach(m_document.m_pFunction, this);
    CLogicUpdateLock::Register(this);
    // Jumps and the frame's edit commands reach the column through the header form.
    m_host = HostView();
    if (m_host)
        m_host->m_pLogicEdit = m_edit->ColumnEdit();
    m_edit->Render();
    // A window restored while the document opens is rendered once the opening is over.
    if (HasApp() && theApp().m_bLoading)
        QTimer::singleShot(0, m_edit, &CZupREdit::Render);
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_title->setText(catalog.Logic());
    m_hint->setText(catalog.RightClickToEditHint());
    m_candidates->setEnabled(false);
    Layout();
}

void CFunctionView::Layout()
{
    const QScreen *screen = this->screen();
    const double scale = screen ? screen->logicalDotsPerInchX() / kDesignDpi : 1.0;
    const int cx = width();
    const int cy = height();
    const bool buttonsShown = GetDocumentData().environment.ShowChoiceButtons != 0;
    m_title->setGeometry(0, 0, kTitleWidth, kTitleHeight);
    const int top = int(kTitleHeight * scale);
    const int logicHeight = cy - 23 - (buttonsShown ? kButtonBand : 0);
    m_edit->setGeometry(2, top, std::max(cx - 4, 0), std::max(logicHeight - (top - kTitleHeight), 0));
    m_candidates->setGeometry(kListLeft, 0, std::max(cx - 151, 0), kTitleHeight);
    const int buttonWidth = (cx - 5) / kCandidateButtons;
    for (int i = 0; i < kCandidateButtons; ++i) {
        m_buttons[i]->setGeometry(2 + i * buttonWidth, cy - kButtonBand, buttonWidth, kButtonHeight);
        m_buttons[i]->setVisible(buttonsShown);
    }
}

QSize CFunctionView::minimumSizeHint() const
{
    return QSize(kListLeft + kTitleWidth, kTitleHeight + kButtonBand);
}

void CFunctionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CFunctionView::OnLogicNotification()
{
    if (!m_notificationsMasked)
        RefreshCandidateControls();
}

void CFunctionView::RefreshCandidateControls()
{
    if (m_edit->BulkLoadState == CZupREdit::BulkLoadFilling)
        return;
    Q_EMIT CandidateControlsRefreshRequested();
}

void CFunctionView::SyncColumnsToLogicScroll()
{
    if (m_edit->BulkLoadState == CZupREdit::BulkLoadFilling || !HostView())
        return;
    const QScrollBar *bar = m_edit->verticalScrollBar();
    const int first = m_edit->cursorForPosition(QPoint(0, 0)).blockNumber();
    Q_EMIT ColumnsScrollRequested(first, bar->value() >= bar->maximum());
}

bool CFunctionView::ToggleLineMark(int command)
{
    const int mark = command - kFirstMarkCommand;
    if (mark < 0 || command > kLastMarkCommand)
        return false;
    LastMarkChosen = mark;
    CZupFunction *function = m_document.m_pFunction;
    if (!function || MarkLine < 0 || MarkLine >= function->Lines.size())
        return false;
    function->Lines[MarkLine].Mark ^= int32_t(1) << mark;
    m_edit->viewport()->update();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    return true;
}
