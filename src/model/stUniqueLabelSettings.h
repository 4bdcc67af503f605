#pragma once

#include <QString>

#include <cstdint>
#include <set>

class CFunctionHolder;

// Numbering of unique labels and the labels that are never given again.
struct stUniqueLabelSettings
{
    enum Method : int32_t { PrefixAndNumber = 0, TimeStamp = 1 };

    int32_t method = PrefixAndNumber;
    QString prefix;
    // Labels of deleted unit functions, sorted by character codes.
    std::set<QString> extinctLabels;
};

// The next free unique label by the settings' numbering method: the prefix and
// the first free three-digit number, or a local time stamp; empty for any
// other method or when no number is free. A label is free when no unit
// function of the holder has it and it is not extinct.
QString MakeUniqueLabel(const CFunctionHolder &holder, const stUniqueLabelSettings &settings);
// The same for the open document.
QString MakeUniqueLabel();
