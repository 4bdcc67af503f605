/*
 * Indexes the document's logic by what its texts and characters become after a pass through CP932,
 * then uses that index to turn an imported text back. The constructor fills both maps in two
 * passes, and DocumentForm just reads them, trying the whole text before its single characters.
 */
#include "statetable/ZipcTextForms.h"

#include "model/CFunctionHolder.h"
#include "platform/core/CodePage.h"

#include <vector>

namespace {

// For each character of the basic plane, the one CP932 reads back in its place where that
// is another; 0 elsewhere.
const std::vector<char16_t> &ReadBackTable()
{
    // Built once, on first use, by sending the whole plane through the conversion in one call.
    // Position c in the string is character c, so the answer must keep one character for each
    // given.
    static const std::vector<char16_t> table = [] {
        QString characters;
        for (char32_t c = 0; c <= 0xFFFF; ++c)
            characters.append(QChar::isSurrogate(c) ? QChar(u' ') : QChar(char16_t(c)));
        const QString read = CodePage::Cp932ReadBack(characters);
        std::vector<char16_t> other(0x10000, 0);
        for (qsizetype c = 0; c < characters.size(); ++c) {
            if (read[c] != characters[c])
                other[size_t(c)] = read[c].unicode();
        }
        return other;
    }();
    return table;
}

bool ChangesOnReadBack(const QString &text)
{
    const std::vector<char16_t> &table = ReadBackTable();
    for (const QChar c : text) {
        if (table[c.unicode()])
            return true;
    }
    return false;
}

template <typename Visit> void ForEachLogicText(const CFunctionHolder &functions, Visit visit)
{
    for (const auto &[id, function] : functions.Functions()) {
        for (const stLogicLine &line : function.Lines) {
            for (const stLinePart &part : line.Parts)
                visit(part.Text);
        }
    }
}

} // namespace

CZipcTextForms::CZipcTextForms(const CFunctionHolder &functions)
{
    const std::vector<char16_t> &table = ReadBackTable();
    ForEachLogicText(functions, [&](const QString &text) {
        // The first pass records just what changes. "A〜B@x" is filed under "A～B@x" and also under
        // "A～B"; a text that starts with "@" has no such shorter name.
        if (!ChangesOnReadBack(text))
            return;
        AddText(CodePage::Cp932ReadBack(text), text);
        // A name or an action is exported without the kind that follows its "@".
        if (const qsizetype kind = text.indexOf(u'@'); kind > 0)
            AddText(CodePage::Cp932ReadBack(text.left(kind)), text.left(kind));
        for (const QChar c : text) {
            if (table[c.unicode()])
                AddCharacter(QChar(table[c.unicode()]), c);
        }
    });
    if (m_byCharacter.isEmpty())
        return;
    // A text or a character that reads back as itself stands beside those that read back as it.
    ForEachLogicText(functions, [this](const QString &text) {
        // Needs the finished first pass, as it asks which readings exist. If the document holds
        // both "A〜B" and "A～B", the reading "A～B" now has two texts and counts as ambiguous.
        if (!ChangesOnReadBack(text) && m_byReading.contains(text))
            AddText(text, text);
        for (const QChar c : text) {
            if (m_byCharacter.contains(c.unicode()))
                AddCharacter(c, c);
        }
    });
}

void CZipcTextForms::AddText(const QString &reading, const QString &text)
{
    QStringList &texts = m_byReading[reading];
    // Without duplicates, a list of size 1 means one way of writing, however often the document
    // uses it.
    if (!texts.contains(text))
        texts.append(text);
}

void CZipcTextForms::AddCharacter(QChar reading, QChar written)
{
    QString &characters = m_byCharacter[reading.unicode()];
    if (!characters.contains(written))
        characters.append(written);
}

QString CZipcTextForms::DocumentForm(const QString &read, QStringList &others) const
{
    others.clear();
    const QStringList texts = m_byReading.value(read);
    if (texts.size() == 1)
        return texts.front();
    if (texts.size() > 1) {
        others = texts;
        others.removeAll(read);
        return read;
    }
    QString form = read;
    // form changes just the characters with one known way; other also changes the ambiguous ones.
    // If "～" is written both ways and "－" only as "−", reading "～－" gives form "～−" and other
    // "〜−". When the two are equal, nothing is ambiguous.
    QString other = read;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const auto found = m_byCharacter.constFind(read[i].unicode());
        if (found == m_byCharacter.constEnd())
            continue;
        if (found->size() == 1) {
            form[i] = found->front();
            other[i] = found->front();
            continue;
        }
        // Written in more than one way: the first way that is not the character read.
        other[i] = found->front() != read[i] ? found->front() : found->back();
    }
    if (other != form)
        others = {other};
    return form;
}
