/*
 * Edits the structure diagram's settings directly in the document. The constructor builds the
 * controls and then fills them from the stored values; Validate checks the four lengths, and Store
 * writes back the values that differ. Store does no range check of its own, so Validate has to
 * pass first. Only when something changed does Store mark the document as modified and run the
 * callback that updates the diagram.
 */
#include "settings/CStructurePage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kLengthDigits = 4;
constexpr int kOriginDigits = 5;

// Takes its numbers from the constants that also bound the spin edits and the checks in Validate,
// so the captions follow when a limit changes.
QString LengthSuffix()
{
    return QStringLiteral(" (%1-%2)").arg(CStructurePage::kMinLength).arg(CStructurePage::kMaxLength);
}

} // namespace

// Keeps a reference to the document, which must therefore outlive the page. The callback may be
// empty; Store tests for that.
CStructurePage::CStructurePage(CDocumentData &document, std::function<void()> applyToDiagram, QWidget *parent)
    : CSheetPage(QStringLiteral("    ") + GetMessageCatalog().StructureDiagram(), parent),
      m_document(document), m_applyToDiagram(std::move(applyToDiagram))
{
    SetDialogId(this, kDialogId);
    setObjectName(QStringLiteral("CStructurePage"));
    // The controls must exist before FillControls writes to them.
    BuildControls();
    FillControls();
}

void CStructurePage::BuildControls()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    auto *sizes = new QHBoxLayout;
    m_width = MakeSpinEdit(this, WidthEdit, WidthSpin, kMinLength, kMaxLength, kLengthDigits);
    m_height = MakeSpinEdit(this, HeightEdit, HeightSpin, kMinLength, kMaxLength, kLengthDigits);
    sizes->addWidget(MakeSpinGroup(this, 1663, catalog.Size(),
                                   {{1667, catalog.Width() + LengthSuffix(), m_width},
                                    {1664, catalog.Height() + LengthSuffix(), m_height}}));
    m_horizontalGap =
        MakeSpinEdit(this, HorizontalGapEdit, HorizontalGapSpin, kMinLength, kMaxLength, kLengthDigits);
    m_verticalGap =
        MakeSpinEdit(this, VerticalGapEdit, VerticalGapSpin, kMinLength, kMaxLength, kLengthDigits);
    sizes->addWidget(MakeSpinGroup(this, 1670, catalog.MarginLabel(),
                                   {{1674, catalog.Horizontal() + LengthSuffix(), m_horizontalGap},
                                    {1671, catalog.Vertical() + LengthSuffix(), m_verticalGap}}));
    layout->addLayout(sizes);

    m_zoom.Build(this, layout, 1677, ZoomList);

    m_prefix = AddWrappedCheck(this, layout, PrefixCheck, catalog.ShowPrefix());
    m_postfix = AddWrappedCheck(this, layout, PostfixCheck, catalog.ShowPostfix());
    m_depthIndicator = WithControlId(new QCheckBox(catalog.ShowDepthIndicator(), this), DepthIndicatorCheck);
    layout->addWidget(m_depthIndicator);
    // The clicked signal comes from the user's action and not from setChecked, which is why
    // FillControls has to call the handler itself.
    connect(m_depthIndicator, &QCheckBox::clicked, this, &CStructurePage::OnDepthIndicatorClicked);
    auto *originRow = new QHBoxLayout;
    m_origin = MakeSpinEdit(this, OriginEdit, OriginSpin, 0, kMaxOrigin, kOriginDigits);
    originRow->addWidget(
        MakeLabel(this, 1749, catalog.DepthOrigin() + QStringLiteral(" (") + catalog.ZeroOrMore() + u')'));
    originRow->addLayout(m_origin.row);
    originRow->addStretch();
    layout->addLayout(originRow);
    layout->addStretch();
}

// Loads the document's values, turning stored flags into check states: 0 is unchecked, any other
// value checked.
void CStructurePage::FillControls()
{
    const stStructureDiagramSettings &s = m_document.environment.structureDiagram;
    SetSpinEditValue(m_height, s.StructureDiagramBoxHeight);
    SetSpinEditValue(m_width, s.StructureDiagramBoxWidth);
    SetSpinEditValue(m_verticalGap, s.StructureDiagramVerticalSpace);
    SetSpinEditValue(m_horizontalGap, s.StructureDiagramHorizontalSpace);
    m_prefix->setChecked(s.StructureDiagramShowPrefix != 0);
    m_postfix->setChecked(s.StructureDiagramShowPostfix != 0);
    m_zoom.Show(s.StructureDiagramDefaultZoom);
    m_depthIndicator->setChecked(s.StructureDiagramShowDepthIndicator != 0);
    // The origin is treated as unsigned before it is limited. A stored -1 becomes 4294967295 and
    // is cut to kMaxOrigin; a signed comparison would have kept the -1.
    SetSpinEditValue(m_origin,
                     int(std::min<uint32_t>(uint32_t(s.StructureDiagramDepthIndicatorOrigin), kMaxOrigin)));
    // Gives the edit the unlimited number, and does so after SetSpinEditValue so that the limited
    // one is not the last it receives.
    m_origin.edit->setText(QString::number(uint32_t(s.StructureDiagramDepthIndicatorOrigin)));
    OnDepthIndicatorClicked();
}

// Lets the origin be edited only while the indicator is on. Disabling the controls leaves their
// text alone, and Store saves the origin in either state.
void CStructurePage::OnDepthIndicatorClicked()
{
    const bool on = m_depthIndicator->isChecked();
    m_origin.edit->setEnabled(on);
    m_origin.spin->setEnabled(on);
}

// Pairs each length with its own message and leaves the comparison to PassRangeChecks. The limits
// are those given to the spin edits in BuildControls.
bool CStructurePage::Validate()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stRangeCheck checks[] = {
        {&m_height, kMinLength, kMaxLength, catalog.StructurePageHeightOutOfRange()},
        {&m_width, kMinLength, kMaxLength, catalog.StructurePageWidthOutOfRange()},
        {&m_verticalGap, kMinLength, kMaxLength, catalog.StructurePageVerticalMarginOutOfRange()},
        {&m_horizontalGap, kMinLength, kMaxLength, catalog.StructurePageHorizontalOutOfRange()},
    };
    return PassRangeChecks(checks);
}

// Returns true whether or not something changed; the difference shows only in the modified mark
// and the diagram update.
bool CStructurePage::Store()
{
    stStructureDiagramSettings &s = m_document.environment.structureDiagram;
    bool changed = false;
    // Writes a field only if its value differs and remembers that in changed, which is never
    // reset. If the width stays 100 and the height goes from 50 to 60, only the height is assigned
    // and changed becomes true. The casts in the calls bring each value to a fixed-width type
    // before it is compared.
    const auto store = [&changed](auto &field, auto value) {
        if (field == value)
            return;
        field = value;
        changed = true;
    };
    store(s.StructureDiagramBoxHeight, int32_t(SpinEditValue(m_height)));
    store(s.StructureDiagramBoxWidth, int32_t(SpinEditValue(m_width)));
    store(s.StructureDiagramVerticalSpace, int32_t(SpinEditValue(m_verticalGap)));
    store(s.StructureDiagramHorizontalSpace, int32_t(SpinEditValue(m_horizontalGap)));
    store(s.StructureDiagramShowPrefix, uint8_t(m_prefix->isChecked() ? 1 : 0));
    store(s.StructureDiagramShowPostfix, uint8_t(m_postfix->isChecked() ? 1 : 0));
    // Without a picked zoom the stored one is kept.
    if (const std::optional<int> zoom = m_zoom.Picked())
        store(s.StructureDiagramDefaultZoom, int32_t(*zoom));
    store(s.StructureDiagramShowDepthIndicator, uint8_t(m_depthIndicator->isChecked() ? 1 : 0));
    // Reads the text as unsigned and stores the same bits as signed, the reverse of the conversion
    // in FillControls: "4294967295" is stored as -1. Empty or non-numeric text gives 0.
    store(s.StructureDiagramDepthIndicatorOrigin, int32_t(uint32_t(m_origin.edit->text().toUInt())));
    // An unchanged page neither marks the document nor makes the diagram update.
    if (!changed)
        return true;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    // Runs after all fields are stored, so the diagram can read the new values. Calling an empty
    // std::function would throw.
    if (m_applyToDiagram)
        m_applyToDiagram();
    return true;
}
