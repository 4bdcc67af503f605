#pragma once

#include <QDialog>

class CDocumentData;
class CZupFunction;
class QCheckBox;
class QTreeWidget;

// Binds an Fn line to one of the unit functions of its name, or to a new one of
// that name (dialog 811); the children then follow the line.
class CSelectFunctionDialog : public QDialog
{
    Q_OBJECT

  public:
    // The line at the index of the current unit function is the Fn line to bind.
    CSelectFunctionDialog(CDocumentData &document, const QString &name, CZupFunction &current,
                          qsizetype lineIndex, QWidget *parent = nullptr);

    void accept() override;

  private:
    void FillCandidates();
    CZupFunction *ChosenCallee();

    CDocumentData &m_document;
    QString m_name;
    CZupFunction &m_current;
    qsizetype m_lineIndex;
    QTreeWidget *m_list = nullptr;
    QCheckBox *m_createNew = nullptr;
    QList<CZupFunction *> m_candidates;
};
