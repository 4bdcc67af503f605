/*
 * Binds one line of the current function to a function picked from a list of the same name, or to
 * one created on OK. The constructor fills the list in the order of m_candidates; accept writes
 * the chosen InternalID into the line and has CFnChildSync follow it up. Only when that succeeds
 * is the document marked modified and the holder updated. With no choice made, or a failed
 * synchronization, the dialog stays open.
 */
#include "panes/dialogs/CSelectFunctionDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CoreServiceCalls.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kFunctionColumnWidth = 160;
} // namespace

CSelectFunctionDialog::CSelectFunctionDialog(CDocumentData &document, const QString &name,
                                             CZupFunction &current, qsizetype lineIndex, QWidget *parent)
    : QDialog(parent), m_document(document), m_name(name), m_current(current), m_lineIndex(lineIndex)
{
    SetDialogId(this, PaneDialog::SelectFunction);
    setWindowTitle(QStringLiteral("同名の単位機能を選択"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    SetControlId(m_list, PaneControl::SameNameList);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_createNew = new QCheckBox(QStringLiteral("同名の単位機能を新規作成する(&N)"), this);
    SetControlId(m_createNew, PaneControl::CreateSameNameFunction);
    layout->addWidget(m_list);
    layout->addWidget(m_createNew);
    AddOkCancelRow(this, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    m_list->setHeaderLabels({catalog.OutlineNumber(), catalog.UniqueLabel()});
    m_list->header()->setDefaultSectionSize(kFunctionColumnWidth);
    WidenToColumns(m_list);
    FillCandidates();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.SelectSameNameFunction());
    m_createNew->setText(catalog.CreateSameNameFunction());
    // A ticked box greys the list out, since ChosenCallee then ignores its selection.
    connect(m_createNew, &QCheckBox::toggled, m_list, &QWidget::setDisabled);
}

void CSelectFunctionDialog::FillCandidates()
{
    CFunctionHolder::FunctionSet sameName;
    m_document.functionHolder.CollectByName(m_name, sameName);
    m_candidates = QList<CZupFunction *>(sameName.begin(), sameName.end());
    // Fixes the order by InternalID, whatever order the set iterates in. Rows are added in this
    // same order, so row n stands for m_candidates[n]; sorting the widget on its own would break
    // that.
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const CZupFunction *a, const CZupFunction *b) { return a->InternalID < b->InternalID; });
    for (const CZupFunction *candidate : m_candidates)
        new QTreeWidgetItem(m_list, {candidate->GetLabel(), candidate->UniqueLabel});
}

// With the box ticked, this adds a function to the document, so call it once per OK and undo it if
// the binding fails.
CZupFunction *CSelectFunctionDialog::ChosenCallee()
{
    if (m_createNew->isChecked())
        return m_document.functionHolder.CreateFunction(m_name);
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Without a current item the row is -1, and the test ends before currentItem() is
    // dereferenced. A current item can also be unselected, which counts as no choice.
    if (row < 0 || !m_list->currentItem()->isSelected())
        return nullptr;
    return m_candidates[row];
}

void CSelectFunctionDialog::accept()
{
    if (m_lineIndex < 0 || m_lineIndex >= m_current.Lines.size()) {
        QDialog::reject();
        return;
    }
    // Built while the line still has its former FunctionDescriptor; after a failed Synchronize the
    // line has it again.
    CFnChildSync sync(m_current, m_document);
    CZupFunction *callee = ChosenCallee();
    if (!callee) {
        ShowErrorBox(GetMessageCatalog().NoFunctionSelected());
        return;
    }
    m_current.Lines[m_lineIndex].FunctionDescriptor = callee->InternalID;
    if (!sync.Synchronize()) {
        // The line is back as it was; a function made for it is not kept.
        if (m_createNew->isChecked())
            m_document.functionHolder.Functions().erase(callee->InternalID);
        return;
    }
    MarkDocumentModified();
    m_document.functionHolder.Update();
    m_document.functionHolder.UpdateViews();
    QDialog::accept();
}
