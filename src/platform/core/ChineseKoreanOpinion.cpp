/*
 * Asks uchardet which encoding the bytes look like, then accepts the answer only if
 * CodePage::DecodeStrict reads them to the end in the encoding of that family's row. One detector
 * is kept for the object's life and cleared for each text.
 */
#include "platform/core/ChineseKoreanOpinion.h"

#include "platform/core/CodePage.h"

#include <QByteArray>

#include <uchardet/uchardet.h>

namespace {

struct stForeignFamily
{
    // The names the detector gives the family's encodings.
    QList<QByteArray> detected;
    // The encoding the bytes must read whole in, as iconv names it, and as messages name it.
    const char *iconvName;
    const char *shownName;
};

const stForeignFamily kForeignFamilies[] = {
    {{"UHC", "EUC-KR", "ISO-2022-KR", "JOHAB"}, "CP949", "EUC-KR"},
    {{"GB18030", "GB2312", "HZ-GB-2312", "ISO-2022-CN"}, "GB18030", "GB18030"},
    {{"BIG5", "EUC-TW"}, "BIG5-HKSCS", "Big5"},
};

} // namespace

ChineseKoreanOpinion::ChineseKoreanOpinion() : m_detector(uchardet_new()) {}

ChineseKoreanOpinion::~ChineseKoreanOpinion()
{
    uchardet_delete(m_detector);
}

QString ChineseKoreanOpinion::Of(QByteArrayView bytes)
{
    // Clears what the previous text left in the detector, which would otherwise colour this
    // answer.
    uchardet_reset(m_detector);
    if (uchardet_handle_data(m_detector, bytes.data(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(m_detector);
    // The table is in upper case and contains() compares exactly. An undecided detector gives an
    // empty name, which no row lists.
    const QByteArray detected = QByteArray(uchardet_get_charset(m_detector)).toUpper();
    for (const stForeignFamily &family : kForeignFamilies) {
        if (!family.detected.contains(detected))
            continue;
        const CodePage::Decoded decoded = CodePage::DecodeStrict(bytes, family.iconvName);
        if (decoded.known && decoded.firstBadByte < 0)
            return QString::fromLatin1(family.shownName);
    }
    return {};
}
