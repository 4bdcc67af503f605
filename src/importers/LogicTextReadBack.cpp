#include "importers/LogicTextReadBack.h"

#include "importers/CWriteZupLogic.h"
#include "model/stLogicLine.h"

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
        const QString &taken =
            intended.kind == LineKind::Fn ? read.calleeName : read.line.Parts[size_t(part)].Text;
        if (!TakenAsWritten(taken, text, read.cut))
            return false;
    }
    return !intended.signalKind || read.line.SignalKind == *intended.signalKind;
}

} // namespace LogicTextReadBack
