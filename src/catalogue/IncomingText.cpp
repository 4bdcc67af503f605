/*
 * Decodes outside bytes and pairs the text with a refusal message. TextEncoding::Decide makes the
 * whole decision; Refusal only words its outcome in the interface language.
 */
#include "catalogue/IncomingText.h"

#include "catalogue/CMessageCatalog.h"

namespace {

QString Refusal(const QString &path, const TextEncoding::stDecision &decision)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const int line = int(decision.line);
    switch (decision.outcome) {
    case TextEncoding::Outcome::Read:
        // The empty text is what makes stIncomingText::Read return true.
        return {};
    case TextEncoding::Outcome::Foreign:
        return catalog.TextInForeignEncoding(path, line, decision.encoding);
    case TextEncoding::Outcome::Broken:
        return catalog.TextNotInEncoding(path, line, decision.encoding);
    case TextEncoding::Outcome::Undecodable:
        return catalog.TextInNoKnownEncoding(path, line);
    case TextEncoding::Outcome::Ambiguous:
        return catalog.TextMayBeChineseOrKorean(path, line, decision.encoding);
    case TextEncoding::Outcome::Mixed:
        return catalog.TextMixesEncodings(path, line, decision.encoding, decision.before);
    }
    return {};
}

} // namespace

stIncomingText DecodeIncomingText(QByteArrayView bytes, const QString &path, TextEncoding::Home home,
                                  QByteArrayView declared)
{
    TextEncoding::stDecision decision = TextEncoding::Decide(bytes, home, declared);
    // The text is moved out before Refusal runs, because a braced list is evaluated from left to
    // right. Refusal therefore must not read decision.text.
    return {std::move(decision.text), Refusal(path, decision), decision.encoding};
}
