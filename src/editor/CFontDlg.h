#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class CFontInfo;
class CFontPreviewCombo;
class QCheckBox;
class QComboBox;
class QFrame;
class QWidget;

// The font dialog (dialog 226) for a selection that may mix formats: an
// attribute that is not uniform starts as "(Hold)" and, left there, is
// reported back as unchanged, so that the caller applies only what the user chose.
class CFontDlg : public QDialog
{
    Q_OBJECT

  public:
    // Bits of the attribute mask: uniform on entry, to be applied on exit.
    enum MaskBit : int {
        MaskFace = 1,
        MaskSize = 2,
        MaskColor = 4,
        MaskBold = 8,
        MaskItalic = 16,
        MaskUnderline = 32,
        MaskStrikeOut = 64,
        MaskAll = 127
    };
    struct stLastConfirmedFont
    {
        bool Valid = false;
        QString Face;
        int Size = 0;
        int PaletteIndex = 0;
        int Bold = 0, Italic = 0, Underline = 0, StrikeOut = 0;
    };
    // What every OK remembers for the next dialog of the process.
    static stLastConfirmedFont &LastConfirmedFont();

    explicit CFontDlg(QWidget *parent = nullptr);
    CFontDlg(CFontInfo &info, QWidget *parent);

    // In: set before exec; out: read after OK.
    int ContentMode = 0;
    int HelpContext = 0;
    double Zoom = 1.0;
    int FaceIndex = -1;
    int Size = 105;
    int Bold = 0, Italic = 0, Underline = 0, StrikeOut = 0;
    uint8_t PaletteIndex = 0;
    uint32_t Colour = 0; // COLORREF
    QString FaceName;
    int Mask = MaskAll;
    QString SameNameText;
    // Logic mode: the member or state name the whole selection lies in, or empty.
    std::function<QString()> SameNameSource;

    int exec() override;
    void accept() override;

    QWidget *Preview() const { return m_preview; }
    bool SizeListEnabled() const;

  private:
    void BuildControls();
    void OnInitDialog();
    void SetTexts();
    void FillFaceList();
    void FillSizeList();
    void OnFaceChosen();
    void OnSizeChosen();
    void OnColourChosen();
    void OnStyleClicked();
    void UpdateSwatch();
    bool SizeApplies() const;

    CFontInfo &m_info;
    QString m_holdText;
    int m_curFaceIndex = -1;
    int m_curSize = 105;
    QString m_previewFace;
    CFontPreviewCombo *m_faceList = nullptr;
    QComboBox *m_sizeList = nullptr;
    QComboBox *m_colourList = nullptr;
    QCheckBox *m_styles[4] = {};
    QCheckBox *m_sameName = nullptr;
    QFrame *m_swatch = nullptr;
    QWidget *m_preview = nullptr;
};
