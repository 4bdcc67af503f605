#pragma once

#include "model/stLogicLine.h"
#include "ui/CSheetPage.h"

#include <array>
#include <functional>

class CDocumentData;
class CEnvironmentSheet;
class CFontInfo;
class CFontPreview;
class CFontPreviewCombo;
class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;

// The font page of the environment settings (page 586): the eleven fonts of
// the document, edited as copies and written back on OK when they changed.
class CFontPage : public CSheetPage
{
    Q_OBJECT

  public:
    static constexpr int kElementCount = 11;
    enum Element {
        LexElement = 0,
        StructureDiagramElement = 1,
        HieIdElement = 2,
        HieElement = 3,
        ConstructionElement = 4,
        AuVerb2Element = 5,
        AuVerb1Element = 6,
        NotesElement = 7,
        ResultsElement = 8,
        ContentElement = 9,
        LogicElement = 10
    };
    // What follows OK outside the document: the panes that take a changed font at once.
    struct stHooks
    {
        std::function<void(const stCharFormat &)> applyNotesFont;
        std::function<void(const stCharFormat &)> applyResultsFont;
        std::function<void()> relayoutStructureDiagram;
    };

    CFontPage(CDocumentData &data, CFontInfo &info, stHooks hooks = {}, QWidget *parent = nullptr);

    bool Store() override;
    int ChangeMask() const override { return m_changeMask; }

    void SelectElement(int element);
    const stCharFormat &ElementFormat(int element) const { return m_elements[size_t(element)]; }
    // The size list's entries of an element: up to 72 points for new contents, 20 otherwise.
    static std::vector<int> SizesOf(int element);

  private:
    void BuildControls();
    void SetTexts();
    stCharFormat &DocumentFont(CDocumentData &data, int element) const;
    void ShowElement();
    void OnFaceChosen();
    void OnSizeChosen();
    void OnColourChosen();
    void OnStyleClicked();
    void OnDefault(bool all);
    void UpdatePreview();

    CDocumentData &m_data;
    CFontInfo &m_info;
    stHooks m_hooks;
    std::array<stCharFormat, kElementCount> m_elements;
    int m_selected = 0;
    int m_changeMask = 0;
    QListWidget *m_list = nullptr;
    CFontPreviewCombo *m_faceList = nullptr;
    QComboBox *m_sizeList = nullptr;
    QComboBox *m_colourList = nullptr;
    QFrame *m_swatch = nullptr;
    CFontPreview *m_preview = nullptr;
    QCheckBox *m_styles[4] = {};
};

// Adds the font page to the environment settings.
void RegisterFontPage(CEnvironmentSheet &sheet);
