// File > Open lists the documents of a folder, not the owner files beside the ones being edited.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "platform/core/COwnerFileLock.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>

#include <gtest/gtest.h>

namespace {

// Runs File > Open against the started program and reads the names the file dialog shows in the
// folder of the open document. A modal script points the dialog there, copies the listed names and
// cancels, and the checks run afterwards on the copy.
class OpenChooserEndToEndTest : public ShellSessionTest
{
  protected:
    // The names the dialog lists in its folder, once the folder is read.
    static QStringList Listed(QFileDialog *dialog, const QString &folder)
    {
        // Rows are read through the proxy, since what it filters out is still present in the
        // source model. An empty result also means the folder is not read yet.
        const QAbstractProxyModel *proxy = dialog->proxyModel();
        auto *files = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : nullptr);
        if (!files)
            return {};
        const QModelIndex root = proxy->mapFromSource(files->index(folder));
        QStringList names;
        for (int row = 0; row < proxy->rowCount(root); ++row)
            names.append(proxy->index(row, 0, root).data().toString());
        return names;
    }
};

TEST_F(OpenChooserEndToEndTest, TheOwnerFileOfTheOpenDocumentIsNotListed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QFileInfo document(m_path);
    // Without an owner file on disk, its absence from the list would prove nothing.
    ASSERT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(m_path)));
    QStringList listed;
    ModalScript script;
    script.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(document.absolutePath());
        // QFileSystemModel fills in the background, so the names are polled until some appear.
        WaitFor([&] { return !(listed = Listed(dialog, document.absolutePath())).isEmpty(); });
        dialog->reject();
    });
    m_app->MainFrame()->OnCommand(MainCommand::FileOpen);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_TRUE(listed.contains(document.fileName())) << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(QFileInfo(COwnerFileLock::OwnerFilePath(m_path)).fileName()));
}

} // namespace
