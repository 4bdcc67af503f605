#include "app/CZUPRichEditDoc.h"

#include "app/CZUPApp.h"

CZUPRichEditDoc::CZUPRichEditDoc(QObject *parent) : QTextDocument(parent) {}

void CZUPRichEditDoc::OnFileClose()
{
    if (HasApp())
        theApp().OnFileClose();
}

void CZUPRichEditDoc::OnFileSave()
{
    if (HasApp())
        theApp().OnFileSave();
}

void CZUPRichEditDoc::OnFileSaveAs()
{
    if (HasApp())
        theApp().OnFileSaveAs();
}
