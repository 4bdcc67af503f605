// The pattern pass against a plain reading of the pattern rules that copies the whole
// text at every match and starts a line-end pattern again from the start after each of
// its matches: both give the same text and refusals on every case.
#include "model/CsvUtilities.h"
#include "nlp/analysis/CPatternPass.h"
#include "nlp/analysis/TextPreprocessing.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using Captures = std::map<QString, QString>;

// Takes the first alternative in template order, not the longest. With 場合は listed before 場合, the
// text 場合は gives the longer one; in the other order は would be left over. The pointer leads into
// the element and lives as long as it does.
const QString *Fits(const stPatternElement &element, const QString &text, qsizetype position)
{
    for (const QString &alternative : element.Alternatives) {
        if (QStringView(text).mid(position).startsWith(alternative))
            return &alternative;
    }
    return nullptr;
}

// Moves cursor past the matched text. On failure cursor and captures may be half changed, so the
// caller passes fresh ones for each position.
bool PlainMatch(const stPreprocessPattern &pattern, const QString &text, qsizetype &cursor,
                Captures &captures)
{
    const std::vector<stPatternElement> &elements = pattern.Elements;
    for (size_t i = 0; i < elements.size(); ++i) {
        const stPatternElement &element = elements[i];
        if (element.Kind == stPatternElement::Free) {
            // A free element matches only up to a required one right after it. Otherwise it takes
            // nothing and captures nothing, so its name in the output row is written as plain
            // text.
            if (i + 1 >= elements.size() || elements[i + 1].Kind != stPatternElement::Required)
                continue;
            qsizetype offset = 0;
            for (; cursor + offset < text.size(); ++offset) {
                if (Fits(elements[i + 1], text, cursor + offset))
                    break;
                // Checked after the required element, so an element that itself begins with 。 can
                // still be found. In "A。B場合" the match cannot start at A or at 。 and starts at B.
                if (text.at(cursor + offset) == u'。')
                    return false;
            }
            if (cursor + offset >= text.size())
                return false;
            // Line breaks are dropped from the capture but still passed by the cursor: "\nC\nD"
            // before 場合 is captured as "CD". A name already captured keeps its first value.
            captures.try_emplace(element.CaptureName, text.mid(cursor, offset).remove(u'\r').remove(u'\n'));
            cursor += offset;
            continue;
        }
        // The empty entry makes an optional element that is absent print nothing; without it the
        // output would show its name.
        if (element.Kind == stPatternElement::Optional)
            captures.try_emplace(element.CaptureName, QString());
        const QString *fit = Fits(element, text, cursor);
        if (!fit && element.Kind == stPatternElement::Required)
            return false;
        if (!fit)
            continue;
        if (element.Kind == stPatternElement::Optional)
            captures[element.CaptureName] = *fit;
        else
            captures.try_emplace(element.CaptureName, *fit);
        cursor += fit->size();
    }
    return true;
}

std::optional<QString> PlainPass(const stPreprocessPattern &pattern, const QString &text,
                                 TemporarySaveTable &saves)
{
    QString current = text;
    qsizetype position = 0;
    // A text of n characters allows n + 1 matches, and the next is refused. With "AX\nZ" and a
    // line-end pattern turning X into X, the search restarts for ever, so the sixth match ends it.
    qsizetype matchesLeft = text.size() + 1;
    // Stops growth that the match count alone would let through. For 300 a's and an X the limit is
    // 64 * 301 + 4096 = 23360; doubling the a's gives 19201 characters after six matches and 38401
    // after the seventh, which is refused.
    const qsizetype longest = std::min<qsizetype>(4 * 1024 * 1024, 64 * text.size() + 4096);
    while (position < current.size()) {
        qsizetype cursor = position;
        Captures captures;
        // Looks at the text as rewritten so far, so a replacement that ends in a line feed makes
        // the next position a line start.
        const bool lineStartFails = pattern.LineStart && position > 0 && current.at(position - 1) != u'\n';
        // The line end counts only for patterns without a line start. With both set, the first X
        // of "XX" is replaced although another X follows it.
        if (lineStartFails || !PlainMatch(pattern, current, cursor, captures) ||
            (!pattern.LineStart && pattern.LineEnd && cursor < current.size() &&
             current.at(cursor) != u'\n')) {
            ++position;
            continue;
        }
        QString replacement;
        for (const QString &item : pattern.OutputItems) {
            const auto captured = captures.find(item);
            // 改行 gives a line feed even if a capture has that name. Other items give their
            // capture, or themselves when nothing was captured under them.
            replacement += item == u"改行" ? QStringLiteral("\n")
                                           : (captured != captures.end() ? captured->second : item);
        }
        if (pattern.TemporarySave) {
            // A key already in the table is drawn again, since emplace would keep the old text and
            // lose this one.
            QString key = MakeTemporaryKey();
            while (saves.count(key))
                key = MakeTemporaryKey();
            saves.emplace(key, replacement);
            replacement = key;
        }
        current = current.left(position) + replacement + current.mid(cursor);
        if (--matchesLeft < 0 || current.size() > longest)
            return std::nullopt;
        // A line-end pattern starts over and may match its own output. Other patterns go on after
        // the replacement, so X to XX turns "XXX" into six X's and ends.
        position = !pattern.LineStart && pattern.LineEnd ? 0 : position + replacement.size();
    }
    return current;
}

QString Shown(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("(refused)");
}

// Applies each pattern of the template to the original text on its own, not to the result of the
// pattern before it.
void ExpectSameAsPlain(const QString &csv, const QString &text)
{
    for (const stPreprocessPattern &pattern : ReadPreprocessPatterns(ParseCsvText(csv))) {
        // An empty match with an empty replacement would not move the position on, so such
        // patterns are left out of the comparison.
        if (pattern.CanMatchEmpty())
            continue;
        // Both draw their keys for the same matches in the same order.
        TemporarySaveTable plainSaves;
        SeedTemporaryKeys(1);
        const QString plain = Shown(PlainPass(pattern, text, plainSaves));
        TemporarySaveTable saves;
        SeedTemporaryKeys(1);
        EXPECT_EQ(Shown(CPatternPass(pattern, saves).Apply(text)), plain)
            << "template:\n"
            << csv.toStdString() << "text: " << text.toStdString();
        // Equal seeds make the keys comparable too, so a save made in another order or once too
        // often shows up here.
        EXPECT_EQ(saves, plainSaves);
    }
}

TEST(PatternPassTest, GivesThePlainReadingsResultOnATableOfCases)
{
    const std::pair<QString, QString> cases[] = {
        {"必須,a,X,Y\n出力,[,a,]\n", "XとY"},
        {"行頭\n必須,a,X\n出力,a,改行\n", "X1\nAX\nX"},
        {"自由,f\n必須,b,場合\n出力,<,f,>,b\n", "温度が高い場合、回す場合"},
        {"自由,f\n必須,b,場合\n出力,<,f,>,b\n", "A。B場合\nC\nD場合"},
        {"必須,a,場合は,場合\n出力,<,a,>\n", "場合は場合"},
        {"行末\n必須,a,する\n出力,a,。\n", "点灯する\nするとき\nする"},
        {"行末\n必須,a,X\n出力,a,X\n", "AX\nZ"},
        {"行末\n自由,a\n必須,b,X\n出力,a,a,b\n", QString(300, u'a') + u'X'},
        {"行末\n必須,a,X\n任意,o,Y\n出力,Z\n", "XXY\nXYX\nXX"},
        {"行末\n必須,a,X\n出力,改行\n", "XXXX\nX"},
        {"行末\n自由,f\n必須,a,X\n出力,[,f,]\n", "abXcdX\nefX。gX\n"},
        {"行末\n必須,a,b\n自由,f\n必須,c,X\n出力,f\n", "bbbXbX\nbX"},
        {"一時退避\n必須,x,A/B\n出力,[,x,]\n", "A/B と A/B"},
        {"一時退避\n行末\n必須,x,A\n出力,x\n", "AA\nA\nBA"},
        {"行頭\n行末\n必須,a,X\n出力,Y\n", "X\nXX\nX"},
        {"必須,a,X\n出力,XX\n", "XXX"},
        {"必須,a,\r\n出力,\n", "a\r\nb\r\n"},
    };
    for (const auto &[csv, text] : cases)
        ExpectSameAsPlain(csv, text);
}

// Small random templates and texts over a few characters find the corners a table misses.
TEST(PatternPassTest, GivesThePlainReadingsResultOnGeneratedCases)
{
    const QStringList pieces = {"a", "b", "ab", "\n", "。", "場合"};
    const QStringList directives = {"行頭", "行末", "一時退避", "必須", "必須", "任意", "自由"};
    // The fixed seed repeats the same sequence of draws on every run, so a failing case can be met
    // again.
    QRandomGenerator random(20261214);
    const auto piece = [&] { return pieces[random.bounded(int(pieces.size()))]; };
    for (int round = 0; round < 3000; ++round) {
        QString csv;
        const int rows = 1 + random.bounded(4);
        for (int row = 0; row < rows; ++row) {
            const QString directive = directives[random.bounded(int(directives.size()))];
            csv += directive;
            // The column name carries the row number, so c0 and c1 in the output row are captures
            // when those rows are elements and plain text when they are directives. A line feed
            // inside a cell would end the row, so it becomes a space.
            if (directive == u"必須" || directive == u"任意" || directive == u"自由")
                csv += QStringLiteral(",c%1,%2,%3").arg(row).arg(piece(), piece()).replace(u'\n', u' ');
            csv += u'\n';
        }
        csv +=
            QStringLiteral("出力,c0,%1,c1,改行\n").arg(random.bounded(2) ? QStringLiteral("b") : QString());
        QString text;
        // Between 0 and 11 pieces, so empty texts are tried as well.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += piece();
        ExpectSameAsPlain(csv, text);
        // Stops at the first template and text that differ, so the report is not buried under
        // later rounds.
        if (HasFailure())
            return;
    }
}

} // namespace
