// The end-to-end run of the shell as a user drives it: the real application
// object and main frame, on a copy of the bundled sample, with settings,
// instance table and documents folder of its own.

#include "app/CChildFrame.h"
#include "app/CDlgFileAdd.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CommandIds.h"
#include "app/ControlIds.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/stVersionRecord.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

bool WaitFor(const std::function<bool()> &condition)
{
    for (int i = 0; i < 400 && !condition(); ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return condition();
}

class ShellEndToEndTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldSettings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("config")));
        for (const char *name : {"HOME", "XDG_RUNTIME_DIR"})
            m_oldEnvironment.append({name, qgetenv(name)});
        const QString runtime = m_home.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        m_path = m_home.filePath(QStringLiteral("Documents/vending-machine.zup"));
        QDir().mkpath(QFileInfo(m_path).path());
        PrepareSampleCopy();
    }

    void TearDown() override
    {
        m_app.reset();
        QApplication::processEvents();
        GetDocumentData().ResetToDefaults();
        for (const auto &[name, value] : m_oldEnvironment)
            qputenv(name, value);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_oldSettings);
    }

    // The sample as a user keeps it: with one version stored before this run.
    void PrepareSampleCopy()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZUP_SAMPLES_DIR "/vending-machine.zup"), m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        CDocumentData &data = GetDocumentData();
        data.ResetToDefaults();
        ASSERT_EQ(CXmlSerializer(data).ReadDocument(m_path, 0), CXmlSerializer::Read);
        const stVersionRecord record{1, 0, QStringLiteral("2026/01/05 09:00:00"), QStringLiteral("高橋"),
                                     QStringLiteral("初版")};
        ASSERT_TRUE(CXmlSerializer(data).WriteDocumentAsNewVersion(m_path, record));
        data.Clear();
    }

    void Start()
    {
        // A process starts without a document.
        GetDocumentData().Clear();
        m_app = std::make_unique<CZUPApp>();
        ASSERT_TRUE(m_app->InitInstance({QStringLiteral("zup"), m_path}));
        CMainFrame *frame = m_app->MainFrame();
        ASSERT_NE(frame, nullptr);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        ASSERT_TRUE(WaitFor([frame] { return !frame->MdiArea()->subWindowList().isEmpty(); }));
    }

    void Close()
    {
        // The document is saved: a question here is a fault, answered with Cancel so that the run goes on.
        ModalScript unexpected;
        unexpected.Then([](QWidget *modal) {
            ADD_FAILURE() << "unexpected question on close";
            qobject_cast<QDialog *>(modal)->reject();
        });
        ASSERT_TRUE(m_app->MainFrame()->close());
        m_app.reset();
        QApplication::processEvents();
    }

    // Merges the fixture's unit function 1 (with its child) as the last child of the root, through the menu.
    void MergeFixtureSubtree()
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CDlgFileAdd *>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->LoadSource(QStringLiteral(ZUP_TEST_DATA_DIR "/versions/merge-source.zup")));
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

    QTemporaryDir m_home;
    QString m_path;
    std::unique_ptr<CZUPApp> m_app;

  private:
    QString m_oldSettings;
    QList<std::pair<const char *, QByteArray>> m_oldEnvironment;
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
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    QTest::keyClick(m_app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_app->m_bModified) << "Ctrl+S saved the document";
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
