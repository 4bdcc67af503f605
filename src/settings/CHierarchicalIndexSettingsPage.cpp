/*
 * Lets the user set box size, gaps, default zoom and text alignment of the hierarchical index. The
 * constructor builds the controls and then fills them from the document's indexView. Validate
 * checks the four measures against their ranges, and Store writes all controls back and compares
 * the result with the former settings, so that an unchanged page neither marks the document as
 * modified nor raises change flags.
 */
#include "settings/CHierarchicalIndexSettingsPage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "settings/SettingsPageSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxDigits = 3;

// Appends the permitted range to a caption, so that limits of 10 and 200 read " (10-200)".
QString RangeSuffix(int minimum, int maximum)
{
    return QStringLiteral(" (%1-%2)").arg(minimum).arg(maximum);
}

} // namespace

CHierarchicalIndexSettingsPage::CHierarchicalIndexSettingsPage(CDocumentData &document, QWidget *parent)
    : CSheetPage(QStringLiteral("    ") + GetMessageCatalog().HierarchicalTableOfContents(), parent),
      m_document(document)
{
    SetDialogId(this, kDialogId);
    setObjectName(QStringLiteral("CHierarchicalIndexSettingsPage"));
    BuildControls();
    FillControls();
}

void CHierarchicalIndexSettingsPage::BuildControls()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);

    auto *sizes = new QHBoxLayout;
    m_width = MakeSpinEdit(this, WidthEdit, WidthSpin, kMinBoxSide, kMaxBoxSide, kMaxDigits);
    m_height = MakeSpinEdit(this, HeightEdit, HeightSpin, kMinBoxSide, kMaxBoxSide, kMaxDigits);
    sizes->addWidget(
        MakeSpinGroup(this, 1232, catalog.Size(),
                      {{1234, catalog.Width() + RangeSuffix(kMinBoxSide, kMaxBoxSide), m_width},
                       {1233, catalog.Height() + RangeSuffix(kMinBoxSide, kMaxBoxSide), m_height}}));
    m_horizontalGap = MakeSpinEdit(this, HorizontalGapEdit, HorizontalGapSpin, kMinGap, kMaxGap, kMaxDigits);
    m_verticalGap = MakeSpinEdit(this, VerticalGapEdit, VerticalGapSpin, kMinGap, kMaxGap, kMaxDigits);
    sizes->addWidget(
        MakeSpinGroup(this, 1235, catalog.MarginLabel(),
                      {{1237, catalog.Horizontal() + RangeSuffix(kMinGap, kMaxGap), m_horizontalGap},
                       {1236, catalog.Vertical() + RangeSuffix(kMinGap, kMaxGap), m_verticalGap}}));
    layout->addLayout(sizes);

    m_zoom.Build(this, layout, 1750, ZoomList);

    // The position in these arrays is also the stored alignment value: 0 for left, 1 for centre, 2
    // for right. FillControls and Store rely on that order.
    const QString alignments[] = {catalog.Left(), catalog.Center(), catalog.Right()};
    const int numberIds[] = {NumberLeft, NumberCentre, NumberRight};
    const int nameIds[] = {NameLeft, NameCentre, NameRight};
    auto *groups = new QHBoxLayout;
    groups->addWidget(
        MakeRadioGroup(this, 1751, catalog.HierarchyOutlineNumbers(), numberIds, alignments, m_number));
    groups->addWidget(
        MakeRadioGroup(this, 1752, catalog.HierarchyFunctionNames(), nameIds, alignments, m_name));
    layout->addLayout(groups);

    QLabel *remark = MakeLabel(this, 2625, catalog.HierarchicalTocAlwaysShowsHelp());
    remark->setWordWrap(true);
    layout->addWidget(remark);
    layout->addStretch();
}

void CHierarchicalIndexSettingsPage::FillControls()
{
    const stHierarchicalIndexSettings &s = m_document.indexView;
    // A stored alignment other than 0 or 1 is shown as right, which keeps the index inside the
    // three buttons; Store then writes it as 2.
    m_number[s.HieIDAlign == 0 ? 0 : s.HieIDAlign == 1 ? 1 : 2]->setChecked(true);
    m_name[s.HieFuncAlign == 0 ? 0 : s.HieFuncAlign == 1 ? 1 : 2]->setChecked(true);
    // The zoom choice uses 0 for fitting to the window, so the stored percentage is passed only
    // when that adjustment is off.
    m_zoom.Show(s.HierZoomWindowAdj ? 0 : s.HierZoomVal);
    SetSpinEditValue(m_height, s.HieBoxSizeY);
    SetSpinEditValue(m_width, s.HieBoxSizeX);
    SetSpinEditValue(m_verticalGap, s.HieBoxIntvY);
    SetSpinEditValue(m_horizontalGap, s.HieBoxIntvX);
}

// Has to pass before Store runs, because Store narrows the four numbers to uint16_t without
// looking at their range.
bool CHierarchicalIndexSettingsPage::Validate()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stRangeCheck checks[] = {
        {&m_height, kMinBoxSide, kMaxBoxSide, catalog.HeightOutOfRange()},
        {&m_width, kMinBoxSide, kMaxBoxSide, catalog.WidthOutOfRange()},
        {&m_verticalGap, kMinGap, kMaxGap, catalog.VerticalMarginOutOfRange()},
        {&m_horizontalGap, kMinGap, kMaxGap, catalog.HorizontalOutOfRange()},
    };
    return PassRangeChecks(checks);
}

bool CHierarchicalIndexSettingsPage::Store()
{
    stHierarchicalIndexSettings &s = m_document.indexView;
    // The copy is taken before the first write; comparing against it at the end replaces a check
    // for each field.
    const stHierarchicalIndexSettings before = s;
    s.HieIDAlign = m_number[0]->isChecked() ? 0 : m_number[1]->isChecked() ? 1 : 2;
    s.HieFuncAlign = m_name[0]->isChecked() ? 0 : m_name[1]->isChecked() ? 1 : 2;
    // Without a picked zoom both zoom fields keep their values. A pick of 0 turns the window
    // adjustment on and stores 100 as the percentage; a pick of 150 turns it off and stores 150.
    if (const std::optional<int> zoom = m_zoom.Picked()) {
        s.HierZoomWindowAdj = *zoom == 0 ? 1 : 0;
        s.HierZoomVal = *zoom == 0 ? 100 : *zoom;
    }
    s.HieBoxSizeY = uint16_t(SpinEditValue(m_height));
    s.HieBoxSizeX = uint16_t(SpinEditValue(m_width));
    s.HieBoxIntvY = uint16_t(SpinEditValue(m_verticalGap));
    s.HieBoxIntvX = uint16_t(SpinEditValue(m_horizontalGap));
    if (s == before)
        return true;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    // Flags are added and not assigned, so those of an earlier Store remain.
    m_changeFlags |= 1 | 4;
    return true;
}
