#pragma once

#include "model/CCp932CsvWriter.h"
#include "model/stInconsistency.h"

#include <memory>
#include <vector>

using IntraMemberRules = std::vector<stNonInconsistency>;

// Order of same-member rules: assumption 1 member and state, assumption 2
// member and state (code units, a prefix first), rules without state
// clearance first, then the clearing action's member and state.
int CompareIntraMemberConsistencyRules(const stNonInconsistency &a, const stNonInconsistency &b);
// Ascending; equal rules keep their order.
void SortIntraMemberConsistencyRules(IntraMemberRules &rules);
// The index of the first equal rule, or -1.
int FindIntraMemberConsistencyRule(const IntraMemberRules &rules, const stNonInconsistency &rule);

// Deep copies between the document's list and a working copy.
IntraMemberRules CopyRules(const std::vector<std::unique_ptr<stNonInconsistency>> &rules);
void StoreRules(std::vector<std::unique_ptr<stNonInconsistency>> &target, const IntraMemberRules &rules);

// The CSV file of the rules: a header row, then the six texts and "1" or "0"
// for state clearance. Written whole through a temporary file.
CCp932CsvWriter::stWriteResult ExportIntraMemberConsistencyRules(const QString &path,
                                                                 const IntraMemberRules &rules);

// Reads the rules of a CSV file and appends those the list does not hold
// yet; the header row and rows of fewer than seven cells are skipped, texts
// longer than their fields are cut. False when the file cannot be read, with the refusal
// of a file in an encoding the program does not read in refusal.
bool ImportIntraMemberConsistencyRules(const QString &path, IntraMemberRules &rules,
                                       QString *refusal = nullptr);
