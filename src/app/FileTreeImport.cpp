#include "app/FileTreeImport.h"

#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CRootImportGuard.h"
#include "model/CZupFunction.h"
#include "model/FunctionNameRules.h"
#include "model/TextUtilities.h"
#include "panes/CRunProgress.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <vector>

namespace FileTreeImport {
namespace {

constexpr QDir::Filters kEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QFileInfoList Entries(const QString &folder)
{
    // The file system's own order, as the folder lists them.
    return QDir(folder).entryInfoList(kEntries, QDir::Unsorted);
}

bool IsFolderToEnter(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink();
}

class CTreeBuilder
{
  public:
    CTreeBuilder(CFunctionHolder &holder, const StepHook &step) : m_holder(holder), m_step(step) {}

    // False once the step hook asked to stop or the new functions alone pass
    // a tree limit; the walk goes no deeper and makes no more than the limits allow.
    bool Build(const QString &folder, CZupFunction &parent, uint64_t depth = 0)
    {
        m_parents.push_back(&parent);
        for (const QFileInfo &entry : Entries(folder)) {
            ++m_reached;
            if (m_step && !m_step(m_reached))
                return false;
            if (uint64_t(m_made) + 2 > TreeLimits::Placements) {
                m_exceeded = TreeLimit::Placements;
                return false;
            }
            if (depth + 1 > TreeLimits::Depth) {
                m_exceeded = TreeLimit::Depth;
                return false;
            }
            CZupFunction *function = m_holder.CreateFunction(ShowControlCharacters(entry.fileName()));
            parent.Children.append(function);
            if (!function->PrimaryParent)
                function->PrimaryParent = &parent;
            ++m_made;
            if (IsFolderToEnter(entry) && !Build(entry.filePath(), *function, depth + 1))
                return false;
        }
        return true;
    }

    int Made() const { return m_made; }
    TreeLimit Exceeded() const { return m_exceeded; }
    const std::vector<CZupFunction *> &Parents() const { return m_parents; }

  private:
    CFunctionHolder &m_holder;
    const StepHook &m_step;
    int m_reached = 0;
    int m_made = 0;
    TreeLimit m_exceeded = TreeLimit::None;
    std::vector<CZupFunction *> m_parents;
};

QString ChooseFolder(QWidget *parent)
{
    QFileDialog dialog(parent, GetMessageCatalog().FileTreeFolderPrompt());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (HasApp() && !theApp().m_strLastFolder.isEmpty())
        dialog.setDirectory(theApp().m_strLastFolder);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

// A file name may hold any character but "/" and NUL; a unit function's name is one line.
QString DisplayName(const QString &folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return ShowControlCharacters(name.isEmpty() ? QDir::cleanPath(folder) : name);
}

} // namespace

int CountEntries(const QString &folder)
{
    int count = 0;
    for (const QFileInfo &entry : Entries(folder)) {
        ++count;
        if (IsFolderToEnter(entry))
            count += CountEntries(entry.filePath());
    }
    return count;
}

int ImportFolder(CDocumentData &data, const QString &folder, const StepHook &step)
{
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    if (!root)
        return 0;
    CRootImportGuard guard(holder);
    // The root is named here, not made: its name is cleaned as the made ones are.
    root->Name = CleanFunctionName(DisplayName(folder));
    CTreeBuilder builder(holder, step);
    builder.Build(folder, *root);
    if (!guard.Keep(builder.Exceeded()))
        return 0;
    // The logic of a parent names its children; without the lines its next edit would drop them.
    for (CZupFunction *parent : builder.Parents())
        parent->SyncFnLinesWithChildren();
    holder.Update();
    holder.UpdateViews();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    return builder.Made();
}

void OnReadFileTree(QWidget *parent)
{
    const QString folder = ChooseFolder(parent);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Events are handled between the entries: nothing but the progress window's
    // Cancel may act meanwhile, and a close waits for the import to end.
    CRunProgress progress;
    progress.SetRange(0, CountEntries(folder));
    progress.SetPos(0);
    ImportFolder(GetDocumentData(), folder, [&progress](int reached) {
        if (progress.CancelRequested())
            return false;
        QApplication::processEvents();
        progress.SetPos(reached);
        return true;
    });
}

} // namespace FileTreeImport
