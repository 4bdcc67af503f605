/*
 * Keeps the vocabulary in an ordered map, where AddTerm gives a term one Japanese and two English
 * entries. The constructor loads the defaults, so lookups have texts before any user terms are
 * read; SetText replaces texts but adds no entry. GetEntry traces empty texts and percent signs to
 * the debug log under the entry's value name.
 */
#include "catalogue/CMessageSettings.h"

#include "catalogue/DefaultTerms.h"
#include "model/TextUtilities.h"

#include <QLoggingCategory>

#include <string_view>

Q_LOGGING_CATEGORY(lcTerms, "zup.catalogue.terms")

namespace {

constexpr char16_t kPercent = u'%';

// The view borrows the characters of the text and must not outlive them.
std::u16string_view Units(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

QString LanguageCode(int language)
{
    if (language == kLanguageEnglish)
        return QStringLiteral("en");
    if (language == kLanguageJapanese)
        return QStringLiteral("ja");
    // Any other language has an empty code, which leaves two hyphens in a row in the value name,
    // as in "Message-Function--".
    return {};
}

// The debugger-output trace of a lookup, the only trace the term store keeps.
void ReportEntry(QStringView key, int language, QStringView number, QStringView finding)
{
    const QString line = QStringLiteral("CMessageSettings::GetEntry: ") +
                         stMessageKey::MakeValueName(key, language, number) + finding;
    // The finding can itself hold a "%", so the line is passed as an argument and not as the
    // format.
    qCDebug(lcTerms, "%s", qUtf8Printable(line));
}

} // namespace

QString stMessageKey::MakeValueName(QStringView key, int language, QStringView number)
{
    return QStringLiteral("Message-") + key + u'-' + LanguageCode(language) + u'-' + number;
}

QString stMessageKey::GetValueName() const
{
    return MakeValueName(key, language, number);
}

bool stMessageKeyLess::Less(const View &a, const View &b)
{
    // Entries of one term key stand together, English (0) before Japanese (1) and "Plural" before
    // "Singular". All three parts must take part, or the map would treat different entries as one.
    if (const int order = Units(a.key).compare(Units(b.key)); order != 0)
        return order < 0;
    if (a.language != b.language)
        return a.language < b.language;
    return Units(a.number) < Units(b.number);
}

bool operator<(const stMessageKey &a, const stMessageKey &b)
{
    return stMessageKeyLess::Less(stMessageKeyLess::ViewOf(a), stMessageKeyLess::ViewOf(b));
}

CMessageSettings::CMessageSettings()
{
    LoadDefaultTerms();
}

void CMessageSettings::AddTerm(const QString &key, const QString &japanese, const QString &singular,
                               const QString &plural)
{
    // The Japanese entry has an empty number, so a Japanese lookup must pass an empty one as well.
    m_entries.insert_or_assign(stMessageKey{key, kLanguageJapanese, QString()}, japanese);
    m_entries.insert_or_assign(stMessageKey{key, kLanguageEnglish, QString::fromUtf16(kNumberSingular)},
                               singular);
    m_entries.insert_or_assign(stMessageKey{key, kLanguageEnglish, QString::fromUtf16(kNumberPlural)},
                               plural);
}

void CMessageSettings::LoadDefaultTerms()
{
    for (const stDefaultTerm &term : DefaultTerms()) {
        AddTerm(QString::fromUtf16(term.key), QString::fromUtf16(term.japanese),
                QString::fromUtf16(term.singular), QString::fromUtf16(term.plural));
    }
}

QString CMessageSettings::GetEntry(QStringView key, int language, QStringView number) const
{
    const auto found = m_entries.find(stMessageKeyLess::View{key, language, number});
    QString text = found == m_entries.end() ? QString() : found->second;
    if (text.isEmpty()) {
        ReportEntry(key, language, number, u" is empty.");
        return text;
    }
    if (text.contains(kPercent)) {
        ReportEntry(key, language, number, u" contains the % symbol.");
        // Only the local copy is changed: "50%" comes back as "50", and a text of nothing but "%"
        // comes back empty.
        text.remove(kPercent);
    }
    return text;
}

bool CMessageSettings::HasEntry(QStringView key, int language, QStringView number) const
{
    return m_entries.find(stMessageKeyLess::View{key, language, number}) != m_entries.end();
}

bool CMessageSettings::SetText(const stMessageKey &key, const QString &text)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return false;
    // The same cleaning is applied to texts loaded from the registry or a terms file.
    found->second = CleanSingleLine(text);
    return true;
}
