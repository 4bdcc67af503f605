/*
 * Fills the particle words from one of two constant tables chosen by language code. The words are
 * copied into the record one by one, while its Language field is left for the caller to set.
 */
#include "model/stParticleSettings.h"

namespace {
constexpr int32_t kEnglish = 0;
constexpr int32_t kJapanese = 1;

struct ParticleWords
{
    const char16_t *If;
    const char16_t *Switch;
    const char16_t *DoInfix;
    const char16_t *DoSuffix;
    const char16_t *For;
    const char16_t *ForInfix;
    const char16_t *ForSuffix;
    const char16_t *While;
};

// Entries follow the field order of ParticleWords; the fourth, DoSuffix, is empty in English and
// とせよ in Japanese.
constexpr ParticleWords kEnglishWords{u" is ", u" is ", u" ", u"", u" is ", u" ", u"", u" is "};
constexpr ParticleWords kJapaneseWords{u"が", u"が", u"を", u"とせよ", u"が", u"を", u"とせよ", u"が"};
} // namespace

void LoadDefaultParticleWords(stParticleSettings &settings, int32_t language)
{
    // Clearing comes before the language test, so a code such as 2 still empties these four, while
    // For to While keep their old words.
    settings.If.clear();
    settings.Switch.clear();
    settings.DoInfix.clear();
    settings.DoSuffix.clear();
    if (language != kEnglish && language != kJapanese)
        return;
    const ParticleWords &words = language == kEnglish ? kEnglishWords : kJapaneseWords;
    settings.If = QString::fromUtf16(words.If);
    settings.Switch = QString::fromUtf16(words.Switch);
    settings.DoInfix = QString::fromUtf16(words.DoInfix);
    settings.DoSuffix = QString::fromUtf16(words.DoSuffix);
    settings.For = QString::fromUtf16(words.For);
    settings.ForInfix = QString::fromUtf16(words.ForInfix);
    settings.ForSuffix = QString::fromUtf16(words.ForSuffix);
    settings.While = QString::fromUtf16(words.While);
}
