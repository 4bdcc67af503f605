// The end-to-end run of the shell as a user drives it: the real application
// object and main frame, on a copy of the bundled sample, with settings,
// instance table and documents folder of its own.

#include "app/CChildFrame.h"
#include "app/CDlgFileAdd.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/stVersionRecord.h"
#include "model/CDocumentData.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/FileBytes.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The stored versions of a document file as they stand in it: the Document
// elements that carry a version number (the working one carries none).
QList<QByteArray> StoredVersionBytes(const QByteArray &file)
{
    QList<QByteArray> versions;
    const QByteArray open = "<Document";
    const QByteArray close = "</Document>";
    qsizetype from = 0;
    for (qsizetype start = file.indexOf(open); start >= 0; start = file.indexOf(open, from)) {
        from = start + open.size();
        if (file.at(from) != ' ' && file.at(from) != '>')
            continue;
        const qsizetype end = file.indexOf(close, start);
        if (end < 0)
            break;
        from = end + close.size();
        const QByteArray element = file.mid(start, from - start);
        if (element.left(element.indexOf('>')).contains(" Version=\""))
            versions.append(element);
    }
    return versions;
}

QStringList FunctionNames(const CDocumentData &data)
{
    QStringList names;
    for (const auto &[id, function] : data.functionHolder.Functions())
        names.append(function.Name);
    return names;
}

class ShellEndToEndTest : public ShellSessionTest
{
  protected:
    // Merges the fixture's unit function 1 (with its child) as the last child of the root, through the menu.
    void MergeFixtureSubtree()
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CDlgFileAdd *>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->LoadSource(ZupTestData("/versions/merge-source.zup")));
            auto *sources = FindControl<QComboBox>(dialog, FileAddDlg::SourceFunctions);
            sources->setCurrentIndex(sources->findText(QStringLiteral("1")));
            FindControl<QRadioButton>(dialog, FileAddDlg::AddAsChild)->click();
            auto *nodes = FindControl<QComboBox>(dialog, FileAddDlg::Nodes);
            nodes->setCurrentIndex(nodes->findText(QStringLiteral("0")));
            // Clicked from the event loop, so that the script can answer the question OK asks.
            QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
        });
        script.Press(QMessageBox::Yes);
        QAction *merge = m_app->MainFrame()->FindCommandAction(MainCommand::CombineFunctions);
        ASSERT_NE(merge, nullptr);
        ASSERT_TRUE(merge->isEnabled());
        merge->trigger();
        EXPECT_TRUE(script.Done());
    }
};

TEST_F(ShellEndToEndTest, MergeSaveAndReopenKeepTheDocument)
{
    const QList<QByteArray> storedBefore = StoredVersionBytes(ReadAll(m_path));
    ASSERT_EQ(storedBefore.size(), 1);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
    const QStringList namesBefore = FunctionNames(GetDocumentData());
    ASSERT_FALSE(namesBefore.contains(QStringLiteral("計測")));

    ASSERT_NO_FATAL_FAILURE(MergeFixtureSubtree());
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    const CDocumentData &data = GetDocumentData();
    const QStringList namesAfter = FunctionNames(data);
    EXPECT_TRUE(namesAfter.contains(QStringLiteral("計測")));
    EXPECT_TRUE(namesAfter.contains(QStringLiteral("変換")));
    EXPECT_EQ(namesAfter.size(), namesBefore.size() + 2);
    QStringList rootChildren;
    for (const CZupFunction *child : data.functionHolder.GetRoot()->Children)
        rootChildren.append(child->Name);
    EXPECT_EQ(rootChildren.value(rootChildren.size() - 1), QStringLiteral("計測"));
    EXPECT_EQ(StoredVersionBytes(ReadAll(m_path)), storedBefore);
    EXPECT_FALSE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace

namespace {

// A folder where the settings file's lock goes: the program starts with its
// document, tells once that its settings cannot be saved, and every later
// settings write (the recent-file list of the next save) goes on at once.
TEST_F(ShellEndToEndTest, ASettingsLockInTheWayIsToldOnceAndTheStartGoesOn)
{
    const QString settings = m_home.filePath(QStringLiteral("config/Kelmar/Zup.conf"));
    ASSERT_TRUE(QDir().mkpath(settings + QStringLiteral(".lock")));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().SettingsFileLocked(
                                   settings, settings + QStringLiteral(".lock"))});
    EXPECT_EQ(m_app->m_strPathName, QFileInfo(m_path).absoluteFilePath());
    m_app->m_bModified = 1;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    Close();
    EXPECT_EQ(script.messages.size(), 1);
}

// A FIFO where the settings file's lock goes is told once like a folder there, and never
// opened: the save that writes the recent-file list goes on at once.
TEST_F(ShellEndToEndTest, AFifoWhereTheSettingsLockGoesIsToldOnceAndNeverOpened)
{
    const QString settings = m_home.filePath(QStringLiteral("config/Kelmar/Zup.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_EQ(mkfifo(QFile::encodeName(settings + QStringLiteral(".lock")).constData(), 0600), 0);
    ModalScript script;
    script.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->m_bModified = 1;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().SettingsFileLocked(
                                   settings, settings + QStringLiteral(".lock"))});
    Close();
}

// A settings file far larger than any the program writes is told, never read whole and
// never replaced: it is the same file, of the same size, after a save and the end.
TEST_F(ShellEndToEndTest, ASettingsFileTooLargeIsToldAndLeftAsItIs)
{
    const QString settings = m_home.filePath(QStringLiteral("config/Kelmar/Zup.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_TRUE(WriteAll(settings, "[General]\nlanguage=0\n"));
    ASSERT_TRUE(QFile::resize(settings, RegistryFileLimitBytes() + 1));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().SettingsFileTooLarge(
                                   settings, QStringLiteral("%1 MiB").arg(RegistryFileLimitBytes() >> 20))});
    m_app->m_bModified = 1;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    Close();
    EXPECT_EQ(QFileInfo(settings).size(), RegistryFileLimitBytes() + 1);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(21), QByteArray("[General]\nlanguage=0\n"));
}

} // namespace
