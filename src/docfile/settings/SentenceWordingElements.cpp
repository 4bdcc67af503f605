#include "docfile/settings/SentenceWordingElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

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

// The attributes go into the start tag, so they are written in a first pass
// over the items and the phrases in a second.
void WriteSentenceAttribute(CXmlTextWriter &writer, const SentenceItem &item, const Sentence &settings)
{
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
    quantifier.word = CutText(CleanSingleLine(GetXmlChildText(entry, "Quantifier", 0)), kQuantifierCapacity);
    quantifier.dual = CutText(CleanSingleLine(GetXmlChildText(entry, "Opposite", 0)), kQuantifierCapacity);
    quantifier.type = GetXmlIntAttribute(entry, "Type", 0);
    quantifier.infix = GetXmlIntAttribute(entry, "Infix", 0);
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
    const CXmlDescendants lookup = SentenceLookup(element);
    for (const SentenceItem &item : kSentenceItems)
        ReadSentenceItem(element, lookup, item, settings, defaultLanguage);
    for (const Continuation &continuation : kContinuations) {
        if (const pugi::xml_node child = lookup.First(continuation.name))
            settings.*continuation.text = CutText(GetXmlNodeText(child), Sentence::kPhraseCapacity);
    }
}

void WriteParticleSettings(CXmlTextWriter &writer, const stParticleSettings &settings)
{
    writer.StartElement("ParticleSettings");
    SetIntAttribute(writer, "Language", settings.Language, false);
    for (const Particle &particle : kParticles)
        AppendTextElement(writer, particle.name, settings.*particle.word);
    writer.EndElement();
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
        settings.*particle.word = CleanSingleLine(GetXmlNodeText(lookup.First(particle.name)));
    settings.Language = GetXmlIntAttribute(element, "Language", defaultLanguage);
}

void WriteQuantifierSettings(CXmlTextWriter &writer, const QList<stQuantifier> &quantifiers)
{
    writer.StartElement("QuantifierSettings");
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

void WriteNaturalSentenceConfigurationItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteNaturalSentenceConfiguration(writer, serializer.Data().naturalSentence);
}

void ReadNaturalSentenceConfigurationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadNaturalSentenceConfiguration(elements.environment, serializer.Data().naturalSentence,
                                     CDocumentData::kNotationLanguage);
}

void WriteParticleSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteParticleSettings(writer, serializer.Data().particles);
}

void ReadParticleSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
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
