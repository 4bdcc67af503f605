#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// One token of the dependency parser's result.
struct stCaboChaToken
{
    int64_t Id = 0;
    QString Feature;
    QString PartOfSpeech;
    QString ConjugationForm;
    QString BaseForm;
    QString Surface;
};

// One chunk (bunsetsu) of a sentence; Link is the number of the chunk it depends on, -1 for none.
struct stCaboChaChunk
{
    int64_t Link = -1;
    int64_t FuncId = 0;
    std::vector<stCaboChaToken> Tokens;

    // The first token with the id; empty texts when there is none (ask HasToken first).
    stCaboChaToken FindToken(int64_t id) const;
    bool HasToken(int64_t id) const;
    QString GetText() const;
};

// One sentence; a chunk's number is its position. A sentence whose tokens could not be
// read keeps only its text, so that nothing the user wrote is lost.
struct CaboChaSentence
{
    std::vector<stCaboChaChunk> Chunks;
    bool Unreadable = false;
    QString UnreadableText;
};

using CaboChaSentenceList = std::vector<CaboChaSentence>;

// Texts the preprocessing set aside, by the 8-letter key that stands for them in the text.
using TemporarySaveTable = std::map<QString, QString>;

// The parser's output is read whole; nothing beyond this is a parse of one text.
inline constexpr qsizetype kMaxParserOutputBytes = 16 * 1024 * 1024;

// Reads the concatenated sentence elements of the parser (no common root). Nothing when
// the output is not well-formed XML or carries a document type declaration. The saved
// texts are put back into the tokens.
std::optional<CaboChaSentenceList> ReadCaboChaOutput(const QString &output, const TemporarySaveTable &saves);

// True when every chunk links to a later chunk of its sentence or to none.
bool LinksPointForward(const CaboChaSentenceList &sentences);

void RestoreTemporarySaves(stCaboChaChunk &chunk, const TemporarySaveTable &saves);
