// Every dialog and settings page that the main frame's commands bring up, in
// both languages, at the size it opens with: each of its texts shows whole.

#include "ui/CommandIds.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/CMessageSettings.h"
#include "model/CDocumentRun.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/JapaneseCaptions.h"
#include "support/ShellSession.h"
#include "support/TextFit.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <set>

namespace {

namespace Cmd = MainCommand;

// Commands that end the process or the document, start another process, or
// change what the next start shows; they bring up no dialog of their own.
bool IsLeftOut(int id)
{
    static const std::set<int> skipped = {Cmd::ExitApplication, Cmd::FileClose,        Cmd::FileNew,
                                          Cmd::LanguageEnglish, Cmd::LanguageJapanese, Cmd::ContextHelp};
    return skipped.count(id) || (id >= Cmd::LookWindows2000 && id <= Cmd::LookOffice2007Aqua) ||
           (id >= Cmd::RecentFileFirst && id <= Cmd::RecentFileLast) ||
           (id >= Cmd::InstanceFirst && id <= Cmd::InstanceLast) ||
           (id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast);
}

// The program is laid out for a 1600 x 1000 screen (the runs under Xvfb use one); the
// headless test screen is 800 x 600. A window gets the size Qt would give it on the
// larger screen: its size hint, at most two thirds of the screen each way.
void SizeAsOnTheDesignScreen(QWidget *window)
{
    const QSize screen(1600, 1000);
    QSize size = window->sizeHint();
    if (window->layout() && window->layout()->hasHeightForWidth())
        size.setHeight(window->layout()->totalHeightForWidth(size.width()));
    size = size.boundedTo(screen * 2 / 3).expandedTo(window->size());
    if (size != window->size())
        window->resize(size);
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QThread::msleep(2);
    }
}

// Ends a window the way a user backs out of it.
void BackOut(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        QAbstractButton *button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
        if (button) {
            button->click();
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->done(QDialog::Rejected);
        return;
    }
    window->close();
}

// Checks each window that comes up while a command runs, then backs out of it.
class WindowChecker
{
  public:
    WindowChecker()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    // Checks and closes the visible top-level windows that were not there before.
    void CheckNewTopLevels(const QSet<QWidget *> &before)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || before.contains(window) || qobject_cast<QMenu *>(window))
                continue;
            Check(window);
            BackOut(window);
        }
    }

    QStringList problems;
    QStringList titles;
    // Japanese texts the windows show, as "class: text" (collected when asked for).
    QSet<QString> japanese;
    bool collectJapanese = false;

  private:
    void Note(const QWidget *window, const QString &text)
    {
        if (HasJapanese(text))
            japanese.insert(QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(": ") +
                            text);
    }

    // The interface's own texts: titles, captions, group titles and column headings.
    void CollectJapanese(QWidget *window)
    {
        Note(window, window->windowTitle());
        if (auto *chooser = qobject_cast<QFileDialog *>(window)) {
            for (const QString &filter : chooser->nameFilters())
                Note(window, filter);
            return;
        }
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(window))
                continue;
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                Note(window, button->text());
            else if (auto *label = qobject_cast<QLabel *>(widget))
                Note(window, label->text());
            else if (auto *group = qobject_cast<QGroupBox *>(widget))
                Note(window, group->title());
            else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()) {
                for (int i = 0; i < header->count(); ++i)
                    Note(window, header->model()->headerData(i, header->orientation()).toString());
            }
        }
    }

    void Check(QWidget *window)
    {
        titles.append(window->windowTitle());
        if (collectJapanese)
            CollectJapanese(window);
        // The system's file chooser belongs to Qt; its own texts are not ours to lay out.
        if (qobject_cast<QFileDialog *>(window))
            return;
        SizeAsOnTheDesignScreen(window);
        Settle();
        problems.append(TextFit::Problems(window, Settle));
    }

    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_busy)
            return;
        m_busy = modal;
        // Outside the timer's slot, after the window has laid itself out.
        QTimer::singleShot(30, modal, [this, modal] {
            Check(modal);
            BackOut(modal);
            m_busy = nullptr;
        });
    }

    QTimer m_timer;
    QPointer<QWidget> m_busy;
};

QList<QString> g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

void RecordDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg)
        g_debugLines.append(text);
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// The Japanese texts of a menu and its submenus, each submenu as it shows when opened.
void CollectMenuJapanese(QMenu *menu, QSet<QString> &japanese)
{
    Q_EMIT menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        // Entries that name the document's own unit functions and files are the user's words.
        const int id = CommandId(action);
        const bool documentEntry = (id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast) ||
                                   (id >= Cmd::InstanceFirst && id <= Cmd::InstanceLast) ||
                                   (id >= Cmd::RecentFileFirst && id <= Cmd::RecentFileLast);
        if (!documentEntry && HasJapanese(action->text()))
            japanese.insert(QStringLiteral("menu: ") + action->text());
        if (action->menu())
            CollectMenuJapanese(action->menu(), japanese);
    }
}

class DialogTextsEndToEndTest : public ShellSessionTest, public ::testing::WithParamInterface<int>
{
  protected:
    void TearDown() override
    {
        ShellSessionTest::TearDown();
        // The next tests start in the default language.
        GetMessageCatalog().SetLanguage(kLanguageJapanese);
    }

    QSet<QWidget *> VisibleTopLevels() const
    {
        QSet<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                shown.insert(window);
        }
        return shown;
    }
};

TEST_P(DialogTextsEndToEndTest, EveryCommandsWindowShowsItsTextsWhole)
{
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), GetParam()));
    Start();
    CMainFrame *frame = m_app->MainFrame();
    g_debugLines.clear();
    g_previousHandler = qInstallMessageHandler(RecordDebugLines);

    WindowChecker checker;
    checker.collectJapanese = GetParam() == kLanguageEnglish;
    if (checker.collectJapanese) {
        for (QAction *bar : frame->menuBar()->actions()) {
            if (bar->menu())
                CollectMenuJapanese(bar->menu(), checker.japanese);
        }
    }
    int commands = 0;
    for (int id : frame->CommandIds()) {
        frame->UpdateCommandUI();
        if (IsLeftOut(id) || !frame->IsCommandEnabled(id))
            continue;
        ++commands;
        const QSet<QWidget *> before = VisibleTopLevels();
        frame->OnCommand(id);
        Settle();
        // A command's run (a search, an inspection) holds the document, and every command
        // with it, until it ends: the next command waits for that, not for a time.
        ASSERT_TRUE(WaitFor([] { return !CDocumentRun::IsAnyRunning(); })) << id;
        WaitFor([] { return QApplication::activeModalWidget() == nullptr; });
        checker.CheckNewTopLevels(before);
        Settle();
    }
    qInstallMessageHandler(g_previousHandler);

    EXPECT_GT(commands, 60);
    EXPECT_GT(checker.titles.size(), 40) << checker.titles.join(u'|').toStdString();
    EXPECT_TRUE(checker.problems.isEmpty()) << checker.problems.join(u'\n').toStdString();
    EXPECT_TRUE(g_debugLines.isEmpty()) << g_debugLines.join(u'\n').toStdString();
    QStringList japanese(checker.japanese.begin(), checker.japanese.end());
    japanese.sort();
    EXPECT_TRUE(japanese.isEmpty()) << japanese.join(u'\n').toStdString();
    m_app->m_bModified = 0;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogTextsEndToEndTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish), [](const auto &info) {
                             return info.param == kLanguageJapanese ? "Japanese" : "English";
                         });

} // namespace
