/*
 * Runs the Jama client against a local test server that answers from a script and records the
 * requests it gets. Tests start the server with replies in the order of the requests to come, call
 * JamaCheckItem, JamaGetItem or JamaPatchItem, and compare the result, the error message, the
 * request count or the raw bytes sent. The fixture changes the shared transfer settings and puts
 * them back after each test. Tests outside the fixture check the host rules and the building and
 * reading of JSON without a server.
 */
#include "reqlink/JamaRestClient.h"

#include "catalogue/CMessageCatalog.h"
#include "reqlink/JamaTexts.h"
#include "support/RequirementsTestServer.h"
#include "support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kOk = RequirementsTestServer::Reply(QStringLiteral(R"({"meta":{"status":"OK"}})"));
const QString kItem = RequirementsTestServer::Reply(
    QStringLiteral(R"({"data":{"fields":{"name":"N","description":"<p>D</p>"}}})"));
const QString kNotFound = RequirementsTestServer::Reply(
    QStringLiteral(R"({"meta":{"status":"Not Found","message":"Item 99 does not exist"}})"), 404);
constexpr char kPassword[] = "s3cret-pw";

// A file that cannot be opened gives a text naming it, so the comparison fails with its cause in
// the output instead of comparing against nothing.
QByteArray Golden(const QString &name)
{
    QFile file(ZupTestData("/reqlink/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden ") + name.toUtf8();
}

class JamaRestClientTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GetMessageCatalog().SetLanguage(0);
        // The settings are shared by the whole test program. TearDown runs after a failed
        // assertion too, so a short time limit or an emptied caFile cannot reach the next test.
        m_saved = CurrentJamaTransferSettings();
        CurrentJamaTransferSettings().caFile = RequirementsTestServer::CaFile().toStdString();
    }
    void TearDown() override { CurrentJamaTransferSettings() = m_saved; }

    JamaConnection Connection(const std::string &projectId = "7") const
    {
        // The order is host, user, password, project id and item id; the 42 comes back in the
        // request path "/rest/latest/items/42".
        return {server.Host().toStdString(), "user", kPassword, projectId, "42"};
    }

    // The message of the request's failure; empty when it went through.
    template <typename Request> static QString Failure(Request request)
    {
        // Only JamaError is turned into a message. Another exception leaves this function and
        // fails the test, and a request that goes through gives an empty string, which matches
        // none of the expected messages.
        try {
            request();
        } catch (const JamaError &error) {
            return error.Message();
        }
        return {};
    }

    RequirementsTestServer server;

  private:
    JamaTransferSettings m_saved;
};

TEST_F(JamaRestClientTest, CheckTellsTheFourOutcomesApart)
{
    // Replies are used in the order of the checks below. There are five for six checks, as the
    // last check must not get as far as a request.
    ASSERT_TRUE(server.Start(
        {kOk, RequirementsTestServer::Reply(R"({"meta":{"status":"NG","message":"No such item"}})"),
         RequirementsTestServer::Reply(R"({"meta":{"status":404}})"), kNotFound,
         RequirementsTestServer::Reply(QStringLiteral("<html>gone</html>"), 410)}));
    JamaCheckResult ok = JamaCheckItem(Connection());
    EXPECT_TRUE(ok.connected && ok.understood);
    EXPECT_EQ(ok.status, "OK");
    EXPECT_EQ(ok.message, "");

    JamaCheckResult ng = JamaCheckItem(Connection());
    EXPECT_TRUE(ng.connected && ng.understood);
    EXPECT_EQ(ng.status, "NG");
    EXPECT_EQ(ng.message, "No such item");

    // The status is a number here, not a string, so the reply counts as not understood and neither
    // status nor message is filled in.
    JamaCheckResult numeric = JamaCheckItem(Connection());
    EXPECT_TRUE(numeric.connected);
    EXPECT_FALSE(numeric.understood);
    EXPECT_TRUE(numeric.status.empty() && numeric.message.empty());

    // An HTTP error: the server's own status and message, or the HTTP status when it sent none.
    JamaCheckResult notFound = JamaCheckItem(Connection());
    EXPECT_TRUE(notFound.connected && notFound.understood);
    EXPECT_EQ(notFound.status, "Not Found");
    EXPECT_EQ(notFound.message, "Item 99 does not exist");
    JamaCheckResult gone = JamaCheckItem(Connection());
    EXPECT_TRUE(gone.connected);
    EXPECT_FALSE(gone.understood);
    EXPECT_EQ(gone.error, JamaTexts::HttpStatus(410));

    // Without the test authority the certificate is not trusted and nothing is sent.
    CurrentJamaTransferSettings().caFile.clear();
    JamaCheckResult untrusted = JamaCheckItem(Connection());
    EXPECT_FALSE(untrusted.connected);
    EXPECT_FALSE(untrusted.error.isEmpty());
    EXPECT_EQ(server.RequestCount(), 5);
}

TEST_F(JamaRestClientTest, CheckWithoutServerIsNotConnected)
{
    // A port that was free a moment ago and has nobody listening now.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero at this point, so the system picks a free one; getsockname then tells
    // which. Closing the socket leaves that port without a listener.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length), 0);
    close(probe);
    const int port = ntohs(address.sin_port);
    JamaConnection connection = Connection();
    connection.host = "127.0.0.1:" + std::to_string(port);
    const JamaCheckResult result = JamaCheckItem(connection);
    EXPECT_FALSE(result.connected);
    EXPECT_FALSE(result.understood);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST_F(JamaRestClientTest, RequestsMatchTheGoldenBytes)
{
    ASSERT_TRUE(server.Start({kItem, kItem, QStringLiteral("{}")}));
    const JamaItemFields item = JamaGetItem(Connection("7"));
    EXPECT_EQ(item.name, "N");
    EXPECT_EQ(item.description, "<p>D</p>");
    // Only the project id differs from the first call. Equal bytes below show that it has no part
    // in the request.
    JamaGetItem(Connection("12345"));
    EXPECT_EQ(server.Request(0), Golden(QStringLiteral("get-request.bin")));
    EXPECT_EQ(server.Request(1), server.Request(0));

    // One call sends two requests, the name first and the description second. The values hold
    // quotes, backslashes, line ends, a tab and a control byte, so the golden files also fix how
    // these are escaped.
    JamaPatchItem(Connection(), "say \"hi\" C:\\dir", "line 1\r\nline\t2\r\n\x01");
    EXPECT_EQ(server.Request(2), Golden(QStringLiteral("patch-name-request.bin")));
    EXPECT_EQ(server.Request(3), Golden(QStringLiteral("patch-description-request.bin")));
}

TEST_F(JamaRestClientTest, ReadFailuresGiveTheirMessages)
{
    // Lets the hanging reply at the end of the list fail after one second; the 1 in its expected
    // message is this value.
    CurrentJamaTransferSettings().stallSeconds = 1;
    const QString nested = QStringLiteral("[").repeated(200) + QStringLiteral("]").repeated(200);
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const QString header = JamaTexts::ReplyHeaderTooLarge(100, 256);
    struct Case
    {
        QString reply;
        QString message;
    };
    // A script entry is JSON itself, so a JSON body inside it is a string with escaped quotes. The
    // brackets of the deeply nested body need no escaping and are inserted as they are. When an
    // error reply carries its own status and message, they follow the HTTP status on a second
    // line.
    const Case cases[] = {
        {QStringLiteral(R"({"body":"{\"meta\":{\"status\":\"OK\"}}x"})"), QStringLiteral("trailing bytes")},
        {QStringLiteral(R"({"body":"{\"data\":6e888888}"})"), QStringLiteral("number out of range")},
        {QStringLiteral(R"({"body":"{\"data\":{\"fields\":{\"description\":null}}}"})"),
         JamaTexts::UnexpectedReply(QStringLiteral("description"))},
        {QStringLiteral(R"({"body":"%1"})").arg(nested), JamaTexts::ReplyTooDeep(JamaMaxReplyDepth)},
        {QStringLiteral(R"({"body":"{\"data\":[]}"})"), JamaTexts::UnexpectedReply(QStringLiteral("data"))},
        {QStringLiteral(R"({"size":17000000})"), JamaTexts::ReplyTooLarge()},
        {QStringLiteral(R"({"header":4000000})"), header},
        {QStringLiteral(R"({"headers":1100})"), header},
        {QStringLiteral(R"({"status":404,"body":"{\"data\":{\"fields\":{}}}"})"), JamaTexts::HttpStatus(404)},
        {kNotFound, JamaTexts::HttpStatus(404) + QStringLiteral("\nNot Found: Item 99 does not exist")},
        {QStringLiteral(R"({"hang":true})"), JamaTexts::NoReplyFor(1)},
    };
    QStringList replies;
    for (const Case &c : cases)
        replies.append(c.reply);
    ASSERT_TRUE(server.Start(replies));
    // Each case makes exactly one request, in the order of the replies. A case that sent none, or
    // two, would shift the replies of the cases after it.
    for (const Case &c : cases)
        EXPECT_TRUE(Failure([&] { JamaGetItem(Connection()); }).contains(c.message))
            << c.reply.left(80).toStdString();
}

TEST_F(JamaRestClientTest, FailedNamePatchSendsNoDescription)
{
    // The first call uses up only the 500, as the description is not sent once the name has
    // failed. The second call takes "{}" for the name and 403 for the description, which makes
    // three requests in total.
    ASSERT_TRUE(server.Start(
        {QStringLiteral(R"({"status":500})"), QStringLiteral("{}"), QStringLiteral(R"({"status":403})")}));
    EXPECT_EQ(Failure([&] { JamaPatchItem(Connection(), "n", "d"); }), JamaTexts::HttpStatus(500));
    EXPECT_EQ(server.RequestCount(), 1);

    const QString partly = Failure([&] { JamaPatchItem(Connection(), "n", "d"); });
    EXPECT_TRUE(partly.contains(JamaTexts::HttpStatus(403)));
    // At this point the name has already been replaced on the server, so the message has to say so
    // besides giving the HTTP status.
    EXPECT_TRUE(partly.contains(JamaTexts::OnlyNameReplaced()));
    EXPECT_EQ(server.RequestCount(), 3);
}

TEST_F(JamaRestClientTest, RefusesPathsAndHostsBeforeConnecting)
{
    // The single reply is meant for the request to localhost at the end; the refused connections
    // must leave it unused.
    ASSERT_TRUE(server.Start({kItem}));
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const QString header = JamaTexts::ReplyHeaderTooLarge(100, 256);
    struct Case
    {
        std::string host;
        std::string itemId;
        QString message;
    };
    const Case cases[] = {
        {server.Host().toStdString(), "1/../../users/5", JamaTexts::InvalidItemId()},
        {server.Host().toStdString(), "", JamaTexts::InvalidItemId()},
        {"evil.example/x?id=5", "5", JamaTexts::InvalidHost()},
        {"user@127.0.0.1:" + std::to_string(server.Port()), "5", JamaTexts::InvalidHost()},
        {"127.0.0.1:99999", "5", JamaTexts::InvalidHost()},
        {"", "5", JamaTexts::InvalidHost()},
    };
    for (const Case &c : cases) {
        JamaConnection connection = Connection();
        connection.host = c.host;
        connection.itemId = c.itemId;
        EXPECT_EQ(Failure([&] { JamaGetItem(connection); }), c.message) << c.host << " " << c.itemId;
        EXPECT_EQ(Failure([&] { JamaPatchItem(connection, "n", "d"); }), c.message);
        // The check does not throw for a refused connection; it hands the same message back in
        // error.
        const JamaCheckResult check = JamaCheckItem(connection);
        EXPECT_FALSE(check.connected);
        EXPECT_EQ(check.error, c.message);
    }
    EXPECT_EQ(server.RequestCount(), 0);
    JamaConnection named = Connection();
    named.host = "localhost:" + std::to_string(server.Port());
    EXPECT_EQ(JamaGetItem(named).name, "N");
}

TEST(JamaHost, PathPrefixesAndBracketedIpv6AreTakenAndNothingThatMovesTheRequest)
{
    for (const char *host : {"example.com/jama", "example.com:8443/jama/v2/", "jama.example.com/", "[::1]",
                             "[2001:db8::1]:8443/jama", "[::ffff:192.0.2.1]", "127.0.0.1/a.b_c~d-e"})
        EXPECT_EQ(JamaConnectionRefusal({host, "u", "p", "", "5"}), QString()) << host;
    for (const char *host :
         {"example.com/jama?x=1", "example.com/jama#top", "example.com/../x", "example.com/jama/..",
          "example.com/./x", "example.com//x", "example.com/%2e%2e", "example.com/a b", "example.com\\x",
          "user@example.com", "https://example.com", "[::1", "::1", "[::1]x", "[zz::1]", "[::1%25eth0]",
          "[::1]:0", "example.com:80:90", "example.com:/x"})
        EXPECT_EQ(JamaConnectionRefusal({host, "u", "p", "", "5"}), JamaTexts::InvalidHost()) << host;
}

TEST_F(JamaRestClientTest, AHostsPathPrefixLeadsTheItemPath)
{
    ASSERT_TRUE(server.Start({kItem}));
    JamaConnection connection = Connection();
    // The prefix ends in a slash, and the item path must still follow it without a double one.
    connection.host += "/jama/";
    EXPECT_EQ(JamaGetItem(connection).name, "N");
    EXPECT_TRUE(server.Request(0).startsWith("GET /jama/rest/latest/items/42 HTTP/1.1\r\n"))
        << server.Request(0).left(80).toStdString();

    // An IPv6 address reaches the transfer: nobody listens there, and that is the failure.
    connection.host = "[::1]:" + std::to_string(server.Port());
    const JamaCheckResult check = JamaCheckItem(connection);
    EXPECT_FALSE(check.connected);
    // The address has passed the host rules, so the failure has to come from the transfer.
    // TransferFailed with an empty detail gives the fixed start of that message; the detail behind
    // it is not compared.
    EXPECT_NE(check.error, JamaTexts::InvalidHost());
    EXPECT_TRUE(check.error.startsWith(JamaTexts::TransferFailed(QString()))) << check.error.toStdString();
}

TEST_F(JamaRestClientTest, ATricklingServerIsStoppedAtTheRequestLimit)
{
    // One byte every 0.2 s never stalls the transfer; without the limit it would take 20 s.
    ASSERT_TRUE(server.Start({QStringLiteral(R"({"trickle":100})")}));
    // This bounds the request as a whole, whereas stallSeconds does not end a transfer that keeps
    // receiving bytes.
    CurrentJamaTransferSettings().limitSeconds = 1;
    EXPECT_EQ(Failure([&] { JamaGetItem(Connection()); }), JamaTexts::RequestTooLong(1));
}

TEST_F(JamaRestClientTest, CancelStopsAHungRequest)
{
    ASSERT_TRUE(server.Start({QStringLiteral(R"({"hang":true})")}));
    // The flag is set before the request starts, so no second thread is needed, and the message
    // must be the one for cancelling, not the one for a missing reply.
    std::atomic_bool cancel = true;
    EXPECT_EQ(Failure([&] { JamaGetItem(Connection(), &cancel); }), JamaTexts::Cancelled());
}

TEST(JamaJson, EscapesEveryControlByte)
{
    // The carriage return is dropped rather than escaped, so "d\re" becomes "de". The byte 0x7f
    // and the UTF-8 text pass unchanged.
    EXPECT_EQ(EscapeJsonString("a\"b\\c\nd\re\tf\x01\x1f\x7f日本"),
              "a\\\"b\\\\c\\nde\\tf\\u0001\\u001f\x7f日本");
    EXPECT_EQ(JamaPatchBody("/fields/name", "x"), R"({"op":"replace","path":"/fields/name","value":"x"})");
}

TEST(JamaJson, RepliesNestedPastTheLimitAreRefusedBeforeParsing)
{
    // The reply object and "data" are two levels; the values under "deep" add the rest.
    const auto nested = [](int levels, const char *open, const char *close) {
        // The name holds brackets on both sides of an escaped quote. A depth count that took this
        // quote for the end of the string would add the second pair to the levels. The innermost
        // value 1 adds no level, so two levels of "[" give "[[1]]".
        std::string text = R"({"data":{"fields":{"name":"{[\"{[","description":"x"},"deep":)";
        for (int i = 0; i < levels; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < levels; ++i)
            text += close;
        return text + "}}";
    };
    // At the limit: the braces inside the string do not count.
    EXPECT_EQ(ReadItemReply(nested(JamaMaxReplyDepth - 2, "{\"a\":", "}")).name, "{[\"{[");
    const QString deep = JamaTexts::ReplyTooDeep(JamaMaxReplyDepth);
    // One level past the limit: the two outer levels plus the limit minus one. Arrays and objects
    // are tried separately, as both have to be counted.
    for (const std::string &reply :
         {nested(JamaMaxReplyDepth - 1, "[", "]"), nested(JamaMaxReplyDepth - 1, "{\"a\":", "}")}) {
        try {
            ReadItemReply(reply);
            ADD_FAILURE() << "read " << reply.size() << " bytes";
        } catch (const JamaError &error) {
            EXPECT_EQ(error.Message(), deep);
        }
    }
    // The reply that used up the stack: objects nested far deeper, left open.
    QFile seed(ZupTestData("/reqlink/deep-reply.json"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const std::string body = seed.readAll().toStdString();
    EXPECT_THROW(ReadCheckReply(body), JamaError);
    EXPECT_THROW(ReadItemReply(body), JamaError);
}

TEST(JamaJson, ReadsRepliesOfTheExpectedShape)
{
    EXPECT_EQ(ReadCheckReply(R"( {"meta":{"status":"OK","x":1},"y":[]} )").status, "OK");
    // A missing field reads as empty, while a field that is present but null is refused further
    // down.
    EXPECT_EQ(ReadItemReply(R"({"data":{"fields":{}}})").description, "");
    EXPECT_EQ(ReadItemReply(R"({"data":{"fields":{"name":"\u65e5\n"}}})").name, "日\n");
    EXPECT_THROW(ReadCheckReply(R"({"meta":{"status":"OK","message":3}})"), JamaError);
    EXPECT_THROW(ReadCheckReply(R"({"meta":{}})"), JamaError);
    EXPECT_THROW(ReadItemReply(R"({"data":{"fields":{"name":null}}})"), JamaError);
    EXPECT_THROW(ReadItemReply(""), JamaError);
    // The first object is complete; the second value after it makes the whole reply invalid.
    EXPECT_THROW(ReadItemReply(R"({"data":{"fields":{}}} {})"), JamaError);
}

} // namespace
