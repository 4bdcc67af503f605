/*
 * Supplies the default names and looks of attributes and groups, and picks the name field that
 * belongs to the interface language. An attribute's default name has one of three sources, chosen
 * by index: the table here for 0 to 6, the catalogue for 7 to 9, a number for the rest. The
 * functions without a language parameter ask the catalogue for its language on each call, so they
 * follow a language switch without keeping any state.
 */
#include "model/TivraDefaults.h"

#include "catalogue/CMessageCatalog.h"

namespace {

// Attributes 8 to 10 take their names from the catalogue; 11 to 16 are numbered.
struct stDefaultName
{
    const char16_t *japanese;
    const char16_t *english;
};
constexpr stDefaultName kDefaultNames[] = {
    {u"考え中", u"under consideration"},  {u"迷ってる", u"undecided"},
    {u"ひとまず保留", u"pending"},        {u"もっと調べよ", u"investigate further"},
    {u"意見を聞け", u"ask for opinions"}, {u"レビューせよ", u"review"},
    {u"定義し直せ", u"redefine"},
};
constexpr int kFnStatementTemporaryMark = 7;
constexpr int kQuantifierPresentMark = 8;
constexpr int kQuantifierErrorMark = 9;
// Group 4 of the Default button is the automatic marks' group.
constexpr int kAutomaticGroup = 3;

bool IsJapanese(int language)
{
    return language == kLanguageJapanese;
}

// Meant for the indexes 7 to 9 only: whatever is not 7 or 8 gets the quantifier error name, so the
// caller checks the range first.
QString CatalogueMarkName(int index, int language)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (index) {
    case kFnStatementTemporaryMark:
        return catalog.FnStatementTemporaryInLanguage(language);
    case kQuantifierPresentMark:
        return catalog.QuantifierPresentInLanguage(language);
    default:
        return catalog.QuantifierErrorInLanguage(language);
    }
}

QString InLanguage(const QString &japanese, const QString &english, int language)
{
    return IsJapanese(language) ? japanese : Capitalize(english);
}

} // namespace

// The position is the attribute's zero-based index. The marks named by the catalogue, 7 to 9,
// carry GroupNo 4, while the numbered attributes from 10 on start with zeros.
const std::array<stTivraAttributeLook, stTivraNames::kAttributeCount> TivraAttributeDefaults = {{
    {9, 0, 1},
    {12, 0, 1},
    {11, 0, 1},
    {13, 1, 2},
    {8, 1, 2},
    {10, 1, 2},
    {14, 2, 3},
    {6, 3, 4},
    {2, 3, 4},
    {12, 3, 4},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};

QString GetDefaultTivraAttributeNameIn(int index, int language)
{
    if (index < 0 || index >= stTivraNames::kAttributeCount)
        return QString();
    // The tests run in ascending order and each relies on the one before. Index 10 passes both and
    // gives "属性11" or its English counterpart.
    if (index < int(std::size(kDefaultNames)))
        return InLanguage(QString::fromUtf16(kDefaultNames[index].japanese),
                          QString::fromUtf16(kDefaultNames[index].english), language);
    if (index <= kQuantifierErrorMark) {
        const QString name = CatalogueMarkName(index, language);
        return IsJapanese(language) ? name : Capitalize(name);
    }
    return InLanguage(QStringLiteral("属性%1").arg(index + 1), QStringLiteral("attribute %1").arg(index + 1),
                      language);
}

QString GetDefaultTivraAttributeName(int index)
{
    return GetDefaultTivraAttributeNameIn(index, GetMessageCatalog().GetLanguage());
}

// The index is zero-based and not range-checked: 0 gives group 1, and 3 the automatic group.
QString GetDefaultTivraGroupName(int index)
{
    const int language = GetMessageCatalog().GetLanguage();
    if (index == kAutomaticGroup)
        return InLanguage(QStringLiteral("自動"), QStringLiteral("automatic"), language);
    return InLanguage(QStringLiteral("グループ%1").arg(index + 1), QStringLiteral("group %1").arg(index + 1),
                      language);
}

// The reference stays bound to the language of the moment of the call, so it has to be fetched
// again after a switch.
QString &TivraAttributeName(stTivraAttribute &attribute)
{
    return IsJapanese(GetMessageCatalog().GetLanguage()) ? attribute.Attribute : attribute.AttributeE;
}

const QString &TivraAttributeName(const stTivraAttribute &attribute)
{
    return IsJapanese(GetMessageCatalog().GetLanguage()) ? attribute.Attribute : attribute.AttributeE;
}

QString &TivraGroupName(stTivraNames &names, int index)
{
    return IsJapanese(GetMessageCatalog().GetLanguage()) ? names.GroupName[index] : names.GroupNameE[index];
}

const QString &TivraGroupName(const stTivraNames &names, int index)
{
    return IsJapanese(GetMessageCatalog().GetLanguage()) ? names.GroupName[index] : names.GroupNameE[index];
}
