#include "docfile/settings/SentenceWordingElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <variant>

namespace {

using Sentence = stNaturalSentenceSettings;

struct Phrase
{
    QString Sentence::*text;
    int capacity;
};
struct Option
{
    int32_t Sentence::*value;
    int32_t absent; // read when missing
};
struct LanguageOption
{
};

// The children and attributes of "NaturalSentenceConfiguration" in the order
// they are written. The language reads the caller's default when missing.
struct SentenceItem
{
    const char *name;
    std::variant<Phrase, Option, LanguageOption> field;
};

constexpr int kPhrase = Sentence::kPhraseCapacity;

const SentenceItem kSentenceItems[] = {
    {"BeginComment", Phrase{&Sentence::BeginComment, kPhrase}},
    {"BeginConditionalSequence", Phrase{&Sentence::BeginConditionalSequence, kPhrase}},
    {"BeginLoop", Phrase{&Sentence::BeginLoop, kPhrase}},
    {"ClausePunctuation", Phrase{&Sentence::ClausePunctuation, kPhrase}},
    {"ConditionalSequenceConjunction", Phrase{&Sentence::ConditionalSequenceConjunction, kPhrase}},
    {"ElswFlag", Option{&Sentence::ElswFlag, 0}},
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
    {"NestUse", Option{&Sentence::NestUse, 0}},
    {"ShowMiddleFnDo", Option{&Sentence::ShowMiddleFnDo, 0}},
    {"PositiveInfix", Phrase{&Sentence::PositiveInfix, kPhrase}},
    {"PositivePostfix", Phrase{&Sentence::PositivePostfix, kPhrase}},
    {"QuartUse", Option{&Sentence::QuartUse, 0}},
    {"SentencePunctuation", Phrase{&Sentence::SentencePunctuation, kPhrase}},
    {"SignUseFunction", Option{&Sentence::SignUseFunction, 1}},
    {"SignUseMember", Option{&Sentence::SignUseMember, 1}},
    {"SignUseState", Option{&Sentence::SignUseState, 1}},
    {"TotalNegationPostfix", Phrase{&Sentence::TotalNegationPostfix, kPhrase}},
    {"Language", LanguageOption{}},
    {"Output", Option{&Sentence::Output, 0}},
    {"Filename", Phrase{&Sentence::Filename, Sentence::kFileNameCapacity}},
    {"Scope", Option{&Sentence::Scope, 0}},
};

struct Continuation
{
    const char *name;
    QString Sentence::*text;
};
const Continuation kContinuations[] = {
    {"ActionContinuation", &Sentence::FirstJoiningPhrase},
    {"CallContinuation", &Sentence::SecondJoiningPhrase},
};

struct Particle
{
    const char *name;
    QString stParticleSettings::*word;
};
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

// Entries whose type or infix reaches this are left out.
constexpr int32_t kFlagLimit = 2;
constexpr int kQuantifierCapacity = 64;

void WriteSentenceItem(pugi::xml_node element, const SentenceItem &item, const Sentence &settings)
{
    if (const auto *phrase = std::get_if<Phrase>(&item.field))
        AppendTextElement(element, item.name, settings.*phrase->text);
    else if (const auto *option = std::get_if<Option>(&item.field))
        SetIntAttribute(element, item.name, settings.*option->value, false);
    else
        SetIntAttribute(element, item.name, settings.Language, false);
}

void ReadSentenceItem(pugi::xml_node element, const CXmlDescendants &lookup, const SentenceItem &item,
                      Sentence &settings, int32_t defaultLanguage)
{
    if (const auto *phrase = std::get_if<Phrase>(&item.field))
        settings.*phrase->text = CutText(GetXmlNodeText(lookup.First(item.name)), phrase->capacity);
    else if (const auto *option = std::get_if<Option>(&item.field))
        settings.*option->value = GetXmlIntAttribute(element, item.name, option->absent);
    else
        settings.Language = GetXmlIntAttribute(element, item.name, defaultLanguage);
}

// Every child name the reader looks up below the element.
CXmlDescendants SentenceLookup(pugi::xml_node element)
{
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

bool IsUsable(const stQuantifier &quantifier)
{
    return !quantifier.word.isEmpty() && !quantifier.dual.isEmpty() && quantifier.type < kFlagLimit &&
           quantifier.infix < kFlagLimit;
}

stQuantifier ReadQuantifier(pugi::xml_node entry)
{
    stQuantifier quantifier;
    quantifier.word = CutText(GetXmlChildText(entry, "Quantifier", 0), kQuantifierCapacity);
    quantifier.dual = CutText(GetXmlChildText(entry, "Opposite", 0), kQuantifierCapacity);
    quantifier.type = GetXmlIntAttribute(entry, "Type", 0);
    quantifier.infix = GetXmlIntAttribute(entry, "Infix", 0);
    return quantifier;
}

} // namespace

void WriteNaturalSentenceConfiguration(pugi::xml_node environment, const stNaturalSentenceSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "NaturalSentenceConfiguration");
    for (const SentenceItem &item : kSentenceItems)
        WriteSentenceItem(element, item, settings);
    for (const Continuation &continuation : kContinuations)
        AppendTextElement(element, continuation.name, settings.*continuation.text);
}

void ReadNaturalSentenceConfiguration(pugi::xml_node environment, stNaturalSentenceSettings &settings,
                                      int32_t defaultLanguage)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "NaturalSentenceConfiguration");
    if (!element)
        return;
    const CXmlDescendants lookup = SentenceLookup(element);
    for (const SentenceItem &item : kSentenceItems)
        ReadSentenceItem(element, lookup, item, settings, defaultLanguage);
    for (const Continuation &continuation : kContinuations) {
        if (const pugi::xml_node child = lookup.First(continuation.name))
            settings.*continuation.text = CutText(GetXmlNodeText(child), Sentence::kPhraseCapacity);
    }
}

void WriteParticleSettings(pugi::xml_node environment, const stParticleSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "ParticleSettings");
    for (const Particle &particle : kParticles)
        AppendTextElement(element, particle.name, settings.*particle.word);
    SetIntAttribute(element, "Language", settings.Language, false);
}

void ReadParticleSettings(pugi::xml_node environment, stParticleSettings &settings, int32_t defaultLanguage)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "ParticleSettings");
    if (!element) {
        settings.Language = defaultLanguage;
        LoadDefaultParticleWords(settings, defaultLanguage);
        return;
    }
    const CXmlDescendants lookup(
        element, {"If", "Switch", "DoInfix", "DoSuffix", "For", "ForInfix", "ForSuffix", "While"});
    for (const Particle &particle : kParticles)
        settings.*particle.word = GetXmlNodeText(lookup.First(particle.name));
    settings.Language = GetXmlIntAttribute(element, "Language", defaultLanguage);
}

void WriteQuantifierSettings(pugi::xml_node environment, const QList<stQuantifier> &quantifiers)
{
    pugi::xml_node element = AppendElement(environment, "QuantifierSettings");
    SetIntAttribute(element, "Num", quantifiers.size(), true);
    for (const stQuantifier &quantifier : quantifiers) {
        pugi::xml_node entry = AppendElement(element, "QuantifierSetting");
        AppendTextElement(entry, "Quantifier", quantifier.word);
        AppendTextElement(entry, "Opposite", quantifier.dual);
        SetIntAttribute(entry, "Type", quantifier.type, true);
        SetIntAttribute(entry, "Infix", quantifier.infix, true);
    }
}

void ReadQuantifierSettings(pugi::xml_node environment, QList<stQuantifier> &quantifiers)
{
    const CXmlDescendants lookup(environment, {"QuantifierSettings", "QuantifierSetting"});
    const std::vector<pugi::xml_node> &entries = lookup.All("QuantifierSetting");
    if (!lookup.First("QuantifierSettings") && entries.empty()) {
        LoadDefaultQuantifiers(quantifiers);
        return;
    }
    quantifiers.clear();
    for (pugi::xml_node entry : entries) {
        stQuantifier quantifier = ReadQuantifier(entry);
        if (IsUsable(quantifier))
            quantifiers.append(std::move(quantifier));
    }
}

void WriteNaturalSentenceConfigurationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                           pugi::xml_node)
{
    WriteNaturalSentenceConfiguration(environment, serializer.Data().naturalSentence);
}

void ReadNaturalSentenceConfigurationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                          pugi::xml_node)
{
    ReadNaturalSentenceConfiguration(environment, serializer.Data().naturalSentence,
                                     CDocumentData::kNotationLanguage);
}

void WriteParticleSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteParticleSettings(environment, serializer.Data().particles);
}

void ReadParticleSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadParticleSettings(environment, serializer.Data().particles, CDocumentData::kNotationLanguage);
}

void WriteQuantifierSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteQuantifierSettings(environment, serializer.Data().quantifiers);
}

void ReadQuantifierSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadQuantifierSettings(environment, serializer.Data().quantifiers);
}
