/*
 * Builds the title page's controls from the sheet's working copy and writes them back to that copy
 * in Apply. Row i of the grid, m_controls[i] and titleItems[i] belong together, and the row number
 * decides how a row behaves. Row 0 edits the document title and has no "none" position, rows 1 and
 * 2 have no text field, and rows 3 and 4 keep their text in the item. The fonts are paired in the
 * same way, with index 0 for the title and 1 for the others. UpdateEnabling ties a row's position
 * and border to its text while the user types.
 */
#include "settings/CPSTitle.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CFontInfo.h"
#include "editor/FontControls.h"
#include "platform/ui/DialogControls.h"

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

struct stPositionName
{
    const char16_t *japanese;
    const char16_t *english;
};
// The order fixes the stored number: entry p is stored as p + 1, so "center" at index 4 is stored
// as 5. Moving an entry would change what existing settings mean, and the constructor's loop
// counts on nine entries.
constexpr stPositionName kPositions[] = {
    {u"左上", u"top left"},      {u"中央上", u"top center"},    {u"右上", u"top right"},
    {u"中央左", u"center left"}, {u"中央", u"center"},          {u"中央右", u"center right"},
    {u"左下", u"bottom left"},   {u"中央下", u"bottom center"}, {u"右下", u"bottom right"}};

// Sizes are held in tenths: 105 gives "10.5", while 110 gives "11" because a zero tenth is
// dropped.
QString SizeText(uint16_t tenths)
{
    return tenths % 10 ? QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10)
                       : QString::number(tenths / 10);
}

} // namespace

CPSTitle::CPSTitle(stPrintSheetCopy &copy, QWidget *parent)
    : CPrintSettingsPage(QStringLiteral("    ") + GetMessageCatalog().Title(), kDialogId,
                         QStringLiteral("CPSTitle"), parent),
      m_copy(copy)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *column = new QVBoxLayout(this);
    auto *placeGroup = WithControlId(
        new QGroupBox(Text(QStringLiteral("印刷位置"), QStringLiteral("position")), this), 1290);
    auto *grid = new QGridLayout(placeGroup);
    const struct
    {
        int label;
        QString text;
        // 0 marks a row without a text field; its edit pointer then stays null, which
        // UpdateEnabling tests.
        int edit;
        int maxLength;
        int list;
        int border;
    } rows[] = {
        {1291, catalog.Title(), TitleEdit, kTitleLength, TitleList, TitleBorder},
        {1292, Text(QStringLiteral("ファイル名"), QStringLiteral("file name")), 0, 0, 1283, 1079},
        {1140, catalog.VersionOfDocument(), 0, 0, 1301, 1082},
        {1293, Text(QStringLiteral("入力文字1"), QStringLiteral("pattern 1")), Text1Edit, kInputLength, 1284,
         1080},
        {1294, Text(QStringLiteral("入力文字2"), QStringLiteral("pattern 2")), Text2Edit, kInputLength, 1285,
         1081},
    };
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    for (int i = 0; i < 5; ++i) {
        const auto &row = rows[i];
        const stPrintTitleItem &item = copy.settings.titleItems[size_t(i)];
        stItemControls &controls = m_controls[i];
        grid->addWidget(MakeLabel(placeGroup, row.label, Capitalize(row.text)), i, 0);
        if (row.edit) {
            controls.edit = MakeLineEdit(placeGroup, row.edit, row.maxLength);
            // Row 0 shows the title held in the copy itself, not its item's text. The text is set
            // before the signal is connected, so filling the field does not call UpdateEnabling
            // while later rows still lack controls.
            controls.edit->setText(i == 0 ? copy.title.left(kTitleLength) : item.text);
            grid->addWidget(controls.edit, i, 1);
            connect(controls.edit, &QLineEdit::textChanged, this, &CPSTitle::UpdateEnabling);
        }
        controls.positions = WithControlId(new QComboBox(placeGroup), row.list);
        if (i > 0)
            controls.positions->addItem(Text(QStringLiteral("なし"), QStringLiteral("none")));
        for (int p = 0; p < 9; ++p) {
            const QString name =
                QString::fromUtf16(japanese ? kPositions[p].japanese : kPositions[p].english);
            controls.positions->addItem(Capitalize(name) + QStringLiteral(" (%1)").arg(p + 1));
        }
        // The "none" entry shifts the lists by one: a stored 5 selects index 4 in row 0 but index
        // 5 in the other rows. A title point of 0 becomes -1, which selects nothing.
        const int selected = i == 0 ? int(item.Point) - 1 : int(item.Point);
        // A stored point above 9 has no entry and leaves the list without a selection; Apply then
        // stores 0 for it.
        controls.positions->setCurrentIndex(selected < controls.positions->count() ? selected : -1);
        grid->addWidget(controls.positions, i, 2);
        controls.border = WithControlId(
            new QCheckBox(Text(QStringLiteral("枠線あり"), QStringLiteral("border")), placeGroup),
            row.border);
        controls.border->setChecked(item.Border != 0);
        grid->addWidget(controls.border, i, 3);
    }
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(
        MakeLabel(placeGroup, 1302, Text(QStringLiteral("印刷位置"), QStringLiteral("position"))));
    auto *picture = WithControlId(new QLabel(placeGroup), 1514);
    QPixmap positions(QStringLiteral(":/pictures/640"));
    // Pure magenta pixels of the picture become transparent, so the dialog's background shows
    // through.
    positions.setMask(positions.createMaskFromColor(QColor(255, 0, 255)));
    picture->setPixmap(positions);
    pictureColumn->addWidget(picture);
    pictureColumn->addStretch();
    grid->addLayout(pictureColumn, 0, 4, 5, 1);
    column->addWidget(placeGroup);

    auto *fontGroup = WithControlId(new QGroupBox(Capitalize(catalog.Font()), this), 1295);
    auto *fonts = new QGridLayout(fontGroup);
    const stCharFormat *formats[2] = {&copy.settings.titleFont, &copy.settings.otherFont};
    const int labels[2][2] = {{1296, 1297}, {1298, 1299}};
    const int lists[2][2] = {{TitleFaceList, TitleSizeList}, {OtherFaceList, OtherSizeList}};
    const CFontInfo &fontInfo = GetFontInfo();
    for (int f = 0; f < 2; ++f) {
        fonts->addWidget(MakeLabel(fontGroup, labels[f][0],
                                   f == 0 ? Capitalize(catalog.Title())
                                          : Text(QStringLiteral("その他"), QStringLiteral("others"))),
                         f, 0);
        m_faces[f] = WithControlId(new QComboBox(fontGroup), lists[f][0]);
        fontInfo.FillFaceCombo(m_faces[f]);
        SelectStoredFace(m_faces[f], formats[f]->Face);
        fonts->addWidget(m_faces[f], f, 1);
        fonts->addWidget(
            MakeLabel(fontGroup, labels[f][1], Text(QStringLiteral("サイズ"), QStringLiteral("size"))), f, 2);
        m_sizes[f] = WithControlId(new QComboBox(fontGroup), lists[f][1]);
        // The size in tenths travels as item data, so Apply need not parse the displayed text.
        for (uint16_t size : kSizes)
            m_sizes[f]->addItem(SizeText(size), int(size));
        // A stored size that is not in kSizes, such as 115, gives index -1. The list then shows no
        // selection and Apply keeps the stored size unless the user picks another.
        m_sizes[f]->setCurrentIndex(m_sizes[f]->findData(int(formats[f]->Size)));
        fonts->addWidget(m_sizes[f], f, 3);
    }
    column->addWidget(fontGroup);
    column->addStretch();
    // The texts were set before their signals were connected, so the first enabling has to be done
    // by hand.
    UpdateEnabling();
}

// Greys out the position and border of a row whose text is empty. Their values are kept, and Apply
// stores them even while they are disabled.
void CPSTitle::UpdateEnabling()
{
    for (const stItemControls &controls : m_controls) {
        if (!controls.edit)
            continue;
        const bool on = !controls.edit->text().isEmpty();
        controls.positions->setEnabled(on);
        controls.border->setEnabled(on);
    }
}

bool CPSTitle::Apply()
{
    stPrintSettings &settings = m_copy.settings;
    for (int i = 0; i < 5; ++i) {
        stPrintTitleItem &item = settings.titleItems[size_t(i)];
        const stItemControls &controls = m_controls[i];
        const int selected = controls.positions->currentIndex();
        // Reverses the constructor's shift: index 4 in row 0 and index 5 in the other rows both
        // store 5. No selection is index -1 and stores 0 in either case.
        item.Point = uint16_t(i == 0 ? selected + 1 : std::max(0, selected));
        item.Border = controls.border->isChecked() ? 1 : 0;
        // Rows 1 and 2 have a null edit pointer, so this test also guards the access. Row 0 is
        // left out because its text goes to the copy's title below.
        if (i >= 3)
            item.text = controls.edit->text().left(kInputLength);
    }
    m_copy.title = m_controls[0].edit->text().left(kTitleLength);
    stCharFormat *formats[2] = {&settings.titleFont, &settings.otherFont};
    const QString hold = GetFontInfo().HoldText();
    for (int f = 0; f < 2; ++f) {
        // "(Hold)" keeps the stored face; a face not installed here is listed under its stored name.
        const QString face = m_faces[f]->currentText();
        if (m_faces[f]->currentIndex() >= 0 && face != hold)
            formats[f]->Face = face.left(kFaceLength);
        // Without a selection the stored size stays, which preserves a size the list does not
        // offer.
        if (m_sizes[f]->currentIndex() >= 0)
            formats[f]->Size = uint16_t(m_sizes[f]->currentData().toInt());
    }
    return true;
}
