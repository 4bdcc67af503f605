/*
 * Turns the result of a CP932 conversion into a warning or a question for the user. Both entry
 * points return an empty text when nothing was replaced; otherwise ListLoss collects the lost
 * characters and their lines, cuts both lists to a readable length and hands them to the message
 * catalogue.
 */
#include "catalogue/Cp932LossWarning.h"

#include "catalogue/CMessageCatalog.h"

#include <QStringList>

namespace {

// So many are named; the count says how many there were in all.
constexpr qsizetype kNamedCharacters = 10;
constexpr qsizetype kNamedLines = 10;

QString CharacterAt(QStringView text, qsizetype at)
{
    // A surrogate pair is taken as a whole, since half of one could not be shown as a character.
    const bool pair = at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    return text.mid(at, pair ? 2 : 1).toString();
}

QList<int> LinesAt(QStringView text, const QList<qsizetype> &offsets)
{
    QList<int> lines;
    int line = 1;
    qsizetype counted = 0;
    for (const qsizetype offset : offsets) {
        line += int(text.mid(counted, offset - counted).count(u'\n'));
        counted = offset;
        if (lines.isEmpty() || lines.last() != line)
            lines.append(line);
    }
    return lines;
}

QString Listed(const QStringList &items, qsizetype shown, const QString &separator)
{
    QString listed = items.mid(0, shown).join(separator);
    // Twelve items with ten shown give the ten and then "…" as an eleventh.
    if (items.size() > shown)
        listed += separator + QStringLiteral("…");
    return listed;
}

struct stLoss
{
    QString characters;
    QString lines;
};

stLoss ListLoss(QStringView text, const CodePage::Encoded &encoded, QList<int> lines)
{
    QStringList characters;
    for (const qsizetype at : encoded.replacedAt) {
        // A character lost several times is named once, while the count in the message is
        // encoded.replaced and is not reduced.
        const QString character = CharacterAt(text, at);
        if (!characters.contains(character))
            characters.append(character);
    }
    // Lines given by the caller win; the text's own line feeds are counted only without them.
    if (lines.isEmpty())
        lines = LinesAt(text, encoded.replacedAt);
    QStringList numbers;
    for (const int line : lines)
        numbers.append(QString::number(line));
    return {Listed(characters, kNamedCharacters, u" "_qs),
            Listed(numbers, kNamedLines, QStringLiteral(", "))};
}

} // namespace

QString Cp932LossWarning(QStringView text, const CodePage::Encoded &encoded, QList<int> lines)
{
    if (encoded.replaced == 0)
        return {};
    const stLoss loss = ListLoss(text, encoded, std::move(lines));
    return GetMessageCatalog().CharactersLostInCp932(encoded.replaced, loss.characters, loss.lines);
}

QString Cp932LossQuestion(QStringView text, const CodePage::Encoded &encoded)
{
    if (encoded.replaced == 0)
        return {};
    const stLoss loss = ListLoss(text, encoded, {});
    return GetMessageCatalog().CharactersWillBeLostInCp932(encoded.replaced, loss.characters, loss.lines);
}
