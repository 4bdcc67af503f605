#pragma once

#include <QDialog>

#include <set>

class CDocumentData;
class CZupFunction;
class QCheckBox;
class QLineEdit;

// Starts the natural-language analysis: the preprocess template, the range of unit
// functions, whether existing logic is overwritten, whether the used template patterns are
// reported, and the provisional state name. OK runs the analysis and closes the dialog.
class CNaturalLanguageAnalysisStartDialog : public QDialog
{
    Q_OBJECT

  public:
    static constexpr char16_t kTemplateSetting[] = u"NlapFilename";
    static constexpr char16_t kDefaultStateName[] = u"exist";

    explicit CNaturalLanguageAnalysisStartDialog(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    void BuildControls();
    void OnInitDialog();
    void TranslateTexts();
    void OnBnClickedOpenTemplate();
    std::set<CZupFunction *> CollectRange() const;
    bool IsChecked(int controlId) const;

    CDocumentData &m_data;
    QLineEdit *m_templatePath = nullptr;
    QLineEdit *m_stateName = nullptr;
};
