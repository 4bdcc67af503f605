#pragma once

#include "model/CFunctionHolder.h"

#include <QDialog>
#include <QString>

#include <vector>

class CDocumentData;
class QButtonGroup;
class QComboBox;
class QLineEdit;

// Merges a unit function, with everything below it, from another document
// file into the open document: the user loads the file, picks the unit
// function by its label and chooses where its copy goes in the table of
// contents (as the last child of a node, at a node's place, or nowhere).
class CDlgFileAdd : public QDialog
{
    Q_OBJECT

  public:
    explicit CDlgFileAdd(CDocumentData &data, QWidget *parent = nullptr);

    // Loads the other document file; false, after telling the user, when it
    // cannot be read.
    bool LoadSource(const QString &path);
    // The path of the loaded file; empty while none is loaded.
    QString SourcePath() const { return m_sourcePath; }

    void accept() override;

  private:
    enum Position { AsChild = 0, AsSibling = 1, NotPlaced = 2 };

    void BuildControls();
    void OnInitDialog();
    void OnLoad();
    void OnSourceSelected(int index);
    void OnNodeSelected(int index);
    void FillSourceFunctionList();
    void FillNodeList();
    void PlaceCopy(int nodeIndex);
    void Warn(const QString &message) const;

    CDocumentData &m_data;
    CFunctionHolder m_source;
    QString m_sourcePath;
    std::vector<CZupFunction *> m_sourceFunctions;
    std::vector<CAbstractIndexItem *> m_nodes;

    QLineEdit *m_pathEdit = nullptr;
    QComboBox *m_sourceList = nullptr;
    QLineEdit *m_sourceName = nullptr;
    QButtonGroup *m_position = nullptr;
    QComboBox *m_nodeList = nullptr;
    QLineEdit *m_nodeName = nullptr;
};
