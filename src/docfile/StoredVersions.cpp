/*
 * Works on a history whose entries in use fill the indexes from 0 to count - 1, the newest last.
 * Proposing numbers reads that last entry, and deleting closes the gap so that the order still
 * holds. An index from a caller is checked against the count before an entry is touched.
 */
#include "docfile/StoredVersions.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CoreServiceCalls.h"
#include "model/TextUtilities.h"

namespace {

constexpr int32_t kMinorCarry = 100;
constexpr int32_t kLargestMajor = 9999;

stVersionNumbers ParseVersionLabel(const QString &label)
{
    // Splits at the first point into two whole numbers, so "2.15" gives minor 15 and "2.5" gives
    // minor 5, not 50.
    const qsizetype point = label.indexOf(u'.');
    if (point < 0)
        return {ParseLenientInt(label), 0};
    return {ParseLenientInt(QStringView(label).left(point)),
            ParseLenientInt(QStringView(label).mid(point + 1))};
}

bool IsInUse(const stVersionHistory &history, int index)
{
    return index >= 0 && index < history.count;
}

} // namespace

stVersionNumbers ComputeNextVersionNumbers(const stVersionHistory &history,
                                           const stVersionControlSettings &settings)
{
    stVersionNumbers numbers;
    if (history.count > 0)
        numbers = ParseVersionLabel(history.entries[history.count - 1].label);
    // The minor flag wins when both are set; with neither, the newest numbers are proposed again.
    if (settings.IsUpdateMinor) {
        ++numbers.minor;
    } else if (settings.IsUpdateMajor) {
        ++numbers.major;
        numbers.minor = 0;
    }
    // Raising 3.99 gives minor 100, which carries to 4.0; raising 9999.99 then passes the largest
    // major and wraps to 0.0.
    if (numbers.minor >= kMinorCarry) {
        ++numbers.major;
        numbers.minor = 0;
    }
    if (numbers.major > kLargestMajor)
        numbers.major = 0;
    return numbers;
}

bool RefuseWhenVersionHistoryFull(const stVersionHistory &history)
{
    if (history.count < stVersionHistory::kCapacity)
        return false;
    const QString limit = QString::number(stVersionHistory::kCapacity);
    ShowErrorBox(FillPlaceholders(GetMessageCatalog().VersionCountLimited(), {limit}));
    return true;
}

void DeleteStoredVersion(stVersionHistory &history, int index)
{
    if (!IsInUse(history, index))
        return;
    // With four entries and index 1, entries 2 and 3 move to 1 and 2, and slot 3 is cleared.
    for (int j = index; j < history.count - 1; ++j)
        history.entries[j] = std::move(history.entries[j + 1]);
    history.entries[history.count - 1] = {};
    --history.count;
    MarkDocumentModified();
}

bool OpenStoredVersion(const stVersionHistory &history, int index, const QString &documentPath)
{
    if (!IsInUse(history, index))
        return false;
    CCoreServices *services = CCoreServices::Instance();
    // Passes the entry's own number, because its index shifts when an earlier version is deleted.
    return services && services->LaunchInstance(documentPath, history.entries[index].number);
}
