#pragma once

#include "nlp/depparser/stParsedToken.h"

#include <vector>

// The chunks of a sentence: a new chunk starts at every content word that does not lean
// on the word before it (a compound noun, a suru-verb after its noun, a word after a
// prefix), and particles, auxiliaries and marks stay with the chunk before them.
std::vector<stParsedChunk> MakeChunks(const std::vector<stParsedToken> &tokens);
