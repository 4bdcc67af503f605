/*
 * Turns an inspection's output calls into records of one shape, kept in the order of the calls.
 * The target of a record says which of its other fields carry meaning; the rest keep zero or empty
 * values.
 */
#pragma once

#include "analysis/CInspectionOutput.h"
#include "model/CZupFunction.h"

#include <QList>
#include <QStringList>

// Keeps the lines an inspection writes with their jump targets.
class CRecordingInspectionOutput : public CInspectionOutput
{
  public:
    enum class Target { None, Line, Function, RuleProposal };
    struct stLine
    {
        QString text;
        Target target = Target::None;
        uint64_t functionId = 0;
        // Meaningful for Target::Line only, where 0 is a real index; for the other targets 0 is
        // just filler.
        uint32_t lineIndex = 0;
        QStringList proposal; // member, first state, second state
    };

    void AddTextLine(const QString &text) override { lines.append({text, Target::None, 0, 0, {}}); }
    void AddLogicLine(const QString &text, const CZupFunction &function, uint32_t lineIndex) override
    {
        // The function is kept by its InternalID, so the record can still be read after the
        // function object is gone.
        lines.append({text, Target::Line, function.InternalID, lineIndex, {}});
    }
    void AddFunctionLine(const QString &text, const CZupFunction &function) override
    {
        lines.append({text, Target::Function, function.InternalID, 0, {}});
    }

    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override
    {
        lines.append({text, Target::RuleProposal, 0, 0, {member, firstState, secondState}});
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const stLine &line : lines)
            texts.append(line.text);
        return texts;
    }

    QList<stLine> lines;
};
