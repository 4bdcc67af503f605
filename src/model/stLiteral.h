#pragma once

#include <QString>

#include <cstdint>

// A member or state text split into its polarity and its bare text.
struct stLiteral
{
    int32_t positive = 1; // 1 when the number of leading negation marks is even
    int32_t count = 0;    // number of leading negation marks removed
    QString text;

    // The text, preceded by one "¬" when the literal is negative.
    QString GetText() const;

    bool operator==(const stLiteral &other) const = default;
};

// Negation marks "¬" and "￢" count alike and may be mixed; a blank ends the prefix.
stLiteral ParseNegationPrefix(const QString &text);
