#pragma once

#include "settings/CEnvironmentPage.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The new-document template page (dialog 826). It edits two settings of the
// program, "UseTemplate" and "TemplateFilename", not of the document.
class CTemplatePage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 826;
    enum ControlId { UseTemplate = 1078, Path = 1691, Browse = 1692, UseCurrent = 1546 };

    // saveCurrentDocument saves a document that has no file yet through the
    // Save As dialog and returns its path, empty when the user cancelled.
    explicit CTemplatePage(std::function<QString()> saveCurrentDocument, QWidget *parent = nullptr);

    // template.zup in the documents folder, or in the home folder when there is none.
    static QString GetDefaultTemplatePath();

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    void UpdateEnabled();
    void OnBrowse();
    void OnUseCurrent();

    std::function<QString()> m_saveCurrentDocument;
    QCheckBox *m_use = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
};
