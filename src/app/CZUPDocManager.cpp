/*
 * Opens function windows through the first registered template, runs the file dialog and walks the
 * open documents. The constructor publishes the object through a file-level pointer, which
 * Instance and the walk read, so a manager must exist before a walk finds anything. Templates are
 * owned here, while the documents they list are not.
 */
#include "app/CZUPDocManager.h"

#include "app/CZUPDoc.h"
#include "app/CZUPMultiDocTemplate.h"
#include "catalogue/CMessageCatalog.h"
#include "ui/CHideOwnerFilesProxy.h"

#include <QFileDialog>

namespace {

CZUPDocManager *g_manager = nullptr;

} // namespace

CZUPDocManager::CZUPDocManager()
{
    g_manager = this;
}

CZUPDocManager::~CZUPDocManager()
{
    // A manager that a later one has replaced leaves the newer registration alone.
    if (g_manager == this)
        g_manager = nullptr;
}

CZUPDocManager *CZUPDocManager::Instance()
{
    return g_manager;
}

void CZUPDocManager::AddDocTemplate(std::unique_ptr<CZUPMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

void CZUPDocManager::OpenFunctionWindow(CZupFunction *function)
{
    // Only the function-window template has a file-new name, so the type
    // chooser of the design always settles on the first template.
    if (m_templates.empty())
        return;
    // The empty path matters: a non-empty one goes to OnOpenDocument, which refuses it, and no
    // window would appear.
    m_templates.front()->OpenFunctionDocument(function, QString(), true);
}

void CZUPDocManager::OnFileNew()
{
    OpenFunctionWindow(nullptr);
}

QStringList CZUPDocManager::FileFilters()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (catalog.GetLanguage() == kLanguageJapanese)
        return {QString::fromUtf16(CZUPMultiDocTemplate::kFilterName),
                QStringLiteral("すべてのファイル (*)")};
    return {catalog.ZupFileFilter().section(u'|', 0, 0), QStringLiteral("All files (*)")};
}

bool CZUPDocManager::DoPromptFileName(QString &fileName, const QString &title, bool open, QWidget *parent)
{
    QFileDialog dialog(parent, title, fileName);
    // Set first, because a proxy model works only in Qt's own dialog, not in the platform's native
    // one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new CHideOwnerFilesProxy(&dialog));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(FileFilters());
    // mid(1) drops the dot, turning ".zup" into "zup"; Qt appends it to a typed name that has no
    // suffix.
    dialog.setDefaultSuffix(QString::fromUtf16(CZUPMultiDocTemplate::kFilterExtension).mid(1));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

OpenDocumentPosition GetFirstOpenDocument()
{
    return {};
}

CZUPDoc *GetNextOpenDocument(OpenDocumentPosition &position)
{
    const CZUPDocManager *manager = CZUPDocManager::Instance();
    if (!manager)
        return nullptr;
    const auto &templates = manager->Templates();
    // With lists of 2 and 1 documents the positions run (0,0), (0,1), (1,0), then null. Removing a
    // document during the walk shifts the later ones down, so the next could be skipped.
    while (position.templateIndex < templates.size()) {
        const auto &documents = templates[position.templateIndex]->Documents();
        if (position.documentIndex < documents.size())
            return documents[position.documentIndex++];
        ++position.templateIndex;
        position.documentIndex = 0;
    }
    return nullptr;
}
