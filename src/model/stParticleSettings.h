#pragma once

#include <QString>

#include <cstdint>

// The particle words the logic editor inserts into if, switch, Do, for and
// while lines, in the notation language they belong to.
struct stParticleSettings
{
    QString If;
    QString Switch;
    QString DoInfix;
    QString DoSuffix;
    QString For;
    QString ForInfix;
    QString ForSuffix;
    QString While;
    int32_t Language = 1;

    bool operator==(const stParticleSettings &other) const = default;
};

// Loads the default words of a notation language (0 English, 1 Japanese);
// other codes empty the first four words and keep the rest.
void LoadDefaultParticleWords(stParticleSettings &settings, int32_t language);
