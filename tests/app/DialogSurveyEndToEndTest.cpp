// Every dialog the menus, the optional-features launcher and the buttons inside those dialogs
// open, in both languages on a screen of 1,024 by 768, as a keyboard user meets it: it fits the
// screen, Tab walks its controls in reading order, Enter presses its OK or its action (never a
// browse, close or help button), and it is as wide as its title; every message box met shows
// its whole text and its buttons. Beside them, the header of a
// function window in a main window 800 pixels wide, and the letters of the menus.

#include "app/CMainFrame.h"
#include "app/COptionalFeaturesDlg.h"
#include "app/CStartUpDialog.h"
#include "app/CWorkerProgressDialog.h"
#include "app/CZUPView.h"
#include "model/CDocumentRun.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/WidgetIds.h"
#include "support/MessageBoxSight.h"
#include "support/OwnProcess.h"
#include "support/PatientWait.h"
#include "support/ShellSession.h"
#include "support/SmallScreen.h"
#include "ui/CommandIds.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <map>

namespace {

namespace Cmd = MainCommand;

// Commands that end the program or the document, start another process, switch the language
// or the look, open the manual, or walk the window history: none opens a dialog to survey.
bool LeftOut(int id)
{
    static const QSet<int> leftOut = {
        Cmd::FileNew,          Cmd::FileClose,    Cmd::ExitApplication,  Cmd::Help,
        Cmd::HelpKey,          Cmd::ContextHelp,  Cmd::LanguageEnglish,  Cmd::LanguageJapanese,
        Cmd::NavigateBack,     Cmd::NavigateNext, Cmd::ShowSplashScreen, Cmd::DeleteAllSelectedItems,
        Cmd::OptionalFeatures, Cmd::EditUndo,     Cmd::EditRedo,         Cmd::EditCut,
        Cmd::EditPaste,        Cmd::EditClear,    Cmd::PastePlainText};
    return leftOut.contains(id) || (id >= Cmd::LookWindows2000 && id <= Cmd::LookOffice2007Aqua) ||
           (id >= Cmd::RecentFileFirst && id <= Cmd::RecentFileLast) ||
           (id >= Cmd::InstanceFirst && id <= Cmd::InstanceLast) ||
           (id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast);
}

QString Caption(const QPushButton *button)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    return button->text().remove(mnemonic).trimmed();
}

enum class ButtonRole { Ok, Action, Other };

ButtonRole RoleOf(const QPushButton *button)
{
    const QString caption = Caption(button);
    if (ControlId(button) == StandardControl::Ok || caption == u"OK")
        return ButtonRole::Ok;
    static const QStringList others = {u"参照"_qs,       u"Refer"_qs,  u"Browse"_qs,     u"..."_qs,
                                       u"キャンセル"_qs, u"Cancel"_qs, u"閉じる"_qs,     u"Close"_qs,
                                       u"ヘルプ"_qs,     u"Help"_qs,   u"デフォルト"_qs, u"Default"_qs};
    for (const QString &other : others) {
        if (caption.startsWith(other, Qt::CaseInsensitive))
            return ButtonRole::Other;
    }
    return ButtonRole::Action;
}

QRect RectIn(const QWidget *dialog, const QWidget *control)
{
    return {control->mapTo(dialog, QPoint(0, 0)), control->size()};
}

// Where a reader finds the control: a dialog too large for the screen scrolls its controls
// above its row of buttons, so they are read where they stand in the scrolled contents and
// the buttons below all of them.
QRect ReadingRect(const QWidget *dialog, const QWidget *control)
{
    const auto *area =
        dialog->findChild<QScrollArea *>(QStringLiteral("DialogFitScrollArea"), Qt::FindDirectChildrenOnly);
    if (!area || !area->widget())
        return RectIn(dialog, control);
    const QWidget *contents = area->widget();
    if (contents->isAncestorOf(control))
        return {control->mapTo(contents, QPoint(0, 0)) + area->mapTo(dialog, QPoint(0, 0)), control->size()};
    QRect rect = RectIn(dialog, control);
    if (rect.top() > area->geometry().bottom())
        rect.translate(0, std::max(0, contents->height() - area->viewport()->height()));
    return rect;
}

// A control Tab stops at: shown, enabled, taking the focus by Tab, and not a part of a
// composite control (a spin box's or combo box's edit, a list's viewport or scroll bar).
bool TabStop(const QWidget *dialog, const QWidget *control)
{
    if (control->window() != dialog || !control->isVisibleTo(dialog) || !control->isEnabled() ||
        (control->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || control->focusProxy())
        return false;
    for (const QWidget *owner = control->parentWidget(); owner && owner != dialog;
         owner = owner->parentWidget()) {
        // A dialog too large for the screen scrolls its controls, which stay its controls.
        const bool partOfAList =
            qobject_cast<const QAbstractScrollArea *>(owner) && !qobject_cast<const QScrollArea *>(owner);
        if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner) ||
            partOfAList)
            return false;
    }
    return true;
}

QString Named(const QWidget *control)
{
    const auto *button = qobject_cast<const QPushButton *>(control);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(control->metaObject()->className()))
        .arg(ControlId(control))
        .arg(button ? button->text() : QString());
}

// Whether a reader meets `first` before `second`: above it in the same column, or to its left
// in the same row.
bool ReadBefore(const QRect &first, const QRect &second)
{
    const bool sameColumn = first.left() < second.right() && second.left() < first.right();
    const auto within = [](int y, const QRect &rect) { return y >= rect.top() && y <= rect.bottom(); };
    const bool sameRow = within(first.center().y(), second) || within(second.center().y(), first);
    return (sameColumn && first.bottom() < second.top()) || (sameRow && first.right() < second.left());
}

// The buttons that end a dialog: OK, Cancel, Close, Help.
bool EndsTheDialog(const QWidget *control)
{
    const auto *button = qobject_cast<const QPushButton *>(control);
    if (!button)
        return false;
    const QString caption = Caption(button);
    return RoleOf(button) == ButtonRole::Ok ||
           (RoleOf(button) == ButtonRole::Other && !caption.startsWith(u"参照") &&
            !caption.startsWith(u"Refer") && !caption.startsWith(u"Browse") && !caption.startsWith(u"...") &&
            !caption.startsWith(u"デフォルト") && !caption.startsWith(u"Default"));
}

// Where Tab leaves reading order: a control after one it reads before (above it in its
// column, left of it in its row), or after a button that ends the dialog below it. Columns
// side by side may be read one after the other or row by row.
QStringList ReadingOrderFaults(const QWidget *dialog, const QList<QWidget *> &chain)
{
    QStringList faults;
    const auto at = [](const QRect &rect) {
        return QStringLiteral("(%1, %2; %3 by %4)")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    };
    for (qsizetype later = 1; later < chain.size(); ++later) {
        const QRect laterRect = ReadingRect(dialog, chain[later]);
        for (qsizetype earlier = 0; earlier < later; ++earlier) {
            const QRect earlierRect = ReadingRect(dialog, chain[earlier]);
            const bool aboveAnEnd = EndsTheDialog(chain[earlier]) && !EndsTheDialog(chain[later]) &&
                                    laterRect.bottom() < earlierRect.top();
            if (!aboveAnEnd && !ReadBefore(laterRect, earlierRect))
                continue;
            faults.append(
                QStringLiteral("Tab reaches %1 %2 after %3 %4, though it reads before it")
                    .arg(Named(chain[later]), at(laterRect), Named(chain[earlier]), at(earlierRect)));
            break;
        }
    }
    return faults;
}

// What a keyboard user would find wrong with the dialog.
QStringList FaultsOf(QDialog *dialog)
{
    QStringList faults;
    if (dialog->width() < TitleBarWidth(*dialog))
        faults.append(QStringLiteral("narrower (%1) than its title needs (%2)")
                          .arg(dialog->width())
                          .arg(TitleBarWidth(*dialog)));
    const QSize room = DialogRoomOnScreen(*dialog);
    const QRect available = dialog->screen()->availableGeometry();
    if (dialog->width() > room.width() || dialog->height() > room.height() ||
        !available.contains(dialog->frameGeometry()))
        faults.append(QStringLiteral("%1 by %2 at (%3, %4) leaves the screen's %5 by %6")
                          .arg(dialog->width())
                          .arg(dialog->height())
                          .arg(dialog->x())
                          .arg(dialog->y())
                          .arg(available.width())
                          .arg(available.height()));

    QList<QWidget *> chain;
    for (QWidget *control = dialog->nextInFocusChain(); control && control != dialog;
         control = control->nextInFocusChain()) {
        if (TabStop(dialog, control))
            chain.append(control);
    }
    faults += ReadingOrderFaults(dialog, chain);

    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    QList<QPushButton *> offered;
    for (QPushButton *button : buttons) {
        if (button->window() == dialog && button->isVisibleTo(dialog) && button->isEnabled())
            offered.append(button);
    }
    const auto defaultButton = std::find_if(offered.cbegin(), offered.cend(),
                                            [](const QPushButton *button) { return button->isDefault(); });
    const auto hasRole = [&offered](ButtonRole role) {
        return std::any_of(offered.cbegin(), offered.cend(),
                           [role](const QPushButton *button) { return RoleOf(button) == role; });
    };
    // The launcher offers its features side by side: Enter starts none the user has not chosen
    // by moving the focus to it, and closes the launcher until then.
    if (qobject_cast<COptionalFeaturesDlg *>(dialog)) {
        if (defaultButton == offered.cend() || ControlId(*defaultButton) != OptionalFeaturesIds::Close)
            faults.append(QStringLiteral("Enter presses %1, not Close")
                              .arg(defaultButton == offered.cend() ? QStringLiteral("nothing") : Named(*defaultButton)));
        return faults;
    }
    const ButtonRole wanted = hasRole(ButtonRole::Ok) ? ButtonRole::Ok : ButtonRole::Action;
    if (!hasRole(wanted))
        return faults;
    // A dialog without OK may answer Enter in its fields itself (the zoom window's percentage).
    if (defaultButton == offered.cend()) {
        if (wanted == ButtonRole::Ok)
            faults.append(QStringLiteral("Enter presses nothing"));
    } else if (RoleOf(*defaultButton) != wanted)
        faults.append(QStringLiteral("Enter presses %1").arg(Named(*defaultButton)));
    return faults;
}

bool ClosesByItself(const QDialog *dialog)
{
    return qobject_cast<const CWorkerProgressDialog *>(dialog) || qobject_cast<const CStartUpDialog *>(dialog);
}

// Surveys each modal window of the program as it comes up and then closes it; Qt's own
// windows (file and print dialogs) and progress windows are only closed, and a message box
// is looked at for its text and buttons.
class CDialogSurvey
{
  public:
    CDialogSurvey()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    // Surveys a window that stays after its command, then closes it.
    void Survey(QDialog *dialog)
    {
        m_seen.append(dialog);
        const QString className = QString::fromLatin1(dialog->metaObject()->className());
        // Qt's file dialog keeps Qt's own layout, also where the program derives from it.
        const bool qtsOwn = className.startsWith(u'Q') || qobject_cast<QFileDialog *>(dialog);
        if (!qtsOwn && className != u"CImportProgressDlg") {
            // A window that closes by itself (a run's progress window, the splash) lasts as long as
            // its run or its time on this machine: it is checked whenever met, but only the
            // windows that stay until answered are counted.
            if (!ClosesByItself(dialog))
                ++surveyed;
            if (qEnvironmentVariableIsSet("ZUP_SURVEY_LIST"))
                qInfo("surveyed %s \"%s\" (%s)", qPrintable(className), qPrintable(dialog->windowTitle()),
                      qPrintable(m_context));
            for (const QString &fault : FaultsOf(dialog))
                faults.append(QStringLiteral("%1 \"%2\" (%3): %4")
                                  .arg(className, dialog->windowTitle(), m_context, fault));
        }
        if (const auto *box = qobject_cast<QMessageBox *>(dialog)) {
            ++messages;
            for (const QString &fault : MessageBoxSight::Faults(*box))
                faults.append(QStringLiteral("(%1) %2").arg(m_context, fault));
        }
        if (m_onLauncher && qobject_cast<COptionalFeaturesDlg *>(dialog)) {
            m_onLauncher(dialog);
            return;
        }
        const QPointer<QDialog> shown(dialog);
        if (!qtsOwn && m_depth == 0)
            PressInnerButtons(shown);
        if (shown)
            shown->done(QDialog::Rejected);
    }

    void SetContext(const QString &context) { m_context = context; }
    void OnLauncher(std::function<void(QDialog *)> handler) { m_onLauncher = std::move(handler); }
    // Called with each context menu or button menu that comes up, before it is closed.
    void OnPopup(std::function<void(QMenu *)> handler) { m_onPopup = std::move(handler); }
    bool Seen(const QDialog *dialog) const { return m_seen.contains(dialog); }

    QStringList faults;
    int surveyed = 0;
    int messages = 0;

  private:
    // The dialogs its buttons open are surveyed in turn; theirs are not pressed.
    void PressInnerButtons(QPointer<QDialog> dialog)
    {
        const QString context = m_context;
        QList<QPointer<QPushButton>> buttons;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            buttons.append(button);
        ++m_depth;
        for (const QPointer<QPushButton> &button : buttons) {
            if (!dialog || !dialog->isVisible())
                break;
            if (!button || button->window() != dialog || !button->isVisibleTo(dialog) ||
                !button->isEnabled() || RoleOf(button) != ButtonRole::Action)
                continue;
            m_context = QStringLiteral("%1, button %2 \"%3\"")
                            .arg(context)
                            .arg(ControlId(button))
                            .arg(button->text());
            button->click();
            QApplication::processEvents();
            // A button that starts a run (a search) leaves the dialog's other buttons disabled
            // until the run ends, however long that takes on this machine.
            WaitForRunsToEnd();
        }
        --m_depth;
        m_context = context;
    }

    static void WaitForRunsToEnd()
    {
        ASSERT_TRUE(WaitFor([] { return !CDocumentRun::IsAnyRunning(); }));
    }

    void Poll()
    {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            if (m_onPopup)
                m_onPopup(popup);
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!modal || m_seen.contains(modal))
            return;
        if (!dialog) {
            m_seen.append(modal);
            modal->close();
            return;
        }
        // Outside the timer's slot: a window opened from this one must still be seen.
        QPointer<QDialog> shown(dialog);
        m_seen.append(dialog);
        QMetaObject::invokeMethod(
            dialog,
            [this, shown] {
                if (shown) {
                    m_seen.removeOne(shown.data());
                    Survey(shown);
                }
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_seen;
    QString m_context;
    int m_depth = 0;
    std::function<void(QDialog *)> m_onLauncher;
    std::function<void(QMenu *)> m_onPopup;
};

class DialogSurveyEndToEndTest : public ShellSessionTest, public ::testing::WithParamInterface<int>
{
  protected:
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    static void CollectCommands(const QMenu *menu, QList<QAction *> &commands)
    {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                CollectCommands(action->menu(), commands);
            else if (CommandId(action) > 0 && !LeftOut(CommandId(action)))
                commands.append(action);
        }
    }

    // Closes, after surveying, the windows a command left open beside the frame.
    void SurveyLeftOpen(CDialogSurvey &survey)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(window);
            if (dialog && dialog->isVisible() && !survey.Seen(dialog))
                survey.Survey(dialog);
        }
    }

    void Run(CDialogSurvey &survey, const QString &context, const std::function<void()> &action)
    {
        survey.SetContext(context);
        action();
        QApplication::processEvents();
        QApplication::processEvents();
        // A command's run (a search, an inspection) holds the document, and every command
        // with it, until it ends: the next command waits for that, not for a time.
        ASSERT_TRUE(WaitFor([] { return !CDocumentRun::IsAnyRunning(); })) << context.toStdString();
        SurveyLeftOpen(survey);
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            << context.toStdString();
    }
};

// The mnemonic of a menu item: the letter after a single "&", upper-cased; none when absent.
QChar MnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Items of one menu that share a letter, as the user opens the menu and its submenus.
QStringList SharedLetters(QWidget *menu, const QString &path)
{
    QStringList faults;
    if (auto *popup = qobject_cast<QMenu *>(menu))
        Q_EMIT popup->aboutToShow();
    std::map<QChar, QString> seen;
    for (QAction *action : menu->actions()) {
        if (action->menu())
            faults += SharedLetters(action->menu(), path + u" > " + action->text());
        const QChar letter = MnemonicOf(action->text());
        if (letter.isNull() || action->isSeparator())
            continue;
        const auto [it, added] = seen.emplace(letter, action->text());
        if (!added)
            faults.append(QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                              .arg(path, it->second, action->text(), letter));
    }
    return faults;
}

// Controls of the header that do not lie wholly within its form.
QStringList HeaderControlsOutside(const CZUPView &form)
{
    QStringList faults;
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        if (ControlId(control) <= 0 || !control->isVisibleTo(&form) || control->parentWidget() != &form)
            continue;
        const QRect rect = control->geometry();
        if (rect.left() < 0 || rect.right() >= form.width())
            faults.append(QStringLiteral("%1 at %2 to %3 of a form %4 wide")
                              .arg(Named(control))
                              .arg(rect.left())
                              .arg(rect.right())
                              .arg(form.width()));
    }
    return faults;
}

constexpr int kNarrowMainWindowWidth = 800;

TEST_P(DialogSurveyEndToEndTest, EveryDialogFitsTheScreenTabsInReadingOrderAnswersEnterAndShowsItsTitle)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!InAProcessOfItsOwn({{QStringLiteral("QT_QPA_PLATFORM"), SmallScreenPlatform(folder)}}))
        return;
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(),
              QSize(kSmallScreenWidth, kSmallScreenHeight));
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), GetParam()));
    ASSERT_NO_FATAL_FAILURE(Start());
    CDialogSurvey survey;

    QList<QAction *> commands;
    for (QAction *entry : Frame().menuBar()->actions()) {
        if (entry->menu())
            CollectCommands(entry->menu(), commands);
    }
    for (QAction *command : commands) {
        Frame().UpdateCommandUI();
        if (!command->isEnabled())
            continue;
        ASSERT_NO_FATAL_FAILURE(Run(survey, QStringLiteral("command %1").arg(CommandId(command)),
                                    [command] { command->trigger(); }));
    }

    // The launcher's features, each from the launcher as the user opens them.
    survey.OnLauncher([&survey](QDialog *launcher) {
        for (QPushButton *button : launcher->findChildren<QPushButton *>()) {
            if (button->isEnabled() && ControlId(button) != OptionalFeaturesIds::Close) {
                survey.SetContext(QStringLiteral("launcher button %1").arg(ControlId(button)));
                button->click();
                QApplication::processEvents();
            }
        }
        launcher->done(QDialog::Rejected);
    });
    ASSERT_NO_FATAL_FAILURE(
        Run(survey, QStringLiteral("launcher"), [this] { Frame().OnCommand(Cmd::OptionalFeatures); }));

    EXPECT_GE(survey.surveyed, 44);
    EXPECT_GE(survey.messages, 1);
    EXPECT_TRUE(survey.faults.isEmpty()) << survey.faults.join(u'\n').toStdString();

    // Each letter of a menu, the bar's and a context menu's included, opens one item.
    QStringList shared = SharedLetters(Frame().menuBar(), QStringLiteral("menu bar"));
    CZUPView *header = m_app->GetActiveZupView();
    ASSERT_NE(header, nullptr);
    auto *content =
        qobject_cast<QTextEdit *>(header->GetParentFrame()->RowView(CChildFrame::ViewKind::Content));
    ASSERT_NE(content, nullptr);
    bool contextMenuSeen = false;
    survey.OnPopup([&](QMenu *menu) {
        contextMenuSeen = true;
        shared += SharedLetters(menu, QStringLiteral("context menu of the content"));
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            content->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(content->viewport(), &click);
    EXPECT_TRUE(contextMenuSeen);
    EXPECT_TRUE(shared.isEmpty()) << shared.join(u'\n').toStdString();

    // A main window 800 pixels wide keeps every control of the header within its form.
    const int wideForm = header->width();
    Frame().showNormal();
    Frame().resize(kNarrowMainWindowWidth, Frame().height());
    ASSERT_TRUE(
        WaitFor([&] { return Frame().width() == kNarrowMainWindowWidth && header->width() < wideForm; }));
    header->ExpandHeader();
    QApplication::processEvents();
    const QStringList outside = HeaderControlsOutside(*header);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogSurveyEndToEndTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish));

} // namespace
