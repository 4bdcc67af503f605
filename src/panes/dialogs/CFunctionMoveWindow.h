#pragma once

#include <QDialog>

class CAbstractIndexItem;
class CDocumentData;
class QLineEdit;
class QPushButton;

// Moves an index node to an outline number typed by the user (dialog 817). OK is
// enabled only while the text reads as a dotted outline number; the dialog closes
// only when the move succeeded, else the move has shown why.
class CFunctionMoveWindow : public QDialog
{
    Q_OBJECT

  public:
    CFunctionMoveWindow(CDocumentData &document, CAbstractIndexItem &node, QWidget *parent = nullptr);

    void accept() override;

  private:
    void OnTextChanged(const QString &text);

    CDocumentData &m_document;
    CAbstractIndexItem &m_node;
    QLineEdit *m_outlineField = nullptr;
    QPushButton *m_ok = nullptr;
};
