#pragma once

#include "model/stTableMakerSettings.h"

#include <QDialog>

#include <cstdint>

class CDocumentData;
class CZupFunction;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QSpinBox;

// Makes decision tables: the output file, the scope and the format, kept in the document
// as the next run's initial values. OK stores the choices, marks the document modified
// and runs the maker; the dialog stays open when the maker refuses the logic.
class CDecisionTblMakeDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CDecisionTblMakeDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

    // The resource id of the format picture shown now.
    int ShownPictureId() const { return m_pictureId; }

  private:
    void BuildControls();
    void OnInitDialog();
    void TranslateTexts();
    void UpdateFormatPicture();
    void OnBnClickedBrowse();
    void UpdateLevelRange(int64_t value);
    // 1 all unit functions, 2 the current one and its descendants, 0 the current one.
    int GetCheckedScope() const;
    bool IsChecked(int controlId) const;
    void SetChecked(int controlId, bool checked);
    // The active window's unit function, or the root when none is active.
    const CZupFunction *CurrentFunction() const;

    CDocumentData &m_data;
    stTableMakerSettings m_settings;
    QLineEdit *m_fileName = nullptr;
    QSpinBox *m_level = nullptr;
    QLabel *m_picture = nullptr;
    int m_pictureId = 0;
    int m_lastScope = -1;
    int64_t m_lowestLevel = 0;
    int64_t m_highestLevel = 0;
};
