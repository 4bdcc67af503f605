#pragma once

#include <string>
#include <string_view>
#include <vector>

// One word of a sentence as MeCab tags it with the IPAdic dictionary: its text as written
// and its nine feature fields.
struct stParsedToken
{
    static constexpr size_t kPartOfSpeech = 0;
    static constexpr size_t kSubcategory = 1;
    static constexpr size_t kConjugation = 5;
    static constexpr size_t kBaseForm = 6;
    static constexpr size_t kFields = 9;

    std::string surface;
    std::vector<std::string> fields;

    const std::string &Field(size_t n) const { return fields[n]; }
    bool IsPos(std::string_view pos) const { return fields[kPartOfSpeech] == pos; }
    bool IsSymbol() const { return IsPos("記号"); }
    bool IsParticle() const { return IsPos("助詞"); }
    bool IsPredicate() const { return IsPos("動詞") || IsPos("形容詞") || IsPos("助動詞"); }
    bool IsComma() const { return IsSymbol() && Field(kSubcategory) == "読点"; }
    bool IsFullStop() const { return IsSymbol() && Field(kSubcategory) == "句点"; }
    // The parentheses the word opens less those it closes: MeCab joins "(" and ")" to the
    // unknown words next to them ("(℃)", "℃)").
    int ParenthesesOpened() const
    {
        int opened = 0;
        for (std::string_view rest = surface; !rest.empty(); rest.remove_prefix(1)) {
            if (rest.starts_with("(") || rest.starts_with("（"))
                ++opened;
            else if (rest.starts_with(")") || rest.starts_with("）"))
                --opened;
        }
        return opened;
    }
    std::string Feature() const
    {
        std::string feature;
        for (size_t i = 0; i < fields.size(); ++i)
            feature += (i ? "," : "") + fields[i];
        return feature;
    }
};

// A chunk (bunsetsu) of a sentence: a content word with the words and marks that lean on it.
struct stParsedChunk
{
    std::vector<size_t> tokens; // indices into the sentence's tokens, ascending
    size_t func = 0;            // the function word: the last token that is not a mark
};
