#pragma once

#include <QString>

#include <vector>

class CFunctionHolder;
struct stUniqueLabelSettings;

// The numbers that the numbered unique labels in use take, marked in one look
// at the labels: a run of new unit functions takes free numbers one after the
// other, each the smallest still free, without looking at every label again.
class CLabelNumbers
{
  public:
    // Marks the numbers of the holder's labels and of the extinct ones, with
    // room for about as many new numbers as there are labels.
    void Scan(const CFunctionHolder &holder, const stUniqueLabelSettings &settings);
    // Marks the number of one more label in use.
    void Mark(const QString &label);
    // The label of the smallest free number, then taken; empty when the marks
    // hold no free number (scan again: the holder has grown since).
    QString Take();

  private:
    QString m_prefix;
    std::vector<char> m_taken;
    qsizetype m_next = 1;
};
