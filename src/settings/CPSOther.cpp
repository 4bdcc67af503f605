/*
 * Edits the four page margins, the six header and footer items and two free texts of a print
 * settings object held by reference. The constructor copies the settings into the controls; Apply
 * checks the margins first and then copies everything back. Sides, messages and controls are
 * matched by position in parallel arrays, so their orders must be changed together. Item codes are
 * positions in the list from ItemTexts.
 */
#include "settings/CPSOther.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/stPrintSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The index is not checked and must lie in 0 to 4. The margins use 0 to 3 in the order left,
// right, top, bottom; 4, the centre, serves only the header and footer slots.
QString SideText(int side)
{
    const QString japanese[] = {QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("上"),
                                QStringLiteral("下"), QStringLiteral("中央")};
    const QString english[] = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                               QStringLiteral("bottom"), QStringLiteral("center")};
    return CPrintSettingsPage::Text(japanese[side], english[side]);
}

} // namespace

// The position of a text is the code stored in the print settings: 0 is the blank entry, 4 is date
// and time, 13 and 14 are the two input texts. Inserting or reordering entries would change the
// meaning of codes already stored, so a new entry belongs at the end.
QStringList CPSOther::ItemTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return {QString(),
            Capitalize(catalog.Title()),
            Capitalize(catalog.VersionOfDocument()),
            Text(QStringLiteral("ファイル名"), QStringLiteral("file name")),
            Text(QStringLiteral("日付　時刻"), QStringLiteral("date and time")),
            Text(QStringLiteral("日付"), QStringLiteral("date")),
            Text(QStringLiteral("時刻"), QStringLiteral("time")),
            QStringLiteral("1"),
            QStringLiteral("1 / 999"),
            QStringLiteral("ページ 1"),
            QStringLiteral("ページ 1 / 999"),
            QStringLiteral("Page 1"),
            QStringLiteral("Page 1 / 999"),
            Text(QStringLiteral("入力文字1"), QStringLiteral("pattern 1")),
            Text(QStringLiteral("入力文字2"), QStringLiteral("pattern 2"))};
}

CPSOther::CPSOther(stPrintSettings &settings, QWidget *parent)
    : CPrintSettingsPage(QStringLiteral("    ") + GetMessageCatalog().OthersPrintSettingsPlural(), kDialogId,
                         QStringLiteral("CPSOther"), parent),
      m_settings(settings)
{
    auto *column = new QVBoxLayout(this);
    const QString marginTitle = Text(QStringLiteral("余白"), QStringLiteral("margin")) +
                                QStringLiteral(" (") +
                                Text(QStringLiteral("ミリメートル"), QStringLiteral("millimeter")) + u')';
    auto *marginGroup = WithControlId(new QGroupBox(marginTitle, this), 1263);
    auto *marginGrid = new QGridLayout(marginGroup);
    const int32_t values[4] = {settings.marginLeft, settings.marginRight, settings.marginTop,
                               settings.marginBottom};
    const int edits[4] = {LeftEdit, RightEdit, TopEdit, BottomEdit};
    for (int side = 0; side < 4; ++side) {
        m_margins[side] = MakeSpinEdit(marginGroup, edits[side], 1400 + side, 0, kMaxMargin, 2);
        SetSpinEditValue(m_margins[side], values[side]);
        // Two sides share a grid row, each taking a label column and an edit column. Side 3, the
        // bottom margin, gets row 1, label column 2 and edit column 3. The range in the label is
        // plain text and has to follow kMaxMargin.
        marginGrid->addWidget(MakeLabel(marginGroup, 1255 + side, SideText(side) + QStringLiteral(" (0-50)")),
                              side / 2, (side % 2) * 2);
        marginGrid->addLayout(m_margins[side].row, side / 2, (side % 2) * 2 + 1);
    }
    column->addWidget(marginGroup);

    auto *bands = WithControlId(
        new QGroupBox(Text(QStringLiteral("ヘッダー・フッター"), QStringLiteral("header and footer")), this),
        1276);
    auto *bandColumn = new QVBoxLayout(bands);
    const QStringList items = ItemTexts();
    const std::array<uint16_t, 3> *codes[2] = {&settings.headerItems, &settings.footerItems};
    const int groupIds[2] = {1277, 1278};
    const int labelIds[2] = {1264, 1273};
    const int listIds[2] = {HeaderLeftList, 1270};
    const QString bandNames[2] = {Text(QStringLiteral("ヘッダー"), QStringLiteral("header")),
                                  Text(QStringLiteral("フッター"), QStringLiteral("footer"))};
    // Indexes for SideText that put the three slots in the order left, centre, right, which is
    // also the order of the stored codes.
    const int sides[3] = {0, 4, 1};
    for (int band = 0; band < 2; ++band) {
        auto *group = WithControlId(new QGroupBox(bandNames[band], bands), groupIds[band]);
        auto *row = new QHBoxLayout(group);
        for (int slot = 0; slot < 3; ++slot) {
            row->addWidget(MakeLabel(group, labelIds[band] + slot, SideText(sides[slot])));
            // The six lists lie band after band: the footer's centre list is entry 1 * 3 + 1 = 4,
            // with control id 1270 + 1 = 1271. Binding by reference lets the next line fill the
            // member itself.
            QComboBox *&list = m_lists[band * 3 + slot];
            list = WithControlId(new QComboBox(group), listIds[band] + slot);
            list->addItems(items);
            const int code = (*codes[band])[size_t(slot)];
            // A code beyond the list, kNoItem among them, selects nothing. That differs from code
            // 0, which selects the blank first entry. Apply writes kNoItem for a list without
            // selection, so an unknown code such as 20 comes back as 65535.
            list->setCurrentIndex(code < items.size() ? code : -1);
            row->addWidget(list, 1);
        }
        bandColumn->addWidget(group);
    }
    const QString *texts[2] = {&settings.headerFooterText1, &settings.headerFooterText2};
    auto *textGrid = new QGridLayout;
    for (int t = 0; t < 2; ++t) {
        textGrid->addWidget(MakeLabel(bands, 1279 + t,
                                      t == 0
                                          ? Text(QStringLiteral("入力文字1"), QStringLiteral("pattern 1"))
                                          : Text(QStringLiteral("入力文字2"), QStringLiteral("pattern 2"))),
                            t, 0);
        m_texts[t] = MakeLineEdit(bands, t == 0 ? Text1Edit : Text2Edit, kTextLength);
        // A longer stored text is cut to its first 16 characters here, and Apply then stores the
        // shortened text even if nobody edited it.
        m_texts[t]->setText(texts[t]->left(kTextLength));
        textGrid->addWidget(m_texts[t], t, 1);
    }
    bandColumn->addLayout(textGrid);
    column->addWidget(bands);
    column->addStretch();
}

bool CPSOther::Apply()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString messages[4] = {catalog.PrintLeftMarginOutOfRange(), catalog.PrintRightMarginOutOfRange(),
                                 catalog.PrintTopMarginOutOfRange(), catalog.PrintBottomMarginOutOfRange()};
    // The margins are gathered and checked before the first setting is written, so a refused page
    // leaves the settings untouched. The first bad margin ends the check: it gets its message and
    // the focus, and false reports the refusal.
    int values[4] = {};
    for (int side = 0; side < 4; ++side) {
        // An empty edit reads as 0, which is a margin like any other.
        values[side] = SpinEditValue(m_margins[side]);
        if (values[side] >= 0 && values[side] <= kMaxMargin)
            continue;
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(messages[side], CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
        m_margins[side].edit->setFocus();
        return false;
    }
    m_settings.marginLeft = values[0];
    m_settings.marginRight = values[1];
    m_settings.marginTop = values[2];
    m_settings.marginBottom = values[3];
    for (int band = 0; band < 2; ++band) {
        std::array<uint16_t, 3> &codes = band == 0 ? m_settings.headerItems : m_settings.footerItems;
        for (int slot = 0; slot < 3; ++slot) {
            const int index = m_lists[band * 3 + slot]->currentIndex();
            // The cast cannot lose anything, as the index is below the fifteen entries of the
            // list.
            codes[size_t(slot)] = index < 0 ? kNoItem : uint16_t(index);
        }
    }
    m_settings.headerFooterText1 = m_texts[0]->text().left(kTextLength);
    m_settings.headerFooterText2 = m_texts[1]->text().left(kTextLength);
    return true;
}
