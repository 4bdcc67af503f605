/*
 * Moves the wording of generated sentences, the particle words and the quantifier pairs between
 * the document data and three elements of the environment. For the first two, constant tables pair
 * XML names with member pointers, and the write and read functions loop over the same rows. The
 * three readers treat a missing element differently: the sentence settings stay unchanged, the
 * particles get the default words of the given language, and the quantifiers get a default list.
 * The item functions at the end fetch the settings from the serializer and supply the default
 * notation language where one is needed.
 */
#include "docfile/settings/SentenceWordingElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

#include <variant>

namespace {

using Sentence = stNaturalSentenceSettings;

// A string stored as the text of a child element. The capacity is applied on reading; the writer
// passes the text on as it is.
struct Phrase
{
    QString Sentence::*text;
    int capacity;
};
// Read through the range table under the item's name.
struct Option
{
    // No bounds are held here: FindValueRange is asked with the item's name, so a new option also
    // needs an entry in the range table.
    int32_t Sentence::*value;
};
// An empty type that marks the language, so that the code below can single it out: its fallback
// comes from the caller and not from the range table.
struct LanguageOption
{
};

// The children and attributes of "NaturalSentenceConfiguration" in the order
// they are written. The language reads the caller's default when missing.
struct SentenceItem
{
    const char *name;
    // The alternative held decides the XML form as well: a Phrase becomes a child element, the
    // other two become attributes.
    std::variant<Phrase, Option, LanguageOption> field;
};

constexpr int kPhrase = Sentence::kPhraseCapacity;

// Attributes and children are mixed here, yet each kind keeps its relative order in the file:
// Output and Scope come out as neighbouring attributes although Filename stands between them.
const SentenceItem kSentenceItems[] = {
    {"BeginComment", Phrase{&Sentence::BeginComment, kPhrase}},
    {"BeginConditionalSequence", Phrase{&Sentence::BeginConditionalSequence, kPhrase}},
    {"BeginLoop", Phrase{&Sentence::BeginLoop, kPhrase}},
    {"ClausePunctuation", Phrase{&Sentence::ClausePunctuation, kPhrase}},
    {"ConditionalSequenceConjunction", Phrase{&Sentence::ConditionalSequenceConjunction, kPhrase}},
    {"ElswFlag", Option{&Sentence::ElswFlag}},
    {"EndComment", Phrase{&Sentence::EndComment, kPhrase}},
    {"EndConditionalSequence", Phrase{&Sentence::EndConditionalSequence, kPhrase}},
    {"EndLoop", Phrase{&Sentence::EndLoop, kPhrase}},
    {"EnumeratedNegationConjunction", Phrase{&Sentence::EnumeratedNegationConjunction, kPhrase}},
    {"ExitLoop", Phrase{&Sentence::ExitLoop, kPhrase}},
    {"FunctionCallPostfix", Phrase{&Sentence::FunctionCallPostfix, kPhrase}},
    {"ImperativeInfix", Phrase{&Sentence::ImperativeInfix, kPhrase}},
    {"ImperativePostfix", Phrase{&Sentence::ImperativePostfix, kPhrase}},
    {"Ineffective", Phrase{&Sentence::Ineffective, kPhrase}},
    {"InfixPunctuation", Phrase{&Sentence::InfixPunctuation, kPhrase}},
    {"NegativeInfix", Phrase{&Sentence::NegativeInfix, kPhrase}},
    {"NegativePostfix", Phrase{&Sentence::NegativePostfix, kPhrase}},
    {"NestUse", Option{&Sentence::NestUse}},
    {"ShowMiddleFnDo", Option{&Sentence::ShowMiddleFnDo}},
    {"PositiveInfix", Phrase{&Sentence::PositiveInfix, kPhrase}},
    {"PositivePostfix", Phrase{&Sentence::PositivePostfix, kPhrase}},
    {"QuartUse", Option{&Sentence::QuartUse}},
    {"SentencePunctuation", Phrase{&Sentence::SentencePunctuation, kPhrase}},
    {"SignUseFunction", Option{&Sentence::SignUseFunction}},
    {"SignUseMember", Option{&Sentence::SignUseMember}},
    {"SignUseState", Option{&Sentence::SignUseState}},
    {"TotalNegationPostfix", Phrase{&Sentence::TotalNegationPostfix, kPhrase}},
    {"Language", LanguageOption{}},
    {"Output", Option{&Sentence::Output}},
    {"Filename", Phrase{&Sentence::Filename, Sentence::kFileNameCapacity}},
    {"Scope", Option{&Sentence::Scope}},
};

// Kept apart from the sentence items because a missing element leaves this text untouched, whereas
// a phrase is assigned in either case.
struct Continuation
{
    const char *name;
    QString Sentence::*text;
};
// The XML names and the member names differ, so the pairing matters: ActionContinuation fills
// FirstJoiningPhrase and CallContinuation fills SecondJoiningPhrase.
const Continuation kContinuations[] = {
    {"ActionContinuation", &Sentence::FirstJoiningPhrase},
    {"CallContinuation", &Sentence::SecondJoiningPhrase},
};

struct Particle
{
    const char *name;
    QString stParticleSettings::*word;
};
// These names appear again in the lookup list of ReadParticleSettings, so a particle added here
// has to be added there too.
const Particle kParticles[] = {
    {"If", &stParticleSettings::If},
    {"Switch", &stParticleSettings::Switch},
    {"DoInfix", &stParticleSettings::DoInfix},
    {"DoSuffix", &stParticleSettings::DoSuffix},
    {"For", &stParticleSettings::For},
    {"ForInfix", &stParticleSettings::ForInfix},
    {"ForSuffix", &stParticleSettings::ForSuffix},
    {"While", &stParticleSettings::While},
};

// Applies to the word and to its opposite alike.
constexpr int kQuantifierCapacity = 64;

// The attributes go into the start tag, so they are written in a first pass
// over the items and the phrases in a second.
void WriteSentenceAttribute(CXmlTextWriter &writer, const SentenceItem &item, const Sentence &settings)
{
    // A phrase matches neither test and produces nothing here; WriteSentencePhrase handles it in
    // the second pass.
    if (const auto *option = std::get_if<Option>(&item.field))
        SetIntAttribute(writer, item.name, settings.*option->value, false);
    else if (std::holds_alternative<LanguageOption>(item.field))
        SetIntAttribute(writer, item.name, settings.Language, false);
}

void WriteSentencePhrase(CXmlTextWriter &writer, const SentenceItem &item, const Sentence &settings)
{
    if (const auto *phrase = std::get_if<Phrase>(&item.field))
        AppendTextElement(writer, item.name, settings.*phrase->text);
}

// The notation language of the table's range; a missing one, or one outside it, is the
// caller's default.
int32_t ReadNotationLanguage(pugi::xml_node element, const char *owner, int32_t defaultLanguage)
{
    const stValueRange &known = FindValueRange(owner, "Language");
    // The table entry is const, so a second range is built with the same owner, name and bounds
    // but with the caller's language as the fallback.
    const stValueRange range{known.owner, known.name, known.minimum, known.maximum, defaultLanguage};
    return int32_t(GetRangedXmlAttribute(element, range));
}

void ReadSentenceItem(pugi::xml_node element, const CXmlDescendants &lookup, const SentenceItem &item,
                      Sentence &settings, int32_t defaultLanguage)
{
    // The phrase is assigned even when its element was not found, so the old text does not
    // survive. The cut uses the item's own capacity, which is kFileNameCapacity for Filename and
    // kPhraseCapacity for the rest.
    if (const auto *phrase = std::get_if<Phrase>(&item.field))
        settings.*phrase->text = CutText(GetXmlNodeText(lookup.First(item.name)), phrase->capacity);
    else if (const auto *option = std::get_if<Option>(&item.field))
        settings.*option->value = int32_t(
            GetRangedXmlAttribute(element, FindValueRange("NaturalSentenceConfiguration", item.name)));
    else
        settings.Language = ReadNotationLanguage(element, "NaturalSentenceConfiguration", defaultLanguage);
}

// Every child name the reader looks up below the element.
CXmlDescendants SentenceLookup(pugi::xml_node element)
{
    // These are the names of the Phrase items plus the two continuations. The options are absent
    // because they are attributes of the element itself. A phrase added to kSentenceItems needs
    // its name here as well.
    return CXmlDescendants(element, {"BeginComment",
                                     "BeginConditionalSequence",
                                     "BeginLoop",
                                     "ClausePunctuation",
                                     "ConditionalSequenceConjunction",
                                     "EndComment",
                                     "EndConditionalSequence",
                                     "EndLoop",
                                     "EnumeratedNegationConjunction",
                                     "ExitLoop",
                                     "FunctionCallPostfix",
                                     "ImperativeInfix",
                                     "ImperativePostfix",
                                     "Ineffective",
                                     "InfixPunctuation",
                                     "NegativeInfix",
                                     "NegativePostfix",
                                     "PositiveInfix",
                                     "PositivePostfix",
                                     "SentencePunctuation",
                                     "TotalNegationPostfix",
                                     "Filename",
                                     "ActionContinuation",
                                     "CallContinuation"});
}

// A missing flag is 0; one that holds no 0 or 1 leaves the entry out.
bool HasQuantifierFlags(pugi::xml_node entry)
{
    for (const char *name : {"Type", "Infix"}) {
        // The raw text is tested because ReadQuantifier yields a number whatever the attribute
        // holds. Empty text skips the range test, so an entry without Type passes, while one with
        // a Type of 7 is rejected.
        const std::string_view text = entry.attribute(name).value();
        if (!text.empty() && !IsTextInRange(FindValueRange("QuantifierSetting", name), text))
            return false;
    }
    return true;
}

// Judged after cleaning and cutting: an entry whose word or opposite has come down to nothing is
// dropped.
bool IsUsable(const stQuantifier &quantifier)
{
    return !quantifier.word.isEmpty() && !quantifier.dual.isEmpty();
}

stQuantifier ReadQuantifier(pugi::xml_node entry)
{
    stQuantifier quantifier;
    // Cleaning comes first, so the capacity of 64 applies to the cleaned text and not to the raw
    // one.
    quantifier.word = CutText(CleanSingleLine(GetXmlChildText(entry, "Quantifier", 0)), kQuantifierCapacity);
    quantifier.dual = CutText(CleanSingleLine(GetXmlChildText(entry, "Opposite", 0)), kQuantifierCapacity);
    quantifier.type = int32_t(GetRangedXmlAttribute(entry, FindValueRange("QuantifierSetting", "Type")));
    quantifier.infix = int32_t(GetRangedXmlAttribute(entry, FindValueRange("QuantifierSetting", "Infix")));
    return quantifier;
}

} // namespace

void WriteNaturalSentenceConfiguration(CXmlTextWriter &writer, const stNaturalSentenceSettings &settings)
{
    writer.StartElement("NaturalSentenceConfiguration");
    for (const SentenceItem &item : kSentenceItems)
        WriteSentenceAttribute(writer, item, settings);
    for (const SentenceItem &item : kSentenceItems)
        WriteSentencePhrase(writer, item, settings);
    // The continuations follow the phrases as further children of the same element.
    for (const Continuation &continuation : kContinuations)
        AppendTextElement(writer, continuation.name, settings.*continuation.text);
    writer.EndElement();
}

void ReadNaturalSentenceConfiguration(pugi::xml_node environment, stNaturalSentenceSettings &settings,
                                      int32_t defaultLanguage)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "NaturalSentenceConfiguration");
    if (!element)
        return;
    // One lookup serves both loops below, which is why its list covers the continuations too.
    const CXmlDescendants lookup = SentenceLookup(element);
    for (const SentenceItem &item : kSentenceItems)
        ReadSentenceItem(element, lookup, item, settings, defaultLanguage);
    for (const Continuation &continuation : kContinuations) {
        // An absent continuation keeps the phrase already in the settings.
        if (const pugi::xml_node child = lookup.First(continuation.name))
            settings.*continuation.text = CutText(GetXmlNodeText(child), Sentence::kPhraseCapacity);
    }
}

void WriteParticleSettings(CXmlTextWriter &writer, const stParticleSettings &settings)
{
    writer.StartElement("ParticleSettings");
    // Language is an attribute and has to be written before the first word opens a child element.
    SetIntAttribute(writer, "Language", settings.Language, false);
    for (const Particle &particle : kParticles)
        AppendTextElement(writer, particle.name, settings.*particle.word);
    writer.EndElement();
}

void ReadParticleSettings(pugi::xml_node environment, stParticleSettings &settings, int32_t defaultLanguage)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "ParticleSettings");
    if (!element) {
        // Language and words are set together, so that the words loaded belong to the language
        // recorded.
        settings.Language = defaultLanguage;
        LoadDefaultParticleWords(settings, defaultLanguage);
        return;
    }
    const CXmlDescendants lookup(
        element, {"If", "Switch", "DoInfix", "DoSuffix", "For", "ForInfix", "ForSuffix", "While"});
    // With the element present, the default words play no part: each particle takes what the
    // lookup of its child gives. The words are reduced to one line but, unlike the phrases, not
    // cut to a capacity.
    for (const Particle &particle : kParticles)
        settings.*particle.word = CleanSingleLine(GetXmlNodeText(lookup.First(particle.name)));
    // The words stay as read even when the language falls back to the default, since the default
    // words are loaded in the branch above alone.
    settings.Language = ReadNotationLanguage(element, "ParticleSettings", defaultLanguage);
}

void WriteQuantifierSettings(CXmlTextWriter &writer, const QList<stQuantifier> &quantifiers)
{
    writer.StartElement("QuantifierSettings");
    // The reader goes by the entries it finds and does not use this count.
    SetIntAttribute(writer, "Num", quantifiers.size(), true);
    for (const stQuantifier &quantifier : quantifiers) {
        writer.StartElement("QuantifierSetting");
        SetIntAttribute(writer, "Type", quantifier.type, true);
        SetIntAttribute(writer, "Infix", quantifier.infix, true);
        AppendTextElement(writer, "Quantifier", quantifier.word);
        AppendTextElement(writer, "Opposite", quantifier.dual);
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadQuantifierSettings(pugi::xml_node environment, QList<stQuantifier> &quantifiers)
{
    const CXmlDescendants lookup(environment, {"QuantifierSettings", "QuantifierSetting"});
    const std::vector<pugi::xml_node> &entries = lookup.All("QuantifierSetting");
    // Defaults are loaded when neither the container nor a single entry exists. A container
    // without entries stands for a stored empty list and gives an empty list. Entries are accepted
    // without a container as well, since both names are searched below the environment.
    if (!lookup.First("QuantifierSettings") && entries.empty()) {
        LoadDefaultQuantifiers(quantifiers);
        return;
    }
    // Reached once the default case is ruled out. If the tests below reject each entry, the list
    // ends up empty and not with the defaults.
    quantifiers.clear();
    for (pugi::xml_node entry : entries) {
        stQuantifier quantifier = ReadQuantifier(entry);
        // Both conditions must hold; a rejected entry is skipped without affecting the others, and
        // the order of the accepted ones is kept.
        if (IsUsable(quantifier) && HasQuantifierFlags(entry))
            quantifiers.append(std::move(quantifier));
    }
}

void WriteNaturalSentenceConfigurationItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteNaturalSentenceConfiguration(writer, serializer.Data().naturalSentence);
}

void ReadNaturalSentenceConfigurationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // The document's notation language steps in where the element names none within the range.
    ReadNaturalSentenceConfiguration(elements.environment, serializer.Data().naturalSentence,
                                     CDocumentData::kNotationLanguage);
}

void WriteParticleSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteParticleSettings(writer, serializer.Data().particles);
}

void ReadParticleSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // Here the default language has a second use: it selects the words when the element is
    // missing.
    ReadParticleSettings(elements.environment, serializer.Data().particles, CDocumentData::kNotationLanguage);
}

void WriteQuantifierSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteQuantifierSettings(writer, serializer.Data().quantifiers);
}

void ReadQuantifierSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadQuantifierSettings(elements.environment, serializer.Data().quantifiers);
}
