/*
 * Creates a document, lists it and hands it to a new window in the main frame. The list holds
 * plain pointers: the frame owns the document, whose destructor calls RemoveDocument. If the
 * template goes first, it detaches its documents so that they do not call back into it.
 */
#include "app/CZUPMultiDocTemplate.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDoc.h"

#include <QMdiArea>

#include <algorithm>
#include <memory>

CZUPMultiDocTemplate::~CZUPMultiDocTemplate()
{
    for (CZUPDoc *document : m_documents)
        document->DetachFromTemplate();
}

CZUPDoc *CZUPMultiDocTemplate::OpenFunctionDocument(CZupFunction *function, const QString &path,
                                                    bool makeVisible)
{
    CMainFrame *mainFrame = CMainFrame::Instance();
    if (!mainFrame)
        return nullptr;
    auto document = std::make_unique<CZUPDoc>(this);
    // Listed before the path check; on a refused path the unique_ptr destroys the document, whose
    // destructor takes it off the list again.
    m_documents.push_back(document.get());
    // The rows read the unit function while they are built.
    document->m_pFunction = function;
    if (!path.isEmpty() && !document->OnOpenDocument(path))
        return nullptr;
    // The first window gets number 1. The counter moves only after the early returns, so a refused
    // path uses up no number.
    document->SetTitle(QString::fromUtf16(kDocumentName) + QString::number(m_nUntitledCount + 1));
    ++m_nUntitledCount;

    // Taken before the move below empties the unique_ptr.
    CZUPDoc *result = document.get();
    auto *frame = new CChildFrame(std::move(document));
    mainFrame->MdiArea()->addSubWindow(frame);
    // The document menus show while a function window is open.
    QObject::connect(frame, &QObject::destroyed, mainFrame, &CMainFrame::UpdateMenuBar, Qt::QueuedConnection);
    if (makeVisible) {
        frame->showMaximized();
        mainFrame->MdiArea()->setActiveSubWindow(frame);
    }
    mainFrame->UpdateMenuBar();
    return result;
}

CZUPDoc *CZUPMultiDocTemplate::OpenDocumentFile(const QString &path, bool makeVisible)
{
    return OpenFunctionDocument(nullptr, path, makeVisible);
}

void CZUPMultiDocTemplate::RemoveDocument(CZUPDoc *document)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
    document->DetachFromTemplate();
}
