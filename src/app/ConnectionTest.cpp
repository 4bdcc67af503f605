/*
 * Fetches one https address with curl and reports how the transfer went. RunConnectionTest checks
 * the address, sets the limits and blocks in curl_easy_perform, while curl hands each piece of the
 * answer to KeepReceived, which appends it to the result.
 */
#include "app/ConnectionTest.h"

#include <QUrl>

#include <curl/curl.h>
#include <memory>

namespace {

size_t KeepReceived(char *data, size_t size, size_t count, void *target)
{
    auto *received = static_cast<QByteArray *>(target);
    const size_t bytes = size * count;
    // Exactly 1048576 bytes still pass. Beyond that the 0 makes curl fail the transfer, so
    // succeeded stays false while the earlier pieces remain in received.
    if (qsizetype(received->size() + bytes) > kConnectionTestMaxBytes)
        return 0; // ends the transfer: more is never kept
    received->append(data, qsizetype(bytes));
    return bytes;
}

} // namespace

stConnectionTestResult RunConnectionTest(const QString &address)
{
    stConnectionTestResult result;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return result;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle)
        return result;
    CURL *curl = handle.get();
    curl_easy_reset(curl);
    const QByteArray encoded = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(kConnectionTestTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepReceived);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.received);
    result.attempted = true;
    // Only the transfer is judged: an HTTP status such as 404 still counts as success.
    result.succeeded = curl_easy_perform(curl) == CURLE_OK;
    return result;
}
