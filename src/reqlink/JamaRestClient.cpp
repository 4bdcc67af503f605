/*
 * Reads and changes one item of a requirements server over HTTPS with libcurl, and takes the JSON
 * replies apart with picojson. A request goes from CheckedUrl to Perform, whose callbacks collect
 * the reply in a Transfer and stop it when it grows too large, stalls, runs too long or is
 * cancelled. The reply then passes a depth check before it is parsed. Failures travel as JamaError
 * with a text for the user; JamaCheckItem alone turns them into a result.
 */
#include "reqlink/JamaRestClient.h"

#include "reqlink/JamaTexts.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <picojson.h>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kItemPath[] = "/rest/latest/items/";
constexpr long kMaxPort = 65535;

// One deleter with an overload for each libcurl type, so the three owning pointers below free
// their handle on every way out, exceptions included.
struct CurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter>;

// One request's reply and what stopped it early.
struct Transfer
{
    std::string reply;
    // Not owned and may be null; another thread can set it while the transfer runs.
    const std::atomic_bool *cancel = nullptr;
    int stallSeconds = 30;
    int limitSeconds = JamaRequestLimitSeconds;
    // Starts at -1 so that the first progress call, with 0 bytes, counts as a change and starts
    // the stall timer.
    curl_off_t lastBytes = -1;
    Clock::time_point started = Clock::now();
    Clock::time_point lastProgress = Clock::now();
    bool tooLarge = false;
    size_t headerBytes = 0;
    // True while the last header line seen was the blank one that closes a head. Perform needs it
    // to tell an overlong header line from memory that really ran out.
    bool headerEnded = false;
    bool headerTooLarge = false;
    bool stalled = false;
    bool overLimit = false;
    bool cancelled = false;
};

// A reply as it came, whatever its HTTP status.
struct Reply
{
    std::string body;
    long status = 0;
    // Redirects are not followed, so a 3xx status counts as a failure as well.
    bool Succeeded() const { return status >= 200 && status <= 299; }
};

struct Upload
{
    std::string body;
    // The read callback moves this forward and nothing sets it back, so an Upload serves for one
    // request only.
    size_t sent = 0;
};

size_t CurlWriteToString(char *data, size_t size, size_t count, void *target)
{
    auto *transfer = static_cast<Transfer *>(target);
    const size_t bytes = size * count;
    // Tested before appending, so the stored reply never exceeds the limit. Returning fewer bytes
    // than were offered makes libcurl abort, and the flag tells Perform why.
    if (transfer->reply.size() + bytes > JamaMaxReplyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

size_t CurlCountHeader(char *data, size_t size, size_t count, void *target)
{
    auto *transfer = static_cast<Transfer *>(target);
    const size_t bytes = size * count;
    // Counts across all heads of a reply, so several interim heads share one limit.
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > JamaMaxHeaderBytes) {
        transfer->headerTooLarge = true;
        return 0;
    }
    // A reply may bring more than one head ("100 Continue" first); only its body tells that they ended.
    transfer->headerEnded =
        bytes <= 2 && std::string_view(data, bytes).find_first_not_of("\r\n") == std::string_view::npos;
    return bytes;
}

size_t CurlReadFromString(char *buffer, size_t size, size_t count, void *source)
{
    auto *upload = static_cast<Upload *>(source);
    // Once everything is sent this is 0, which tells libcurl that the upload has ended.
    const size_t bytes = std::min(size * count, upload->body.size() - upload->sent);
    std::memcpy(buffer, upload->body.data() + upload->sent, bytes);
    upload->sent += bytes;
    return bytes;
}

// Called by libcurl during the transfer, also while no data moves. A result other than 0 aborts
// it; the flag set before tells Perform the reason. Cancelling is tested first, so it wins over a
// time limit reached in the same call.
int CurlProgress(void *target, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto *transfer = static_cast<Transfer *>(target);
    if (transfer->cancel && transfer->cancel->load()) {
        transfer->cancelled = true;
        return 1;
    }
    const Clock::time_point now = Clock::now();
    // A server that trickles resets the stall timer with every byte, but not this one.
    if (now - transfer->started >= std::chrono::seconds(transfer->limitSeconds)) {
        transfer->overLimit = true;
        return 1;
    }
    // Both directions are added up, so a long upload counts as progress although nothing has come
    // back yet.
    if (downloaded + uploaded != transfer->lastBytes) {
        transfer->lastBytes = downloaded + uploaded;
        transfer->lastProgress = now;
        return 0;
    }
    if (now - transfer->lastProgress >= std::chrono::seconds(transfer->stallSeconds)) {
        transfer->stalled = true;
        return 1;
    }
    return 0;
}

void InitialiseCurl()
{
    static std::once_flag once;
    // The global set-up must run once before any handle is made; call_once keeps requests from
    // several threads from running it twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString Utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

struct HostAndPort
{
    std::string host;   // an IPv6 address keeps its brackets
    std::string port;   // empty: the scheme's
    std::string prefix; // empty, or "/" and segments, without a closing "/"
};

bool IsIpv6Literal(const QString &bracketed)
{
    // Only a bracketed host is tested here. Names and IPv4 addresses pass, as the pattern in
    // SplitHost has already judged their form.
    if (bracketed.isEmpty() || !bracketed.startsWith(u'['))
        return true;
    // The pattern lets any mix of hex digits, colons and dots stand in the brackets, so inet_pton
    // has the last word. For "[::1]" mid(1, 3) gives "::1".
    in6_addr address{};
    return inet_pton(AF_INET6, bracketed.mid(1, bracketed.size() - 2).toStdString().c_str(), &address) == 1;
}

// A host name, an IPv4 address or a bracketed IPv6 address; then optionally ":" and a
// port; then optionally a path prefix of plain segments. Nothing that could start a
// user, a query or a fragment, nor a segment that climbs ("." or "..").
bool SplitHost(const std::string &text, HostAndPort &out)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
                       "[A-Za-z0-9])?)*|\\[[0-9A-Fa-f:.]{2,45}\\])"
                       "(?::([0-9]{1,5}))?"
                       "((?:/(?!\\.\\.?(?:/|$))[A-Za-z0-9._~-]+)*)/?$"));
    const QRegularExpressionMatch match = pattern.match(Utf8(text));
    if (!match.hasMatch() || !IsIpv6Literal(match.captured(1)))
        return false;
    // "jama:8443/app/" gives host "jama", port "8443" and prefix "/app"; the closing slash is
    // matched outside the third group.
    out.host = match.captured(1).toStdString();
    out.port = match.captured(2).toStdString();
    out.prefix = match.captured(3).toStdString();
    // The pattern allows five digits at most, so stol cannot overflow, but 0 and 70000 still have
    // to be refused here. The output is filled by then, so use it only when the result is true.
    return out.port.empty() || (std::stol(out.port) > 0 && std::stol(out.port) <= kMaxPort);
}

// Digits only, because the id is put into the URL path as it stands: a slash or a question mark
// would change which resource is addressed.
bool IsItemId(const std::string &text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Builds the URL from separately set pieces with the scheme fixed to https. Null means that the
// host or the id was refused or that libcurl would not take a piece.
CurlUrl ItemUrl(const JamaConnection &connection)
{
    HostAndPort host;
    if (!SplitHost(connection.host, host) || !IsItemId(connection.itemId))
        return nullptr;
    CurlUrl url(curl_url());
    // With prefix "/app" and id "42" the path is "/app/rest/latest/items/42". The prefix has no
    // closing slash, so none is doubled.
    const std::string path = host.prefix + kItemPath + connection.itemId;
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "https", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, host.host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0) != CURLUE_OK)
        return nullptr;
    if (!host.port.empty() && curl_url_set(url.get(), CURLUPART_PORT, host.port.c_str(), 0) != CURLUE_OK)
        return nullptr;
    return url;
}

// Runs one request on a reset handle: a GET, or a PATCH with the upload. Throws
// when the transfer does not complete; returns the HTTP status.
long Perform(CURL *handle, CURLU *url, const JamaConnection &connection, Transfer &transfer, Upload *upload)
{
    const JamaTransferSettings &settings = CurrentJamaTransferSettings();
    // Clears the options of an earlier request but keeps open connections, so the second PATCH can
    // use the connection of the first.
    curl_easy_reset(handle);
    char errorText[CURL_ERROR_SIZE] = {};
    CurlList headers;
    if (upload) {
        // The upload option alone would send a PUT; this replaces the method name and leaves the
        // way the body is sent.
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PATCH");
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, CurlReadFromString);
        curl_easy_setopt(handle, CURLOPT_READDATA, upload);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload->body.size()));
        // libcurl does not copy the list, so it must live until the transfer is over.
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CurlWriteToString);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, CurlCountHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_USERNAME, connection.userName.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, connection.password.c_str());
    curl_easy_setopt(handle, CURLOPT_CURLU, url);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect comes back as its 3xx status, so the credentials are not sent on to another
    // place.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; the option above checks the chain
    // of issuers.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    // Without this libcurl does not call the progress callback, and cancelling, the stall timer
    // and the time limit would all stop working.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CurlProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which does not go together with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    transfer.stallSeconds = settings.stallSeconds;
    transfer.limitSeconds = settings.limitSeconds;
    // Both clocks start right before the transfer, so the set-up above does not count against the
    // limits.
    transfer.started = transfer.lastProgress = Clock::now();

    const CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Copied before the reset. libcurl does not fill the buffer for every error, hence the general
    // text as second choice.
    const QString detail = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
    // The handle lets go of the credentials, the header list and the error buffer here.
    curl_easy_reset(handle);
    // The flags come before the result code: after a callback has stopped the transfer, the code
    // says only that it was aborted, not why.
    if (transfer.cancelled)
        throw JamaError(JamaTexts::Cancelled());
    if (transfer.tooLarge)
        throw JamaError(JamaTexts::ReplyTooLarge());
    // The library gives up on a header line past its own limit as if memory had run out.
    if (transfer.headerTooLarge || (result == CURLE_OUT_OF_MEMORY && !transfer.headerEnded))
        throw JamaError(
            JamaTexts::ReplyHeaderTooLarge(int(JamaMaxHeaderLineBytes >> 10), int(JamaMaxHeaderBytes >> 10)));
    if (transfer.stalled)
        throw JamaError(JamaTexts::NoReplyFor(settings.stallSeconds));
    if (transfer.overLimit)
        throw JamaError(JamaTexts::RequestTooLong(settings.limitSeconds));
    if (result != CURLE_OK)
        throw JamaError(JamaTexts::TransferFailed(detail));
    // An HTTP error is a completed transfer too; the callers judge the status.
    return status;
}

// The HTTP error and, when the body holds a reply's meta, what the server said of it.
QString HttpFailure(const Reply &reply)
{
    QString text = JamaTexts::HttpStatus(int(reply.status));
    try {
        // When the body is no such reply, for instance an HTML error page, this throws before
        // anything is added, and the text keeps just the HTTP status.
        const JamaCheckResult said = ReadCheckReply(reply.body);
        text += u'\n' + Utf8(said.status);
        if (!said.message.empty())
            text += QStringLiteral(": ") + Utf8(said.message);
    } catch (const JamaError &) {
    }
    return text;
}

// The refusal says whether host or item id is wrong. The second test catches what passed our rules
// but was turned down while building the URL.
CurlUrl CheckedUrl(const JamaConnection &connection)
{
    const QString refusal = JamaConnectionRefusal(connection);
    if (!refusal.isEmpty())
        throw JamaError(refusal);
    CurlUrl url = ItemUrl(connection);
    if (!url)
        throw JamaError(JamaTexts::InvalidHost());
    return url;
}

Reply Get(const JamaConnection &connection, const std::atomic_bool *cancel)
{
    InitialiseCurl();
    CurlUrl url = CheckedUrl(connection);
    CurlHandle handle(curl_easy_init());
    if (!handle)
        throw JamaError(JamaTexts::TransferFailed(QStringLiteral("curl_easy_init")));
    Transfer transfer;
    // The flag is only pointed to; it must stay alive until the request returns.
    transfer.cancel = cancel;
    Reply reply;
    reply.status = Perform(handle.get(), url.get(), connection, transfer, nullptr);
    reply.body = std::move(transfer.reply);
    return reply;
}

// True when objects and arrays nest deeper than the limit anywhere in the text:
// the parser descends once per level, and a deep enough reply would use up the stack.
bool NestsTooDeep(const std::string &body)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        // Brackets inside strings do not nest. An escaped quote must not end the string, so the
        // character after a backslash is passed over.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '{' || c == '[') && ++depth > JamaMaxReplyDepth)
            return true;
        else if ((c == '}' || c == ']') && depth > 0)
            --depth;
    }
    return false;
}

picojson::value ParseReply(const std::string &body)
{
    // This has to come first, because the parse itself is what would use up the stack.
    if (NestsTooDeep(body))
        throw JamaError(JamaTexts::ReplyTooDeep(JamaMaxReplyDepth));
    picojson::value value;
    std::string error;
    std::string::const_iterator end;
    try {
        end = picojson::parse(value, body.begin(), body.end(), &error);
    } catch (const std::overflow_error &) {
        // The parser throws for a number beyond the range of a double.
        throw JamaError(JamaTexts::MalformedReply(QStringLiteral("number out of range")));
    }
    if (!error.empty())
        throw JamaError(JamaTexts::MalformedReply(QString::fromStdString(error).trimmed()));
    // The parser stops after the first value; anything but blanks behind it is not one value.
    if (std::find_if(end, body.end(), [](char c) { return !std::strchr(" \t\r\n", c); }) != body.end())
        throw JamaError(JamaTexts::MalformedReply(QStringLiteral("trailing bytes")));
    return value;
}

// The name serves only for the error text. The result points into the value, which must outlive
// it.
const picojson::object &Object(const picojson::value &value, const char *name)
{
    if (!value.is<picojson::object>())
        throw JamaError(JamaTexts::UnexpectedReply(QString::fromLatin1(name)));
    return value.get<picojson::object>();
}

// Null when the member is absent; a JSON null gives a pointer to a null value instead.
const picojson::value *Member(const picojson::object &object, const char *name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

const picojson::object &RequiredObject(const picojson::object &object, const char *name)
{
    const picojson::value *member = Member(object, name);
    if (!member)
        throw JamaError(JamaTexts::UnexpectedReply(QString::fromLatin1(name)));
    return Object(*member, name);
}

// A JSON null is not a string: an absent member reads as empty, a null one fails.
std::string OptionalString(const picojson::object &object, const char *name)
{
    const picojson::value *member = Member(object, name);
    if (!member)
        return {};
    if (!member->is<std::string>())
        throw JamaError(JamaTexts::UnexpectedReply(QString::fromLatin1(name)));
    return member->get<std::string>();
}

std::string RequiredString(const picojson::object &object, const char *name)
{
    if (!Member(object, name))
        throw JamaError(JamaTexts::UnexpectedReply(QString::fromLatin1(name)));
    // Absence is ruled out above, so an empty result here is an empty string in the reply; a wrong
    // type still throws.
    return OptionalString(object, name);
}

} // namespace

JamaTransferSettings &CurrentJamaTransferSettings()
{
    // One object for the process, made on the first call. Perform reads it for every request
    // without a lock, so change it only while no request runs.
    static JamaTransferSettings settings;
    return settings;
}

QString JamaConnectionRefusal(const JamaConnection &connection)
{
    // Tests the form of host and item id without any network access; an empty result means both
    // are acceptable. User name and password are not looked at.
    HostAndPort host;
    if (!SplitHost(connection.host, host))
        return JamaTexts::InvalidHost();
    if (!IsItemId(connection.itemId))
        return JamaTexts::InvalidItemId();
    return {};
}

JamaCheckResult ReadCheckReply(const std::string &body)
{
    const picojson::value reply = ParseReply(body);
    // Expects an object with "meta" holding a string "status" and perhaps a "message"; other
    // members are ignored. The HTTP status plays no part here, so error replies of this shape are
    // read as well.
    const picojson::object &meta = RequiredObject(Object(reply, "meta"), "meta");
    JamaCheckResult result;
    result.connected = true;
    result.understood = true;
    result.status = RequiredString(meta, "status");
    result.message = OptionalString(meta, "message");
    return result;
}

JamaItemFields ReadItemReply(const std::string &body)
{
    const picojson::value reply = ParseReply(body);
    const picojson::object &fields = RequiredObject(RequiredObject(Object(reply, "data"), "data"), "fields");
    // A missing name or description reads as empty, but "data" and "fields" must be there.
    return {OptionalString(fields, "name"), OptionalString(fields, "description")};
}

JamaCheckResult JamaCheckItem(const JamaConnection &connection, const std::atomic_bool *cancel)
{
    Reply reply;
    JamaCheckResult result;
    try {
        reply = Get(connection, cancel);
    } catch (const JamaError &error) {
        // Nothing usable came back: bad settings, a failed or stopped transfer. Only the error
        // text is set.
        result.error = error.Message();
        return result;
    }
    // An HTTP error with a reply of the expected shape is understood: its status and message
    // say what went wrong.
    try {
        return ReadCheckReply(reply.body);
    } catch (const JamaError &error) {
        // The server answered, but not in the expected shape. With a good status the parse error
        // is the news, otherwise the HTTP status is.
        result.connected = true;
        result.error = reply.Succeeded() ? error.Message() : HttpFailure(reply);
        return result;
    }
}

JamaItemFields JamaGetItem(const JamaConnection &connection, const std::atomic_bool *cancel)
{
    const Reply reply = Get(connection, cancel);
    // The body of an error is no item: the document is not replaced by it.
    if (!reply.Succeeded())
        throw JamaError(HttpFailure(reply));
    return ReadItemReply(reply.body);
}

void JamaPatchItem(const JamaConnection &connection, const std::string &name, const std::string &description,
                   const std::atomic_bool *cancel)
{
    InitialiseCurl();
    CurlUrl url = CheckedUrl(connection);
    CurlHandle handle(curl_easy_init());
    if (!handle)
        throw JamaError(JamaTexts::TransferFailed(QStringLiteral("curl_easy_init")));
    // Both bodies are built before the first request, so a failure to build one leaves the item
    // untouched.
    Upload nameBody{JamaPatchBody("/fields/name", name)};
    Upload descriptionBody{JamaPatchBody("/fields/description", description)};
    const auto patch = [&](Upload &body) {
        Transfer transfer;
        transfer.cancel = cancel;
        Reply reply;
        reply.status = Perform(handle.get(), url.get(), connection, transfer, &body);
        reply.body = std::move(transfer.reply);
        if (!reply.Succeeded())
            throw JamaError(HttpFailure(reply));
    };
    // The two fields are replaced by separate requests, name first. If this one fails, the error
    // goes on as it is and the description is not sent.
    patch(nameBody);
    try {
        patch(descriptionBody);
    } catch (const JamaError &error) {
        // The name is already changed on the server and is not put back, so the user is told of
        // the half-done state.
        throw JamaError(error.Message() + u'\n' + JamaTexts::OnlyNameReplaced());
    }
}

// Escapes text for use between JSON quotes, without adding the quotes. Bytes from 0x80 up are
// copied unchanged, so UTF-8 input stays UTF-8.
std::string EscapeJsonString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        // Where char is signed, a byte of a multi-byte character would be negative and pass for a
        // control character in the test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            // Carriage returns are dropped, so a CR LF pair is sent as a single line feed.
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (byte < 0x20) {
                escaped += "\\u00";
                escaped += kHex[byte >> 4];
                escaped += kHex[byte & 0xF];
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::string JamaPatchBody(std::string_view path, std::string_view value)
{
    std::string body = R"({"op":"replace","path":")";
    // The path is not escaped, unlike the value, so pass only paths without quotes, backslashes or
    // control characters.
    body += path;
    body += R"(","value":")";
    body += EscapeJsonString(value);
    body += "\"}";
    return body;
}
