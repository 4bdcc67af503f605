#pragma once

#include <QDialog>

#include <functional>
#include <set>

class CDocumentData;
class CZupFunction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The unique label of one unit function (dialog 805): the numbering method,
// the assignment, and the extinct labels that are never handed out again.
// Assignments take effect at the button; the header shows them through the callback.
class CUniqueLabelDialog : public QDialog
{
    Q_OBJECT

  public:
    enum Method { Numeric = 0, TimeStamp = 1, DirectInput = 2, NotAssigned = 3 };

    CUniqueLabelDialog(CDocumentData &data, CZupFunction &function, std::function<void()> labelShown,
                       QWidget *parent = nullptr);

    void accept() override;
    int CheckedMethod() const;

  private:
    void MethodChosen(int method);
    void PrefixEdited();
    void LabelEdited();
    void Assign();
    void AddExtinct();
    void DeleteExtinct();
    void FillExtinctList(const QString &select = QString());
    // The old label joins the extinct labels, in the list and in the document.
    void GiveUp(const QString &oldLabel);
    void StoreExtinct();
    void SetLabel(const QString &label);
    // The unit function holding the label, other than this one, or null.
    CZupFunction *Holder(const QString &label) const;

    CDocumentData &m_data;
    CZupFunction &m_function;
    std::function<void()> m_labelShown;
    std::set<QString> m_extinct;
    QButtonGroup *m_methods = nullptr;
    QLineEdit *m_prefix = nullptr;
    QLineEdit *m_label = nullptr;
    QPushButton *m_assign = nullptr;
    QCheckBox *m_assignOnCreate = nullptr;
    QListWidget *m_extinctList = nullptr;
    QLineEdit *m_extinctText = nullptr;
    QPushButton *m_addExtinct = nullptr;
    QPushButton *m_deleteExtinct = nullptr;
};
