/*
 * Lets the user edit the font, size, colour and styles of each text element on one settings page.
 * The constructor copies every element's format from the document into m_elements, and the
 * handlers change only the copy of the selected element, then refresh the preview. Store()
 * compares the copies with the document, writes back those that differ and passes the change on
 * through the hooks, m_changeMask and the modified mark. DocumentFont is the single mapping from
 * element number to document field, shared by loading, storing and resetting.
 */
#include "settings/CFontPage.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CFontInfo.h"
#include "editor/CFontPreviewCombo.h"
#include "editor/FontControls.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CEnvironmentSheet.h"
#include "settings/CSettingsFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPageId = 586;
namespace Id {
constexpr int List = 1345, Default = 1647, AllDefault = 1546, FaceLabel = 1746, FaceList = 2225;
constexpr int SizeLabel = 1747, SizeList = 2223, ColourLabel = 1748, ColourList = 1040, Swatch = 2524;
constexpr int Bold = 2217, Italic = 2218, Underline = 2221, StrikeOut = 2224, Preview = 2220;
} // namespace Id

// The combo position is used as an index into these vectors, so their order is the order shown.
// The values are in the unit of stCharFormat::Size and are stored unchanged.
const std::vector<int> kShortSizes = {80, 90, 100, 105, 110, 120, 140, 160, 180, 200};
const std::vector<int> kLongSizes = {80,  90,  100, 105, 110, 120, 140, 160, 180,
                                     200, 220, 240, 260, 280, 360, 480, 720};

// Tells which controls ShowElement enables for an element. The size list has no flag, so
// ShowElement leaves its enabled state alone.
struct stElementControls
{
    bool styles;
    bool colour;
    bool face;
};
// Indexed by element number, in the order of the captions in SetTexts. Rows 0 to 3 allow styles
// and face, row 4 none of the three, rows 5 and 6 only the colour, and rows 7 to 10 all three. A
// new element needs a row here, a caption there and a case in DocumentFont.
constexpr stElementControls kControls[CFontPage::kElementCount] = {
    {true, false, true},   {true, false, true},  {true, false, true},  {true, false, true},
    {false, false, false}, {false, true, false}, {false, true, false}, {true, true, true},
    {true, true, true},    {true, true, true},   {true, true, true}};

// Raises only a leading ASCII letter: "size" becomes "Size", while empty text and text starting
// with a Japanese character come back unchanged.
QString Capitalised(QString text)
{
    if (!text.isEmpty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = text[0].toUpper();
    return text;
}

// A free function because the title is needed for the base class constructor, before any member of
// the page exists. Japanese asks for the term without a number form, other languages for the
// plural.
QString PageTitle()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    const QString number = language == kLanguageJapanese ? QString() : QStringLiteral("Plural");
    return Capitalised(catalog.GetTerms().GetEntry(u"Font", language, number));
}

} // namespace

CFontPage::CFontPage(CDocumentData &data, CFontInfo &info, stHooks hooks, QWidget *parent)
    : CSheetPage(PageTitle(), parent), m_data(data), m_info(info), m_hooks(std::move(hooks))
{
    SetDialogId(this, kPageId);
    // BuildControls fills the face list from FaceNames(), so the faces have to be enumerated
    // before it runs.
    if (!m_info.IsEnumerated())
        m_info.EnumerateFaces();
    // The copies must be loaded before an element is selected, because ShowElement reads them.
    for (int i = 0; i < kElementCount; ++i)
        m_elements[size_t(i)] = DocumentFont(m_data, i);
    BuildControls();
    SetTexts();
    m_list->setCurrentRow(0);
    // Called directly as well, since setCurrentRow emits nothing if row 0 is already current; a
    // second run only shows the same values again.
    SelectElement(0);
}

std::vector<int> CFontPage::SizesOf(int element)
{
    return element == ContentElement ? kLongSizes : kShortSizes;
}

// Returns a reference into the given document, so Store can assign through it and OnDefault can
// read from a temporary document with the same mapping. A number without a case of its own yields
// LogicFont.
stCharFormat &CFontPage::DocumentFont(CDocumentData &data, int element) const
{
    switch (element) {
    case LexElement:
        return data.indexView.LexFont;
    case StructureDiagramElement:
        return data.StructureDiagramFont;
    case HieIdElement:
        return data.indexView.HieIDFont;
    case HieElement:
        return data.indexView.HieFont;
    case ConstructionElement:
        return data.ConstructionFont;
    case AuVerb2Element:
        return data.AuVerbFont2;
    case AuVerb1Element:
        return data.AuVerbFont1;
    case NotesElement:
        return data.memoFont;
    case ResultsElement:
        return data.outputFont;
    case ContentElement:
        return data.ExplanationFont;
    default:
        return data.LogicFont;
    }
}

void CFontPage::BuildControls()
{
    m_list = new QListWidget(this);
    SetControlId(m_list, Id::List);
    auto *defaults = new QVBoxLayout;
    QPushButton *one = MakeButton(this, Id::Default, QStringLiteral("デフォルト"));
    QPushButton *all = MakeButton(this, Id::AllDefault, QStringLiteral("すべてデフォルト"));
    defaults->addWidget(one);
    defaults->addWidget(all);
    defaults->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(defaults);

    auto *grid = new QGridLayout;
    grid->addWidget(MakeLabel(this, Id::FaceLabel, QStringLiteral("フォント:")), 0, 0);
    m_faceList = new CFontPreviewCombo(this);
    SetControlId(m_faceList, Id::FaceList);
    grid->addWidget(m_faceList, 0, 1, 1, 2);
    grid->addWidget(MakeLabel(this, Id::SizeLabel, QStringLiteral("サイズ:")), 1, 0);
    m_sizeList = new QComboBox(this);
    SetControlId(m_sizeList, Id::SizeList);
    grid->addWidget(m_sizeList, 1, 1);
    grid->addWidget(MakeLabel(this, Id::ColourLabel, QStringLiteral("文字色:")), 2, 0);
    m_colourList = new QComboBox(this);
    SetControlId(m_colourList, Id::ColourList);
    grid->addWidget(m_colourList, 2, 1);
    m_swatch = new QFrame(this);
    SetControlId(m_swatch, Id::Swatch);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setFixedSize(36, 24);
    m_swatch->setAutoFillBackground(true);
    grid->addWidget(m_swatch, 2, 2);

    auto *styles = new QVBoxLayout;
    const std::pair<int, const char16_t *> boxes[] = {
        {Id::Bold, u"太字"}, {Id::Italic, u"斜体"}, {Id::Underline, u"下線"}, {Id::StrikeOut, u"打消し線"}};
    // The index fixes the order bold, italic, underline, strike-out, which SetTexts, ShowElement
    // and OnStyleClicked rely on when they address m_styles.
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = new QCheckBox(QString::fromUtf16(boxes[i].second), this);
        SetControlId(m_styles[i], boxes[i].first);
        styles->addWidget(m_styles[i]);
        connect(m_styles[i], &QCheckBox::clicked, this, &CFontPage::OnStyleClicked);
    }
    m_preview = new CFontPreview(this);
    SetControlId(m_preview, Id::Preview);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(styles);
    bottom->addWidget(m_preview, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    for (const QString &face : m_info.FaceNames())
        m_faceList->AddFace(face);
    // The row in this list is used as ColorNo, so the names must keep the order of the palette.
    m_colourList->addItems(PaletteColorNames());
    // Creates the rows empty; SetTexts then fills them through item(i), which would be null
    // without them.
    for (int i = 0; i < kElementCount; ++i)
        m_list->addItem(QString());

    connect(m_list, &QListWidget::currentRowChanged, this, &CFontPage::SelectElement);
    // activated, like clicked on the check boxes, fires only for user actions. ShowElement can
    // therefore set the controls without its values being written back as edits.
    connect(m_faceList, &QComboBox::activated, this, &CFontPage::OnFaceChosen);
    connect(m_sizeList, &QComboBox::activated, this, &CFontPage::OnSizeChosen);
    connect(m_colourList, &QComboBox::activated, this, &CFontPage::OnColourChosen);
    connect(one, &QPushButton::clicked, this, [this] { OnDefault(false); });
    connect(all, &QPushButton::clicked, this, [this] { OnDefault(true); });
}

void CFontPage::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    const QString items[kElementCount] = {catalog.OutlineNumberOrderedTableOfContents(),
                                          catalog.StructureDiagram(),
                                          catalog.OutlineNumbersInHierarchicalToc(),
                                          catalog.FunctionNamesInHierarchicalToc(),
                                          catalog.LogicSymbolsInLogic(),
                                          catalog.AuxiliaryVerbAwareInLogic(),
                                          catalog.AuxiliaryVerbUnawareInLogic(),
                                          catalog.NotesPlural(),
                                          catalog.MessagesDockingWindowPlural(),
                                          catalog.FontTargetExplanationUI(),
                                          catalog.FontTargetLogicUI()};
    for (int i = 0; i < kElementCount; ++i)
        m_list->item(i)->setText(items[i]);
    FindControl<QLabel>(this, Id::FaceLabel)->setText(Capitalised(catalog.FontLabel()));
    FindControl<QLabel>(this, Id::SizeLabel)->setText(Capitalised(catalog.Size()));
    FindControl<QLabel>(this, Id::ColourLabel)->setText(Capitalised(catalog.Color()));
    const QString styles[4] = {catalog.Bold(), catalog.Italic(), catalog.Underline(), catalog.StrikeOut()};
    for (int i = 0; i < 4; ++i)
        m_styles[i]->setText(Capitalised(styles[i]));
}

void CFontPage::SelectElement(int element)
{
    // The list reports row -1 when nothing is current; the previous element then stays selected,
    // so m_selected remains a valid index.
    if (element < 0 || element >= kElementCount)
        return;
    m_selected = element;
    // Moving the row emits currentRowChanged and enters this method once more. The inner call
    // finds the row already equal to element, so the recursion ends there.
    if (m_list->currentRow() != element)
        m_list->setCurrentRow(element);
    ShowElement();
}

void CFontPage::ShowElement()
{
    const stElementControls &controls = kControls[m_selected];
    // Not const, because a palette number below also sets Color in the working copy.
    stCharFormat &format = m_elements[size_t(m_selected)];
    for (QCheckBox *box : m_styles)
        box->setEnabled(controls.styles);
    m_faceList->setEnabled(controls.face);
    m_colourList->setEnabled(controls.colour);
    m_styles[0]->setChecked(format.Bold != 0);
    m_styles[1]->setChecked(format.Italic != 0);
    m_styles[2]->setChecked(format.UnderLine != 0);
    m_styles[3]->setChecked(format.StrikeOut != 0);
    SelectStoredFace(m_faceList, format.Face);
    // A colour outside the palette keeps its colour until the user picks one.
    if (format.ColorNo < kPalette.size()) {
        m_colourList->setCurrentIndex(format.ColorNo);
        format.Color = PaletteColor(format.ColorNo);
    } else {
        m_colourList->setCurrentIndex(-1);
    }
    FillFontSizeCombo(m_sizeList, SizesOf(m_selected));
    // A size missing from the list gives -1 from findText and leaves the combo blank. The stored
    // size survives, as only OnSizeChosen writes it.
    m_sizeList->setCurrentIndex(m_sizeList->findText(FormatFontSize(format.Size)));
    UpdatePreview();
}

void CFontPage::OnFaceChosen()
{
    m_elements[size_t(m_selected)].Face = m_faceList->currentText();
    UpdatePreview();
}

void CFontPage::OnSizeChosen()
{
    // Must be the same list that ShowElement put into the combo. For the short list, position 3
    // stores 105.
    const std::vector<int> sizes = SizesOf(m_selected);
    const int index = m_sizeList->currentIndex();
    if (index >= 0 && index < int(sizes.size()))
        m_elements[size_t(m_selected)].Size = uint16_t(sizes[size_t(index)]);
    UpdatePreview();
}

void CFontPage::OnColourChosen()
{
    stCharFormat &format = m_elements[size_t(m_selected)];
    // The number and the colour are set together, since ShowElement goes by ColorNo and
    // UpdatePreview by Color.
    format.ColorNo = uint8_t(m_colourList->currentIndex());
    format.Color = PaletteColor(format.ColorNo);
    UpdatePreview();
}

void CFontPage::OnStyleClicked()
{
    stCharFormat &format = m_elements[size_t(m_selected)];
    format.Bold = m_styles[0]->isChecked();
    format.Italic = m_styles[1]->isChecked();
    format.UnderLine = m_styles[2]->isChecked();
    format.StrikeOut = uint8_t(m_styles[3]->isChecked());
    UpdatePreview();
}

// The fonts of new contents and new logic parts keep their values.
void CFontPage::OnDefault(bool all)
{
    // A temporary document supplies the default formats, so the real one stays untouched until
    // Store().
    CDocumentData defaults;
    defaults.ResetToDefaults();
    // The loop stops at ResultsElement. With a later element selected, the single default button
    // changes nothing, and the button for all leaves those elements alone too.
    for (int i = 0; i <= ResultsElement; ++i) {
        if (all || i == m_selected)
            m_elements[size_t(i)] = DocumentFont(defaults, i);
    }
    ShowElement();
}

void CFontPage::UpdatePreview()
{
    QPalette palette = m_swatch->palette();
    // The swatch shows this colour because BuildControls turned on autoFillBackground, which
    // paints the Window role.
    palette.setColor(QPalette::Window, QColor::fromRgb(ColorRefToRgb(m_elements[size_t(m_selected)].Color)));
    m_swatch->setPalette(palette);
    // No entry is current in the face list, so there is no face to show and the preview is
    // cleared.
    if (m_faceList->currentIndex() < 0)
        m_preview->ClearFormat();
    else
        m_preview->SetFormat(m_elements[size_t(m_selected)]);
}

// Writes all changed formats first and notifies afterwards, so a hook that reads the document
// finds every new font in place. Calling it again without further edits finds no difference and
// notifies nobody.
bool CFontPage::Store()
{
    bool changed[kElementCount] = {};
    bool any = false;
    for (int i = 0; i < kElementCount; ++i) {
        stCharFormat &target = DocumentFont(m_data, i);
        if (target == m_elements[size_t(i)])
            continue;
        target = m_elements[size_t(i)];
        changed[i] = any = true;
    }
    // Each hook is optional and is tested before the call.
    if (changed[NotesElement] && m_hooks.applyNotesFont)
        m_hooks.applyNotesFont(m_data.memoFont);
    if (changed[ResultsElement] && m_hooks.applyResultsFont)
        m_hooks.applyResultsFont(m_data.outputFont);
    // The range relies on the order of the element numbers from HieIdElement to AuVerb1Element;
    // inserting one between them makes it set bit 2 as well.
    for (int i = HieIdElement; i <= AuVerb1Element; ++i) {
        if (changed[i])
            m_changeMask |= 2;
    }
    // Bits are added to the mask and none is cleared here. A change to HieIdElement alone sets 2
    // in the loop and 1 | 4 here, which makes 7.
    if (changed[LexElement] || changed[HieIdElement] || changed[HieElement])
        m_changeMask |= 1 | 4;
    if (changed[StructureDiagramElement] && m_hooks.relayoutStructureDiagram)
        m_hooks.relayoutStructureDiagram();
    if (any) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    return true;
}

void RegisterFontPage(CEnvironmentSheet &sheet)
{
    constexpr int kSheetOrder = 130;
    // The sheet receives a factory, so the page and its copies of the fonts are made when the
    // sheet calls it, not at registration. The hooks look up the settings frame at each call and
    // hold no pointer to it.
    sheet.AddEnvironmentPage(kSheetOrder, [] {
        CFontPage::stHooks hooks;
        hooks.applyResultsFont = [](const stCharFormat &format) {
            CSettingsFrame::Instance().ApplyResultsFont(format);
        };
        hooks.applyNotesFont = [](const stCharFormat &format) {
            CSettingsFrame::Instance().ApplyNotesFont(format);
        };
        hooks.relayoutStructureDiagram = [] { CSettingsFrame::Instance().RelayoutStructureDiagram(); };
        return std::make_unique<CFontPage>(GetDocumentData(), GetFontInfo(), hooks);
    });
}
