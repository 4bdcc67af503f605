// Every dialog the menus and the optional-features launcher open, in both languages, as a
// keyboard user meets it: Tab walks its controls in reading order, Enter presses its OK or
// its action (never a browse, close or help button), and it is as wide as its title.

#include "app/CMainFrame.h"
#include "app/COptionalFeaturesDlg.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/WidgetIds.h"
#include "support/PatientWait.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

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

// A control Tab stops at: shown, enabled, taking the focus by Tab, and not a part of a
// composite control (a spin box's or combo box's edit, a list's viewport or scroll bar).
bool TabStop(const QWidget *dialog, const QWidget *control)
{
    if (control->window() != dialog || !control->isVisibleTo(dialog) || !control->isEnabled() ||
        (control->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || control->focusProxy())
        return false;
    for (const QWidget *owner = control->parentWidget(); owner && owner != dialog;
         owner = owner->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner) ||
            qobject_cast<const QAbstractScrollArea *>(owner))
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

// What a keyboard user would find wrong with the dialog.
QStringList FaultsOf(QDialog *dialog)
{
    QStringList faults;
    if (dialog->width() < TitleBarWidth(*dialog))
        faults.append(QStringLiteral("narrower (%1) than its title needs (%2)")
                          .arg(dialog->width())
                          .arg(TitleBarWidth(*dialog)));

    QList<QWidget *> chain;
    for (QWidget *control = dialog->nextInFocusChain(); control && control != dialog;
         control = control->nextInFocusChain()) {
        if (TabStop(dialog, control))
            chain.append(control);
    }
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QRect from = RectIn(dialog, chain[i - 1]);
        const QRect to = RectIn(dialog, chain[i]);
        const bool above = to.bottom() < from.top();
        const bool sameColumn = to.left() < from.right() && from.left() < to.right();
        if (above && sameColumn)
            faults.append(
                QStringLiteral("Tab goes up from %1 to %2").arg(Named(chain[i - 1]), Named(chain[i])));
    }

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

// Surveys each modal window of the program as it comes up and then closes it; Qt's own
// windows (messages, file and print dialogs) and progress windows are only closed.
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
        if (!className.startsWith(u'Q') && className != u"CImportProgressDlg") {
            ++surveyed;
            if (qEnvironmentVariableIsSet("ZUP_SURVEY_LIST"))
                qInfo("surveyed %s \"%s\" (%s)", qPrintable(className), qPrintable(dialog->windowTitle()),
                      qPrintable(m_context));
            for (const QString &fault : FaultsOf(dialog))
                faults.append(QStringLiteral("%1 \"%2\" (%3): %4")
                                  .arg(className, dialog->windowTitle(), m_context, fault));
        }
        if (m_onLauncher && qobject_cast<COptionalFeaturesDlg *>(dialog)) {
            m_onLauncher(dialog);
            return;
        }
        dialog->done(QDialog::Rejected);
    }

    void SetContext(const QString &context) { m_context = context; }
    void OnLauncher(std::function<void(QDialog *)> handler) { m_onLauncher = std::move(handler); }
    bool Seen(const QDialog *dialog) const { return m_seen.contains(dialog); }

    QStringList faults;
    int surveyed = 0;

  private:
    void Poll()
    {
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
    std::function<void(QDialog *)> m_onLauncher;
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
        SurveyLeftOpen(survey);
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            << context.toStdString();
    }
};

TEST_P(DialogSurveyEndToEndTest, EveryDialogTabsInReadingOrderAnswersEnterAndShowsItsTitle)
{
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

    EXPECT_GE(survey.surveyed, 30);
    EXPECT_TRUE(survey.faults.isEmpty()) << survey.faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogSurveyEndToEndTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish));

} // namespace
