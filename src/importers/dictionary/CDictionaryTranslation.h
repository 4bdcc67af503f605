#pragma once

#include "importers/dictionary/FunctionRange.h"

#include <QString>

#include <vector>

class CFunctionHolder;
class CTranslationDictionary;
class CZupFunction;
struct stLogicLine;

// Which kinds of names a registration or translation handles.
struct stNameTargets
{
    bool members = false;
    bool states = false;
    bool functions = false;

    bool Allows(int kind) const;
};

// A name a logic line carries for the dictionary: the text part and its kind.
struct stLineName
{
    int part = 0;
    int kind = 0;
};

// The names of a line in the order they are handled, empty texts included.
std::vector<stLineName> LineNames(const stLogicLine &line);

// Connects the dictionary's name tables with the logic lines of a range of
// unit functions: enters the names used there, or replaces them by their
// translations.
class CDictionaryTranslation
{
  public:
    CDictionaryTranslation(CTranslationDictionary &dictionary, CFunctionHolder &holder)
        : m_dictionary(dictionary), m_holder(holder)
    {
    }

    // Enters every name of the range with empty translations; a name its
    // table already holds is refused by the data source and skipped silently,
    // and one longer than a column is skipped with a results line. A
    // dictionary another program holds stops the registration at once, told,
    // and gives false.
    bool Register(CZupFunction &current, FunctionRange range, const stNameTargets &targets);
    // Replaces every name of the range that has a non-empty translation; a
    // translated unit-function name of an Fn line also renames the unit
    // function it calls. Every name is looked up as it stood before the run,
    // once per unit function of the range. A dictionary another program holds
    // stops the run, told, before anything is replaced. Returns the number of
    // names replaced.
    int Translate(CZupFunction &current, FunctionRange range, const stNameTargets &targets, bool english);

  private:
    CTranslationDictionary &m_dictionary;
    CFunctionHolder &m_holder;
};
