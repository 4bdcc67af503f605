/*
 * Builds the header form of a function window and passes its events to the parts that do the work.
 * User input arrives by signals or, for text taken when a field is left, through the event filter;
 * the pending-text editor can commit the same fields while they still have the focus. In the other
 * direction OnUpdate copies the unit function into the controls and redraws the logic column. The
 * parts share one set of controls and reach the window through this form. OnInitialUpdate belongs
 * after the form is placed in its frame, since it looks the frame up to apply the pane sizes.
 */
#include "app/CZUPView.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "app/CFunctionWindowEditCommands.h"
#include "app/CFunctionWindowJumpTargets.h"
#include "app/CFunctionWindowSizes.h"
#include "app/CHeaderEffortFields.h"
#include "app/CHeaderFields.h"
#include "app/CHeaderFormControls.h"
#include "app/CHeaderOutlinePosition.h"
#include "app/CZUPDoc.h"
#include "app/VocabularyCommands.h"
#include "editor/CLogicColumnEdit.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

constexpr int kFieldPointSize = 10;
constexpr int kArrowPixelSize = 8;

// Runs the field's commit when the user typed into it since it was last set;
// the caret stays where the user has it.
void CommitTypedField(QLineEdit &field, const std::function<void()> &commit)
{
    // QLineEdit sets this flag on user edits and clears it on setText, so text put in by a refresh
    // is not committed.
    if (!field.isModified())
        return;
    const qsizetype caret = field.cursorPosition();
    commit();
    // The commit may leave the text as it is; without this the same input would be committed again
    // next time.
    field.setModified(false);
    // The commit may shorten the text: with the caret at 7 and 4 characters left, the caret goes
    // to 4.
    field.setCursorPosition(int(std::min(caret, field.text().size())));
}

} // namespace

CZUPView::CZUPView(CZUPDoc &document, QWidget *parent) : QWidget(parent), m_document(&document)
{
    setObjectName(QStringLiteral("CZUPView"));
    SetDialogId(this, HeaderForm::Form);
    // The order follows the references passed on: the controls come first because every other part
    // takes them, the outline position precedes the fields, and the efforts precede the edit
    // commands.
    m_controls = std::make_unique<CHeaderFormControls>(*this);
    m_outline = std::make_unique<CHeaderOutlinePosition>(*this, *m_controls);
    m_fields = std::make_unique<CHeaderFields>(*this, *m_controls, *m_outline);
    m_effort = std::make_unique<CHeaderEffortFields>(*this, *m_controls);
    m_sizes = std::make_unique<CFunctionWindowSizes>(*this, *m_controls);
    m_editCommands = std::make_unique<CFunctionWindowEditCommands>(*this, *m_controls, *m_effort);
    m_jumpTargets = std::make_unique<CFunctionWindowJumpTargets>(*this, *m_controls);
    // Comes last because the connections capture pointers to the parts made above.
    ConnectControls();
}

CZUPView::~CZUPView()
{
    // The fields may lose the focus while the window is taken down; the form no longer answers then.
    const CHeaderFormControls &controls = *m_controls;
    // These are the controls on which ConnectControls installs the filter; one added there belongs
    // in this list too.
    for (QObject *field : std::initializer_list<QObject *>{controls.Name(), controls.OwnEffort(),
                                                           controls.OutlineNumber(), controls.Attribute(),
                                                           controls.OwnEffortUnit(), controls.TotalUnit()})
        field->removeEventFilter(this);
}

CZupFunction *CZUPView::GetFunction() const
{
    // Read from the document on each call, so a function set after the form was built is still
    // found. Callers must allow for null, as in a window opened by File New.
    return m_document ? m_document->m_pFunction : nullptr;
}

CChildFrame *CZUPView::GetParentFrame() const
{
    // Climbs through any widgets in between, such as a splitter, so the form need not be a direct
    // child of the frame.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<CChildFrame *>(widget))
            return frame;
    }
    return nullptr;
}

QWidget *CZUPView::Control(int id) const
{
    return m_controls->Control(id);
}

QSize CZUPView::minimumSizeHint() const
{
    // The splitter may close the header row down to nothing; the size handling raises it again.
    return {0, 0};
}

QSize CZUPView::sizeHint() const
{
    return CHeaderFormControls::FormSize(font());
}

// ---- Building ------------------------------------------------------------------

void CZUPView::ConnectControls()
{
    for (QWidget *field : std::initializer_list<QWidget *>{m_controls->Name(), m_controls->OwnEffort(),
                                                           m_controls->OutlineNumber()})
        field->installEventFilter(this);
    for (QComboBox *combo : {m_controls->Attribute(), m_controls->OwnEffortUnit(), m_controls->TotalUnit()})
        combo->installEventFilter(this);
    // The activated signal comes from a user's choice, not from setting the index in code, so
    // refreshing a combo does not run its handler.
    connect(m_controls->Attribute(), &QComboBox::activated, this,
            [this] { m_fields->OnCbnSelchangeAttribute(); });
    connect(m_controls->OwnEffortUnit(), &QComboBox::activated, this,
            [this] { m_effort->OnCbnSelchangeOwnEffortUnit(); });
    connect(m_controls->TotalUnit(), &QComboBox::activated, this,
            [this] { m_effort->OnCbnSelchangeTotalUnit(); });
    // Unlike activated, textChanged also fires when code sets a different text, so OnUpdate can
    // run this handler and the one for the reason.
    connect(m_controls->CodeSymbol(), &QLineEdit::textChanged, this,
            [this] { m_fields->OnEnChangeCodeSymbol(); });
    connect(m_controls->Reason(), &QLineEdit::textChanged, this, [this] { m_fields->OnEnChangeReason(); });
    connect(m_controls->OmitReason(), &QCheckBox::clicked, this,
            [this] { m_fields->OnBnClickedOmitReason(); });
    // The cast is unchecked, so each id given here must name an existing push button. The lambda
    // keeps a plain pointer to the part, so a part must not be replaced once connected.
    const auto click = [this](int id, auto *part, auto handler) {
        connect(static_cast<QPushButton *>(Control(id)), &QPushButton::clicked, this,
                [part, handler] { (part->*handler)(); });
    };
    click(HeaderForm::ReasonDetail, m_fields.get(), &CHeaderFields::OnBnClickedReasonDetail);
    click(HeaderForm::OpenClose, m_sizes.get(), &CFunctionWindowSizes::OnBnClickedOpenClose);
    click(HeaderForm::MoveUp, m_outline.get(), &CHeaderOutlinePosition::OnBnClickedMoveUp);
    click(HeaderForm::MoveDown, m_outline.get(), &CHeaderOutlinePosition::OnBnClickedMoveDown);
    click(HeaderForm::MoveParent, m_outline.get(), &CHeaderOutlinePosition::OnBnClickedMoveParent);
    click(HeaderForm::MoveChild, m_outline.get(), &CHeaderOutlinePosition::OnBnClickedMoveChild);
    connect(static_cast<QPushButton *>(Control(HeaderForm::UpdateRequirement)), &QPushButton::clicked, this,
            [this] { VocabularyCommands::OnUpdateRequirements(*this); });
    connect(static_cast<QPushButton *>(Control(HeaderForm::AssignUniqueLabel)), &QPushButton::clicked, this,
            [this] { VocabularyCommands::OnAssignUniqueLabel(*this); });
}

bool CZUPView::CommitTypedFields(CPendingEditor::Scope scope)
{
    CEditEx *name = m_controls->Name();
    CEditEx *outlineNumber = m_controls->OutlineNumber();
    // With a narrower scope a typed name stays in its field, still flagged as modified, and the
    // result is true. With Everything both flags are cleared, so the result is false. The own
    // effort is committed in either case and does not count towards the result.
    if (scope == CPendingEditor::Scope::Everything) {
        CommitTypedField(*name, [this] { m_fields->LeaveNameField(); });
        CommitTypedField(*outlineNumber, [this] { m_outline->OnEnKillfocusEditId(); });
    }
    CommitTypedField(*m_controls->OwnEffort(), [this] { m_effort->OnEnKillfocusEditOwnEffort(); });
    return name->isModified() || outlineNumber->isModified();
}

bool CZUPView::eventFilter(QObject *watched, QEvent *event)
{
    // Opening a popup such as the field's context menu also takes the focus; that reason is left
    // out so the text is not committed while the user is still editing.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == m_controls->Name())
            m_fields->LeaveNameField();
        else if (watched == m_controls->OwnEffort())
            m_effort->OnEnKillfocusEditOwnEffort();
        else if (watched == m_controls->OutlineNumber())
            m_outline->OnEnKillfocusEditId();
        // False lets the field handle its own focus loss as well.
        return false;
    }
    // Shift+F10 and the menu key do nothing on the combo boxes.
    const bool combo = watched == m_controls->Attribute() || watched == m_controls->OwnEffortUnit() ||
                       watched == m_controls->TotalUnit();
    if (combo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // True swallows the key and false passes it on: Shift+F10 stops here, while plain F10
        // still reaches the combo box.
        return key->key() == Qt::Key_Menu ||
               (key->key() == Qt::Key_F10 && key->modifiers().testFlag(Qt::ShiftModifier));
    }
    // Covers a context menu asked for with the mouse, which arrives without a key press.
    if (combo && event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CZUPView::OnInitialUpdate()
{
    // Holds back repainting while the texts and sizes change, so the intermediate layouts are not
    // drawn.
    setUpdatesEnabled(false);
    m_controls->SetTexts();
    m_effort->SetUp();
    m_sizes->ApplyHeaderHeight();
    if (CChildFrame *frame = GetParentFrame())
        frame->ApplyPaneSizes();
    setUpdatesEnabled(true);
    // Set once the starting heights and pane sizes are applied, but before OnUpdate fills the
    // fields.
    m_bInitialized = 1;
    m_controls->Requirement()->setReadOnly(true);
    QFont arrows(DisplayFontFamily(QStringLiteral("Meiryo UI")));
    // A pixel size, unlike the point size of the fields, does not grow with the screen's logical
    // resolution.
    arrows.setPixelSize(kArrowPixelSize);
    for (int id : {HeaderForm::MoveUp, HeaderForm::MoveDown, HeaderForm::MoveParent, HeaderForm::MoveChild})
        Control(id)->setFont(arrows);
    OnUpdate();
}

void CZUPView::OnUpdate()
{
    CZupFunction *function = GetFunction();
    // Without a unit function the controls keep what they show; nothing is cleared.
    if (!function)
        return;
    QFont fieldFont(DisplayFontFamily(GetDefaultFontFace()));
    fieldFont.setPointSize(kFieldPointSize);
    m_controls->OutlineNumber()->setFont(fieldFont);
    m_controls->Name()->setFont(fieldFont);
    // Replaces text typed but not yet committed and clears its modified flag, so input that must
    // survive has to be committed before a refresh.
    m_controls->Name()->setText(function->Name);
    m_outline->RefreshOutlineNumber();
    m_fields->RefreshAttributeCombo();
    // The ids the exports print: the own ones and those inherited by the settings.
    m_controls->Requirement()->setText(JoinStringSet(function->EffectiveRequirements));
    m_controls->UniqueLabel()->setText(function->UniqueLabel);
    m_controls->CodeSymbol()->setText(function->CodeSymbol);
    m_effort->RefreshEffortFields();
    m_fields->RefreshReason();
    m_fields->RefreshOmitReason();
    // The logic pane registers itself when it is built, so this is still null if the form is
    // refreshed earlier.
    if (m_pLogicEdit)
        m_pLogicEdit->Render();
}

void CZUPView::resizeEvent(QResizeEvent *event)
{
    // The fit sets the splitter's rows, which must not happen inside the splitter's own layout pass.
    QMetaObject::invokeMethod(
        this, [this] { m_sizes->FitHeaderHeight(); }, Qt::QueuedConnection);
    m_controls->LayoutControls(width());
    QWidget::resizeEvent(event);
}

// ---- What the form's parts answer for the window ----------------------------------

void CZUPView::PinOutlinePosition(const OutlinePath &path)
{
    m_outline->PinOutlinePosition(path);
}

bool CZUPView::IsOutlinePinned() const
{
    return m_outline->IsOutlinePinned();
}

const OutlinePath &CZUPView::PinnedOutlinePosition() const
{
    return m_outline->PinnedOutlinePosition();
}

void CZUPView::OnBnClickedMoveUp()
{
    m_outline->OnBnClickedMoveUp();
}

void CZUPView::OnBnClickedMoveDown()
{
    m_outline->OnBnClickedMoveDown();
}

void CZUPView::OnBnClickedMoveChild()
{
    m_outline->OnBnClickedMoveChild();
}

void CZUPView::OnBnClickedMoveParent()
{
    m_outline->OnBnClickedMoveParent();
}

void CZUPView::OnEnKillfocusEditId()
{
    // Called directly, this runs the commit whether or not the user typed, while CommitTypedFields
    // first checks the modified flag.
    m_outline->OnEnKillfocusEditId();
}

void CZUPView::OnEnKillfocusEditName()
{
    // Losing the focus and the pending commit go through LeaveNameField instead, so a change to
    // leaving the name field has two entry points to consider.
    m_fields->OnEnKillfocusEditName();
}

// Code that sets the combo's index itself has to call this for the choice to take effect, since no
// activated signal follows.
void CZUPView::OnCbnSelchangeAttribute()
{
    m_fields->OnCbnSelchangeAttribute();
}

void CZUPView::OnEnKillfocusEditOwnEffort()
{
    m_effort->OnEnKillfocusEditOwnEffort();
}

bool CZUPView::CanUndoOwnEffort() const
{
    return m_effort->CanUndoOwnEffort();
}

void CZUPView::UndoOwnEffort()
{
    m_effort->UndoOwnEffort();
}

void CZUPView::ExpandHeader()
{
    m_sizes->ExpandHeader();
}

void CZUPView::LayoutControls(int width)
{
    m_controls->LayoutControls(width);
}

void CZUPView::SetSideColumnWidth(int side, int width)
{
    m_sizes->SetSideColumnWidth(side, width);
}

void CZUPView::BalanceSideColumns()
{
    m_sizes->BalanceSideColumns();
}

void CZUPView::SaveColumnWidths()
{
    m_sizes->SaveColumnWidths();
}

void CZUPView::GetSelectedText(QString &buffer) const
{
    m_editCommands->GetSelectedText(buffer);
}

void CZUPView::SelectOutlineNumberHit(bool activate)
{
    m_jumpTargets->SelectOutlineNumberHit(activate);
}

bool CZUPView::SelectFieldHit(int kind, const QString &text, int count, qsizetype expectedStart)
{
    return m_jumpTargets->SelectFieldHit(kind, text, count, expectedStart);
}

void CZUPView::JumpTo(int line, int fieldCode)
{
    m_jumpTargets->JumpTo(line, fieldCode);
}

bool CZUPView::RouteCommand(int commandId)
{
    return m_editCommands->RouteCommand(commandId);
}

// Test for a value before reading it: an optional holding false still counts as true in a
// condition, and an empty one means the frame decides.
std::optional<bool> CZUPView::CommandEnabled(int commandId) const
{
    return m_editCommands->CommandEnabled(commandId);
}
