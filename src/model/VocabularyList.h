#pragma once

#include "model/CListedSettings.h"
#include "model/stMemberEntry.h"

#include <QString>

#include <vector>

// The working copy of the description-support list: member items, each with
// its state items, and the checks that must pass before it replaces the
// document's vocabulary. Each check reports the first problem only; the
// dialog asks the user and repairs it on consent.
struct stVocabularyProblem
{
    enum class Kind {
        None,
        EmptyMembers,
        DuplicateMember,
        InvalidMember,
        EmptyStates,
        NegationOnlyState,
        MultipleNegations,
        DuplicateState,
        InvalidState,
    };
    Kind kind = Kind::None;
    size_t member = 0;
    size_t state = 0;
    // The duplicated key, or the name the message quotes.
    QString key;

    explicit operator bool() const { return kind != Kind::None; }
};

// The term's text as list messages name a kind: Japanese without number, English plural.
QString ListKindText(QStringView termKey);

void AppendDocumentVocabulary(CListedSettings &members, const std::vector<stMemberEntry> &vocabulary);
stVocabularyProblem FindMemberProblem(const CListedSettings &members);
stVocabularyProblem FindStateProblem(const CListedSettings &members, size_t member);
// The first problem of the members, then of each member's states in order.
stVocabularyProblem FindVocabularyProblem(const CListedSettings &members);
// The question that asks to repair the problem.
QString VocabularyProblemQuestion(const CListedSettings &members, const stVocabularyProblem &problem);
void RepairVocabularyProblem(CListedSettings &members, const stVocabularyProblem &problem);
// Takes up the document's vocabulary after a reading: a member the list
// holds gains the states it lacks and its empty definitions are filled; other
// members are appended with their states.
void MergeVocabularyIntoList(CListedSettings &members, const std::vector<stMemberEntry> &vocabulary);
// Deletes the later items of every duplicated member name.
void RemoveDuplicateMembers(CListedSettings &members);
// True when both hold the same names and definitions in the same order.
bool SameVocabulary(const std::vector<stMemberEntry> &a, const std::vector<stMemberEntry> &b);

// The vocabulary the list stands for, in list order.
std::vector<stMemberEntry> VocabularyFromList(const CListedSettings &members);
