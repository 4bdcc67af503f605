/*
 * Checks the two dialogs shown around a file that someone else has open: one offers ways to open
 * it while it is in use, the other says that it can now be edited. The tests build the dialogs
 * directly, without the application, compare title, message and button texts in Japanese and
 * English, and then press buttons or keys. The result of a dialog must be the id of the button
 * chosen, with Escape and the close box counting as Cancel. The texts come from one shared message
 * catalog, so the language is set before a dialog is built and put back after each test.
 */
#include "app/CNotifyCanWriteFileDlg.h"
#include "app/CSharingFileUseDlg.h"
#include "ui/ControlIds.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileInUseDialogsTest : public ::testing::Test
{
  protected:
    // Language 1 gives the Japanese texts and 0 the English ones. Tests that need English switch
    // after this.
    void SetUp() override { catalog.SetLanguage(1); }
    void TearDown() override { catalog.SetLanguage(m_previousLanguage); }

    static QPushButton *Button(const QWidget *dialog, int id)
    {
        // A missing button is recorded with its id, but null is still returned, because ASSERT
        // cannot be used in a function that returns a value.
        auto *button = FindControl<QPushButton>(dialog, id);
        EXPECT_NE(button, nullptr) << id;
        return button;
    }
    static QString ShownMessage(const QWidget *dialog, int id)
    {
        return FindControl<QPlainTextEdit>(dialog, id)->toPlainText();
    }

    // Japanese characters and a space in the path show that the messages carry it unchanged.
    const QString path = QStringLiteral("/home/高橋/specs/仕様 1.zup");
    CMessageCatalog &catalog = GetMessageCatalog();

  private:
    // Initialized when the fixture is constructed, which is before SetUp changes the language, so
    // it holds the value TearDown has to restore.
    int m_previousLanguage = GetMessageCatalog().GetLanguage();
};

TEST_F(FileInUseDialogsTest, FileInUseNamesFileAndHolderAndAnswersByButtonId)
{
    CSharingFileUseDlg dialog(path, QStringLiteral("takahashi"));
    EXPECT_EQ(DialogId(&dialog), SharingFileUseDlg::Dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("使用中のファイル"));
    EXPECT_EQ(
        ShownMessage(&dialog, SharingFileUseDlg::Message),
        path + QStringLiteral(
                   " は使用中です。\n\n使用者は'takahashi'です。\n\n読み込み専用で開くには[読み取り専用]を、"
                   "通知で開くには[通知]を選択してください。"));
    EXPECT_EQ(dialog.Message(), ShownMessage(&dialog, SharingFileUseDlg::Message));

    for (int id : {SharingFileUseDlg::ReadOnly, SharingFileUseDlg::Notify, StandardControl::Cancel}) {
        // A click ends the dialog, so each button gets a new one. The result must be the button's
        // own id, because the choice between read-only and notify cannot be told by accepted or
        // rejected.
        CSharingFileUseDlg answered(path, QStringLiteral("takahashi"));
        answered.show();
        Button(&answered, id)->click();
        EXPECT_EQ(answered.result(), id);
    }
}

TEST_F(FileInUseDialogsTest, FileInUseEscapeAndCloseBoxGiveCancel)
{
    // Escape and the close box take different ways through Qt, so both are tried. The user name is
    // left empty, which does not matter for the answer.
    CSharingFileUseDlg escaped(path, {});
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), StandardControl::Cancel);

    CSharingFileUseDlg closed(path, {});
    closed.show();
    closed.close();
    EXPECT_EQ(closed.result(), StandardControl::Cancel);
}

TEST_F(FileInUseDialogsTest, FileInUseInEnglishQuotesPathAndUserAndNamesItsButtons)
{
    catalog.SetLanguage(0);
    CSharingFileUseDlg dialog(path, QStringLiteral("takahashi"));
    const QString choices = QStringLiteral("\n\nChoose [Read only] to open it read-only, or [Notify] to open it and "
                                           "be told when it can be edited.");
    EXPECT_EQ(dialog.Message(),
              QStringLiteral("The file \"") + path + QStringLiteral("\" is in use by \"takahashi\".") + choices);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File in use"));
    EXPECT_EQ(Button(&dialog, StandardControl::Cancel)->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(Button(&dialog, SharingFileUseDlg::ReadOnly)->text(), QStringLiteral("&Read only"));
    EXPECT_EQ(Button(&dialog, SharingFileUseDlg::Notify)->text(), QStringLiteral("&Notify"));

    // With no user name the message keeps its form and shows an empty pair of quotes, and all
    // three choices stay available.
    CSharingFileUseDlg nameless(path, {});
    EXPECT_EQ(nameless.Message(),
              QStringLiteral("The file \"") + path + QStringLiteral("\" is in use by \"\".") + choices);
    for (int id : {SharingFileUseDlg::ReadOnly, SharingFileUseDlg::Notify, StandardControl::Cancel})
        EXPECT_TRUE(Button(&nameless, id)->isEnabled()) << id;
}

TEST_F(FileInUseDialogsTest, BecameEditableEnterEditsAndEscapeCancels)
{
    CNotifyCanWriteFileDlg dialog(path);
    EXPECT_EQ(DialogId(&dialog), NotifyCanWriteFileDlg::Dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイル使用可能"));
    EXPECT_EQ(
        ShownMessage(&dialog, NotifyCanWriteFileDlg::Message),
        QStringLiteral("ファイル \"") + path +
            QStringLiteral(
                "\" は編集できるようになりました。\n\n[編集] を選択すると、開いたファイルを編集できます。"));
    EXPECT_EQ(Button(&dialog, StandardControl::Ok)->text(), QStringLiteral("編集(&E)"));
    dialog.show();
    // Return is sent to the dialog and not to a button, so this also shows that Edit is the
    // default.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), StandardControl::Ok);

    CNotifyCanWriteFileDlg escaped(path);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), StandardControl::Cancel);

    catalog.SetLanguage(0);
    CNotifyCanWriteFileDlg english(path);
    EXPECT_EQ(english.Message(), QStringLiteral("The file \"") + path +
                                     QStringLiteral("\" can now be edited.\n\nChoose [Edit] to edit the open file."));
    EXPECT_EQ(english.windowTitle(), QStringLiteral("File can be edited"));
    EXPECT_EQ(Button(&english, StandardControl::Ok)->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(Button(&english, StandardControl::Cancel)->text(), QStringLiteral("Cancel"));
}

} // namespace
