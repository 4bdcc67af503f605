/*
 * Keeps a process-wide list of the living editors: the constructor enters each one, the destructor
 * takes it out, and CommitAll runs their commits in that order. The list has no lock, so all of
 * this belongs on one thread.
 */
#include "ui/CPendingEditor.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct stEntry
{
    CPendingEditor *editor;
    // Tells an editor made at the address of one gone meanwhile from that one.
    uint64_t serial;

    bool operator==(const stEntry &) const = default;
};

std::vector<stEntry> &Entries()
{
    static std::vector<stEntry> entries;
    return entries;
}

uint64_t NextSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

} // namespace

// Wraps the plain function as a commit that ignores the scope and reports nothing left; an empty
// function does nothing.
CPendingEditor::CPendingEditor(std::function<void()> storeValues)
    : CPendingEditor(Commit([storeValues = std::move(storeValues)](Scope) {
          if (storeValues)
              storeValues();
          return false;
      }))
{
}

CPendingEditor::CPendingEditor(Commit commit) : m_commit(std::move(commit)), m_serial(NextSerial())
{
    Entries().push_back({this, m_serial});
}

CPendingEditor::~CPendingEditor()
{
    std::vector<stEntry> &entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), stEntry{this, m_serial}), entries.end());
}

bool CPendingEditor::CommitAll(Scope scope)
{
    bool leftTyped = false;
    // Iterates over a copy, because a commit may add or remove entries and so invalidate iterators
    // of the live list.
    const std::vector<stEntry> entries = Entries();
    for (const stEntry &entry : entries) {
        const std::vector<stEntry> &now = Entries();
        // The commit stands before the "or", so it runs even when an earlier editor already left
        // text.
        if (std::find(now.cbegin(), now.cend(), entry) != now.cend() && entry.editor->m_commit)
            leftTyped = entry.editor->m_commit(scope) || leftTyped;
    }
    return leftTyped;
}

int CPendingEditor::Count()
{
    return int(Entries().size());
}
