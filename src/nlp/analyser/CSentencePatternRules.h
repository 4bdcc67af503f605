#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CTaggedTextReader;

// One clause after analysis.
struct stElements
{
    QString Member;
    QString State;
};

// One case of a switch group: the analysed case clause and its actions.
struct stElementsTree
{
    QString Member;
    QString State;
    QList<stElements> Actions;
};

// Turns the sentence-pattern sections F001 to F007 of a tagged text into lines
// of the logic text: nested if blocks, switch blocks and actions, each clause
// cut into member and state by the analyser.
class CSentencePatternRules
{
  public:
    // Cuts one clause; false when the analysis failed (it has said why).
    using ClauseAnalyser = std::function<bool(const QString &clause, stElements &parts)>;
    // The converter's handling of a blank line or a nested begin tag; true when handled.
    using TagDispatcher = std::function<bool(const QString &line)>;

    CSentencePatternRules(CTaggedTextReader &reader, QStringList &output, ClauseAnalyser analyse,
                          TagDispatcher dispatchTag);

    // The indentation level; it lives across sections.
    int Depth = 0;
    // Sentences outside the sections lose their leading blanks before the analysis.
    bool TrimPlainSentences = true;
    // Told each line of a section that no rule of its pattern takes.
    std::function<void(const QString &line)> OnUnconverted;

    // Reads the section of the pattern (1 to 7) to its end tag and writes it.
    void ConvertPattern(int pattern);
    // One sentence outside the sections: one action.
    void WritePlainSentence(const QString &line);

    void WriteAllConditions(QList<stElements> &conditions, QList<stElements> &actions,
                            QList<stElements> &elseActions);
    void WriteAnyCondition(QList<stElements> &conditions, QList<stElements> &actions,
                           QList<stElements> &elseActions);
    void WriteSwitch(QList<stElements> &subjects, QList<stElementsTree> &cases,
                     QList<stElements> &elseActions);
    void WriteAssignments(QList<stElements> &assignments);

    static QString Indent(int level);

  private:
    // Calls the handler with each line of the section that is neither a blank
    // line, nor a nested section, nor the end tag; the handler returns false for a
    // line its pattern does not take.
    void ReadSection(int pattern, const std::function<bool(const QString &)> &handleLine);
    void AppendClause(QList<stElements> &to, const QString &line, qsizetype start, qsizetype end);
    // Returns the start of the else actions, or -1 when the line has none.
    qsizetype ScanActions(const QString &line, qsizetype q, qsizetype s, qsizetype c, int step,
                          QList<stElements> &actions);
    void ScanElseActions(const QString &line, qsizetype s, QList<stElements> &elseActions);

    void ConvertCaseWithBullets(int pattern);
    void ConvertCaseWithClauses(int pattern);
    void ConvertConditional();
    void ConvertSwitch();
    void ConvertAssignments();

    void WriteCondition(int level, const stElements &e);
    void WriteAction(int level, const stElements &e);
    void WriteKeyword(int level, const QString &keyword);
    void WritePlainActions(QList<stElements> &actions, QList<stElements> &elseActions);

    CTaggedTextReader &m_reader;
    QStringList &m_output;
    ClauseAnalyser m_analyse;
    TagDispatcher m_dispatchTag;
};
