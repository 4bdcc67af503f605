#pragma once

#include <QString>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Reaches one item of a Jama server over verified HTTPS. Texts are UTF-8. The
// password goes into the request's authorisation only: never into a message,
// an exception or a log.

struct JamaConnection
{
    // A host name, an IPv4 address or an IPv6 address in brackets, optionally ":" and a
    // port, optionally a path prefix ("example.com/jama").
    std::string host;
    std::string userName;
    std::string password;
    std::string projectId; // kept with the document; no request uses it
    std::string itemId;    // digits only
};

struct JamaCheckResult
{
    bool connected = false;
    bool understood = false;
    std::string status;
    std::string message;
    // Why nothing was connected or understood, for the user; empty when the reply was understood.
    QString error;
};

struct JamaItemFields
{
    std::string name;
    std::string description;
};

// A request that failed; what() is the user's message, in the current language.
class JamaError : public std::runtime_error
{
  public:
    explicit JamaError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The longest one request may take, however steadily its bytes arrive.
inline constexpr int JamaRequestLimitSeconds = 300;

// How the transfers run. Only tests change the defaults: they give the client the
// certificate authority of their own server and shorter waits.
struct JamaTransferSettings
{
    std::string caFile; // empty: the system's authorities
    long connectTimeoutSeconds = 15;
    int stallSeconds = 30; // without a byte
    int limitSeconds = JamaRequestLimitSeconds;
};
JamaTransferSettings &CurrentJamaTransferSettings();

inline constexpr size_t JamaMaxReplyBytes = size_t(16) << 20;
// The transfer library refuses a longer header line itself; the reply's header
// lines together are refused past the second figure, before the library's own
// limit of the whole header would speak of memory.
inline constexpr size_t JamaMaxHeaderLineBytes = size_t(100) << 10;
inline constexpr size_t JamaMaxHeaderBytes = size_t(256) << 10;
// Objects and arrays nested deeper than this are not read.
inline constexpr int JamaMaxReplyDepth = 100;

// Empty when the connection values may be used, else why not.
QString JamaConnectionRefusal(const JamaConnection &connection);

// Each runs its transfers to the end, or until the cancel flag is set.
JamaCheckResult JamaCheckItem(const JamaConnection &connection, const std::atomic_bool *cancel = nullptr);
JamaItemFields JamaGetItem(const JamaConnection &connection, const std::atomic_bool *cancel = nullptr);
// Replaces the name, then the description; throws when either fails.
void JamaPatchItem(const JamaConnection &connection, const std::string &name, const std::string &description,
                   const std::atomic_bool *cancel = nullptr);

// The reply readers, apart from the transfer: they throw JamaError.
JamaCheckResult ReadCheckReply(const std::string &body);
JamaItemFields ReadItemReply(const std::string &body);

std::string EscapeJsonString(std::string_view text);
// One update body: {"op":"replace","path":...,"value":...}.
std::string JamaPatchBody(std::string_view path, std::string_view value);
