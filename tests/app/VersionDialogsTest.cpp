/*
 * Drives the version list, new-version, difference and edited-file dialogs without a user and
 * checks what they leave in the document and in the recording services. The fixture connects the
 * recorder to a document file in a temporary folder, so a saved version really is written and
 * enters the history that the dialogs list. A test usually stores versions first, then builds the
 * dialog, clicks its buttons by control id and reads back messages, launches, report lines or the
 * history. Where a click opens a second modal dialog, the handler for it must be armed before the
 * click, because the click returns only once that dialog has closed.
 */
#include "app/CEditedFileDlg.h"
#include "app/CFileControl.h"
#include "app/CFileVersion.h"
#include "app/CShowDifferenceDialog.h"
#include "app/VersionCommands.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/TextUtilities.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the next modal dialog as soon as it shows, from inside its event loop.
void OnNextModalDialog(std::function<void(QDialog *)> action)
{
    // Created on the heap without a parent, because it has to outlive this function: it fires
    // later, inside the event loop of the dialog that the caller is about to open.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // No modal dialog is up yet, so the timer keeps running and looks again 5 ms later.
        if (!dialog)
            return;
        // Stopped before the action runs, so that an event loop started within the action cannot
        // trigger it a second time. Deletion is deferred because this code still runs inside the
        // timer's own signal.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

// Finds a control by its numeric id and reports a missing one with that id. It uses EXPECT because
// the ASSERT macros return without a value and so compile only in void functions.
template <class T> T *Control(const QWidget *dialog, int id)
{
    T *control = FindControl<T>(dialog, id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

QPushButton *Button(const QWidget *dialog, int id)
{
    return Control<QPushButton>(dialog, id);
}

class VersionDialogsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // With this set, the version proposed after 1.01 is 1.02, which the save test relies on.
        Data().versionControl.IsUpdateMinor = 1;
        // The path that a launch for a stored version is expected to carry.
        services.documentPath = path;
        // The application's new-version save, writing the document file.
        services.saveNewVersion = [this](const stVersionRecord &record) {
            return CXmlSerializer(Data()).WriteDocumentAsNewVersion(path, record);
        };
    }

    // Stores versions 1.01, 1.02 and so on, one second apart, through the same callback the
    // dialogs use. The largest count here is 10, so i ends at 9 and the seconds stay two digits
    // wide. Numbering restarts at 1.01 on every call. The ASSERT leaves only this helper, not the
    // test that called it.
    void StoreVersions(int count)
    {
        for (int i = 0; i < count; ++i) {
            const stVersionRecord record{1, i + 1, QStringLiteral("2024/06/01 08:00:0%1").arg(i),
                                         QStringLiteral("高橋"), QStringLiteral("版%1").arg(i + 1)};
            ASSERT_TRUE(services.saveNewVersion(record));
        }
    }

    // Takes the first column of the top-level rows in display order, so a comparison checks the
    // sorting as well as the labels.
    static QStringList Labels(const QTreeWidget *list)
    {
        QStringList labels;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            labels.append(list->topLevelItem(row)->text(0));
        return labels;
    }

    CRecordingServices services;
    QTemporaryDir folder;
    // Initialised from folder, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    QString path = folder.filePath(QStringLiteral("document.zup"));
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(VersionDialogsTest, EmptyHistoryOffersOnlyTheSaveButton)
{
    CFileControl dialog(Data());
    const auto *list = Control<QTreeWidget>(&dialog, FileControlDlg::List);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(list->columnCount(), 4);
    EXPECT_TRUE(Button(&dialog, FileControlDlg::Save)->isEnabled());
    // These three commands work on a marked row, and an empty list has none.
    for (int id : {FileControlDlg::Open, FileControlDlg::Delete, FileControlDlg::ShowComment})
        EXPECT_FALSE(Button(&dialog, id)->isEnabled()) << id;
    EXPECT_EQ(dialog.windowTitle(), catalog.FileVersionUpdatePlural());
}

TEST_F(VersionDialogsTest, DeleteAsksAndRemovesTheMarkedVersion)
{
    StoreVersions(3);
    CFileControl dialog(Data());
    auto *list = Control<QTreeWidget>(&dialog, FileControlDlg::List);
    EXPECT_EQ(Labels(list), (QStringList{" 1.03", " 1.02", " 1.01"}));
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());

    // The list shows the newest version first, so row 1 of three is 1.02, the version with number
    // 2.
    list->setCurrentItem(list->topLevelItem(1));
    // The single queued No belongs to the first click and must leave all three versions. Nothing
    // is queued for the second click, whose deletion is expected to go through.
    services.answers = {CCoreServices::Answer::No};
    Button(&dialog, FileControlDlg::Delete)->click();
    EXPECT_EQ(Data().versionHistory.count, 3);

    Button(&dialog, FileControlDlg::Delete)->click();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text, catalog.DeleteVersionConfirm());
    EXPECT_EQ(services.messages[1].buttons, CCoreServices::Buttons::YesNo);
    EXPECT_EQ(Data().versionHistory.count, 2);
    // The history itself runs from oldest to newest: without number 2 it holds 1 and 3, so index 1
    // is number 3. The next number stays 4, since numbers are not closed up after a deletion.
    EXPECT_EQ(Data().versionHistory.entries[1].number, 3);
    EXPECT_EQ(Data().versionHistory.nextNumber, 4);
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(Labels(list), (QStringList{" 1.03", " 1.01"}));
    // The deleted row was the marked one, so the mark has to move to a row that still exists: the
    // newest.
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
}

TEST_F(VersionDialogsTest, OpenStartsAnotherProcessOnTheMarkedVersion)
{
    StoreVersions(2);
    CFileControl dialog(Data());
    auto *list = Control<QTreeWidget>(&dialog, FileControlDlg::List);
    // Row 1 of two is the older version, 1.01, hence the number 1 in the expected launch.
    list->setCurrentItem(list->topLevelItem(1));
    Button(&dialog, FileControlDlg::Open)->click();
    ASSERT_EQ(services.launches.size(), 1);
    EXPECT_EQ(services.launches[0], std::make_pair(path, 1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(VersionDialogsTest, HistoryButtonShowsTheVersionReadOnly)
{
    StoreVersions(1);
    CFileControl dialog(Data());
    QStringList shown;
    // Runs while the click below is still blocked in the properties dialog. It has to close that
    // dialog itself, or the click would not return. The texts are copied out because the controls
    // may be gone afterwards.
    OnNextModalDialog([&shown](QDialog *properties) {
        for (int id : {FileVersionDlg::ShownLabel, FileVersionDlg::ShownTime, FileVersionDlg::ShownAuthor})
            shown.append(Control<QLineEdit>(properties, id)->text());
        shown.append(Control<QPlainTextEdit>(properties, FileVersionDlg::ShownComment)->toPlainText());
        EXPECT_TRUE(Control<QPlainTextEdit>(properties, FileVersionDlg::ShownComment)->isReadOnly());
        properties->reject();
    });
    Button(&dialog, FileControlDlg::ShowComment)->click();
    EXPECT_EQ(shown, (QStringList{" 1.01", "2024/06/01 08:00:00", "高橋", "版1"}));
}

TEST_F(VersionDialogsTest, HiddenSettingsButtonOpensTheVersionSettings)
{
    CFileControl dialog(Data());
    QPushButton *settings = Button(&dialog, FileControlDlg::Settings);
    EXPECT_TRUE(settings->isHidden());
    EXPECT_EQ(settings->text(), catalog.Settings());
    int settingsDialogId = 0;
    OnNextModalDialog([&settingsDialogId](QDialog *opened) {
        settingsDialogId = opened->property(DialogIdProperty).toInt();
        opened->reject();
    });
    // click() also works on a hidden button as long as it is enabled, so the command can be
    // reached without showing it.
    settings->click();
    EXPECT_EQ(settingsDialogId, 607);
}

TEST_F(VersionDialogsTest, SaveStoresANewVersionWithItsCommentAndCloses)
{
    StoreVersions(1);
    CFileControl dialog(Data());
    QStringList proposal;
    OnNextModalDialog([&proposal](QDialog *newVersion) {
        // Captured before OK is pressed. The fields show the plain numbers 1 and 2, while the
        // stored label pads the minor number to 1.02.
        proposal = {Control<QLineEdit>(newVersion, FileVersionDlg::Major)->text(),
                    Control<QLineEdit>(newVersion, FileVersionDlg::Minor)->text()};
        EXPECT_FALSE(Control<QLineEdit>(newVersion, FileVersionDlg::Time)->text().isEmpty());
        Control<QPlainTextEdit>(newVersion, FileVersionDlg::Comment)
            ->setPlainText(QStringLiteral("一行目\n二行目"));
        Button(newVersion, StandardControl::Ok)->click();
    });
    Button(&dialog, FileControlDlg::Save)->click();
    EXPECT_EQ(proposal, (QStringList{"1", "2"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Data().versionHistory.count, 2);
    EXPECT_EQ(Data().versionHistory.entries[1].comment, QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(Data().versionHistory.entries[1].label, QStringLiteral(" 1.02"));
}

TEST_F(VersionDialogsTest, FailedOrCancelledSaveKeepsTheDialogOpenAndTheHistory)
{
    StoreVersions(1);
    CFileControl dialog(Data());
    // First way to fail: the user cancels the new-version dialog, so nothing is saved.
    OnNextModalDialog([](QDialog *newVersion) { newVersion->reject(); });
    Button(&dialog, FileControlDlg::Save)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Second way: the user confirms but the save reports failure. This replaces the fixture's
    // callback, so the file is not written and the history must still count one version.
    services.saveNewVersion = [](const stVersionRecord &) { return false; };
    OnNextModalDialog([](QDialog *newVersion) { Button(newVersion, StandardControl::Ok)->click(); });
    Button(&dialog, FileControlDlg::Save)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Data().versionHistory.count, 1);
}

TEST_F(VersionDialogsTest, TenthVersionIsRefusedBeforeTheNewVersionDialog)
{
    StoreVersions(10);
    CFileControl dialog(Data());
    // No handler is armed here on purpose: the refusal has to come before the new-version dialog,
    // which would otherwise wait for input and block the test.
    Button(&dialog, FileControlDlg::Save)->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              FillPlaceholders(catalog.VersionCountLimited(), {QStringLiteral("10")}));
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Data().versionHistory.count, 10);
}

TEST_F(VersionDialogsTest, NewVersionDialogReadsLeadingDigitsAndLimitsTheComment)
{
    CFileVersion dialog(7, 3);
    EXPECT_EQ(Control<QLineEdit>(&dialog, FileVersionDlg::Major)->maxLength(), CFileVersion::kMajorDigits);
    EXPECT_EQ(Control<QLineEdit>(&dialog, FileVersionDlg::Minor)->maxLength(), CFileVersion::kMinorDigits);
    // QLineEdit cuts text set by code to its maximum length, so reading 12 from these four
    // characters also needs the field to hold at least four. An empty field reads as 0.
    Control<QLineEdit>(&dialog, FileVersionDlg::Major)->setText(QStringLiteral("0012"));
    Control<QLineEdit>(&dialog, FileVersionDlg::Minor)->setText(QString());
    // Longer than the comment may be, so the dialog has to cut it to the limit; a plain text edit
    // has no maximum length of its own.
    Control<QPlainTextEdit>(&dialog, FileVersionDlg::Comment)->setPlainText(QString(300, u'字'));
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(dialog.major, 12);
    EXPECT_EQ(dialog.minor, 0);
    EXPECT_EQ(dialog.comment.size(), CFileVersion::kCommentLength);
}

TEST_F(VersionDialogsTest, SaveCommandsAskFirstWhenVersionsAreStoredAutomatically)
{
    EXPECT_TRUE(PromptSaveAsNewVersion(Data(), nullptr));
    EXPECT_TRUE(services.messages.isEmpty());

    Data().versionControl.IsAutoVersion = 1;
    services.answers = {CCoreServices::Answer::No};
    // No means saving without a new version, so the answer is true, as when nothing is asked.
    EXPECT_TRUE(PromptSaveAsNewVersion(Data(), nullptr));
    EXPECT_EQ(services.messages.last().text, catalog.SaveVersionsQuestion());
    EXPECT_EQ(services.messages.last().buttons, CCoreServices::Buttons::YesNoCancel);

    services.answers = {CCoreServices::Answer::Cancel};
    EXPECT_FALSE(PromptSaveAsNewVersion(Data(), nullptr));

    OnNextModalDialog([](QDialog *newVersion) { Button(newVersion, StandardControl::Ok)->click(); });
    services.answers = {CCoreServices::Answer::Yes};
    // False after Yes is not a failure: the version has already been stored by the prompt, as the
    // count below shows. Cancel gives the same result with nothing stored.
    EXPECT_FALSE(PromptSaveAsNewVersion(Data(), nullptr));
    EXPECT_EQ(Data().versionHistory.count, 1);
}

TEST_F(VersionDialogsTest, DifferenceDialogRefusesMissingOrWrongCompetitors)
{
    {
        // Lives in its own block so that it is gone before versions are stored; the dialog below
        // is then built with the filled history.
        CShowDifferenceDialog dialog(Data());
        Button(&dialog, StandardControl::Ok)->click();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, catalog.NoFirstCompetitorSelected());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    StoreVersions(2);
    CShowDifferenceDialog dialog(Data());
    auto *first = Control<QTreeWidget>(&dialog, DifferenceDlg::FirstList);
    auto *second = Control<QTreeWidget>(&dialog, DifferenceDlg::SecondList);
    auto *withWorkingData = Control<QCheckBox>(&dialog, DifferenceDlg::WithWorkingData);
    EXPECT_TRUE(first->topLevelItem(1)->isSelected());
    EXPECT_TRUE(withWorkingData->isChecked());
    EXPECT_EQ(second->columnCount(), 0);

    // Three clicks take the check box from on to off, on and off again. The second list must then
    // be filled once, without columns or rows left over from the first time.
    withWorkingData->click();
    withWorkingData->click();
    withWorkingData->click();
    EXPECT_EQ(second->columnCount(), 4);
    EXPECT_EQ(Labels(second), (QStringList{" 1.02", " 1.01"}));
    EXPECT_TRUE(second->topLevelItem(0)->isSelected());

    // The same version in both lists, then the newer one first.
    second->setCurrentItem(second->topLevelItem(1));
    Button(&dialog, StandardControl::Ok)->click();
    first->setCurrentItem(first->topLevelItem(0));
    Button(&dialog, StandardControl::Ok)->click();
    // The count includes the message of the first dialog, so the two refusals here are at index 1
    // and 2.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[1].text, catalog.SelectOlderFirstCompetitor());
    EXPECT_EQ(services.messages[2].text, catalog.SelectOlderFirstCompetitor());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    first->setCurrentItem(first->topLevelItem(1));
    second->setCurrentItem(second->topLevelItem(0));
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(services.results.value(7).text, catalog.VersionOfDocument() + QStringLiteral(":  1.02"));
}

TEST_F(VersionDialogsTest, DifferenceDialogComparesOneVersionWithTheWorkingData)
{
    StoreVersions(1);
    CShowDifferenceDialog dialog(Data());
    // Nothing is chosen by hand: the preselected version and the checked working data already make
    // a valid pair.
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(services.showResultsCount, 1);
    EXPECT_EQ(services.results.value(7).text, catalog.WorkingData());
}

// The states are read away from the interface thread: the events pass before the report
// begins, where the whole reading once held them.
TEST_F(VersionDialogsTest, DifferenceDialogLetsTheEventsThroughWhileItReadsTheStates)
{
    StoreVersions(1);
    // Stays -1 if the timer never fires, which keeps that case apart from firing while the report
    // is still empty.
    qsizetype reportLinesWhenEventsPassed = -1;
    QTimer::singleShot(0, [&] { reportLinesWhenEventsPassed = services.results.size(); });
    CShowDifferenceDialog dialog(Data());
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(reportLinesWhenEventsPassed, 0);
    EXPECT_EQ(services.results.value(7).text, catalog.WorkingData());
}

// A long comparison brings its progress window; Cancel ends it, in the reading or in the
// report, and the document stays exactly as it was.
TEST_F(VersionDialogsTest, CancelOfALongComparisonLeavesTheDocumentAsItWas)
{
    constexpr int kMostFunctions = 1 << 17;
    int added = 0;
    // Doubles the document until a comparison lasts long enough for its progress window to be
    // caught: 1000 functions, then 2000, 4000 and so on. 128000 is still below the bound of
    // 131072, so the ninth and last round has 256000. Functions of earlier rounds are kept, and
    // only the missing ones are added.
    for (int functions = 1000; added < kMostFunctions; functions = 2 * added) {
        for (; added < functions; ++added) {
            CZupFunction &function = Create(QStringLiteral("F%1").arg(added));
            function.Contents = QStringLiteral("What F%1 does.").arg(added);
            Call(Root(), function);
        }
        Holder().Update();
        StoreVersions(1);
        // Changed after the version was stored, so about half of the functions differ from it and
        // the report has much to write.
        for (auto &[id, function] : Holder().Functions()) {
            if (id % 2 == 0)
                function.Contents += QStringLiteral("\nChanged.");
        }
        // Taken after the changes and the stored version, so any later difference can only come
        // from the comparison.
        QByteArray before;
        QBuffer beforeBuffer(&before);
        beforeBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentTo(beforeBuffer));
        // Drops the report of an earlier round, which ran to its end and would confuse the check
        // of the last line.
        services.results.clear();
        bool shown = false;
        QTimer watch;
        // Searches the top-level windows instead of the active modal one, so it finds the progress
        // window whether or not it is modal. The flag makes sure Cancel is pressed only once.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<CImportProgressDlg *>(window);
                if (!progress || !progress->isVisible() || shown)
                    continue;
                shown = true;
                FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
            }
        });
        watch.start(5);
        CShowDifferenceDialog dialog(Data());
        Button(&dialog, StandardControl::Ok)->click();
        watch.stop();
        // The comparison ended before the watch saw a visible progress window, so this round
        // proves nothing and a larger one follows.
        if (!shown)
            continue;
        QByteArray after;
        QBuffer afterBuffer(&after);
        afterBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentTo(afterBuffer));
        EXPECT_EQ(after, before);
        // Stopped in the reading, no report; in the report, it says where it ended.
        if (!services.results.isEmpty()) {
            EXPECT_EQ(services.results.last().text, catalog.InspectionInterrupted());
        }
        // The dialog must be usable again after the cancelled run.
        EXPECT_TRUE(dialog.isEnabled());
        return;
    }
    FAIL() << "every comparison ended before its progress window came up";
}

TEST_F(VersionDialogsTest, EditedFileDialogShowsThePathAndAnswersByButtonId)
{
    const QString file = QStringLiteral("/home/user/仕様.zup");
    // The dialog's result is the id of the pressed button, not Accepted or Rejected. Cancel is
    // converted to int because the pairs in the list must all have one type.
    for (const auto &[id, expected] :
         {std::pair{EditedFileDlg::Discard, EditedFileDlg::Discard},
          std::pair{EditedFileDlg::Save, EditedFileDlg::Save},
          std::pair{int(StandardControl::Cancel), int(StandardControl::Cancel)}}) {
        CEditedFileDlg dialog(file);
        const QString message = Control<QPlainTextEdit>(&dialog, EditedFileDlg::Message)->toPlainText();
        EXPECT_TRUE(message.startsWith(file + QStringLiteral(" を変更しました。"))) << message.toStdString();
        dialog.show();
        Button(&dialog, id)->click();
        EXPECT_EQ(dialog.result(), expected);
    }
    CEditedFileDlg escaped(file);
    escaped.show();
    // QDialog calls reject() for the Escape key, so leaving that way has to count as Cancel.
    escaped.reject();
    EXPECT_EQ(escaped.result(), StandardControl::Cancel);

    // Switched only now, because the loop above expects the Japanese message and the catalogue is
    // shared.
    GetMessageCatalog().SetLanguage(0);
    CEditedFileDlg english(file);
    EXPECT_EQ(english.Message(),
              u'"' + file +
                  QStringLiteral("\" has been changed.\n\nTo discard the changes and edit, choose [Discard].\n\n"
                                 "To save the changes to another file and open the newest file, choose [Save]."));
}

} // namespace
