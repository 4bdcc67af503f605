#pragma once

#include "settings/CEnvironmentPage.h"

class CDocumentData;
class QCheckBox;
class QLineEdit;

// The table-of-contents page (dialog 228): whether creating a unit function
// from the index moves the caret to its new window. The outline-number
// customisation controls are kept hidden and take no part in the apply.
class CDlgIndexView : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 228;
    enum ControlId { OpenNewTab = 1078, Customize = 1079, CustomPattern = 2711, ShortNumbers = 1080 };

    explicit CDlgIndexView(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Apply() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_openNewTab = nullptr;
};
