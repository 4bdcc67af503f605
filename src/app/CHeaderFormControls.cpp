/*
 * Creates the header's widgets from one table of positions in dialog units, scaled to pixels by
 * the form's font, and registers each under its id. The constructor builds them and records the
 * widths and the field column as built; every later layout starts from these recorded values, so a
 * form that was narrowed gets its full sizes back when it widens. SetTexts stores the whole label
 * texts, and LayoutControls shortens captions from them, so the texts have to be set before the
 * first layout and a layout has to follow each change of them. Within a layout, captions and move
 * buttons are sized before the rows, which read their results.
 */
#include "app/CHeaderFormControls.h"

#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"
#include "platform/ui/WidgetIds.h"
#include "ui/ControlIds.h"
#include "ui/DialogTexts.h"
#include "ui/FunctionNameField.h"
#include "ui/SingleLineField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// Selects the widget class in Build and whether an edit is read-only. Number, Reason, Check and
// Group each fill one member pointer, so a second table row of such a kind would replace the
// pointer to the first.
enum class Kind { LeftText, RightText, Edit, ReadOnlyEdit, Number, Reason, Combo, Button, Check, Group };

// The controls of the form as its resource lays them out, in dialog units.
struct stControl
{
    // The key in m_controls, also set on the widget itself through SetControlId.
    int id;
    Kind kind;
    // The text a label, button, check box or group is built with. SetTexts replaces it for the ids
    // it lists; the arrows of the move buttons stay as they are here.
    const char16_t *text;
    // Horizontal values count quarters of the base width, vertical ones eighths of the base
    // height.
    int x, y, width, height;
    // A hidden control is still created and registered, so it can be filled and shown later.
    bool hidden;
};

// Each id may appear once only: a second row would take the first one's place in the map while
// both widgets stayed on the form. Rows cannot simply be dropped either, as the build and layout
// code uses the widgets of many ids without a null check.
constexpr stControl kControls[] = {
    {HeaderForm::OutlineNumberLabel, Kind::LeftText, u"項番", 6, 6, 65, 8, false},
    {HeaderForm::OutlineNumber, Kind::Edit, u"", 73, 4, 96, 15, false},
    {HeaderForm::NameLabel, Kind::RightText, u"単位機能名", 247, 6, 56, 8, false},
    {HeaderForm::Name, Kind::Edit, u"", 306, 4, 144, 15, false},
    {HeaderForm::UniqueLabelLabel, Kind::RightText, u"ユニークラベル", 173, 40, 54, 8, false},
    {HeaderForm::UniqueLabel, Kind::ReadOnlyEdit, u"", 230, 38, 66, 14, false},
    {HeaderForm::AssignUniqueLabel, Kind::Button, u"採番", 298, 38, 50, 14, false},
    {HeaderForm::RequirementLabel, Kind::LeftText, u"原要求項目識別子", 5, 25, 67, 8, false},
    {HeaderForm::Requirement, Kind::Edit, u"", 73, 21, 96, 15, false},
    {HeaderForm::UpdateRequirement, Kind::Button, u"更新", 170, 21, 50, 14, false},
    {HeaderForm::AttributeLabel, Kind::RightText, u"機能属性", 239, 23, 53, 8, false},
    {HeaderForm::Attribute, Kind::Combo, u"", 298, 21, 49, 14, false},
    {HeaderForm::CodeSymbolLabel, Kind::LeftText, u"実装時の関数名", 6, 41, 66, 8, false},
    {HeaderForm::CodeSymbol, Kind::Edit, u"", 73, 38, 96, 14, false},
    {HeaderForm::OwnEffortLabel, Kind::LeftText, u"当工数", 7, 98, 30, 8, true},
    {HeaderForm::OwnEffort, Kind::Number, u"", 34, 95, 29, 15, true},
    {HeaderForm::OwnEffortUnit, Kind::Combo, u"", 64, 95, 23, 14, true},
    {HeaderForm::SubtotalLabel, Kind::LeftText, u"下位合計", 94, 98, 36, 8, true},
    {HeaderForm::Subtotal, Kind::ReadOnlyEdit, u"", 130, 95, 29, 15, true},
    {HeaderForm::TotalLabel, Kind::LeftText, u"合計", 166, 98, 18, 8, true},
    {HeaderForm::Total, Kind::ReadOnlyEdit, u"", 184, 95, 29, 15, true},
    {HeaderForm::TotalUnit, Kind::Combo, u"", 214, 95, 23, 14, true},
    {HeaderForm::ReasonLabel, Kind::LeftText, u"意図・理由", 5, 57, 68, 8, false},
    {HeaderForm::Reason, Kind::Reason, u"", 73, 54, 222, 14, false},
    {HeaderForm::ReasonDetail, Kind::Button, u"詳細", 298, 54, 50, 14, false},
    {HeaderForm::OmitReason, Kind::Check, u"意図・理由を省略", 5, 68, 77, 14, false},
    {HeaderForm::OmitReasonHelp, Kind::LeftText,
     u"「意図・理由」欄を書かなくても検査処理で不可とされないための機能です。", 87, 72, 308, 8, false},
    {HeaderForm::ContentCaption, Kind::LeftText, u"機能内容", 6, 84, 54, 8, false},
    {HeaderForm::OpenClose, Kind::Button, u"▼", 454, 4, 18, 15, false},
    {HeaderForm::FullHeader, Kind::Group, u"スタティック", 4, 0, 469, 96, true},
    {HeaderForm::MoveUp, Kind::Button, u"↑", 188, 4, 18, 15, false},
    {HeaderForm::MoveDown, Kind::Button, u"↓", 206, 4, 18, 15, false},
    {HeaderForm::MoveParent, Kind::Button, u"←", 170, 4, 18, 15, false},
    {HeaderForm::MoveChild, Kind::Button, u"→", 224, 4, 18, 15, false},
};

// In dialog units like the table, whereas the gaps, least widths and padding below are pixels and
// do not grow with the font.
constexpr int kFormWidth = 494;
constexpr int kFormHeight = 120;
constexpr int kLayoutGap = 4;
// A field the form stretches never gets narrower than this.
constexpr int kLeastFieldWidth = 60;
// The name keeps this much before it gives room: a narrow form takes it from the captions on
// the left and from the move buttons first.
constexpr int kNameWidthKeptFirst = 160;
// A caption cut short keeps this many characters' room beside its ellipsis.
constexpr int kLeastCaptionCharacters = 3;
// Room a move button keeps beside its arrow.
constexpr int kMoveButtonPadding = 8;

// These captions share one column and are cut together when the form gets narrow.
constexpr int kHeaderCaptions[] = {HeaderForm::OutlineNumberLabel, HeaderForm::RequirementLabel,
                                   HeaderForm::CodeSymbolLabel, HeaderForm::ReasonLabel};
// The fields that start where the captions end.
constexpr int kHeaderCaptionedFields[] = {HeaderForm::OutlineNumber, HeaderForm::Requirement,
                                          HeaderForm::CodeSymbol, HeaderForm::Reason};
// Listed from left to right, the order in which LayoutNameRow places them.
constexpr int kHeaderMoveButtons[] = {HeaderForm::MoveParent, HeaderForm::MoveUp, HeaderForm::MoveDown,
                                      HeaderForm::MoveChild};
// The controls Tab stops at, in reading order: row by row, each from left to right, the
// effort row, shown on request, last.
constexpr int kTabOrder[] = {
    HeaderForm::OutlineNumber,     HeaderForm::MoveParent,  HeaderForm::MoveUp,
    HeaderForm::MoveDown,          HeaderForm::MoveChild,   HeaderForm::Name,
    HeaderForm::OpenClose,         HeaderForm::Requirement, HeaderForm::UpdateRequirement,
    HeaderForm::Attribute,         HeaderForm::CodeSymbol,  HeaderForm::UniqueLabel,
    HeaderForm::AssignUniqueLabel, HeaderForm::Reason,      HeaderForm::ReasonDetail,
    HeaderForm::OmitReason,        HeaderForm::OwnEffort,   HeaderForm::OwnEffortUnit,
    HeaderForm::Subtotal,          HeaderForm::Total,       HeaderForm::TotalUnit};

// The dialog base units of the font, as a dialog template converts them.
QSize DialogBaseUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded to the nearest pixel in whole numbers: 364
    // gives 14, then 15 / 2 = 7; 390 gives 15, then 16 / 2 = 8.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogRect(const stControl &control, const QSize &base)
{
    // Multiplying before dividing keeps the fraction until the end, where it is dropped. With a
    // base of 8 by 16, the outline number at 73, 4 sized 96 by 15 becomes 146, 8 sized 192 by 30.
    return {control.x * base.width() / 4, control.y * base.height() / 8, control.width * base.width() / 4,
            control.height * base.height() / 8};
}

// A label keeps at least the room its text needs; one aligned right grows to the left.
void WidenToText(QLabel *label)
{
    QRect rect = label->geometry();
    const int needed = label->sizeHint().width();
    if (needed <= rect.width())
        return;
    // The right edge of a QRect is its last pixel, hence the 1. A label at 100 that is 50 wide
    // ends at 149; if it needs 70 its left moves to 80 and its right edge stays.
    if (label->alignment() & Qt::AlignRight)
        rect.setLeft(rect.right() + 1 - needed);
    else
        rect.setWidth(needed);
    label->setGeometry(rect);
}

} // namespace

CHeaderFormControls::CHeaderFormControls(QWidget &form)
{
    Build(form);
}

QWidget *CHeaderFormControls::Control(int id) const
{
    // Looked up with find, since indexing the map would add a null entry for an unknown id.
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QSize CHeaderFormControls::FormSize(const QFont &font)
{
    const QSize base = DialogBaseUnits(font);
    return {kFormWidth * base.width() / 4, kFormHeight * base.height() / 8};
}

void CHeaderFormControls::Build(QWidget &form)
{
    // The font is read once, here: a font given to the form later does not rescale the controls
    // already built.
    const QSize base = DialogBaseUnits(form.font());
    for (const stControl &control : kControls) {
        const QString text = QString::fromUtf16(control.text);
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::LeftText:
        case Kind::RightText: {
            auto *label = new QLabel(text, &form);
            label->setAlignment((control.kind == Kind::RightText ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
            widget = label;
            break;
        }
        case Kind::Edit:
        case Kind::ReadOnlyEdit: {
            auto *edit = new CEditEx(&form);
            edit->setReadOnly(control.kind == Kind::ReadOnlyEdit);
            widget = edit;
            break;
        }
        case Kind::Number:
            widget = m_editOwnEffort = new CFloatEdit(&form);
            break;
        case Kind::Reason:
            widget = m_editReason = new QLineEdit(&form);
            break;
        case Kind::Combo:
            widget = new QComboBox(&form);
            break;
        case Kind::Button:
            widget = new QPushButton(text, &form);
            // Buttons take the focus by Tab but not by a click, so clicking one leaves the
            // keyboard in the field being edited.
            widget->setFocusPolicy(Qt::TabFocus);
            break;
        case Kind::Check:
            widget = m_chkOmitReason = new QCheckBox(text, &form);
            break;
        case Kind::Group:
            widget = m_wndFullHeader = new QGroupBox(text, &form);
            break;
        }
        SetControlId(widget, control.id);
        widget->setGeometry(DialogRect(control, base));
        // Hiding explicitly matters: Qt shows a form's children along with it except those that
        // were hidden this way.
        widget->setVisible(!control.hidden);
        m_controls[control.id] = widget;
    }
    // Qt links two widgets at a time, so the chain is made from neighbouring pairs, each starting
    // with the widget the last one ended with.
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i)
        QWidget::setTabOrder(Control(kTabOrder[i - 1]), Control(kTabOrder[i]));
    // The cast is unchecked, so it may be used only for ids whose row has the kind Edit or
    // ReadOnlyEdit.
    const auto edit = [this](int id) { return static_cast<CEditEx *>(Control(id)); };
    m_editOutlineNumber = edit(HeaderForm::OutlineNumber);
    // The number's width and left edge and the move button's width are taken before any layout
    // changes them. They are the upper limits that LayoutControls cuts down from.
    m_outlineNumberWidth = m_editOutlineNumber->width();
    m_fieldLeft = m_editOutlineNumber->x();
    m_moveButtonWidth = Control(HeaderForm::MoveUp)->width();
    m_editName = edit(HeaderForm::Name);
    KeepFunctionNameClean(*m_editName);
    m_editRequirement = edit(HeaderForm::Requirement);
    m_editUniqueLabel = edit(HeaderForm::UniqueLabel);
    m_editCodeSymbol = edit(HeaderForm::CodeSymbol);
    KeepSingleLine(*m_editCodeSymbol, FunctionDefaults::CodeSymbolLength);
    m_editSubtotal = edit(HeaderForm::Subtotal);
    m_editTotal = edit(HeaderForm::Total);
    m_comboAttribute = static_cast<QComboBox *>(Control(HeaderForm::Attribute));
    m_comboOwnEffortUnit = static_cast<QComboBox *>(Control(HeaderForm::OwnEffortUnit));
    m_comboTotalUnit = static_cast<QComboBox *>(Control(HeaderForm::TotalUnit));
    m_btnOpenClose = static_cast<QPushButton *>(Control(HeaderForm::OpenClose));
}

void CHeaderFormControls::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const std::pair<int, QString> texts[] = {
        {HeaderForm::OutlineNumberLabel, catalog.OutlineNumber()},
        {HeaderForm::NameLabel, catalog.FunctionName()},
        {HeaderForm::AttributeLabel, catalog.FunctionAttribute()},
        {HeaderForm::RequirementLabel, catalog.RequirementPlural()},
        {HeaderForm::OwnEffortLabel, catalog.CostOfThisFunction()},
        {HeaderForm::TotalLabel, catalog.Total()},
        {HeaderForm::SubtotalLabel, catalog.CostOfDescendants()},
        {HeaderForm::UniqueLabelLabel, catalog.UniqueLabel()},
        {HeaderForm::ReasonLabel, catalog.Reason()},
        {HeaderForm::ContentCaption, LanguageTerm(u"Explanation")},
        {HeaderForm::AssignUniqueLabel, LanguageTerm(u"Assign")},
        {HeaderForm::UpdateRequirement, LanguageText(u"更新", u"update")},
        {HeaderForm::ReasonDetail, LanguageText(u"詳細", u"detail")},
        {HeaderForm::OmitReason, catalog.OmitReason()},
        {HeaderForm::CodeSymbolLabel, catalog.CodeSymbol()},
        {HeaderForm::OmitReasonHelp, catalog.ReasonNotRequiredHelp()},
    };
    // Labels return to their whole text and lose the tooltip of an earlier cut; they may then
    // reach over their neighbours until the next layout fits them. The button branch also covers
    // the check box, which is a QAbstractButton too.
    for (const auto &[id, text] : texts) {
        QWidget *control = Control(id);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // FitLabelToRoom measures and shortens this copy, never the text on display, which may
            // already be cut.
            m_labelTexts[id] = text;
            label->setText(text);
            label->setToolTip(QString());
            WidenToText(label);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->setText(text);
        }
    }
    const std::pair<int, QString> tips[] = {
        {HeaderForm::MoveUp, catalog.MoveFunctionUp()},
        {HeaderForm::MoveDown, catalog.MoveFunctionDown()},
        {HeaderForm::MoveParent, catalog.MoveFunctionToParentLevel()},
        {HeaderForm::MoveChild, catalog.MoveFunctionUnderYoungerSibling()},
        {HeaderForm::OpenClose, catalog.ToggleFunctionHeader()},
    };
    for (const auto &[id, tip] : tips)
        Control(id)->setToolTip(tip);
}

void CHeaderFormControls::LayoutControls(int width)
{
    const int right = width - kLayoutGap;
    // What the rows lack at the captions' and move buttons' own widths comes first from the
    // captions, then from the move buttons; only then do the fields narrow.
    int shortfall = std::max(0, NeededWidth() - width);
    // If 50 pixels are lacking and the captions can give 30, they give all 30 and 20 remain for
    // the move buttons.
    const int captionCut = std::min(shortfall, m_fieldLeft - LeastFieldLeft());
    shortfall -= captionCut;
    // This is the width each button loses, and all of them lose the same, so they stay equally
    // wide.
    const int moveCut = std::min(shortfall, m_moveButtonWidth - LeastMoveButtonWidth());
    // Comes before the rows, because these stretch each field from the left edge set here.
    LayoutCaptionColumn(m_fieldLeft - std::max(0, captionCut));
    // Resized before LayoutNameRow, which adds up the current button widths to find the room for
    // the number and the name.
    for (int id : kHeaderMoveButtons)
        Control(id)->resize(m_moveButtonWidth - std::max(0, moveCut), Control(id)->height());
    FitLabelToRoom(HeaderForm::OmitReasonHelp, right);
    LayoutNameRow(right);
    // The controls are listed from the right edge inwards, so the update button ends up next to
    // the field.
    LayoutRow(HeaderForm::Requirement,
              {HeaderForm::Attribute, HeaderForm::AttributeLabel, HeaderForm::UpdateRequirement}, right);
    LayoutRow(HeaderForm::CodeSymbol,
              {HeaderForm::AssignUniqueLabel, HeaderForm::UniqueLabel, HeaderForm::UniqueLabelLabel}, right);
    LayoutRow(HeaderForm::Reason, {HeaderForm::ReasonDetail}, right);
}

// Each control is counted with one gap, the one that separates it from its left neighbour or from
// the field.
int CHeaderFormControls::AnchoredWidth(std::initializer_list<int> ids) const
{
    int width = 0;
    for (int id : ids)
        width += Control(id)->width() + kLayoutGap;
    return width;
}

int CHeaderFormControls::NeededWidth() const
{
    // Uses the recorded widths rather than the current ones; otherwise an earlier cut would make
    // the form seem to need less, and the cut would not be undone correctly.
    const int nameRow = m_fieldLeft + DeepNumberWidth() + kLayoutGap + 4 * m_moveButtonWidth + kLayoutGap +
                        Control(HeaderForm::NameLabel)->sizeHint().width() + kLayoutGap +
                        kNameWidthKeptFirst + kLayoutGap + Control(HeaderForm::OpenClose)->width() +
                        kLayoutGap;
    const int attributeRow =
        m_fieldLeft + kLeastFieldWidth +
        AnchoredWidth({HeaderForm::Attribute, HeaderForm::AttributeLabel, HeaderForm::UpdateRequirement}) +
        kLayoutGap;
    const int uniqueLabelRow = m_fieldLeft + kLeastFieldWidth +
                               AnchoredWidth({HeaderForm::AssignUniqueLabel, HeaderForm::UniqueLabel,
                                              HeaderForm::UniqueLabelLabel}) +
                               kLayoutGap;
    // The widest row decides. The reason row needs no term of its own: its one button is as wide
    // as the update button, which the attribute row already counts along with other controls.
    return std::max({nameRow, attributeRow, uniqueLabelRow});
}

int CHeaderFormControls::DeepNumberWidth() const
{
    // Room for a number six levels deep with one digit each, plus a margin of one gap on either
    // side.
    return m_editOutlineNumber->fontMetrics().horizontalAdvance(QStringLiteral("8.8.8.8.8.8")) +
           2 * kLayoutGap;
}

int CHeaderFormControls::LeastFieldLeft() const
{
    const QWidget *caption = Control(HeaderForm::OutlineNumberLabel);
    // With the caption at 12, an average character of 8, an ellipsis of 16 and the gap of 4, the
    // fields may begin at 12 + 24 + 16 + 4 = 56. The minimum keeps the result from passing the
    // built column, so the possible cut is never negative.
    return std::min(m_fieldLeft, caption->x() +
                                     kLeastCaptionCharacters * caption->fontMetrics().averageCharWidth() +
                                     caption->fontMetrics().horizontalAdvance(QChar(0x2026)) + kLayoutGap);
}

int CHeaderFormControls::LeastMoveButtonWidth() const
{
    // The widest arrow sets the limit for all the buttons, and the minimum keeps it from exceeding
    // the built width.
    int widest = 0;
    for (int id : kHeaderMoveButtons) {
        const auto *move = static_cast<const QPushButton *>(Control(id));
        widest = std::max(widest, move->fontMetrics().horizontalAdvance(move->text()));
    }
    return std::min(m_moveButtonWidth, widest + kMoveButtonPadding);
}

void CHeaderFormControls::LayoutCaptionColumn(int fieldLeft)
{
    for (int id : kHeaderCaptionedFields) {
        QWidget *field = Control(id);
        QRect rect = field->geometry();
        // Moving the left edge keeps the right one, so the field changes its width here; the row
        // layouts set the right edge afterwards.
        rect.setLeft(fieldLeft);
        field->setGeometry(rect);
    }
    for (int id : kHeaderCaptions)
        FitLabelToRoom(id, fieldLeft - 1);
}

void CHeaderFormControls::FitLabelToRoom(int id, int right)
{
    auto *label = static_cast<QLabel *>(Control(id));
    const auto full = m_labelTexts.find(id);
    // Without a stored text there is nothing to measure, so the label stays untouched until
    // SetTexts has run.
    if (full == m_labelTexts.end())
        return;
    // Never negative, even when the form ends left of the label.
    const int room = std::max(0, right - label->x());
    const int needed = label->fontMetrics().horizontalAdvance(full->second);
    // A caption cut short says all of itself in its tooltip.
    const bool cut = needed > room;
    label->setText(cut ? label->fontMetrics().elidedText(full->second, Qt::ElideRight, room) : full->second);
    label->setToolTip(cut ? full->second : QString());
    // A cut label fills the room exactly. Otherwise it keeps its width within the room but never
    // less than its text: with room 100 and text 60, a width of 130 becomes 100 and one of 40
    // becomes 60.
    label->resize(cut ? room : std::max(needed, std::min(room, label->width())), label->height());
}

int CHeaderFormControls::PlaceRightToLeft(std::initializer_list<int> ids, int right) const
{
    for (int id : ids) {
        QWidget *control = Control(id);
        QRect rect = control->geometry();
        // Here right is the first pixel beyond the control, while a QRect's right edge is its last
        // one. With right at 400, a control 50 wide covers 350 to 399 and the next one gets 346.
        rect.moveRight(right - 1);
        control->setGeometry(rect);
        right = rect.left() - kLayoutGap;
    }
    return right;
}

void CHeaderFormControls::LayoutRow(int field, std::initializer_list<int> anchored, int right) const
{
    QWidget *stretched = Control(field);
    QRect rect = stretched->geometry();
    int anchoredWidth = 0;
    for (int id : anchored)
        anchoredWidth += Control(id)->width() + kLayoutGap;
    // Where the form is too narrow, the controls on the right move past its edge rather than over the field.
    const int anchoredRight = std::max(right, rect.left() + kLeastFieldWidth + anchoredWidth);
    rect.setRight(PlaceRightToLeft(anchored, anchoredRight) - 1);
    stretched->setGeometry(rect);
}

void CHeaderFormControls::LayoutNameRow(int right) const
{
    QWidget *openClose = Control(HeaderForm::OpenClose);
    QWidget *label = Control(HeaderForm::NameLabel);
    // Taken from the size hint, so the name's label is shown whole however narrow the row is.
    const int labelWidth = label->sizeHint().width();
    int movesWidth = 0;
    for (int id : kHeaderMoveButtons)
        movesWidth += Control(id)->width();

    // The name, which the user reads most, gets two thirds of the room the row leaves; the
    // outline number the rest, up to its resource width and at least a deep number's width.
    const int nameRight = right - openClose->width() - kLayoutGap;
    QRect outline = m_editOutlineNumber->geometry();
    // Three gaps are taken off: after the number, after the move buttons and after the label. What
    // the number does not use of this room goes to the name.
    const int room = nameRight - outline.left() - movesWidth - labelWidth - 3 * kLayoutGap;
    // With a built width of 192 and a deep number of 70, a room of 300 gives the number 100 and
    // the name 200. A room of 900 stops at 192, and one of 150 gives 70 instead of 50. The built
    // width wins if the deep number is wider still.
    outline.setWidth(std::min(m_outlineNumberWidth, std::max(DeepNumberWidth(), room / 3)));
    m_editOutlineNumber->setGeometry(outline);

    int x = outline.right() + 1 + kLayoutGap;
    // The move buttons stand side by side without gaps, which is why only their plain widths were
    // added up above.
    for (int id : kHeaderMoveButtons) {
        QWidget *button = Control(id);
        button->move(x, button->y());
        x += button->width();
    }
    x += kLayoutGap;
    label->setGeometry(x, label->y(), labelWidth, label->height());
    x += labelWidth + kLayoutGap;
    // Where the form is too narrow, the open/close button moves past its edge rather than over the name.
    const int nameEnd = std::max(nameRight, x + kLeastFieldWidth);
    m_editName->setGeometry(x, m_editName->y(), nameEnd - x, m_editName->height());
    // Follows the end of the name rather than the form's edge, so the two keep their gap in a
    // narrow form as well.
    openClose->move(nameEnd + kLayoutGap, openClose->y());
}
