/*
 * Declares the settings page for the hierarchical index, with its control ids and limits. The page
 * keeps a reference to the document, so the document must outlive it; the controls carry the
 * pending values until Store copies them over.
 */
#pragma once

#include "model/stHierarchicalIndexSettings.h"
#include "settings/CZoomChoice.h"
#include "settings/SpinEdit.h"
#include "ui/CSheetPage.h"

class CDocumentData;
class QRadioButton;

// The environment-settings page of the hierarchical index's geometry: box
// size, gaps, default zoom and the alignment of outline numbers and names.
// It writes the document's index settings when the sheet is accepted.
class CHierarchicalIndexSettingsPage : public CSheetPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 813;
    // The numbers are neither consecutive nor in order, so no loop can count through them; the
    // .cpp lists them in arrays where it needs a sequence.
    enum ControlId {
        WidthEdit = 1157,
        WidthSpin = 1163,
        HeightEdit = 1161,
        HeightSpin = 1164,
        HorizontalGapEdit = 1159,
        HorizontalGapSpin = 1160,
        VerticalGapEdit = 1158,
        VerticalGapSpin = 1165,
        ZoomList = 1045,
        NumberLeft = 1352,
        NumberCentre = 1056,
        NumberRight = 1353,
        NameLeft = 1058,
        NameCentre = 1059,
        NameRight = 1354,
    };
    // Taken from the settings type, so that captions, spin fields and range checks share one set
    // of limits.
    static constexpr int kMinBoxSide = stHierarchicalIndexSettings::kMinBoxSide;
    static constexpr int kMaxBoxSide = stHierarchicalIndexSettings::kMaxBoxSide;
    static constexpr int kMinGap = stHierarchicalIndexSettings::kMinGap;
    static constexpr int kMaxGap = stHierarchicalIndexSettings::kMaxGap;

    explicit CHierarchicalIndexSettingsPage(CDocumentData &document, QWidget *parent = nullptr);

    bool Validate() override;
    bool Store() override;
    int ChangeMask() const override { return m_changeFlags; }

  private:
    // Must run before FillControls, which uses the widgets made here.
    void BuildControls();
    void FillControls();

    CDocumentData &m_document;
    // Stays 0 until Store finds a difference.
    int m_changeFlags = 0;
    stSpinEdit m_width;
    stSpinEdit m_height;
    stSpinEdit m_horizontalGap;
    stSpinEdit m_verticalGap;
    CZoomChoice m_zoom;
    QRadioButton *m_number[3] = {};
    QRadioButton *m_name[3] = {};
};
