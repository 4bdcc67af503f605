/*
 * Takes a document off its template's list on destruction, sends saving to the application object,
 * and builds the state model on first request.
 */
#include "app/CZUPDoc.h"

#include "app/CZUPApp.h"
#include "app/CZUPMultiDocTemplate.h"
#include "model/CDocumentData.h"
#include "statetable/CXferZipc.h"

CZUPDoc::CZUPDoc(CZUPMultiDocTemplate *docTemplate) : m_template(docTemplate) {}

CZUPDoc::~CZUPDoc()
{
    if (m_template)
        m_template->RemoveDocument(this);
}

void CZUPDoc::OnFileSave()
{
    if (HasApp())
        theApp().OnFileSave();
}

void CZUPDoc::OnFileSaveAs()
{
    if (HasApp())
        theApp().OnFileSaveAs();
}

CXferZipc &CZUPDoc::StateModel()
{
    // Later calls return this same instance, so references stay valid while the document lives.
    if (!m_stateModel)
        m_stateModel = std::make_unique<CXferZipc>(GetDocumentData());
    return *m_stateModel;
}
