#pragma once

#include "model/stEnvironmentSettings.h"
#include "settings/CZoomChoice.h"
#include "settings/SpinEdit.h"
#include "ui/CSheetPage.h"

#include <functional>

class CDocumentData;
class QCheckBox;

// The environment-settings page of the structure diagram: box size, gaps,
// zoom, outline-number prefix and postfix, and the depth indicator. It writes
// the document's values itself and has the diagram take them.
class CStructurePage : public CSheetPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 823;
    enum ControlId {
        WidthEdit = 1668,
        WidthSpin = 1669,
        HeightEdit = 1665,
        HeightSpin = 1666,
        HorizontalGapEdit = 1675,
        HorizontalGapSpin = 1676,
        VerticalGapEdit = 1672,
        VerticalGapSpin = 1673,
        ZoomList = 1518,
        PrefixCheck = 1078,
        PostfixCheck = 1079,
        DepthIndicatorCheck = 1645,
        OriginEdit = 1686,
        OriginSpin = 1687,
    };
    static constexpr int kMinLength = stStructureDiagramSettings::kMinLength;
    static constexpr int kMaxLength = stStructureDiagramSettings::kMaxLength;
    static constexpr int kMaxOrigin = stStructureDiagramSettings::kMaxOrigin;

    // The diagram's update runs after a change was stored.
    CStructurePage(CDocumentData &document, std::function<void()> applyToDiagram, QWidget *parent = nullptr);

    bool Validate() override;
    bool Store() override;

  private:
    void BuildControls();
    void FillControls();
    void OnDepthIndicatorClicked();

    CDocumentData &m_document;
    std::function<void()> m_applyToDiagram;
    stSpinEdit m_width;
    stSpinEdit m_height;
    stSpinEdit m_horizontalGap;
    stSpinEdit m_verticalGap;
    stSpinEdit m_origin;
    CZoomChoice m_zoom;
    QCheckBox *m_prefix = nullptr;
    QCheckBox *m_postfix = nullptr;
    QCheckBox *m_depthIndicator = nullptr;
};
