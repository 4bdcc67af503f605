#include "app/CZUPView.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "editor/CLogicColumnEdit.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZup2RtfSplitter.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"
#include "ui/DialogTexts.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DocumentUtilities.h"
#include "model/FunctionNameRules.h"
#include "model/IndexItemPlacement.h"
#include "model/TextUtilities.h"
#include "panes/dialogs/CReasoningDlg.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"
#include "app/VocabularyCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace Cmd = MainCommand;
namespace Id = HeaderForm;

namespace {

enum class Kind { LeftText, RightText, Edit, ReadOnlyEdit, Number, Reason, Combo, Button, Check, Group };

// The controls of the form as its resource lays them out, in dialog units.
struct stControl
{
    int id;
    Kind kind;
    const char16_t *text;
    int x, y, width, height;
    bool hidden;
};

constexpr stControl kControls[] = {
    {Id::OutlineNumberLabel, Kind::LeftText, u"項番", 6, 6, 65, 8, false},
    {Id::OutlineNumber, Kind::Edit, u"", 73, 4, 96, 15, false},
    {Id::NameLabel, Kind::RightText, u"単位機能名", 247, 6, 56, 8, false},
    {Id::Name, Kind::Edit, u"", 306, 4, 144, 15, false},
    {Id::UniqueLabelLabel, Kind::RightText, u"ユニークラベル", 173, 40, 54, 8, false},
    {Id::UniqueLabel, Kind::ReadOnlyEdit, u"", 230, 38, 66, 14, false},
    {Id::AssignUniqueLabel, Kind::Button, u"採番", 298, 38, 50, 14, false},
    {Id::RequirementLabel, Kind::LeftText, u"原要求項目識別子", 5, 25, 67, 8, false},
    {Id::Requirement, Kind::Edit, u"", 73, 21, 96, 15, false},
    {Id::UpdateRequirement, Kind::Button, u"更新", 170, 21, 50, 14, false},
    {Id::AttributeLabel, Kind::RightText, u"機能属性", 239, 23, 53, 8, false},
    {Id::Attribute, Kind::Combo, u"", 298, 21, 49, 14, false},
    {Id::CodeSymbolLabel, Kind::LeftText, u"実装時の関数名", 6, 41, 66, 8, false},
    {Id::CodeSymbol, Kind::Edit, u"", 73, 38, 96, 14, false},
    {Id::OwnEffortLabel, Kind::LeftText, u"当工数", 7, 98, 30, 8, true},
    {Id::OwnEffort, Kind::Number, u"", 34, 95, 29, 15, true},
    {Id::OwnEffortUnit, Kind::Combo, u"", 64, 95, 23, 14, true},
    {Id::SubtotalLabel, Kind::LeftText, u"下位合計", 94, 98, 36, 8, true},
    {Id::Subtotal, Kind::ReadOnlyEdit, u"", 130, 95, 29, 15, true},
    {Id::TotalLabel, Kind::LeftText, u"合計", 166, 98, 18, 8, true},
    {Id::Total, Kind::ReadOnlyEdit, u"", 184, 95, 29, 15, true},
    {Id::TotalUnit, Kind::Combo, u"", 214, 95, 23, 14, true},
    {Id::ReasonLabel, Kind::LeftText, u"意図・理由", 5, 57, 68, 8, false},
    {Id::Reason, Kind::Reason, u"", 73, 54, 222, 14, false},
    {Id::ReasonDetail, Kind::Button, u"詳細", 298, 54, 50, 14, false},
    {Id::OmitReason, Kind::Check, u"意図・理由を省略", 5, 68, 77, 14, false},
    {Id::OmitReasonHelp, Kind::LeftText,
     u"「意図・理由」欄を書かなくても検査処理で不可とされないための機能です。", 87, 72, 308, 8, false},
    {Id::ContentCaption, Kind::LeftText, u"機能内容", 6, 84, 54, 8, false},
    {Id::OpenClose, Kind::Button, u"▼", 454, 4, 18, 15, false},
    {Id::FullHeader, Kind::Group, u"スタティック", 4, 0, 469, 96, true},
    {Id::MoveUp, Kind::Button, u"↑", 188, 4, 18, 15, false},
    {Id::MoveDown, Kind::Button, u"↓", 206, 4, 18, 15, false},
    {Id::MoveParent, Kind::Button, u"←", 170, 4, 18, 15, false},
    {Id::MoveChild, Kind::Button, u"→", 224, 4, 18, 15, false},
};

constexpr int kFormWidth = 494;
constexpr int kFormHeight = 120;
constexpr int kNameLimit = 256;
constexpr int kRequirementLimit = 24;
constexpr int kOwnEffortLimit = 5;
constexpr int kLayoutGap = 4;
constexpr int kMinimumHeaderHeight = 34;
constexpr int kReferenceDpi = 96;
constexpr int kFieldPointSize = 10;
constexpr int kArrowPixelSize = 8;
constexpr float kNoEffort = -1.0f;
const QString kEllipsis = QStringLiteral("...");
const QStringList kUnitTexts = {QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("M"),
                                QStringLiteral("Y")};

// Lines of the logic column that take pasted text.
bool TakesPastedText(uint8_t kind)
{
    switch (kind) {
    case LineKind::Fn:
    case LineKind::If:
    case LineKind::Do:
    case LineKind::Switch:
    case LineKind::Case:
    case LineKind::Comment:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
    case LineKind::For:
        return true;
    default:
        return false;
    }
}

// The dialog base units of the font, as a dialog template converts them.
QSize DialogBaseUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogRect(const stControl &control, const QSize &base)
{
    return {control.x * base.width() / 4, control.y * base.height() / 8, control.width * base.width() / 4,
            control.height * base.height() / 8};
}

// Cuts an outline-number text at every "." into its parts; the empty rest after the last "." does not count.
QStringList SplitOutlineNumber(const QString &text)
{
    QStringList parts = QString(text + u'.').split(u'.');
    parts.removeLast();
    return parts;
}

QString JoinWithDots(const QStringList &parts, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += parts[i] + u'.';
    return text;
}

// A decimal number at the start of the text; 0 when there is none.
double ParseLeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

QString FormatEffort(float value)
{
    return QString::asprintf("%.2f", value);
}

float EffortToHours(float value, int unit)
{
    const stWorkTable &work = GetDocumentData().workTable;
    switch (unit) {
    case EffortUnit::Hours:
        return value;
    case EffortUnit::Days:
        return value * work.UnitDayToHour;
    case EffortUnit::Months:
        return value * work.UnitDayToHour * work.UnitMonthToDay;
    case EffortUnit::Years:
        return value * work.UnitDayToHour * work.UnitMonthToDay * work.UnitYearToMonth;
    default:
        return kNoEffort;
    }
}

// The unit 1192 starts with: the document's effort-unit setting counts months, days, hours.
int TotalUnitFromSetting(int setting)
{
    switch (setting) {
    case 0:
        return EffortUnit::Months;
    case 2:
        return EffortUnit::Hours;
    default:
        return EffortUnit::Days;
    }
}

// A label keeps at least the room its text needs; one aligned right grows to the left.
void WidenToText(QLabel *label)
{
    QRect rect = label->geometry();
    const int needed = label->sizeHint().width();
    if (needed <= rect.width())
        return;
    if (label->alignment() & Qt::AlignRight)
        rect.setLeft(rect.right() + 1 - needed);
    else
        rect.setWidth(needed);
    label->setGeometry(rect);
}

CZUPView *ActiveZupView()
{
    CMainFrame *frame = CMainFrame::Instance();
    CChildFrame *child = frame ? frame->ActiveChildFrame() : nullptr;
    return child ? child->GetZupView() : nullptr;
}

bool IsWithin(const QWidget *widget, const QWidget *ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

void SetModified()
{
    MarkDocumentModified();
}

} // namespace

CZUPView::CZUPView(CZUPDoc &document, QWidget *parent) : QWidget(parent), m_document(&document)
{
    setObjectName(QStringLiteral("CZUPView"));
    SetDialogId(this, Id::Form);
    BuildControls();
    ConnectControls();
}

CZUPView::~CZUPView()
{
    // The fields may lose the focus while the window is taken down; the form no longer answers then.
    for (QObject *field :
         {static_cast<QObject *>(m_editName), static_cast<QObject *>(m_editOwnEffort),
          static_cast<QObject *>(m_editOutlineNumber), static_cast<QObject *>(m_comboAttribute),
          static_cast<QObject *>(m_comboOwnEffortUnit), static_cast<QObject *>(m_comboTotalUnit)})
        field->removeEventFilter(this);
}

CZupFunction *CZUPView::GetFunction() const
{
    return m_document ? m_document->m_pFunction : nullptr;
}

CChildFrame *CZUPView::GetParentFrame() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<CChildFrame *>(widget))
            return frame;
    }
    return nullptr;
}

QWidget *CZUPView::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QSize CZUPView::minimumSizeHint() const
{
    // The splitter may close the header row down to nothing; the size handling raises it again.
    return {0, 0};
}

QSize CZUPView::sizeHint() const
{
    const QSize base = DialogBaseUnits(font());
    return {kFormWidth * base.width() / 4, kFormHeight * base.height() / 8};
}

// ---- Building ------------------------------------------------------------------

void CZUPView::BuildControls()
{
    const QSize base = DialogBaseUnits(font());
    for (const stControl &control : kControls) {
        const QString text = QString::fromUtf16(control.text);
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::LeftText:
        case Kind::RightText: {
            auto *label = new QLabel(text, this);
            label->setAlignment((control.kind == Kind::RightText ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
            widget = label;
            break;
        }
        case Kind::Edit:
        case Kind::ReadOnlyEdit: {
            auto *edit = new CEditEx(this);
            edit->setReadOnly(control.kind == Kind::ReadOnlyEdit);
            widget = edit;
            break;
        }
        case Kind::Number:
            widget = m_editOwnEffort = new CFloatEdit(this);
            break;
        case Kind::Reason:
            widget = m_editReason = new QLineEdit(this);
            break;
        case Kind::Combo:
            widget = new QComboBox(this);
            break;
        case Kind::Button:
            widget = new QPushButton(text, this);
            widget->setFocusPolicy(Qt::TabFocus);
            break;
        case Kind::Check:
            widget = m_chkOmitReason = new QCheckBox(text, this);
            break;
        case Kind::Group:
            widget = m_wndFullHeader = new QGroupBox(text, this);
            break;
        }
        SetControlId(widget, control.id);
        widget->setGeometry(DialogRect(control, base));
        widget->setVisible(!control.hidden);
        m_controls[control.id] = widget;
    }
    const auto edit = [this](int id) { return static_cast<CEditEx *>(Control(id)); };
    m_editOutlineNumber = edit(Id::OutlineNumber);
    m_editName = edit(Id::Name);
    m_editRequirement = edit(Id::Requirement);
    m_editUniqueLabel = edit(Id::UniqueLabel);
    m_editCodeSymbol = edit(Id::CodeSymbol);
    m_editSubtotal = edit(Id::Subtotal);
    m_editTotal = edit(Id::Total);
    m_comboAttribute = static_cast<QComboBox *>(Control(Id::Attribute));
    m_comboOwnEffortUnit = static_cast<QComboBox *>(Control(Id::OwnEffortUnit));
    m_comboTotalUnit = static_cast<QComboBox *>(Control(Id::TotalUnit));
    m_btnOpenClose = static_cast<QPushButton *>(Control(Id::OpenClose));
}

void CZUPView::ConnectControls()
{
    for (QWidget *field : {static_cast<QWidget *>(m_editName), static_cast<QWidget *>(m_editOwnEffort),
                           static_cast<QWidget *>(m_editOutlineNumber)})
        field->installEventFilter(this);
    for (QComboBox *combo : {m_comboAttribute, m_comboOwnEffortUnit, m_comboTotalUnit})
        combo->installEventFilter(this);
    connect(m_comboAttribute, &QComboBox::activated, this, [this] { OnCbnSelchangeAttribute(); });
    connect(m_comboOwnEffortUnit, &QComboBox::activated, this, [this] { OnCbnSelchangeOwnEffortUnit(); });
    connect(m_comboTotalUnit, &QComboBox::activated, this, [this] { OnCbnSelchangeTotalUnit(); });
    connect(m_editCodeSymbol, &QLineEdit::textChanged, this, [this] { OnEnChangeCodeSymbol(); });
    connect(m_editReason, &QLineEdit::textChanged, this, [this] { OnEnChangeReason(); });
    connect(m_chkOmitReason, &QCheckBox::clicked, this, [this] { OnBnClickedOmitReason(); });
    const auto click = [this](int id, void (CZUPView::*handler)()) {
        connect(static_cast<QPushButton *>(Control(id)), &QPushButton::clicked, this, handler);
    };
    click(Id::ReasonDetail, &CZUPView::OnBnClickedReasonDetail);
    click(Id::OpenClose, &CZUPView::OnBnClickedOpenClose);
    click(Id::MoveUp, &CZUPView::OnBnClickedMoveUp);
    click(Id::MoveDown, &CZUPView::OnBnClickedMoveDown);
    click(Id::MoveParent, &CZUPView::OnBnClickedMoveParent);
    click(Id::MoveChild, &CZUPView::OnBnClickedMoveChild);
    connect(static_cast<QPushButton *>(Control(Id::UpdateRequirement)), &QPushButton::clicked, this,
            [this] { VocabularyCommands::OnUpdateRequirements(*this); });
    connect(static_cast<QPushButton *>(Control(Id::AssignUniqueLabel)), &QPushButton::clicked, this,
            [this] { VocabularyCommands::OnAssignUniqueLabel(*this); });
}

bool CZUPView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == m_editName)
            LeaveNameField();
        else if (watched == m_editOwnEffort)
            OnEnKillfocusEditOwnEffort();
        else if (watched == m_editOutlineNumber)
            OnEnKillfocusEditId();
        return false;
    }
    // Shift+F10 and the menu key do nothing on the combo boxes.
    const bool combo =
        watched == m_comboAttribute || watched == m_comboOwnEffortUnit || watched == m_comboTotalUnit;
    if (combo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_Menu ||
               (key->key() == Qt::Key_F10 && key->modifiers().testFlag(Qt::ShiftModifier));
    }
    if (combo && event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CZUPView::SetFormTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const std::pair<int, QString> texts[] = {
        {Id::OutlineNumberLabel, catalog.OutlineNumber()},
        {Id::NameLabel, catalog.FunctionName()},
        {Id::AttributeLabel, catalog.FunctionAttribute()},
        {Id::RequirementLabel, catalog.RequirementPlural()},
        {Id::OwnEffortLabel, catalog.CostOfThisFunction()},
        {Id::TotalLabel, catalog.Total()},
        {Id::SubtotalLabel, catalog.CostOfDescendants()},
        {Id::UniqueLabelLabel, catalog.UniqueLabel()},
        {Id::ReasonLabel, catalog.Reason()},
        {Id::ContentCaption, LanguageTerm(u"Explanation")},
        {Id::AssignUniqueLabel, LanguageTerm(u"Assign")},
        {Id::UpdateRequirement, LanguageText(u"更新", u"update")},
        {Id::ReasonDetail, LanguageText(u"詳細", u"detail")},
        {Id::OmitReason, catalog.OmitReason()},
        {Id::CodeSymbolLabel, catalog.CodeSymbol()},
        {Id::OmitReasonHelp, catalog.ReasonNotRequiredHelp()},
    };
    for (const auto &[id, text] : texts) {
        QWidget *control = Control(id);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            label->setText(text);
            WidenToText(label);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->setText(text);
        }
    }
    const std::pair<int, QString> tips[] = {
        {Id::MoveUp, LanguageText(u"単位機能を兄と入れ替え", u"Move UP")},
        {Id::MoveDown, LanguageText(u"単位機能を弟と入れ替え", u"Move DOWN")},
        {Id::MoveParent, LanguageText(u"単位機能を親階層に移動", u"Move Parent")},
        {Id::MoveChild, LanguageText(u"単位機能を弟の子階層に移動", u"Move Child")},
        {Id::OpenClose, LanguageText(u"単位機能ヘッダーを展開/縮小する", u"Function Header open/close")},
    };
    for (const auto &[id, tip] : tips)
        Control(id)->setToolTip(tip);
}

void CZUPView::OnInitialUpdate()
{
    setUpdatesEnabled(false);
    SetFormTexts();
    m_editName->setMaxLength(kNameLimit);
    m_editRequirement->setMaxLength(kRequirementLimit);
    for (QComboBox *combo : {m_comboOwnEffortUnit, m_comboTotalUnit}) {
        combo->clear();
        combo->addItems(kUnitTexts);
    }
    if (const CZupFunction *function = GetFunction())
        m_comboOwnEffortUnit->setCurrentIndex(
            function->WorkNum.Unit < kUnitTexts.size() ? function->WorkNum.Unit : -1);
    m_comboTotalUnit->setCurrentIndex(TotalUnitFromSetting(GetDocumentData().workTable.ImportUnit));
    m_editOwnEffort->setMaxLength(kOwnEffortLimit);
    m_fPrevOwnEffort = kNoEffort;
    RefreshEffortFields();
    ApplyHeaderHeight();
    if (CChildFrame *frame = GetParentFrame())
        frame->ApplyPaneSizes();
    setUpdatesEnabled(true);
    m_bInitialized = 1;
    m_editRequirement->setReadOnly(true);
    QFont arrows(DisplayFontFamily(QStringLiteral("Meiryo UI")));
    arrows.setPixelSize(kArrowPixelSize);
    for (int id : {Id::MoveUp, Id::MoveDown, Id::MoveParent, Id::MoveChild})
        Control(id)->setFont(arrows);
    OnUpdate();
}

void CZUPView::OnUpdate()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    QFont fieldFont(DisplayFontFamily(GetDefaultFontFace()));
    fieldFont.setPointSize(kFieldPointSize);
    m_editOutlineNumber->setFont(fieldFont);
    m_editName->setFont(fieldFont);
    m_editName->setText(function->Name);
    RefreshOutlineNumber();
    RefreshAttributeCombo();
    m_editRequirement->setText(JoinStringSet(function->Requirements));
    m_editUniqueLabel->setText(function->UniqueLabel);
    m_editCodeSymbol->setText(function->CodeSymbol);
    RefreshEffortFields();
    RefreshReason();
    RefreshOmitReason();
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    for (stLogicLine &line : function->Lines) {
        if (line.ConstNo != LineKind::Fn)
            continue;
        const CZupFunction *callee = holder.FindById(line.FunctionDescriptor);
        if (!callee)
            continue;
        line.End += callee->Name.size() - line.Parts[0].Text.size();
        line.Parts[0].Text = callee->Name;
    }
    if (m_pLogicEdit)
        m_pLogicEdit->Render();
}

// ---- Outline number and caption ---------------------------------------------------

CZupFunction *CZUPView::OutlineFunction() const
{
    CZupFunction *function = GetFunction();
    return function ? function : GetDocumentData().functionHolder.GetRoot();
}

bool CZUPView::GetOutlinePosition(OutlinePath &position) const
{
    position.clear();
    if (m_bOutlinePinned) {
        position = m_OutlinePosition;
        return true;
    }
    const CZupFunction *function = OutlineFunction();
    if (!function || function->OutlinePositions.empty())
        return false;
    position = GetDocumentData().environment.DistinguishPrimaryOutlineNumber
                   ? function->PrimaryOutlinePosition
                   : *function->OutlinePositions.begin();
    return true;
}

QString CZUPView::GetOutlineNumberText() const
{
    OutlinePath position;
    if (GetOutlinePosition(position))
        return FormatOutlineNumber(position);
    const CZupFunction *function = OutlineFunction();
    return function ? function->GetLabel() : QString();
}

void CZUPView::PinOutlinePosition(const OutlinePath &path)
{
    m_OutlinePosition = path;
    m_bOutlinePinned = 1;
    RefreshOutlineNumber();
}

void CZUPView::RefreshOutlineNumber()
{
    const CZupFunction *function = OutlineFunction();
    if (m_bOutlinePinned && (!function || function->OutlinePositions.count(m_OutlinePosition) == 0))
        m_bOutlinePinned = 0;
    m_editOutlineNumber->setText(GetOutlineNumberText());
    UpdateFrameTitle();
}

void CZUPView::UpdateFrameTitle()
{
    constexpr int kOutlinePart = 16;
    constexpr int kNamePart = 16;
    constexpr int kNameOnly = 24;
    CChildFrame *frame = GetParentFrame();
    const CZupFunction *function = GetFunction();
    if (!frame || !function)
        return;
    if (GetDocumentData().environment.ShowOutlineNumberInTabTitle)
        frame->setWindowTitle(GetOutlineNumberText().left(kOutlinePart) + u' ' +
                              function->Name.left(kNamePart));
    else
        frame->setWindowTitle(function->Name.left(kNameOnly));
}

// ---- Field editing ------------------------------------------------------------------

void CZUPView::LeaveNameField()
{
    // The focus also passes through the field while a window is set up or
    // activated; only a name the user typed is taken over, so a mere visit
    // does not mark the document modified.
    if (!m_editName->isModified())
        return;
    m_editName->setModified(false);
    OnEnKillfocusEditName();
}

void CZUPView::OnEnKillfocusEditName()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    const QString text = m_editName->text();
    CDocumentData &data = GetDocumentData();
    if (!AcceptFunctionName(data, text, function)) {
        m_editName->setText(function->Name);
        m_editName->setFocus();
        return;
    }
    RenameFunction(data, *function, text);
    UpdateFrameTitle();
}

void CZUPView::RefreshAttributeCombo()
{
    const CZupFunction *function = GetFunction();
    if (!function)
        return;
    QStringList codes;
    for (const stFunctionType &type : GetDocumentData().functionTypes)
        codes.append(type.mark);
    std::sort(codes.begin(), codes.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    codes.prepend(QString());
    m_comboAttribute->clear();
    m_comboAttribute->addItems(codes);
    // The exact-match search of the list ignores case.
    m_comboAttribute->setCurrentIndex(
        m_comboAttribute->findText(function->WorkNum.Type, Qt::MatchFixedString));
}

void CZUPView::OnCbnSelchangeAttribute()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    const QString text = m_comboAttribute->currentText();
    if (text == function->WorkNum.Type)
        return;
    SetModified();
    if (text.isEmpty()) {
        function->WorkNum.TypeNo = 0;
    } else {
        const std::vector<stFunctionType> &types = GetDocumentData().functionTypes;
        const auto found = std::find_if(types.begin(), types.end(),
                                        [&text](const stFunctionType &type) { return type.mark == text; });
        if (found != types.end())
            function->WorkNum.TypeNo = found->ID;
    }
    function->WorkNum.Type = text.left(FunctionDefaults::TypeLength);
}

void CZUPView::OnEnChangeCodeSymbol()
{
    CZupFunction *function = GetFunction();
    const QString text = m_editCodeSymbol->text();
    if (!function || text == function->CodeSymbol)
        return;
    function->CodeSymbol = text;
    // A changed code symbol is a change of the document: closing must ask to save it.
    SetModified();
}

void CZUPView::OnEnChangeReason()
{
    CZupFunction *function = GetFunction();
    if (!m_bReasonNotify || !function)
        return;
    // The shortened first line of a reason of several lines is not the reason;
    // anything typed, "..." included, is.
    const QString text = m_editReason->text();
    if (!m_bReasonShortened && text != function->Reasoning) {
        function->Reasoning = text;
        SetModified();
    }
    const bool empty = function->Reasoning.isEmpty();
    m_chkOmitReason->setEnabled(empty);
    function->UnNecessaryReasoning = empty ? 1 : 0;
}

void CZUPView::RefreshReason()
{
    const CZupFunction *function = GetFunction();
    if (!function)
        return;
    const QString &reason = function->Reasoning;
    const qsizetype lineFeed = reason.indexOf(u'\n');
    m_bReasonNotify = 0;
    m_bReasonShortened = lineFeed >= 0;
    m_editReason->setReadOnly(m_bReasonShortened);
    m_editReason->setText(m_bReasonShortened ? reason.left(lineFeed) + kEllipsis : reason);
    m_bReasonNotify = 1;
}

void CZUPView::RefreshOmitReason()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    if (!function->Reasoning.isEmpty()) {
        m_chkOmitReason->setEnabled(false);
        m_chkOmitReason->setChecked(false);
        function->UnNecessaryReasoning = 0;
        return;
    }
    const bool omit = function->UnNecessaryReasoning != 0;
    m_chkOmitReason->setEnabled(true);
    m_chkOmitReason->setChecked(omit);
    function->UnNecessaryReasoning = omit ? 1 : 0;
    m_editReason->setEnabled(!omit);
    Control(Id::ReasonDetail)->setEnabled(!omit);
}

void CZUPView::OnBnClickedOmitReason()
{
    const bool omit = m_chkOmitReason->isChecked();
    m_editReason->setEnabled(!omit);
    Control(Id::ReasonDetail)->setEnabled(!omit);
    if (CZupFunction *function = GetFunction()) {
        const uint8_t flag = omit ? 1 : 0;
        if (function->UnNecessaryReasoning != flag)
            SetModified();
        function->UnNecessaryReasoning = flag;
    }
}

void CZUPView::OnBnClickedReasonDetail()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    const QString before = function->Reasoning;
    CReasoningDlg dialog(*function, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (function->Reasoning != before)
        SetModified();
    RefreshReason();
    RefreshOmitReason();
}

void CZUPView::ShowOwnEffort()
{
    const CZupFunction *function = GetFunction();
    m_editOwnEffort->setText(FormatEffort(
        function ? ConvertEffortHours(function->WorkNum.Work, m_comboOwnEffortUnit->currentIndex()) : 0.0f));
}

void CZUPView::ShowTotals()
{
    const CZupFunction *function = GetFunction();
    const int unit = m_comboTotalUnit->currentIndex();
    m_editSubtotal->setText(
        FormatEffort(function ? ConvertEffortHours(function->WorkNum.Child, unit) : 0.0f));
    m_editTotal->setText(FormatEffort(function ? ConvertEffortHours(function->WorkNum.Total, unit) : 0.0f));
}

void CZUPView::RefreshEffortFields()
{
    ShowOwnEffort();
    ShowTotals();
}

void CZUPView::OnEnKillfocusEditOwnEffort()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    const int unit = m_comboOwnEffortUnit->currentIndex();
    // Without a unit the text cannot be read as hours: the effort stays as it is.
    if (unit >= 0 && unit < kUnitTexts.size()) {
        const float typed = QLocale::c().toFloat(
            FormatEffort(static_cast<float>(ParseLeadingNumber(m_editOwnEffort->text()))));
        const float hours = EffortToHours(typed, unit);
        if (hours != function->WorkNum.Work) {
            m_fPrevOwnEffort = function->WorkNum.Work;
            function->WorkNum.Work = hours;
            SetModified();
        }
    }
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    holder.Update();
    ShowOwnEffort();
    ShowTotals();
    holder.UpdateViews();
}

void CZUPView::OnCbnSelchangeOwnEffortUnit()
{
    CZupFunction *function = GetFunction();
    if (!function)
        return;
    const int unit = m_comboOwnEffortUnit->currentIndex();
    if (unit != function->WorkNum.Unit) {
        function->WorkNum.Unit = static_cast<uint8_t>(unit);
        ShowOwnEffort();
        SetModified();
    }
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    holder.Update();
    holder.UpdateViews();
}

void CZUPView::OnCbnSelchangeTotalUnit()
{
    if (GetFunction())
        ShowTotals();
}

bool CZUPView::CanUndoOwnEffort() const
{
    if (m_editOwnEffort->isUndoAvailable()) {
        m_fPrevOwnEffort = kNoEffort;
        return true;
    }
    return m_fPrevOwnEffort != kNoEffort;
}

void CZUPView::UndoOwnEffort()
{
    if (m_fPrevOwnEffort == kNoEffort) {
        m_editOwnEffort->undo();
        return;
    }
    m_editOwnEffort->setText(
        FormatEffort(ConvertEffortHours(m_fPrevOwnEffort, m_comboOwnEffortUnit->currentIndex())));
    OnEnKillfocusEditOwnEffort();
}

// ---- Moving ----------------------------------------------------------------------

QString CZUPView::MakeSwapTarget(const QString &outlineNumber, bool up)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    if (parts.isEmpty())
        return {};
    const int last = ParseLenientInt(parts.last());
    return JoinWithDots(parts, parts.size() - 1) + QString::number(up ? last - 1 : last + 2);
}

QString CZUPView::MakeMoveChildTarget(const QString &outlineNumber)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    if (parts.isEmpty())
        return {};
    return JoinWithDots(parts, parts.size() - 1) + QString::number(ParseLenientInt(parts.last()) + 1) +
           QStringLiteral(".1");
}

QString CZUPView::MakeMoveParentTarget(const QString &outlineNumber)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    const int parent = parts.size() < 2 ? 0 : ParseLenientInt(parts[parts.size() - 2]);
    if (parent == 0) {
        ShowErrorBox(Capitalize(GetMessageCatalog().CannotMoveToThisDestination()));
        return {};
    }
    return JoinWithDots(parts, parts.size() - 2) + QString::number(parent);
}

void CZUPView::MoveToOutlineNumber(const QString &target)
{
    if (!target.isEmpty()) {
        OutlinePath position;
        CDocumentData &data = GetDocumentData();
        if (!GetOutlinePosition(position)) {
            ShowErrorBox(GetMessageCatalog().MoveSourceMissing());
        } else {
            CAbstractIndexItem &root = data.functionHolder.RootIndexItem();
            CAbstractIndexItem *node = nullptr;
            if (position.empty())
                node = &root;
            else if (position.front() >= 1 && position.front() <= root.children.size())
                node = CAbstractIndexItem::FindByPath(root, position, 0);
            if (node)
                ::MoveToOutlineNumber(data, *node, target);
        }
    }
    RefreshOutlineNumber();
}

void CZUPView::OnBnClickedMoveUp()
{
    MoveToOutlineNumber(MakeSwapTarget(GetOutlineNumberText(), true));
}

void CZUPView::OnBnClickedMoveDown()
{
    MoveToOutlineNumber(MakeSwapTarget(GetOutlineNumberText(), false));
}

void CZUPView::OnBnClickedMoveChild()
{
    MoveToOutlineNumber(MakeMoveChildTarget(GetOutlineNumberText()));
}

void CZUPView::OnBnClickedMoveParent()
{
    MoveToOutlineNumber(MakeMoveParentTarget(GetOutlineNumberText()));
}

void CZUPView::OnEnKillfocusEditId()
{
    const QString text = m_editOutlineNumber->text();
    if (text.isEmpty()) {
        RefreshOutlineNumber();
        return;
    }
    if (text != GetOutlineNumberText())
        MoveToOutlineNumber(text);
}

// ---- Header height and layout -----------------------------------------------------

int CZUPView::MinimumHeaderHeight(int logicalDpi)
{
    return logicalDpi > 0 ? kMinimumHeaderHeight * logicalDpi / kReferenceDpi : kMinimumHeaderHeight;
}

int CZUPView::GetFullHeaderHeight() const
{
    return m_wndFullHeader->height();
}

void CZUPView::SetOpenCloseText(bool open)
{
    m_btnOpenClose->setText(open ? QStringLiteral("▲") : QStringLiteral("▼"));
}

void CZUPView::SetHeaderHeight(int height)
{
    GetDocumentData().FuncHeaderFormHeight = height;
}

void CZUPView::SetHeaderRow(int height)
{
    CChildFrame *frame = GetParentFrame();
    CZup2RtfSplitter *splitter = frame ? frame->MainSplitter() : nullptr;
    if (!splitter || splitter->count() < 3 || splitter->widget(0) != this)
        return;
    QList<int> sizes = splitter->sizes();
    // The logic row gives or takes what the header row changes by.
    sizes[2] = std::max(0, sizes[2] + sizes[0] - std::max(0, height));
    sizes[0] = std::max(0, height);
    splitter->setSizes(sizes);
}

void CZUPView::ApplyHeaderHeight()
{
    CChildFrame *frame = GetParentFrame();
    if (!frame || !frame->MainSplitter() || frame->MainSplitter()->widget(0) != this)
        return;
    m_bHeaderApplied = 1;
    SetHeaderRow(GetDocumentData().FuncHeaderFormHeight);
}

void CZUPView::ExpandHeader()
{
    SetHeaderHeight(GetFullHeaderHeight());
    SetOpenCloseText(true);
    ApplyHeaderHeight();
}

void CZUPView::OnBnClickedOpenClose()
{
    const bool open = height() < GetFullHeaderHeight();
    SetHeaderHeight(open ? GetFullHeaderHeight() : 0);
    SetOpenCloseText(open);
    ApplyHeaderHeight();
}

void CZUPView::FitHeaderHeight()
{
    const QScreen *screen = this->screen();
    const int minimum = MinimumHeaderHeight(screen ? qRound(screen->logicalDotsPerInchX()) : 0);
    if (!GetParentFrame() || ActiveZupView() != this)
        return;
    const int h = height();
    const int full = GetFullHeaderHeight();
    if (full < h) {
        SetHeaderRow(full);
        if (m_bHeaderApplied)
            SetHeaderHeight(full);
    } else if (h < minimum) {
        SetHeaderRow(minimum);
        if (m_bHeaderApplied)
            SetHeaderHeight(minimum);
    } else if (m_bHeaderApplied) {
        SetHeaderHeight(h);
        SetOpenCloseText(h == full);
    }
}

void CZUPView::LayoutControls(int width)
{
    // Anchored controls keep their size and line up from the right edge.
    const auto anchor = [this](std::initializer_list<int> ids, int right) {
        for (int id : ids) {
            QWidget *control = Control(id);
            QRect rect = control->geometry();
            rect.moveRight(right - 1);
            control->setGeometry(rect);
            right = rect.left() - kLayoutGap;
        }
    };
    // A stretched control keeps its left edge and reaches up to its right-hand neighbour.
    const auto stretch = [this](int id, int neighbour) {
        QWidget *control = Control(id);
        QRect rect = control->geometry();
        rect.setRight(Control(neighbour)->geometry().left() - kLayoutGap - 1);
        control->setGeometry(rect);
    };
    const int right = width - kLayoutGap;
    anchor({Id::OpenClose}, right);
    stretch(Id::Name, Id::OpenClose);
    anchor({Id::Attribute, Id::AttributeLabel, Id::UpdateRequirement}, right);
    stretch(Id::Requirement, Id::UpdateRequirement);
    anchor({Id::AssignUniqueLabel, Id::UniqueLabel, Id::UniqueLabelLabel}, right);
    stretch(Id::CodeSymbol, Id::UniqueLabelLabel);
    anchor({Id::ReasonDetail}, right);
    stretch(Id::Reason, Id::ReasonDetail);
}

void CZUPView::resizeEvent(QResizeEvent *event)
{
    // The fit sets the splitter's rows, which must not happen inside the splitter's own layout pass.
    QMetaObject::invokeMethod(this, &CZUPView::FitHeaderHeight, Qt::QueuedConnection);
    LayoutControls(width());
    QWidget::resizeEvent(event);
}

void CZUPView::SetNestedColumns(int left, int middle, int right)
{
    CChildFrame *frame = GetParentFrame();
    CZup2RtfSplitter *columns = frame ? frame->LogicSplitter() : nullptr;
    if (columns && columns->count() == 3)
        columns->setSizes({std::max(0, left), std::max(0, middle), std::max(0, right)});
}

void CZUPView::SetSideColumnWidth(int side, int width)
{
    if (!m_pInputView || !m_pOutputView || !GetDocumentData().headerIO.SameInoutSize)
        return;
    CChildFrame *frame = GetParentFrame();
    CZup2RtfSplitter *columns = frame ? frame->LogicSplitter() : nullptr;
    if (!columns || columns->TakePressedBar() != side)
        return;
    SetNestedColumns(width, std::max(0, this->width() - 2 * width), width);
}

void CZUPView::BalanceSideColumns()
{
    if (!m_pInputView || !m_pOutputView || !GetDocumentData().headerIO.SameInoutSize)
        return;
    const int w = width();
    int side = w / 4;
    int middle = w / 2;
    if (m_bSidesBalanced) {
        side = m_pInputView->width();
        middle = std::max(0, w - 2 * side);
    }
    m_bSidesBalanced = 1;
    SetNestedColumns(side, middle, side);
}

void CZUPView::SaveColumnWidths()
{
    static bool busy = false;
    CZupFunction *function = GetFunction();
    if (!m_bInitialized || busy || !function || GetDocumentData().layoutBusy)
        return;
    busy = true;
    if (m_pContentView)
        function->FunctionHeight = m_pContentView->height();
    if (m_pInputView)
        function->InputWidth = m_pInputView->width();
    if (m_pFunctionView)
        function->FunctionWidth = m_pFunctionView->width();
    if (m_pOutputView)
        function->OutputWidth = m_pOutputView->width();
    stHeaderIOSettings &shared = GetDocumentData().headerIO;
    if (shared.VerticalSizeShared) {
        shared.InputWidth = function->InputWidth;
        shared.FunctionWidth = function->FunctionWidth;
        shared.OutputWidth = function->OutputWidth;
    }
    if (shared.HorizontalSizeShared)
        shared.FunctionHeight = function->FunctionHeight;
    CMainFrame *mainFrame = CMainFrame::Instance();
    if ((shared.VerticalSizeShared || shared.HorizontalSizeShared) && mainFrame) {
        for (QMdiSubWindow *window : mainFrame->MdiArea()->subWindowList()) {
            auto *other = qobject_cast<CChildFrame *>(window);
            if (other && other->GetZupView() != this)
                other->ApplyPaneSizes();
        }
    }
    busy = false;
}

// ---- Edit commands -------------------------------------------------------------------

bool CZUPView::FocusIs(std::initializer_list<int> ids) const
{
    return FocusedField(ids) != nullptr;
}

QLineEdit *CZUPView::FocusedField(std::initializer_list<int> ids) const
{
    QWidget *focus = QApplication::focusWidget();
    for (int id : ids) {
        if (focus && focus == Control(id))
            return qobject_cast<QLineEdit *>(focus);
    }
    return nullptr;
}

QTextEdit *CZUPView::FocusedSideEdit() const
{
    QWidget *focus = QApplication::focusWidget();
    for (QTextEdit *edit : {m_pInputEdit1, m_pInputEdit2, m_pOutputEdit1, m_pOutputEdit2}) {
        if (edit && IsWithin(focus, edit))
            return edit;
    }
    return nullptr;
}

bool CZUPView::LogicHasFocus() const
{
    return m_pLogicEdit && IsWithin(QApplication::focusWidget(), m_pLogicEdit->EditWidget());
}

bool CZUPView::LogicSelectionUsable() const
{
    return m_pLogicEdit->SelectionStart() != m_pLogicEdit->SelectionEnd() &&
           m_pLogicEdit->SelectionStart() >= 0;
}

bool CZUPView::LogicCanCut() const
{
    return !m_pLogicEdit->SelectionSpansLines() && LogicSelectionUsable();
}

bool CZUPView::LogicCanPaste() const
{
    const CZupFunction *function = GetFunction();
    const qsizetype line = m_pLogicEdit->CaretLine();
    if (!function || line < 0 || line >= function->Lines.size() || m_pLogicEdit->SelectionSpansLines())
        return false;
    if (!TakesPastedText(function->Lines[line].ConstNo))
        return false;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

bool CZUPView::FocusInWindow() const
{
    const CChildFrame *frame = GetParentFrame();
    QWidget *focus = QApplication::focusWidget();
    return frame ? IsWithin(focus, frame) : IsWithin(focus, this);
}

namespace {

bool HasSelection(const QLineEdit *edit)
{
    return edit && edit->hasSelectedText();
}

const std::initializer_list<int> kCopyFields = {Id::OwnEffort,     Id::Subtotal, Id::Total, Id::Requirement,
                                                Id::OutlineNumber, Id::Name,     Id::Reason};
// Cut is offered in the code-symbol field too, where it works as Paste does.
const std::initializer_list<int> kEditableFields = {Id::OwnEffort, Id::Requirement, Id::OutlineNumber,
                                                    Id::Name,      Id::Reason,      Id::CodeSymbol};
const std::initializer_list<int> kAllFields = {Id::OwnEffort,     Id::Subtotal, Id::Total,  Id::Requirement,
                                               Id::OutlineNumber, Id::Name,     Id::Reason, Id::CodeSymbol};
const std::initializer_list<int> kUndoFields = {Id::Requirement, Id::OutlineNumber, Id::Name, Id::Reason};
const std::initializer_list<int> kDeleteFields = {Id::OwnEffort, Id::Requirement, Id::OutlineNumber,
                                                  Id::Name};

} // namespace

bool CZUPView::CanCopy() const
{
    if (LogicHasFocus())
        return LogicSelectionUsable();
    if (const QTextEdit *side = FocusedSideEdit())
        return side->textCursor().hasSelection();
    return HasSelection(FocusedField(kCopyFields));
}

bool CZUPView::CanCut() const
{
    if (LogicHasFocus())
        return LogicCanCut();
    return HasSelection(FocusedField(kEditableFields));
}

bool CZUPView::CanDelete() const
{
    if (LogicHasFocus())
        return LogicCanCut();
    // The reason field is not cleared by Delete, so Delete is not offered there.
    return HasSelection(FocusedField(kDeleteFields));
}

bool CZUPView::CanPaste() const
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return false;
    if (LogicHasFocus())
        return LogicCanPaste();
    return FocusIs(kEditableFields);
}

bool CZUPView::CanSelectAll() const
{
    if (LogicHasFocus())
        return !m_pLogicEdit->IsTextEmpty();
    if (const QTextEdit *side = FocusedSideEdit())
        return !side->document()->isEmpty();
    const QLineEdit *field = FocusedField(kCopyFields);
    return field && !field->text().isEmpty();
}

bool CZUPView::CanUndo() const
{
    if (LogicHasFocus())
        return m_pLogicEdit->CanUndoEdit();
    if (FocusIs({Id::OwnEffort}))
        return CanUndoOwnEffort();
    const QLineEdit *field = FocusedField(kUndoFields);
    return field && field->isUndoAvailable();
}

void CZUPView::Copy()
{
    if (LogicHasFocus()) {
        m_pLogicEdit->CopyLines();
        return;
    }
    if (QTextEdit *side = FocusedSideEdit()) {
        side->copy();
        return;
    }
    if (QLineEdit *field = FocusedField(kAllFields))
        field->copy();
}

void CZUPView::Cut()
{
    if (LogicHasFocus()) {
        m_pLogicEdit->CutText();
        return;
    }
    if (QLineEdit *field = FocusedField(kEditableFields))
        field->cut();
}

void CZUPView::Paste()
{
    if (LogicHasFocus()) {
        m_pLogicEdit->PasteText();
        return;
    }
    if (QLineEdit *field = FocusedField(kEditableFields))
        field->paste();
}

void CZUPView::SelectAll()
{
    if (LogicHasFocus()) {
        m_pLogicEdit->SelectAllText();
        return;
    }
    if (QTextEdit *side = FocusedSideEdit()) {
        side->selectAll();
        return;
    }
    if (QLineEdit *field = FocusedField(kAllFields)) {
        // The caret goes to the end, so the field scrolls it into view.
        field->setSelection(0, field->text().size());
    }
}

void CZUPView::Undo()
{
    // A window opened on an import has nothing of its own to undo: the import is
    // the step to go back on. Going back closes this window, so it runs once this
    // command is over.
    if (!CanUndo()) {
        if (HasApp())
            QMetaObject::invokeMethod(
                &theApp(), [] { theApp().UndoImport(); }, Qt::QueuedConnection);
        return;
    }
    if (LogicHasFocus()) {
        m_pLogicEdit->UndoEdit();
        return;
    }
    if (FocusIs({Id::OwnEffort})) {
        UndoOwnEffort();
        return;
    }
    if (QLineEdit *field =
            FocusedField({Id::Requirement, Id::OutlineNumber, Id::Name, Id::Reason, Id::CodeSymbol}))
        field->undo();
}

void CZUPView::Redo()
{
    if (LogicHasFocus())
        m_pLogicEdit->RedoEdit();
}

void CZUPView::Delete()
{
    if (LogicHasFocus()) {
        m_pLogicEdit->DeleteText();
        return;
    }
    if (QLineEdit *field = FocusedField(kDeleteFields))
        field->del();
}

void CZUPView::GetSelectedText(QString &buffer) const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        buffer.clear();
        return;
    }
    if (LogicHasFocus()) {
        if (!m_pLogicEdit->SelectionSpansLines())
            buffer = m_pLogicEdit->SelectedText().left(kSelectedTextLimit);
    } else if (const QTextEdit *side = FocusedSideEdit()) {
        // A rich-text selection separates its paragraphs by U+2029.
        buffer = side->textCursor()
                     .selectedText()
                     .replace(QChar::ParagraphSeparator, u'\n')
                     .left(kSelectedTextLimit);
    } else if (const QLineEdit *field = FocusedField(
                   {Id::OutlineNumber, Id::Name, Id::Requirement, Id::OwnEffort, Id::Subtotal, Id::Total})) {
        GetSelectedTextOfEdit(*field, buffer);
    }
    const qsizetype lineEnd = buffer.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        buffer.truncate(lineEnd);
}

void CZUPView::SelectOutlineNumberHit(bool activate)
{
    if (activate) {
        m_editOutlineNumber->setFocus(Qt::OtherFocusReason);
        m_editOutlineNumber->selectAll();
    } else {
        m_editOutlineNumber->setCursorPosition(0);
    }
}

void CZUPView::SelectNameHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count != 0)
        m_editName->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_editName, text, count, expectedStart);
}

void CZUPView::SelectRequirementHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count != 0)
        m_editRequirement->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_editRequirement, text, count, expectedStart);
}

void CZUPView::SelectCodeSymbolHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count > 0)
        m_editCodeSymbol->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_editCodeSymbol, text, count, expectedStart);
}

// ---- Jumps and routing --------------------------------------------------------------

void CZUPView::GoToLogicLine(int line)
{
    CChildFrame *frame = GetParentFrame();
    QWidget *logic = frame ? frame->RowView(CChildFrame::ViewKind::Logic) : nullptr;
    if (m_pLogicEdit) {
        m_pLogicEdit->GoToLine(line);
        m_pLogicEdit->EditWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto *view = qobject_cast<CFunctionView *>(logic)) {
        view->LogicEdit()->GoToLine(line);
        view->LogicEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (logic)
        logic->setFocus(Qt::OtherFocusReason);
}

void CZUPView::JumpTo(int line, int fieldCode)
{
    if (line != 0) {
        GoToLogicLine(line);
        return;
    }
    constexpr int kContentField = 5;
    constexpr int kOwnEffortField = 4;
    constexpr int kRequirementField = 3;
    constexpr int kNameField = 2;
    QWidget *target = m_editOutlineNumber;
    switch (fieldCode) {
    case kContentField:
        target = m_pContentView;
        break;
    case kOwnEffortField:
        target = m_editOwnEffort;
        break;
    case kRequirementField:
        target = m_editRequirement;
        break;
    case kNameField:
        target = m_editName;
        break;
    default:
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool CZUPView::RouteCommand(int commandId)
{
    if (!FocusInWindow())
        return false;
    const std::pair<int, void (CZUPView::*)()> commands[] = {
        {Cmd::EditCopy, &CZUPView::Copy},    {Cmd::EditCut, &CZUPView::Cut},
        {Cmd::EditPaste, &CZUPView::Paste},  {Cmd::EditSelectAll, &CZUPView::SelectAll},
        {Cmd::EditUndo, &CZUPView::Undo},    {Cmd::EditRedo, &CZUPView::Redo},
        {Cmd::EditClear, &CZUPView::Delete},
    };
    for (const auto &[id, handler] : commands) {
        if (id == commandId) {
            if (CommandEnabled(commandId).value_or(false))
                (this->*handler)();
            return true;
        }
    }
    return false;
}

std::optional<bool> CZUPView::CommandEnabled(int commandId) const
{
    if (!FocusInWindow())
        return std::nullopt;
    switch (commandId) {
    case Cmd::EditCopy:
        return CanCopy();
    case Cmd::EditCut:
        return CanCut();
    case Cmd::EditPaste:
        return CanPaste();
    case Cmd::EditSelectAll:
        return CanSelectAll();
    case Cmd::EditUndo:
        return CanUndo() || (HasApp() && theApp().CanUndoImport());
    case Cmd::EditRedo:
        return LogicHasFocus();
    case Cmd::EditClear:
        return CanDelete();
    default:
        return std::nullopt;
    }
}
