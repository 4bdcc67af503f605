#pragma once

#include "model/stTivraNames.h"

#include <QString>

#include <array>
#include <cstdint>

// The icon look and group an attribute starts with.
struct stTivraAttributeLook
{
    uint8_t ColorNo = 0;
    uint8_t Shape = 0;
    uint8_t GroupNo = 0;
};

// The look of the sixteen attributes in a new document and after Default.
extern const std::array<stTivraAttributeLook, stTivraNames::kAttributeCount> TivraAttributeDefaults;

// The default name of an attribute in the language (1 Japanese, else English,
// its first letter upper-cased).
QString GetDefaultTivraAttributeNameIn(int index, int language);
// The same in the catalogue's language.
QString GetDefaultTivraAttributeName(int index);
// The group name the settings dialog's Default button offers, in the
// catalogue's language; it differs from the names of a new document.
QString GetDefaultTivraGroupName(int index);

// The names of the current interface language, which are the ones shown,
// edited and compared; the other language's names stay as they are.
QString &TivraAttributeName(stTivraAttribute &attribute);
const QString &TivraAttributeName(const stTivraAttribute &attribute);
QString &TivraGroupName(stTivraNames &names, int index);
const QString &TivraGroupName(const stTivraNames &names, int index);
