#include "docfile/FileRefusal.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/core/CodePage.h"

#include <algorithm>

namespace {

constexpr int64_t kBytesPerMegabyte = 1024 * 1024;

// The 1-based line of the first byte beyond ASCII of UTF-8 bytes; 0 when the bytes
// are ASCII or no UTF-8. Real CP932 text is almost never valid UTF-8 as a whole: its
// common lead bytes (0x81 to 0x9F) can only continue a UTF-8 character.
qsizetype FirstUtf8Line(QByteArrayView bytes)
{
    const auto beyondAscii = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
    if (beyondAscii == bytes.end() || !bytes.isValidUtf8())
        return 0;
    return bytes.first(beyondAscii - bytes.begin()).count('\n') + 1;
}

} // namespace

QString FileRefusalMessage(const QString &path, FileReadStatus status, int64_t maxBytes)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (status) {
    case FileReadStatus::NotRegularFile:
        return catalog.NotRegularFile(path);
    case FileReadStatus::TooLarge:
        return catalog.FileTooLarge(path, int(maxBytes / kBytesPerMegabyte));
    default:
        return {};
    }
}

QString NotCp932Reason(QByteArrayView bytes, QStringView decoded)
{
    // A UTF-8 file goes wrong at its first character beyond ASCII, wherever a byte first fails.
    if (const qsizetype line = FirstUtf8Line(bytes))
        return QStringLiteral("%1行目からShift_JIS(CP932)でなくUTF-8で書かれています。").arg(line);
    if (const qsizetype line = CodePage::FirstUndecodedLine(decoded))
        return QStringLiteral("%1行目にShift_JIS(CP932)の文字でないバイトがあります。").arg(line);
    return {};
}
