/*
 * Drives the Jama dialog without showing it: tests fill its fields, call accept() directly and
 * look at the recorded messages, the document and the requests the test server received. The
 * fixture supplies the document, drops credentials remembered from an earlier dialog and restores
 * the shared transfer settings. Fill has to confirm the server's host first, as the dialog
 * otherwise asks before it sends. The tests cover the texts, what OK and Cancel keep, the outcomes
 * of a check, failed reads, a write read back into the document, and where the password may turn
 * up.
 */
#include "reqlink/widgets/CJamaDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/RequirementsHostTrust.h"
#include "platform/ui/WidgetIds.h"
#include "reqlink/JamaItemHtml.h"
#include "reqlink/JamaLogicText.h"
#include "reqlink/JamaTexts.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/RequirementsTestServer.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <picojson.h>

namespace {

namespace Ids = JamaDlgIds;

const QString kPassword = QStringLiteral("pw-Zq81!");
// The entry is JSON whose body is again JSON held as a string, hence the escaped quotes.
const QString kOk = QStringLiteral(R"({"body":"{\"meta\":{\"status\":\"OK\"}}"})");

class CJamaDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // User name and password outlive the dialog that took them. Without this call a new dialog
        // would come up filled by an earlier test, and the checks for empty fields would depend on
        // the test order.
        CJamaDlg::ForgetCredentials();
        m_saved = CurrentJamaTransferSettings();
        CurrentJamaTransferSettings().caFile = RequirementsTestServer::CaFile().toStdString();
    }
    void TearDown() override { CurrentJamaTransferSettings() = m_saved; }

    template <class T> static T *Control(const CJamaDlg &dialog, int id)
    {
        return FindControl<T>(&dialog, id);
    }

    // Fills the dialog for the server, confirms its host and chooses the action.
    void Fill(CJamaDlg &dialog, const RequirementsTestServer &server, int action)
    {
        // Confirms exactly this host text. A test that puts another host into the field afterwards
        // gets the question about an unconfirmed host.
        AddConfirmedRequirementsHost(server.Host());
        Control<QLineEdit>(dialog, Ids::Host)->setText(server.Host());
        Control<QLineEdit>(dialog, Ids::UserName)->setText(QStringLiteral("user"));
        Control<QLineEdit>(dialog, Ids::Password)->setText(kPassword);
        Control<QLineEdit>(dialog, Ids::ItemId)->setText(QStringLiteral("42"));
        Control<QRadioButton>(dialog, action)->setChecked(true);
    }

    // A script entry that answers with an item of that name and description.
    static QString ItemReply(const QString &name, const QString &description)
    {
        // Built with picojson rather than by joining strings, so that quotes, line ends and tags
        // in the name or description are escaped correctly.
        const picojson::object fields{{"name", picojson::value(name.toStdString())},
                                      {"description", picojson::value(description.toStdString())}};
        const picojson::object data{{"fields", picojson::value(fields)}};
        const picojson::value item(picojson::object{{"data", picojson::value(data)}});
        return RequirementsTestServer::Reply(QString::fromStdString(item.serialize()));
    }

    // Reads the server's next item into the document through the dialog.
    void ReadThroughTheDialog(const RequirementsTestServer &server)
    {
        CJamaDlg dialog(Data());
        Fill(dialog, server, Ids::ReadItem);
        // The request is finished when accept() returns, so result and document can be checked at
        // once. The result is Accepted only after a read that worked; otherwise the last message
        // explains the failure in the test output.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << LastMessage().toStdString();
    }

    QString LastMessage() const
    {
        return services.messages.isEmpty() ? QString() : services.messages.last().text;
    }

    // Takes the place of real message boxes: it records each message and answers questions from
    // the list in answers.
    CRecordingServices services;

  private:
    JamaTransferSettings m_saved;
};

TEST_F(CJamaDlgTest, CarriesItsIdsAndTextsInBothLanguages)
{
    struct Texts
    {
        int language;
        QString title, host, showPassword, action, read, ok, cancel;
    };
    for (const Texts &t : {Texts{1, "Jama連携", "ホスト名", "パスワードを表示する", "動作",
                                 "JamaのアイテムをZupに読み込む", "OK", "キャンセル"},
                           Texts{0, "Jama", "Host name", "Show password", "Action", "Read Jama item into Zup",
                                 "OK", "Cancel"}}) {
        // The language is set before the dialog is built, and each language gets a dialog of its
        // own.
        GetMessageCatalog().SetLanguage(t.language);
        CJamaDlg dialog(Data());
        EXPECT_EQ(dialog.property(DialogIdProperty).toInt(), Ids::Dialog);
        EXPECT_EQ(dialog.windowTitle(), t.title);
        EXPECT_EQ(Control<QLabel>(dialog, Ids::HostLabel)->text(), t.host);
        EXPECT_EQ(Control<QCheckBox>(dialog, Ids::ShowPassword)->text(), t.showPassword);
        EXPECT_EQ(Control<QGroupBox>(dialog, Ids::ActionGroup)->title(), t.action);
        EXPECT_EQ(Control<QRadioButton>(dialog, Ids::ReadItem)->text(), t.read);
        EXPECT_EQ(Control<QPushButton>(dialog, StandardControl::Ok)->text(), t.ok);
        EXPECT_EQ(Control<QPushButton>(dialog, StandardControl::Cancel)->text(), t.cancel);
        EXPECT_TRUE(Control<QRadioButton>(dialog, Ids::CheckItem)->isChecked());
        for (int id : {Ids::Host, Ids::UserName, Ids::Password, Ids::ItemId, Ids::ProjectId})
            EXPECT_TRUE(Control<QLineEdit>(dialog, id)->text().isEmpty()) << id;
        // The project id has a field that is filled and stored like the others but not shown to
        // the user.
        EXPECT_TRUE(Control<QLineEdit>(dialog, Ids::ProjectId)->isHidden());
        EXPECT_TRUE(Control<QLineEdit>(dialog, Ids::PlainPassword)->isHidden());
    }
}

TEST_F(CJamaDlgTest, PlainPasswordIsFilledOnlyWhileShown)
{
    CJamaDlg dialog(Data());
    auto *password = Control<QLineEdit>(dialog, Ids::Password);
    auto *plain = Control<QLineEdit>(dialog, Ids::PlainPassword);
    auto *show = Control<QCheckBox>(dialog, Ids::ShowPassword);
    password->setText(QStringLiteral("ab"));
    EXPECT_TRUE(plain->text().isEmpty());
    show->setChecked(true);
    EXPECT_FALSE(plain->isHidden());
    EXPECT_EQ(plain->text(), "ab");
    password->setText(QStringLiteral("abc"));
    EXPECT_EQ(plain->text(), "abc");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Hiding has to empty the field as well, or a readable copy of the password would stay in an
    // invisible control.
    show->setChecked(false);
    EXPECT_TRUE(plain->isHidden());
    EXPECT_TRUE(plain->text().isEmpty());
}

TEST_F(CJamaDlgTest, KeepsValuesOnOkButNotOnCancel)
{
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start({kOk}));
    {
        CJamaDlg dialog(Data());
        Fill(dialog, server, Ids::CheckItem);
        Control<QLineEdit>(dialog, Ids::ProjectId)->setText(QStringLiteral("9"));
        dialog.accept();
        // A check that succeeds still leaves the dialog open, so its result is not Accepted
        // although the values below have been stored.
        EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted);
    }
    EXPECT_EQ(Data().environment.JamaHostName, server.Host());
    EXPECT_EQ(Data().environment.JamaItemId, "42");
    EXPECT_EQ(Data().environment.JamaProjectId, "9");
    // Host, item id and project id are stored in the document. User name and password are not; the
    // new dialog gets them from what the class remembers within the program.
    CJamaDlg again(Data());
    EXPECT_EQ(Control<QLineEdit>(again, Ids::UserName)->text(), "user");
    EXPECT_EQ(Control<QLineEdit>(again, Ids::Password)->text(), kPassword);
    Control<QLineEdit>(again, Ids::Host)->setText(QStringLiteral("other.example"));
    again.reject();
    EXPECT_EQ(Data().environment.JamaHostName, server.Host());
}

TEST_F(CJamaDlgTest, CheckShowsEachOutcome)
{
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start(
        {kOk, QStringLiteral(R"({"body":"{\"meta\":{\"status\":\"NG\",\"message\":\"gone\"}}"})"),
         QStringLiteral(R"({"body":"{\"meta\":{\"status\":3}}"})")}));
    // The same dialog serves all four attempts, as it stays open after each outcome.
    CJamaDlg dialog(Data());
    Fill(dialog, server, Ids::CheckItem);
    dialog.accept();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("接続に成功しました。\nアイテムの存在を確認しました。"));
    EXPECT_EQ(services.messages.last().icon, CCoreServices::Icon::Information);
    dialog.accept();
    EXPECT_EQ(LastMessage(), QStringLiteral("NG\ngone"));
    EXPECT_EQ(services.messages.last().icon, CCoreServices::Icon::Warning);
    dialog.accept();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("接続しましたが、応答が想定外です。")));
    // The dialog keeps the address of the stopped server, so the fourth attempt finds no listener.
    server.Stop();
    dialog.accept();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("接続できませんでした。\n")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(CJamaDlgTest, UnconfirmedHostAsksAndNoSendsNothing)
{
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start({kOk}));
    CJamaDlg dialog(Data());
    Fill(dialog, server, Ids::CheckItem);
    // Leads to the same server as the host that Fill confirmed, but the text differs. A
    // confirmation holds for the host as written, not for the machine behind it.
    const QString host = QStringLiteral("localhost:") + QString::number(server.Port());
    Control<QLineEdit>(dialog, Ids::Host)->setText(host);
    services.answers = {CCoreServices::Answer::No};
    dialog.accept();
    // The first message is the question, answered with No; the second reports the failure.
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().UnconfirmedRequirementsHost(host));
    EXPECT_TRUE(services.messages[1].text.contains(JamaTexts::HostNotConfirmed()));
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(CJamaDlgTest, FailedReadsLeaveTheDocumentAsItWas)
{
    CurrentJamaTransferSettings().stallSeconds = 1;
    // Gives the document a function that a failed read could lose.
    Call(Root(), Create(QStringLiteral("Kept")));
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start({QStringLiteral(R"({"body":"{\"data\":{\"fields\":{\"name\":\"x\"}}}x"})"),
                              QStringLiteral(R"({"status":500,"body":"{}"})"),
                              QStringLiteral(R"({"size":17000000})"), QStringLiteral(R"({"hang":true})")}));
    // Pressing OK stores the connection values even when the read fails. Setting them before the
    // snapshot, and again before the comparison, keeps them from showing up as a difference.
    Data().environment.JamaHostName = server.Host();
    Data().environment.JamaItemId = QStringLiteral("42");
    const QByteArray before = CXmlSerializer(Data()).DocumentText();
    CJamaDlg dialog(Data());
    Fill(dialog, server, Ids::ReadItem);
    // One round per reply: stray text after the JSON, status 500, a body that is too large, and a
    // server that never answers. The last one ends through the one-second stall limit.
    for (int request = 0; request < 4; ++request) {
        dialog.accept();
        EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Jamaのアイテムを取得できませんでした。\n")))
            << request;
    }
    Control<QLineEdit>(dialog, Ids::ItemId)->setText(QStringLiteral("1/../../users/5"));
    dialog.accept();
    EXPECT_EQ(LastMessage(),
              QStringLiteral("Jamaのアイテムを取得できませんでした。\n") + JamaTexts::InvalidItemId());
    Control<QLineEdit>(dialog, Ids::ItemId)->setText(QStringLiteral("5"));
    Control<QLineEdit>(dialog, Ids::Host)->setText(QStringLiteral("evil.example/x?id=5"));
    dialog.accept();
    EXPECT_TRUE(LastMessage().endsWith(JamaTexts::InvalidHost()));
    // The four requests are those of the loop; the invalid item id and the invalid host were
    // refused without sending anything.
    EXPECT_EQ(server.RequestCount(), 4);
    // The connection values are stored on every OK; nothing else changes.
    Data().environment.JamaHostName = server.Host();
    Data().environment.JamaItemId = QStringLiteral("42");
    EXPECT_EQ(CXmlSerializer(Data()).DocumentText(), before);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(CJamaDlgTest, WrittenDocumentReadsBackThroughTheServer)
{
    // Quotes, backslashes, line ends and a tab have to survive JSON on the way out and again on
    // the way back.
    Root().Name = QStringLiteral("Spec \"v1\" C:\\x");
    Root().Contents = QStringLiteral("line one\r\nline\ttwo\r\n");
    CZupFunction &a = Create(QStringLiteral("A"));
    AppendLine(Root(), LineKind::Comment, {"note"});
    Call(Root(), a);
    // The call is written to the text as the name of the called function, so the line has to carry
    // that name.
    Root().Lines.last().Parts[0].Text = a.Name;
    AppendLine(a, LineKind::Do, {"m", "を", "s", "せよ"});

    RequirementsTestServer writer;
    ASSERT_TRUE(writer.Start({QStringLiteral("{}")}));
    CJamaDlg dialog(Data());
    Fill(dialog, writer, Ids::WriteItem);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(writer.RequestCount(), 2);

    // The server replays what it was sent as the item.
    auto value = [&](int request) {
        // The body starts after the blank line that ends the HTTP header; the 4 skips the two line
        // ends found by the search.
        const QByteArray raw = writer.Request(request);
        picojson::value body;
        picojson::parse(body, raw.mid(raw.indexOf("\r\n\r\n") + 4).toStdString());
        return picojson::value(body.get("value").get<std::string>());
    };
    // The name is sent first and the description second, so request 0 and request 1 fill these
    // fields in that order.
    picojson::object fields{{"name", value(0)}, {"description", value(1)}};
    picojson::object data{{"fields", picojson::value(fields)}};
    // Serialized here once as the item, then again below as the body string of the script entry.
    const std::string item = picojson::value(picojson::object{{"data", picojson::value(data)}}).serialize();
    picojson::object reply{{"body", picojson::value(item)}};

    // Taken before the root is emptied, to compare with the HTML of the document after reading.
    const QString html = JamaItemHtml::FunctionToHtml(Root(), 0, Data().constructionTable);
    const QString name = Root().Name;
    RequirementsTestServer reader;
    ASSERT_TRUE(reader.Start({QString::fromStdString(picojson::value(reply).serialize())}));
    // With the name, children and lines gone, what is found in them afterwards can only come from
    // the reply.
    Root().Name.clear();
    Root().Children.clear();
    Root().Lines.clear();
    CJamaDlg readDialog(Data());
    Fill(readDialog, reader, Ids::ReadItem);
    readDialog.accept();
    EXPECT_EQ(readDialog.result(), QDialog::Accepted);
    EXPECT_EQ(Root().Name, name);
    EXPECT_EQ(Root().Contents, QStringLiteral("line one\r\nline\ttwo\r\n"));
    ASSERT_EQ(Root().Children.size(), 1);
    EXPECT_EQ(Root().Children[0]->Name, "A");
    EXPECT_EQ(LogicLinesToText(Root().Children[0]->Lines), QStringLiteral("Do <m>を{s}せよ\n"));
    EXPECT_EQ(Root().Lines[1].FunctionDescriptor, Root().Children[0]->InternalID);
    EXPECT_EQ(JamaItemHtml::FunctionToHtml(Root(), 0, Data().constructionTable), html);
    EXPECT_GT(services.refreshCount, 0);
}

TEST_F(CJamaDlgTest, ReadsSkippedHeadingLevelsBesideTheHeadingGoneBackTo)
{
    RequirementsTestServer server;
    // B skips a level and becomes a child of A. C then goes back to level 2, which no heading has
    // used before; it is placed beside A under the root, not below A or B.
    ASSERT_TRUE(server.Start(
        {ItemReply(QStringLiteral("Item"), QStringLiteral("<h1>A</h1>\n<h3>B</h3>\n<h2>C</h2>\n"))}));
    ReadThroughTheDialog(server);
    ASSERT_EQ(Root().Children.size(), 2);
    const CZupFunction &a = *Root().Children[0];
    EXPECT_EQ(a.Name, "A");
    ASSERT_EQ(a.Children.size(), 1);
    EXPECT_EQ(a.Children[0]->Name, "B");
    EXPECT_TRUE(a.Children[0]->Children.isEmpty());
    EXPECT_EQ(Root().Children[1]->Name, "C");
    EXPECT_TRUE(Root().Children[1]->Children.isEmpty());
}

TEST_F(CJamaDlgTest, ReadsUnclosedTagsWithWorkInStepWithTheirLength)
{
    // Each "<" stands without a ">" after it; searching on from each of them
    // would look at every following one again.
    const QString opens = QStringLiteral("<").repeated(20000);
    // The description is 20023 characters long: 10 for each heading, 3 for the paragraph tag and
    // 20000 brackets. Searching onward from each bracket would take about 200 million steps, while
    // the bound below allows one per character.
    const QString description = QStringLiteral("<h1>A</h1><p>") + opens + QStringLiteral("<h1>B</h1>");
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start({ItemReply(QStringLiteral("Item"), description)}));
    // The counter keeps running across reads, so only the difference belongs to this one.
    const qsizetype before = JamaItemHtml::TagSearchWork();
    ReadThroughTheDialog(server);
    EXPECT_LE(JamaItemHtml::TagSearchWork() - before, description.size());
    ASSERT_EQ(Root().Children.size(), 2);
    EXPECT_EQ(Root().Children[0]->Contents, opens + QStringLiteral("\r\n"));
    EXPECT_EQ(Root().Children[1]->Name, "B");
}

TEST_F(CJamaDlgTest, RefusesToWriteWhatCannotBeReadBack)
{
    // The semicolon separates the groups of a for line, so a part that contains one cannot be read
    // back.
    AppendLine(Root(), LineKind::Do, {"a;b", "", "c", ""});
    RequirementsTestServer server;
    ASSERT_TRUE(server.Start({QStringLiteral("{}")}));
    CJamaDlg dialog(Data());
    Fill(dialog, server, Ids::WriteItem);
    dialog.accept();
    // The message counts lines from 1, so the root's first line appears as 1.
    EXPECT_EQ(LastMessage(), QStringLiteral("Jamaのアイテムを更新できませんでした。\n") +
                                 JamaTexts::LogicLineNotReadBack(Root().Name, 1));
    // The refusal comes before the first request, so the item cannot end up with a new name and an
    // old description.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(CJamaDlgTest, PasswordStaysOutOfSettingsDocumentAndOutput)
{
    RequirementsTestServer server;
    // The one reply answers the write, the read and the check, so each action goes through its
    // failure path with the password in use.
    ASSERT_TRUE(server.Start({QStringLiteral(R"({"status":401,"body":"{}"})")}));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    {
        CJamaDlg dialog(Data());
        Fill(dialog, server, Ids::WriteItem);
        dialog.accept();
        Fill(dialog, server, Ids::ReadItem);
        dialog.accept();
        Fill(dialog, server, Ids::CheckItem);
        dialog.accept();
    }
    // Fetched after the dialog's scope has ended, so output written while it is destroyed is
    // searched too.
    const std::string output =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find(kPassword.toStdString()), std::string::npos);
    for (const auto &message : services.messages)
        EXPECT_FALSE(message.text.contains(kPassword));
    EXPECT_FALSE(CXmlSerializer(Data()).DocumentText().contains(kPassword.toUtf8()));
    // Searches the files below the configuration directory, wherever the settings may have been
    // written.
    QDirIterator files(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(kPassword.toUtf8())) << file.fileName().toStdString();
    }
    // Shows that each action really sent a request; without that, a missing password would prove
    // nothing.
    EXPECT_GE(server.RequestCount(), 3);
}

} // namespace
