/*
 * Drives the requirement link dialog as a user would, from the launcher to the reply of a local
 * test server. Each test starts the server with a prepared reply, starts the shell, queues the
 * answers to the coming dialogs in a ModalScript, and only then opens the launcher, which runs
 * those dialogs. The tests then compare the document, the messages shown and the number of
 * requests. The transfer settings are global state, so the fixture swaps them for each test and
 * puts them back.
 */
#include "app/COptionalFeaturesDlg.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "reqlink/JamaRestClient.h"
#include "reqlink/JamaTexts.h"
#include "reqlink/widgets/CJamaDlg.h"
#include "support/ModalScript.h"
#include "support/RequirementsTestServer.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Ids = JamaDlgIds;

// Typed into the dialog by RunAction and searched for afterwards in output and files, so it must
// be a string that would not turn up there by itself.
const QString kPassword = QStringLiteral("e2e-Pw#5531");

class JamaLinkEndToEndTest : public ShellSessionTest
{
  protected:
    // Credentials and transfer settings outlive a single dialog, so both are reset here; otherwise
    // the result of one test could depend on the test before it.
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        CJamaDlg::ForgetCredentials();
        // The copy has to be taken before the next line changes the settings in place.
        m_saved = CurrentJamaTransferSettings();
        // Connections are checked against the test server's own CA file.
        CurrentJamaTransferSettings().caFile = RequirementsTestServer::CaFile().toStdString();
    }
    void TearDown() override
    {
        CurrentJamaTransferSettings() = m_saved;
        ShellSessionTest::TearDown();
    }

    // Fills the link dialog for the item and runs the action with its OK button.
    static void RunAction(CJamaDlg *dialog, const RequirementsTestServer &server, const QString &itemId,
                          int action)
    {
        FindControl<QLineEdit>(dialog, Ids::Host)->setText(server.Host());
        FindControl<QLineEdit>(dialog, Ids::UserName)->setText(QStringLiteral("user"));
        FindControl<QLineEdit>(dialog, Ids::Password)->setText(kPassword);
        FindControl<QLineEdit>(dialog, Ids::ItemId)->setText(itemId);
        // The action is the id of a radio button, so one helper serves both CheckItem and
        // ReadItem. It must be checked before OK is clicked, since OK starts whichever action is
        // chosen.
        FindControl<QRadioButton>(dialog, action)->setChecked(true);
        QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
    }

    // Opens the link from the launcher, reads the item and confirms the unknown host.
    void ReadItem(const RequirementsTestServer &server)
    {
        // All answers are queued before RunOptionalFeatures, because that call runs the launcher
        // and the dialogs it opens; nothing after it could answer them.
        ModalScript script;
        PressInLauncher(script, OptionalFeaturesIds::JamaLink);
        script.Then([&server](QWidget *modal) {
            auto *dialog = qobject_cast<CJamaDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            RunAction(dialog, server, QStringLiteral("17"), Ids::ReadItem);
        });
        script.Press(QMessageBox::Yes);
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
    }

  private:
    // A full copy of the settings, not just of caFile, so TearDown restores whatever a test
    // changed.
    JamaTransferSettings m_saved;
};

// Follows one item from reply to tree, saved file and reopened document, and checks that the
// password reaches neither the program's output nor any readable file under the session's home.
TEST_F(JamaLinkEndToEndTest, ReadItemBecomesTheDocumentAndThePasswordIsKeptNowhere)
{
    RequirementsTestServer server;
    // The logic names Child and the h1 heading defines it; the two must meet in one function, so
    // the root ends with one child and not two. The lamp line is escaped so that its angle
    // brackets arrive as text and not as a tag.
    const QString description = QStringLiteral("<p>Intro</p><h6>@Zup</h6><p>Fn [Child]</p><h1>Child</h1>"
                                               "<h6>@Zup</h6><p>Do &lt;lamp&gt;{on}</p>");
    // The name and description sit under data and fields. Serializing through picojson escapes the
    // markup correctly inside the JSON string.
    const std::string item =
        picojson::value(
            picojson::object{
                {"data", picojson::value(picojson::object{
                             {"fields", picojson::value(picojson::object{
                                            {"name", picojson::value(std::string("Item 17"))},
                                            {"description", picojson::value(description.toStdString())},
                                        })}})}})
            .serialize();
    // The server must be running before ReadItem types its host into the dialog. Capturing starts
    // before the shell does, so that start-up, import, save and close are all covered.
    ASSERT_TRUE(server.Start({RequirementsTestServer::Reply(QString::fromStdString(item))}));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ReadItem(server));
    const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(root->Name, u"Item 17"_qs);
    ASSERT_EQ(root->Children.size(), 1);
    EXPECT_EQ(root->Children[0]->Name, u"Child"_qs);
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    // Read only after Close, so that anything printed while shutting down is searched too.
    const std::string output =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(server.RequestCount(), 1);

    EXPECT_EQ(output.find(kPassword.toStdString()), std::string::npos);
    // Hidden files are included because settings are often kept in dot files, which QDir::Files
    // alone would pass over.
    QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Counts only files that could be opened; the check after the loop then fails if the
        // search looked at nothing.
        ++checked;
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(kPassword.toUtf8())) << file.fileName().toStdString();
        // Encoding is not hiding: the base64 form of the password must be absent as well.
        EXPECT_FALSE(bytes.contains(kPassword.toUtf8().toBase64())) << file.fileName().toStdString();
    }
    EXPECT_GE(checked, 1) << "the saved document at least";

    // A second start in the same home reads the saved document back, which shows that the name and
    // the item id came from disk and not from memory.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetDocumentData().functionHolder.GetRoot()->Name, u"Item 17"_qs);
    EXPECT_EQ(GetDocumentData().environment.JamaItemId, u"17"_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The description has no logic section or heading, so the import shrinks the tree to the root
// alone. One undo must then bring back the whole list of names.
TEST_F(JamaLinkEndToEndTest, EditUndoTakesBackAReadItemInOneStep)
{
    RequirementsTestServer server;
    const std::string item =
        picojson::value(
            picojson::object{
                {"data", picojson::value(picojson::object{
                             {"fields", picojson::value(picojson::object{
                                            {"name", picojson::value(std::string("Item 17"))},
                                            {"description", picojson::value(std::string("<p>Intro</p>"))},
                                        })}})}})
            .serialize();
    ASSERT_TRUE(server.Start({RequirementsTestServer::Reply(QString::fromStdString(item))}));
    ASSERT_NO_FATAL_FAILURE(Start());
    const QStringList before = TreeNames();
    // With more than two names at first, the single name after the import is a clear change.
    ASSERT_GT(before.size(), 2);
    ASSERT_NO_FATAL_FAILURE(ReadItem(server));
    EXPECT_EQ(TreeNames(), QStringList{u"Item 17"_qs});

    CMainFrame *frame = m_app->MainFrame();
    ASSERT_TRUE(frame->IsCommandEnabled(MainCommand::EditUndo));
    frame->OnCommand(MainCommand::EditUndo);
    // Waits because the tree may be refilled only after the command has returned.
    ASSERT_TRUE(WaitFor([&before] { return TreeNames() == before; }));
    EXPECT_FALSE(m_app->CanUndoImport()) << "one step only";
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Checks and then reads an item the server does not have: both actions must report the failure,
// and the document must stay as it was.
TEST_F(JamaLinkEndToEndTest, AnHttpErrorShowsTheServersStatusAndMessage)
{
    RequirementsTestServer server;
    const QString notFound =
        QStringLiteral(R"({"meta":{"status":"Not Found","message":"Item 99 does not exist"}})");
    ASSERT_TRUE(server.Start({RequirementsTestServer::Reply(notFound, 404)}));
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString before = GetDocumentData().functionHolder.GetRoot()->Name;
    ModalScript script;
    PressInLauncher(script, OptionalFeaturesIds::JamaLink);
    script.Then([&server](QWidget *modal) {
        auto *dialog = qobject_cast<CJamaDlg *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        RunAction(dialog, server, QStringLiteral("99"), Ids::CheckItem);
        RunAction(dialog, server, QStringLiteral("99"), Ids::ReadItem);
        // The dialog is still open after a failed action, as the second RunAction relies on, so
        // the handler has to close it itself.
        dialog->reject();
    });
    // The answers in order: the unknown host, the result of the check, the failed read. The host
    // is confirmed once, so two actions give three messages and not four.
    script.Press(QMessageBox::Yes);
    script.Press(QMessageBox::Ok);
    script.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_EQ(script.messages[1], QStringLiteral("Not Found\nItem 99 does not exist"));
    // Reading puts the HTTP status text first and joins status and message with a colon, where
    // checking uses a line break. Only the end is compared, which leaves the wording before it
    // free.
    EXPECT_TRUE(script.messages[2].endsWith(JamaTexts::HttpStatus(404) +
                                            QStringLiteral("\nNot Found: Item 99 does not exist")))
        << script.messages[2].toStdString();
    EXPECT_EQ(GetDocumentData().functionHolder.GetRoot()->Name, before) << "the error reply is no item";
    EXPECT_EQ(server.RequestCount(), 2);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS()); // the link's host and item id are kept with the document
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
