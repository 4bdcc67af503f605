#pragma once

#include "model/stNaturalSentenceSettings.h"
#include "model/stParticleSettings.h"
#include "model/stQuantifier.h"

#include <QList>

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// The document's wording: "NaturalSentenceConfiguration", the phrases and
// options of the natural-sentence rendering; "ParticleSettings", the particle
// words the logic editor inserts; "QuantifierSettings", the quantifier list.

// The two continuing forms of the phrases follow the elements older files
// know, as "ActionContinuation" and "CallContinuation", which older readers ignore.
void WriteNaturalSentenceConfiguration(CXmlTextWriter &writer, const stNaturalSentenceSettings &settings);
// A missing element changes nothing; a missing phrase reads as empty, a missing
// continuing form keeps its value, a missing language is the given one.
void ReadNaturalSentenceConfiguration(pugi::xml_node environment, stNaturalSentenceSettings &settings,
                                      int32_t defaultLanguage);

void WriteParticleSettings(CXmlTextWriter &writer, const stParticleSettings &settings);
// A missing element loads the default words of the given language; a missing
// word reads as empty.
void ReadParticleSettings(pugi::xml_node environment, stParticleSettings &settings, int32_t defaultLanguage);

void WriteQuantifierSettings(CXmlTextWriter &writer, const QList<stQuantifier> &quantifiers);
// A "QuantifierSettings" element, or "QuantifierSetting" entries anywhere below
// the environment, give the list, also an empty one; only a file with neither
// gets the default quantifiers. Entries with an empty word or opposite, or with
// a type or infix of 2 or more, are left out.
void ReadQuantifierSettings(pugi::xml_node environment, QList<stQuantifier> &quantifiers);

// The entries of the environment's item table.
void WriteNaturalSentenceConfigurationItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadNaturalSentenceConfigurationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteParticleSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadParticleSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteQuantifierSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadQuantifierSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
