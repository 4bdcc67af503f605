#pragma once

#include "model/stNaturalSentenceSettings.h"
#include "model/stParticleSettings.h"
#include "model/stQuantifier.h"

#include <QList>

#include <pugixml.hpp>

class CXmlSerializer;

// The document's wording: "NaturalSentenceConfiguration", the phrases and
// options of the natural-sentence rendering; "ParticleSettings", the particle
// words the logic editor inserts; "QuantifierSettings", the quantifier list.

// The two continuing forms of the phrases follow the elements older files
// know, as "ActionContinuation" and "CallContinuation", which older readers ignore.
void WriteNaturalSentenceConfiguration(pugi::xml_node environment, const stNaturalSentenceSettings &settings);
// A missing element changes nothing; a missing phrase reads as empty, a missing
// continuing form keeps its value, a missing language is the given one.
void ReadNaturalSentenceConfiguration(pugi::xml_node environment, stNaturalSentenceSettings &settings,
                                      int32_t defaultLanguage);

void WriteParticleSettings(pugi::xml_node environment, const stParticleSettings &settings);
// A missing element loads the default words of the given language; a missing
// word reads as empty.
void ReadParticleSettings(pugi::xml_node environment, stParticleSettings &settings, int32_t defaultLanguage);

void WriteQuantifierSettings(pugi::xml_node environment, const QList<stQuantifier> &quantifiers);
// A "QuantifierSettings" element, or "QuantifierSetting" entries anywhere below
// the environment, give the list, also an empty one; only a file with neither
// gets the default quantifiers. Entries with an empty word or opposite, or with
// a type or infix of 2 or more, are left out.
void ReadQuantifierSettings(pugi::xml_node environment, QList<stQuantifier> &quantifiers);

// The entries of the environment's item table.
void WriteNaturalSentenceConfigurationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                           pugi::xml_node document);
void ReadNaturalSentenceConfigurationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                          pugi::xml_node document);
void WriteParticleSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                               pugi::xml_node document);
void ReadParticleSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                              pugi::xml_node document);
void WriteQuantifierSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                 pugi::xml_node document);
void ReadQuantifierSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                pugi::xml_node document);
