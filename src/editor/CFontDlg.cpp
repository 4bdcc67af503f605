/*
 * Lets the user pick face, size, styles and colour, with public fields carrying the values in and
 * out. exec fills the controls from those fields, or from the font last confirmed; the handlers
 * follow each choice and refresh the preview, and accept writes the result back. Mask runs through
 * all of it: on entry a clear bit puts a hold entry or a half-checked box in that control, and on
 * OK a clear bit marks a value the user left alone.
 */
#include "editor/CFontDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CFontInfo.h"
#include "editor/CFontPreviewCombo.h"
#include "editor/FontControls.h"
#include "model/CCoreServices.h"
#include "model/Palette.h"
#include "model/stLogicLine.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDialogId = 226;
namespace Id {
constexpr int FaceLabel = 1741, FaceList = 2225, SizeLabel = 1742, SizeList = 2223, StyleGroup = 1743;
constexpr int Bold = 2217, Italic = 2218, Underline = 2221, StrikeOut = 2224;
constexpr int ColourLabel = 1744, ColourList = 1040, Swatch = 2524, Preview = 2220, SameName = 1078;
} // namespace Id

// Sizes are in tenths, so 105 is shown as 10.5. Both lists must stay in ascending order, because
// FillSizeList searches them with lower_bound.
const std::vector<int> kContentSizes = {80,  90,  100, 105, 110, 120, 140, 160, 180,
                                        200, 220, 240, 260, 280, 360, 480, 720};
const std::vector<int> kLogicSizes = {80, 90, 100, 105, 110, 120, 140, 160, 180, 200};
// In tenths as well: OnSizeChosen ignores a choice below 8 or above 72.
constexpr int kMinSize = 80;
constexpr int kMaxSize = 720;

} // namespace

// One record shared by all dialog objects, so a font confirmed in one is offered by the next for
// the rest of the run.
CFontDlg::stLastConfirmedFont &CFontDlg::LastConfirmedFont()
{
    static stLastConfirmedFont last;
    return last;
}

CFontDlg::CFontDlg(QWidget *parent) : CFontDlg(GetFontInfo(), parent) {}

CFontDlg::CFontDlg(CFontInfo &info, QWidget *parent) : QDialog(parent), m_info(info)
{
    SetDialogId(this, kDialogId);
    // The installed faces are read once, by the first font control that lists them.
    if (!m_info.IsEnumerated())
        m_info.EnumerateFaces();
    m_holdText = GetMessageCatalog().Hold();
    BuildControls();
}

// Runs once, from the constructor, and leaves the lists empty. The captions set here last only
// until SetTexts replaces them from the message catalogue at each exec.
void CFontDlg::BuildControls()
{
    auto *grid = new QGridLayout;
    grid->addWidget(MakeLabel(this, Id::FaceLabel, QStringLiteral("フォント:")), 0, 0);
    m_faceList = new CFontPreviewCombo(this);
    SetControlId(m_faceList, Id::FaceList);
    m_faceList->setMinimumWidth(260);
    grid->addWidget(m_faceList, 1, 0);
    grid->addWidget(MakeLabel(this, Id::SizeLabel, QStringLiteral("サイズ:")), 0, 1);
    m_sizeList = new QComboBox(this);
    SetControlId(m_sizeList, Id::SizeList);
    grid->addWidget(m_sizeList, 1, 1);

    auto *group = new QGroupBox(QStringLiteral("スタイル:"), this);
    SetControlId(group, Id::StyleGroup);
    auto *groupLayout = new QVBoxLayout(group);
    const std::pair<int, const char16_t *> styles[] = {
        {Id::Bold, u"太字"}, {Id::Italic, u"斜体"}, {Id::Underline, u"下線"}, {Id::StrikeOut, u"打消し線"}};
    // The order bold, italic, underline, strikeout fixes the indexes of m_styles, which
    // OnInitDialog, SetTexts, UpdateSwatch and accept all rely on.
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = new QCheckBox(QString::fromUtf16(styles[i].second), group);
        SetControlId(m_styles[i], styles[i].first);
        groupLayout->addWidget(m_styles[i]);
        // clicked is sent for user actions only, so the setCheckState calls of OnInitDialog do not
        // come back here.
        connect(m_styles[i], &QCheckBox::clicked, this, &CFontDlg::OnStyleClicked);
    }
    grid->addWidget(group, 2, 0, 2, 1);

    auto *colourRow = new QGridLayout;
    colourRow->addWidget(MakeLabel(this, Id::ColourLabel, QStringLiteral("文字色:")), 0, 0);
    m_colourList = new QComboBox(this);
    SetControlId(m_colourList, Id::ColourList);
    colourRow->addWidget(m_colourList, 1, 0);
    m_swatch = new QFrame(this);
    SetControlId(m_swatch, Id::Swatch);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setFixedSize(40, 32);
    m_swatch->setAutoFillBackground(true);
    colourRow->addWidget(m_swatch, 0, 1, 2, 1);
    grid->addLayout(colourRow, 2, 1);
    m_preview = new CFontPreview(this);
    SetControlId(m_preview, Id::Preview);
    grid->addWidget(m_preview, 3, 1);

    m_sameName = new QCheckBox(QStringLiteral("同じメンバー名または状態名のフォントを一斉に変更する"), this);
    SetControlId(m_sameName, Id::SameName);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_sameName);
    AddOkCancelRow(this, layout);

    // activated also reports only the user's choices. OnFaceChosen clears, refills and reselects
    // its own list, which would call it again with currentIndexChanged.
    connect(m_faceList, &QComboBox::activated, this, &CFontDlg::OnFaceChosen);
    connect(m_sizeList, &QComboBox::activated, this, &CFontDlg::OnSizeChosen);
    connect(m_colourList, &QComboBox::activated, this, &CFontDlg::OnColourChosen);
}

// The caller sets the public fields before this call, as they are read here and not in the
// constructor. The controls are filled anew each time, so one dialog object can be run repeatedly.
int CFontDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

bool CFontDlg::SizeApplies() const
{
    // In content mode the size can be changed only at a zoom of exactly 1. Otherwise the list is
    // disabled and accept leaves both Size and its mask bit alone.
    return !(ContentMode && Zoom != 1.0);
}

bool CFontDlg::SizeListEnabled() const
{
    return m_sizeList->isEnabled();
}

void CFontDlg::FillFaceList()
{
    m_faceList->clear();
    m_info.RefreshHoldText();
    // The hold entry has to come first, since OnInitDialog selects entry 0 when the face bit is
    // clear. Its text must equal m_holdText, by which OnFaceChosen and accept recognise it.
    if (!(Mask & MaskFace))
        m_faceList->AddFace(m_info.HoldText());
    if (m_info.RecentFaces().isEmpty())
        m_info.AddRecentFace(m_info.GetDefaultFace());
    for (const QString &face : m_info.RecentFaces())
        m_faceList->AddFace(face);
    for (const QString &face : m_info.FaceNames())
        m_faceList->AddFace(face);
}

void CFontDlg::FillSizeList()
{
    m_sizeList->clear();
    if (!(Mask & MaskSize))
        m_sizeList->addItem(m_holdText);
    std::vector<int> sizes = ContentMode ? kContentSizes : kLogicSizes;
    // The selection's own size is listed in its place also where the list has no such size.
    if ((Mask & MaskSize) && Size > 0) {
        // lower_bound gives the first size not below the one sought. For 130 that is 140, so 130
        // goes in between 120 and 140; for 120 it is 120 itself and nothing is inserted.
        const auto place = std::lower_bound(sizes.begin(), sizes.end(), Size);
        if (place == sizes.end() || *place != Size)
            sizes.insert(place, Size);
    }
    for (const int size : sizes)
        m_sizeList->addItem(FormatFontSize(size));
}

void CFontDlg::OnInitDialog()
{
    m_holdText = GetMessageCatalog().Hold();
    const CMessageCatalog &catalog = GetMessageCatalog();
    setWindowTitle(ContentMode ? catalog.ExplanationUIFont() : catalog.LogicUIFont());
    const stLastConfirmedFont &last = LastConfirmedFont();
    // The last confirmed font replaces the values the caller set, but Mask stays the caller's, so
    // attributes with a clear bit still show as held.
    if (last.Valid) {
        FaceName = last.Face;
        Size = last.Size;
        PaletteIndex = uint8_t(last.PaletteIndex);
        Colour = PaletteColor(last.PaletteIndex);
        Bold = last.Bold;
        Italic = last.Italic;
        Underline = last.Underline;
        StrikeOut = last.StrikeOut;
    }
    FillFaceList();
    // The part's own face stays selected, listed under its stored name when it
    // is not installed, so that OK keeps it.
    if (!FaceName.isEmpty() && (Mask & MaskFace)) {
        SelectStoredFace(m_faceList, FaceName);
    } else {
        // No face can be selected by name here. Without a confirmed font FaceName takes the
        // default face, so that the preview has one to show.
        m_faceList->setCurrentIndex(0);
        if (!last.Valid)
            FaceName = GetDefaultFontFace();
    }
    // Looked up only now, after the name may have been replaced twice above.
    FaceIndex = m_info.FindFace(FaceName);

    m_sizeList->setEnabled(SizeApplies());
    FillSizeList();
    // The entry is found by its formatted text, so FillSizeList must run first. Both a held size
    // and a text not found give -1, which the next line turns into entry 0.
    const int sizeEntry = (Size != 0 && (Mask & MaskSize)) ? m_sizeList->findText(FormatFontSize(Size)) : -1;
    m_sizeList->setCurrentIndex(std::max(0, sizeEntry));

    m_colourList->clear();
    if (!(Mask & MaskColor))
        m_colourList->addItem(m_holdText);
    m_colourList->addItems(PaletteColorNames());
    // With the colour bit set there is no hold entry, so the palette index is also the list index.
    // With it clear, entry 0 is the hold entry.
    m_colourList->setCurrentIndex(PaletteIndex == kNoPaletteIndex || !(Mask & MaskColor) ? 0 : PaletteIndex);

    // Working copies: the handlers change these, and FaceIndex, Size and FaceName take them over
    // only in accept.
    m_curFaceIndex = FaceIndex;
    m_curSize = Size;
    m_previewFace = FaceName;
    const int values[4] = {Bold, Italic, Underline, StrikeOut};
    const int bits[4] = {MaskBold, MaskItalic, MaskUnderline, MaskStrikeOut};
    for (int i = 0; i < 4; ++i) {
        // A box gets its third state only when its bit is clear, so a style with a known value can
        // be switched on or off but not put on hold.
        m_styles[i]->setTristate(!(Mask & bits[i]));
        m_styles[i]->setCheckState(!(Mask & bits[i]) ? Qt::PartiallyChecked
                                                     : (values[i] ? Qt::Checked : Qt::Unchecked));
    }
    // Offered outside content mode only, and only when the caller's function supplies a name.
    m_sameName->setEnabled(!ContentMode && SameNameSource && !SameNameSource().isEmpty());
    SetTexts();
    UpdateSwatch();
}

void CFontDlg::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general pass over the captions comes first, so that the texts set one by one below have
    // the last word.
    catalog.TranslateDialogCaptions(this);
    FindControl<QLabel>(this, Id::FaceLabel)->setText(catalog.FontLabel());
    FindControl<QLabel>(this, Id::SizeLabel)->setText(catalog.Size());
    FindControl<QGroupBox>(this, Id::StyleGroup)->setTitle(catalog.StyleLabel());
    FindControl<QLabel>(this, Id::ColourLabel)->setText(catalog.Color());
    m_styles[0]->setText(catalog.Bold());
    m_styles[1]->setText(catalog.Italic());
    m_styles[2]->setText(catalog.Underline());
    m_styles[3]->setText(catalog.StrikeOut());
    m_sameName->setText(catalog.ChangeSameNameFontsTogether());
}

void CFontDlg::OnFaceChosen()
{
    const QString text = m_faceList->currentText();
    // Choosing hold leaves the preview on the face it showed before.
    if (text == m_holdText)
        return;
    m_previewFace = text;
    const int index = m_info.FindFace(text);
    // Refilling moves the new face among the recent ones but clears the list, so the choice has to
    // be selected again afterwards.
    if (index != m_curFaceIndex) {
        m_curFaceIndex = index;
        m_info.AddRecentFace(text);
        FillFaceList();
        SelectStoredFace(m_faceList, text);
    }
    UpdateSwatch();
}

void CFontDlg::OnSizeChosen()
{
    const QString text = m_sizeList->currentText();
    // "10.5" becomes 105, the unit of Size.
    const int value = int(text.toDouble() * 10);
    if (text == m_holdText || value < kMinSize || value > kMaxSize)
        return;
    m_curSize = value;
    UpdateSwatch();
}

void CFontDlg::OnColourChosen()
{
    if (m_colourList->currentText() == m_holdText)
        return;
    // A hold entry shifts the colours by one: palette colour 3 is then entry 4, and 4 - 1 gives 3
    // again.
    const int offset = m_colourList->itemText(0) == m_holdText ? 1 : 0;
    // The colour goes straight into the public fields, without a working copy; accept only adds
    // its mask bit.
    PaletteIndex = uint8_t(m_colourList->currentIndex() - offset);
    Colour = PaletteColor(PaletteIndex);
    UpdateSwatch();
}

void CFontDlg::OnStyleClicked()
{
    UpdateSwatch();
}

// The swatch shows the colour; the preview the face, size and styles, in the default text colour.
void CFontDlg::UpdateSwatch()
{
    QPalette palette = m_swatch->palette();
    // A held colour has no single value to show, so the swatch takes the button colour of the
    // palette.
    const bool hold = m_colourList->currentText() == m_holdText;
    palette.setColor(QPalette::Window,
                     hold ? palette.color(QPalette::Button) : QColor::fromRgb(ColorRefToRgb(Colour)));
    m_swatch->setPalette(palette);
    // Valid because BuildControls creates m_preview as a CFontPreview.
    auto *preview = static_cast<CFontPreview *>(m_preview);
    stCharFormat format;
    format.Face = m_previewFace;
    format.Size = uint16_t(m_curSize);
    // Only a full check counts, so a held style is previewed as off.
    format.Bold = m_styles[0]->checkState() == Qt::Checked;
    format.Italic = m_styles[1]->checkState() == Qt::Checked;
    format.UnderLine = m_styles[2]->checkState() == Qt::Checked;
    format.StrikeOut = m_styles[3]->checkState() == Qt::Checked;
    preview->SetFormat(format);
}

void CFontDlg::accept()
{
    FaceIndex = m_curFaceIndex;
    const bool faceHeld = m_faceList->currentText() == m_holdText;
    // A held face still passes on the name last previewed, but with MaskFace clear.
    FaceName = faceHeld ? m_previewFace : m_faceList->currentText();
    // The mask is built anew from what the controls show. With the face held, a size and colour
    // chosen, bold checked and the other styles half-checked, it ends as MaskSize, MaskColor and
    // MaskBold.
    int mask = faceHeld ? 0 : MaskFace;
    if (SizeApplies() && m_sizeList->currentText() != m_holdText) {
        Size = m_curSize;
        mask |= MaskSize;
    }
    if (m_colourList->currentText() != m_holdText)
        mask |= MaskColor;
    int *values[4] = {&Bold, &Italic, &Underline, &StrikeOut};
    const int bits[4] = {MaskBold, MaskItalic, MaskUnderline, MaskStrikeOut};
    for (int i = 0; i < 4; ++i) {
        // A half-checked style keeps both its value and its clear bit. An unchecked one is
        // different: it stores 0 and sets the bit, which switches the style off.
        if (m_styles[i]->checkState() == Qt::PartiallyChecked)
            continue;
        *values[i] = m_styles[i]->checkState() == Qt::Checked ? 1 : 0;
        mask |= bits[i];
    }
    Mask = mask;
    stLastConfirmedFont &last = LastConfirmedFont();
    last = {true, FaceName, Size, PaletteIndex, Bold, Italic, Underline, StrikeOut};
    if (m_sameName->isEnabled() && m_sameName->isChecked() && SameNameSource) {
        const QString name = SameNameSource();
        CCoreServices *services = CCoreServices::Instance();
        // Any answer but OK returns before QDialog::accept, so the dialog stays open and
        // SameNameText is not set. Without core services no question is asked and the change goes
        // ahead.
        if (services && services->MessageBox(GetMessageCatalog().FontsOfNamesWillBeChanged(name),
                                             CCoreServices::Icon::Warning,
                                             CCoreServices::Buttons::OkCancel) != CCoreServices::Answer::Ok)
            return;
        SameNameText = name;
    }
    SetFontDialogModified();
    QDialog::accept();
}
