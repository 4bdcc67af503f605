/*
 * Passes the pane's file commands to the application object, doing nothing without one, and
 * answers the text document's resource requests.
 */
#include "app/CZUPRichEditDoc.h"

#include "app/CZUPApp.h"
#include "editor/OutsidePictures.h"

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

// The base version is not called, so Qt's own file lookup does not run.
QVariant CZUPRichEditDoc::loadResource(int type, const QUrl &name)
{
    return OutsidePictures::GuardedResource(type, name);
}
