/*
 * Checks that a line means to the logic text reader what its converter intended, and restores
 * characters that a trip through CP932 changed. The line checks run the reader's own
 * ParseBodyLine, so they follow its rules, after lines that would break the block or line
 * structure are ruled out.
 */
#include "importers/LogicTextReadBack.h"

#include "importers/CWriteZupLogic.h"
#include "model/stLogicLine.h"
#include "platform/core/CodePage.h"

namespace {

// A text the reader took as written: whole, or its start where the reader cut it to a part's limit.
bool TakenAsWritten(const QString &read, const QString &written, bool cut)
{
    return cut ? written.startsWith(read) : read == written;
}

} // namespace

namespace LogicTextReadBack {

bool BreaksTheLines(QStringView line)
{
    return line.contains(CWriteZupLogic::kBlockOpen) || line.contains(CWriteZupLogic::kBlockClose) ||
           line.contains(u'\n') || line.contains(u'\r');
}

bool ReadsAsHeading(QStringView line)
{
    return !BreaksTheLines(line) && CWriteZupLogic::ParseBodyLine(line).kind == stLogicTextLine::Kind::Target;
}

bool ReadsAs(QStringView line, const stIntendedLogicLine &intended)
{
    if (BreaksTheLines(line))
        return false;
    const stLogicTextLine read = CWriteZupLogic::ParseBodyLine(line);
    if (read.kind != stLogicTextLine::Kind::Logic || read.line.ConstNo != intended.kind)
        return false;
    for (const auto &[part, text] : intended.parts) {
        // A Fn line has its text in calleeName, so the part number is not looked at there; for
        // other kinds it must be a valid index into Parts.
        const QString &taken =
            intended.kind == LineKind::Fn ? read.calleeName : read.line.Parts[size_t(part)].Text;
        if (!TakenAsWritten(taken, text, read.cut))
            return false;
    }
    return !intended.signalKind || read.line.SignalKind == *intended.signalKind;
}

QString AsWritten(const QString &read, QStringView written)
{
    const QStringView text(read);
    QString restored;
    restored.reserve(read.size());
    qsizetype r = 0;
    // w walks the written text and r the read one. A surrogate pair that became "?" takes two
    // units of written but one of read: for "A", a pair and "B" read as "A?B", w goes 0, 1, 3
    // while r goes 0, 1, 2.
    for (qsizetype w = 0; w < written.size(); ++r) {
        if (r >= text.size())
            return read;
        const bool pair =
            w + 1 < written.size() && written[w].isHighSurrogate() && written[w + 1].isLowSurrogate();
        const QStringView character = written.mid(w, pair ? 2 : 1);
        w += character.size();
        if (text.mid(r, character.size()) == character) {
            restored += character;
            r += character.size() - 1;
        } else if (!pair && CodePage::Cp932ReadBack(character) == text.mid(r, 1)) {
            restored += character;
        } else if (text[r] == u'?') {
            restored += u'?';
        } else {
            return read;
        }
    }
    // Text left over in read means the two do not match, so nothing is restored.
    return r == text.size() ? restored : read;
}

} // namespace LogicTextReadBack
