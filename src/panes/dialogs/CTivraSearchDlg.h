#pragma once

#include "panes/CTivraMarkSearch.h"

#include <QDialog>

#include <cstdint>

class CDocumentData;
class QButtonGroup;
class QComboBox;

// Chooses what the mark search lists: all marked lines, the lines with an
// attribute of one group, or the lines with one attribute.
class CTivraSearchDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CTivraSearchDlg(const CDocumentData &data, QWidget *parent = nullptr);

    // The choice after OK: the group combo's position, or the attribute's index.
    CTivraMarkSearch::Mode Mode() const { return m_mode; }
    uint8_t Index() const { return m_index; }

    void accept() override;

  private:
    void BuildControls();
    void OnInitDialog();
    void EnableCombos();

    const CDocumentData &m_data;
    QButtonGroup *m_target = nullptr;
    QComboBox *m_groups = nullptr;
    QComboBox *m_attributes = nullptr;
    CTivraMarkSearch::Mode m_mode = CTivraMarkSearch::Mode::AllMarks;
    uint8_t m_index = 0;
};
