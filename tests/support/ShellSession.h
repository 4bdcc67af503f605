#pragma once

// The real application object and main frame on a copy of the bundled sample,
// with settings, instance table and documents folder of their own: the base of
// the end-to-end runs that drive the program as a user does.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/COptionalFeaturesDlg.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/stVersionRecord.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CLexicographicalView.h"
#include "platform/core/Registry.h"
#include "support/ModalScript.h"
#include "support/PatientWait.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The unit functions of the bundled sample, by id. Coins ends in Fn 1005; Select reads
// "if 投入金額 が 価格以上 である / Do 商品 … / else / Fn 1005 / endif"; Display is called by both.
inline constexpr uint64_t kSampleRootId = 1001;
inline constexpr uint64_t kSampleCoinsId = 1002;
inline constexpr uint64_t kSampleSelectId = 1003;
inline constexpr uint64_t kSampleDispenseId = 1004;
inline constexpr uint64_t kSampleDisplayId = 1005;

class ShellSessionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldSettings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        m_oldLanguage = GetMessageCatalog().GetLanguage();
        SetRegistryFolder(m_home.filePath(QStringLiteral("config")));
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
        SetRegistryFolder(m_oldSettings);
        GetMessageCatalog().SetLanguage(m_oldLanguage);
    }

    // The sample as a user keeps it: with one version stored before this run.
    void PrepareSampleCopy()
    {
        ASSERT_TRUE(QFile::copy(ZupSample("/vending-machine.zup"), m_path));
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
        // The panes behind their tabs and the document follow the frame's first paint.
        ASSERT_TRUE(WaitFor([this] { return m_app->IsStartedUp(); }));
        ASSERT_TRUE(WaitFor([frame] { return !frame->MdiArea()->subWindowList().isEmpty(); }));
        // The splash comes after the first paint, and the offscreen platform activates every
        // window it shows: the user's click on the frame gives the frame the keyboard back.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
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

    // The table of contents in outline-number order.
    CLexicographicalView *IndexView() const
    {
        return qobject_cast<CLexicographicalView *>(
            m_app->MainFrame()->PaneWidget(CMainFrame::LexicographicalPane));
    }

    // The pane of the inspections' and searches' results.
    CInspectionView *ResultsView() const
    {
        return qobject_cast<CInspectionView *>(m_app->MainFrame()->PaneWidget(CMainFrame::InspectionPane));
    }

    // Ctrl+S in the main frame, which saves the document.
    void SaveWithCtrlS()
    {
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        QTest::keyClick(m_app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(m_app->m_bModified) << "Ctrl+S saved the document";
    }

    // Lets the script answer the optional-features launcher first: the button
    // is pressed, the launcher stays open while its feature runs and is closed
    // after it.
    static void PressInLauncher(ModalScript &script, int button)
    {
        script.Then([button](QWidget *modal) {
            auto *launcher = qobject_cast<COptionalFeaturesDlg *>(modal);
            ASSERT_NE(launcher, nullptr) << modal->metaObject()->className();
            ASSERT_TRUE(launcher->Button(button)->isEnabled()) << button;
            launcher->Button(button)->click();
            EXPECT_TRUE(launcher->isVisible());
            launcher->reject();
        });
    }

    // Opens the optional-features launcher and waits until the script has
    // answered every window.
    void RunOptionalFeatures(const ModalScript &script)
    {
        m_app->MainFrame()->OnCommand(MainCommand::OptionalFeatures);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    }

    // The names of the unit functions from the root down, each before its children.
    static QStringList TreeNames()
    {
        QStringList names;
        std::function<void(const CZupFunction *)> walk = [&](const CZupFunction *function) {
            names.append(function->Name);
            for (const CZupFunction *child : function->Children)
                walk(child);
        };
        walk(GetDocumentData().functionHolder.GetRoot());
        return names;
    }

    // The unit function's window as opening it from an index gives it; null when none came.
    CChildFrame *OpenFunctionWindow(CZupFunction &function)
    {
        m_app->ShowFunctionWindow(&function);
        CChildFrame *window = nullptr;
        WaitFor([&] { return (window = m_app->MainFrame()->FindFunctionWindow(&function)) != nullptr; });
        return window;
    }

    static CZupREdit *LogicOf(CChildFrame *window)
    {
        auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
        return view ? view->LogicEdit() : nullptr;
    }

    // The first unit function with a line of the kind, and that line.
    static std::pair<CZupFunction *, qsizetype> FirstLineOfKind(uint8_t kind)
    {
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            for (qsizetype i = 0; i < function.Lines.size(); ++i) {
                if (function.Lines[i].ConstNo == kind)
                    return {&function, i};
            }
        }
        return {nullptr, -1};
    }

    QTemporaryDir m_home;
    QString m_path;
    std::unique_ptr<CZUPApp> m_app;

  private:
    QString m_oldSettings;
    int m_oldLanguage = 0;
    QList<std::pair<const char *, QByteArray>> m_oldEnvironment;
};
