/*
 * Edits the style settings of the state transition table in a working copy, m_settings, which
 * replaces the document's settings only in Store. The table has controls of its own, while the
 * cell classes share one set, and m_currentTarget says whose values that set is showing. Choosing
 * another target first stores the shown values in the class being left and then loads the new one.
 * Validate moves the table values and the class on display into the copy, so it has to succeed
 * before Store compares the copy with the document.
 */
#include "settings/CSttSettingPage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "settings/SettingsPageSupport.h"
#include "statetable/SttPageText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Both limits lie well below 32767, so a value that passed its check fits the int16_t casts used
// when storing.
constexpr int kMaxFourDigits = 9999;
constexpr int kMaxThreeDigits = 999;

// A group of labelled rows, each a control or a layout of controls.
struct stRow
{
    int labelId;
    QString label;
    // A row sets either widget or layout and leaves the other null. MakeGroup looks at widget
    // first and uses layout without a further test, so a row with neither is not allowed.
    QWidget *widget = nullptr;
    QLayout *layout = nullptr;
};

// Puts captions in column 0 and controls in column 1, one grid row for each entry in list order.
// Adding a control to the grid also makes the group its parent, so controls created with the page
// as parent end up inside the box.
QGroupBox *MakeGroup(QWidget *parent, int groupId, const QString &title, std::initializer_list<stRow> rows)
{
    auto *group = WithControlId(new QGroupBox(title, parent), groupId);
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const stRow &entry : rows) {
        grid->addWidget(MakeLabel(group, entry.labelId, entry.label), row, 0);
        if (entry.widget)
            grid->addWidget(entry.widget, row, 1, Qt::AlignLeft);
        else
            grid->addLayout(entry.layout, row, 1, Qt::AlignLeft);
        ++row;
    }
    return group;
}

// The order of the entries matters: the settings store the position in the list, not the text.
QComboBox *MakeList(QWidget *parent, int id, const QStringList &entries)
{
    auto *list = WithControlId(new QComboBox(parent), id);
    list->addItems(entries);
    return list;
}

// A code outside the list falls back to the first entry. With four entries, 3 selects the last,
// while 4 and -1 both select entry 0, and reading the list back then gives 0.
void SelectCode(QComboBox *list, int code)
{
    list->setCurrentIndex(code >= 0 && code < list->count() ? code : 0);
}

QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace

// The controls are built first, then filled from the copy of the settings taken in the initializer
// list.
CSttSettingPage::CSttSettingPage(CDocumentData &document, QWidget *parent)
    : CSheetPage(QStringLiteral("    ") + GetMessageCatalog().StateTransitTable(), parent),
      m_document(document), m_settings(document.sttCss)
{
    SetDialogId(this, kDialogId);
    setObjectName(QStringLiteral("CSttSettingPage"));
    BuildControls();
    ShowTableSettings();
    ShowClassSettings(m_currentTarget);
}

// Makes the three lists of one colour with consecutive ids starting at firstId. Each offers the
// hexadecimal digits 0 to F, so the index is the digit's value: "A" stands at index 10. ShowColour
// and ReadColour depend on that.
CSttSettingPage::stColourLists CSttSettingPage::MakeColourLists(int firstId)
{
    QStringList digits;
    for (int n = 0; n < 16; ++n)
        digits.append(QString::number(n, 16).toUpper());
    stColourLists colour;
    for (int i = 0; i < 3; ++i)
        colour.lists[size_t(i)] = MakeList(this, firstId + i, digits);
    return colour;
}

void CSttSettingPage::BuildControls()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);

    // The ranges given to the spin edits here are repeated in Validate and StoreClassSettings, so
    // a changed limit has to be changed in both places. Line height and font size start at 1, the
    // other numbers at 0.
    m_top = MakeSpinEdit(this, TopEdit, TopSpin, 0, kMaxFourDigits, 4);
    m_left = MakeSpinEdit(this, LeftEdit, LeftSpin, 0, kMaxFourDigits, 4);
    m_lineHeight = MakeSpinEdit(this, LineHeightEdit, LineHeightSpin, 1, kMaxFourDigits, 4);
    m_tableBorderSize = MakeSpinEdit(this, TableBorderSizeEdit, TableBorderSizeSpin, 0, kMaxThreeDigits, 3);
    m_tableBorderStyle = MakeList(this, TableBorderStyleList, SttPageText::BorderStyleNames());
    m_tableBorderColour = MakeColourLists(TableBorderRedList);

    auto *table = WithControlId(new QGroupBox(catalog.SttTableSetting(), this), 1930);
    auto *tableRow = new QHBoxLayout(table);
    tableRow->addWidget(MakeGroup(table, 1931, catalog.SttMargin(),
                                  {{1937, catalog.SttTopPx(), nullptr, m_top.row},
                                   {1938, catalog.SttLeftPx(), nullptr, m_left.row},
                                   {1953, catalog.SttLineHeightPercent(), nullptr, m_lineHeight.row}}));
    const auto &border = m_tableBorderColour.lists;
    tableRow->addWidget(
        MakeGroup(table, 1932, catalog.SttBorder(),
                  {{1939, catalog.SttSizePx(), nullptr, m_tableBorderSize.row},
                   {1940, catalog.SttStyle(), m_tableBorderStyle, nullptr},
                   {1941, catalog.SttColorRgb(), nullptr, Row({border[0], border[1], border[2]})}}));
    layout->addWidget(table);

    auto *classes = WithControlId(new QGroupBox(catalog.SttClassSetting(), this), 1933);
    auto *classLayout = new QVBoxLayout(classes);
    // The position in this list is used as an index into kTargets, so both must keep the same
    // order. The names are not translated, and ClassPath shows them in range messages.
    m_target = MakeList(classes, TargetList,
                        {QStringLiteral("state"), QStringLiteral("event"), QStringLiteral("header"),
                         QStringLiteral("action"), QStringLiteral("ignore")});
    auto *targetRow = Row({MakeLabel(classes, 1942, catalog.SttTarget()), m_target});
    targetRow->addStretch();
    classLayout->addLayout(targetRow);

    m_maxWidth = MakeSpinEdit(this, MaxWidthEdit, MaxWidthSpin, 0, kMaxFourDigits, 4);
    m_backColour = MakeColourLists(BackRedList);
    m_textAlign = MakeList(this, TextAlignList, SttPageText::TextAlignNames());
    m_overflow = MakeList(this, OverflowList, SttPageText::OverflowNames());
    m_fontSize = MakeSpinEdit(this, FontSizeEdit, FontSizeSpin, 1, kMaxThreeDigits, 3);
    m_fontWeight = MakeList(this, FontWeightList, SttPageText::FontWeightNames());
    m_fontColour = MakeColourLists(FontRedList);
    m_borderSize = MakeSpinEdit(this, BorderSizeEdit, BorderSizeSpin, 0, kMaxThreeDigits, 3);
    m_borderStyle = MakeList(this, BorderStyleList, SttPageText::BorderStyleNames());
    m_borderColour = MakeColourLists(BorderRedList);

    const auto &back = m_backColour.lists;
    const auto &font = m_fontColour.lists;
    const auto &cellBorder = m_borderColour.lists;
    auto *classRow = new QHBoxLayout;
    classRow->addWidget(
        MakeGroup(classes, 1934, catalog.SttCell(),
                  {{1943, catalog.SttMaxWidthPx(), nullptr, m_maxWidth.row},
                   {1944, catalog.SttBackgroundColorRgb(), nullptr, Row({back[0], back[1], back[2]})},
                   {1945, catalog.SttTextAlign(), m_textAlign, nullptr},
                   {1946, catalog.SttTextOverflow(), m_overflow, nullptr}}));
    classRow->addWidget(
        MakeGroup(classes, 1935, catalog.SttFont(),
                  {{1947, catalog.SttSizePx(), nullptr, m_fontSize.row},
                   {1948, catalog.SttWeight(), m_fontWeight, nullptr},
                   {1949, catalog.SttColorRgb(), nullptr, Row({font[0], font[1], font[2]})}}));
    classRow->addWidget(MakeGroup(
        classes, 1936, catalog.SttBorder(),
        {{1950, catalog.SttSizePx(), nullptr, m_borderSize.row},
         {1951, catalog.SttStyle(), m_borderStyle, nullptr},
         {1952, catalog.SttColorRgb(), nullptr, Row({cellBorder[0], cellBorder[1], cellBorder[2]})}}));
    classLayout->addLayout(classRow);
    layout->addWidget(classes);
    layout->addStretch();

    // Connected after the list has its entries, because adding entries to an empty combo box
    // selects the first one and would already emit the signal.
    connect(m_target, &QComboBox::currentIndexChanged, this, &CSttSettingPage::OnTargetChanged);
}

// Loads the settings that belong to the table as a whole; they do not depend on the selected
// target, so the constructor is the only caller.
void CSttSettingPage::ShowTableSettings()
{
    SetSpinEditValue(m_top, m_settings.TblMargin_Top);
    SetSpinEditValue(m_left, m_settings.TblMargin_Left);
    SetSpinEditValue(m_lineHeight, m_settings.TblLineHeight);
    SetSpinEditValue(m_tableBorderSize, m_settings.TblBorderSize);
    SelectCode(m_tableBorderStyle, m_settings.TblBorderStyle);
    ShowColour(m_tableBorderColour, m_settings.TblBorderColor);
}

// A colour packs three 4-bit parts with red highest. 0x3A7 selects 3, 10 and 7, which the lists
// show as 3, A and 7. The top four bits are ignored.
void CSttSettingPage::ShowColour(const stColourLists &lists, uint16_t colour)
{
    lists.lists[0]->setCurrentIndex((colour >> 8) & 0xF);
    lists.lists[1]->setCurrentIndex((colour >> 4) & 0xF);
    lists.lists[2]->setCurrentIndex(colour & 0xF);
}

// Reverses ShowColour: 3, 10 and 7 give 0x300 | 0xA0 | 0x7 = 0x3A7. This needs a selection in all
// three lists, since an index of -1 would set every bit.
uint16_t CSttSettingPage::ReadColour(const stColourLists &lists)
{
    return uint16_t((lists.lists[0]->currentIndex() << 8) | (lists.lists[1]->currentIndex() << 4) |
                    lists.lists[2]->currentIndex());
}

// Translates the list position through kTargets into an index of m_settings.classes. A position
// outside the table, such as the -1 of a list without selection, leaves the controls as they are.
void CSttSettingPage::ShowClassSettings(int target)
{
    if (target < 0 || target >= int(kTargets.size()))
        return;
    const stSttCssClass &cell = m_settings.classes[kTargets[size_t(target)]];
    SetSpinEditValue(m_maxWidth, cell.MaxWidth);
    ShowColour(m_backColour, cell.BackColor);
    SelectCode(m_textAlign, cell.TextAlign);
    SelectCode(m_overflow, cell.OverFlow);
    SetSpinEditValue(m_fontSize, cell.FontSize);
    SelectCode(m_fontWeight, cell.FontWeight);
    ShowColour(m_fontColour, cell.FontColor);
    SetSpinEditValue(m_borderSize, cell.BorderSize);
    SelectCode(m_borderStyle, cell.BorderStyle);
    ShowColour(m_borderColour, cell.BorderColor);
}

// Checks one field and, for the message, puts the names of the settings dialog and this page in
// front of path, so the user can find the field even when another page is on view.
bool CSttSettingPage::CheckRange(const stSpinEdit &field, int minimum, int maximum,
                                 const QStringList &path) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QStringList names =
        QStringList{catalog.OthersEnvironmentalSettingsPlural(), catalog.StateTransitTable()} + path;
    const stRangeCheck check[] = {{&field, minimum, maximum, catalog.SettingPathOutOfRange(names)}};
    return PassRangeChecks(check);
}

// Takes the group and field names as pointers to catalogue methods, so a caller only says which
// texts it wants. The class name is looked up by target and not by the current entry, because
// during a switch the list already shows the new class while the old one is being checked.
QStringList CSttSettingPage::ClassPath(int target, QString (CMessageCatalog::*group)() const,
                                       QString (CMessageCatalog::*name)() const) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return {catalog.SttClassSetting(), m_target->itemText(target), (catalog.*group)(), (catalog.*name)()};
}

// Works from top to bottom and stops at the first number out of range. With a maximum width of 200
// and a font size of 0, the width, background, alignment and overflow are already in the copy when
// it returns false; the font and border values are not. The document is not touched in either
// case.
bool CSttSettingPage::StoreClassSettings(int target)
{
    if (target < 0 || target >= int(kTargets.size()))
        return false;
    stSttCssClass &cell = m_settings.classes[kTargets[size_t(target)]];
    // The check comes before the narrowing cast, so a number too large for int16_t is reported
    // instead of being cut.
    if (!CheckRange(m_maxWidth, 0, kMaxFourDigits,
                    ClassPath(target, &CMessageCatalog::SttCell, &CMessageCatalog::SttMaxWidthPx)))
        return false;
    cell.MaxWidth = int16_t(SpinEditValue(m_maxWidth));
    cell.BackColor = ReadColour(m_backColour);
    // Lists need no range check, because the user can pick only existing entries.
    cell.TextAlign = m_textAlign->currentIndex();
    cell.OverFlow = m_overflow->currentIndex();
    if (!CheckRange(m_fontSize, 1, kMaxThreeDigits,
                    ClassPath(target, &CMessageCatalog::SttFont, &CMessageCatalog::SttSizePx)))
        return false;
    cell.FontSize = int16_t(SpinEditValue(m_fontSize));
    cell.FontWeight = m_fontWeight->currentIndex();
    cell.FontColor = ReadColour(m_fontColour);
    if (!CheckRange(m_borderSize, 0, kMaxThreeDigits,
                    ClassPath(target, &CMessageCatalog::SttBorder, &CMessageCatalog::SttSizePx)))
        return false;
    cell.BorderSize = int16_t(SpinEditValue(m_borderSize));
    cell.BorderStyle = m_borderStyle->currentIndex();
    cell.BorderColor = ReadColour(m_borderColour);
    return true;
}

// Handles both the user's choice and the index being set by code; selecting the class already
// shown does nothing.
void CSttSettingPage::OnTargetChanged(int target)
{
    if (target == m_currentTarget)
        return;
    // Must come before ShowClassSettings, which overwrites the controls. At this point
    // m_currentTarget still names the class being left: going from "state" to "event" stores under
    // 0 and then shows 1.
    if (!StoreClassSettings(m_currentTarget)) {
        // When a value is refused, the list returns to the class whose values are still in the
        // controls. The blocker keeps that reset from emitting another change signal.
        const QSignalBlocker blocker(m_target);
        m_target->setCurrentIndex(m_currentTarget);
        return;
    }
    ShowClassSettings(target);
    m_currentTarget = target;
}

// Reads the controls into the page's own copy of the settings, checking each range.
bool CSttSettingPage::Validate()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString table = catalog.SttTableSetting();
    const QString margin = catalog.SttMargin();
    // Each number is checked and then copied before the next one is looked at, so a failure leaves
    // the earlier ones in m_settings but not in the document.
    if (!CheckRange(m_top, 0, kMaxFourDigits, {table, margin, catalog.SttTopPx()}))
        return false;
    m_settings.TblMargin_Top = int16_t(SpinEditValue(m_top));
    if (!CheckRange(m_left, 0, kMaxFourDigits, {table, margin, catalog.SttLeftPx()}))
        return false;
    m_settings.TblMargin_Left = int16_t(SpinEditValue(m_left));
    if (!CheckRange(m_lineHeight, 1, kMaxFourDigits, {table, catalog.SttLineHeightPercent()}))
        return false;
    m_settings.TblLineHeight = int16_t(SpinEditValue(m_lineHeight));
    if (!CheckRange(m_tableBorderSize, 0, kMaxThreeDigits, {catalog.SttBorder(), catalog.SttSizePx()}))
        return false;
    m_settings.TblBorderSize = int16_t(SpinEditValue(m_tableBorderSize));
    m_settings.TblBorderStyle = m_tableBorderStyle->currentIndex();
    m_settings.TblBorderColor = ReadColour(m_tableBorderColour);
    // Reading the class on display is enough. The others were checked and stored when the user
    // switched away from them, or still hold the values taken from the document.
    return StoreClassSettings(m_currentTarget);
}

// Compares the whole copy with the document, so edits that were undone by hand count as no change.
bool CSttSettingPage::Store()
{
    if (m_settings == m_document.sttCss)
        return true;
    // The flag is added to those already set instead of replacing them.
    m_changeFlags |= kChangedFlag;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    // Afterwards both sides are equal, so storing again without further edits does nothing.
    m_document.sttCss = m_settings;
    return true;
}
