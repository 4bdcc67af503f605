/*
 * Brackets a tree rebuild: the constructor begins the undo step before closing the root's window,
 * and the ending refreshes the lines before showing that window again.
 */
#include "model/CTreeReplacement.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"

CTreeReplacement::CTreeReplacement(CDocumentData &data) : m_data(data)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    services->BeginUndoableImport();
    services->CloseFunctionWindow(data.functionHolder.GetRoot());
}

CTreeReplacement::~CTreeReplacement()
{
    if (!m_finished)
        Finish();
}

void CTreeReplacement::Finish()
{
    // Set first, so the destructor does not run the ending twice.
    m_finished = true;
    RefreshLineState(m_data.functionHolder, m_data.constructionTable, m_data.quantifiers);
    MarkDocumentModified();
    CCoreServices *services = CCoreServices::Instance();
    // Without services the line state and modified mark are still settled; only window and undo
    // work is skipped.
    if (!services)
        return;
    services->ShowFunctionWindow(m_data.functionHolder.GetRoot());
    services->EndUndoableImport();
}

void CTreeReplacement::Abandon()
{
    m_finished = true;
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    services->ShowFunctionWindow(m_data.functionHolder.GetRoot());
}
