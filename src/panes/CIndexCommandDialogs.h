#pragma once

#include "model/CIndexCommandHost.h"

#include <functional>

class CDocumentData;
class QWidget;

// Answers the index commands' questions with the dialogs, parented to a window.
// The two batch-deletion commands belong to the table-of-contents pane, which
// hands its operations in.
class CIndexCommandDialogs : public CIndexCommandHost
{
  public:
    CIndexCommandDialogs(CDocumentData &document, QWidget *parent);

    std::optional<QString> AskNewFunctionName() override;
    std::optional<IsolationScope> AskIsolationScope() override;
    std::optional<QString> AskIsolationName(const QString &proposal) override;
    void RunMoveWindow(CAbstractIndexItem &node) override;
    void RunRenameDialog(CZupFunction &function) override;
    void DeleteCheckedIndexItems() override;
    void ToggleBatchDeletionMode() override;

    std::function<void()> deleteCheckedIndexItems;
    std::function<void()> toggleBatchDeletionMode;

  private:
    CDocumentData &m_document;
    QWidget *m_parent;
};
