#pragma once

#include <span>

// One default term: its key, Japanese text, English singular and English plural.
struct stDefaultTerm
{
    const char16_t *key;
    const char16_t *japanese;
    const char16_t *singular;
    const char16_t *plural;
};

// The 206 default terms in loading order.
std::span<const stDefaultTerm> DefaultTerms();
