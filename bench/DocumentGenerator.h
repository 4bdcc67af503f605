#pragma once

#include "model/CDocumentData.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Builds synthetic documents for the benchmarks: a tree of unit functions
// under the root, each with a fixed number of logic lines, a share of shared
// functions that two different parents call, and a share that nothing calls
// (listed only in the function list).
struct DocumentShape
{
    int functions = 500;       // unit functions, the root included
    int linesPerFunction = 20; // logic lines of every unit function
    double sharedFraction = 0.1;
    double unplacedFraction = 0;
    int branching = 4; // children of a tree function, besides shared calls
    uint32_t seed = 1; // drives the choice of callers
    // One unit function of hubLines lines, taken from the unplaced ones, called from this many
    // tree functions spread over the tree: every expansion of the calls repeats its lines.
    int hubCallers = 0;
    int hubLines = 0;
};

class DocumentGenerator
{
  public:
    explicit DocumentGenerator(DocumentShape shape) : m_shape(shape), m_random(shape.seed) {}

    // Replaces the content of the document data's function holder with a
    // generated document; the holder is not refreshed.
    void Generate(CDocumentData &data)
    {
        CFunctionHolder &holder = data.functionHolder;
        holder.Clear();
        holder.RootIndexItem().Reset();
        const int sharedCount = static_cast<int>(m_shape.functions * m_shape.sharedFraction);
        const int unplacedCount = static_cast<int>(m_shape.functions * m_shape.unplacedFraction);
        const int treeCount = m_shape.functions - sharedCount - unplacedCount;

        std::vector<CZupFunction *> tree;
        for (int i = 0; i < treeCount; ++i)
            tree.push_back(NewFunction(holder, i));
        holder.SetRoot(tree.front());
        // A complete tree of the given branching: parents come before children,
        // so every tree function is placed once and the depth stays logarithmic.
        for (int i = 1; i < treeCount; ++i)
            AddCall(*tree[(i - 1) / m_shape.branching], *tree[i]);

        std::uniform_int_distribution<int> caller(0, treeCount - 1);
        for (int i = 0; i < sharedCount; ++i) {
            CZupFunction *shared = NewFunction(holder, treeCount + i);
            const int first = caller(m_random);
            int second = caller(m_random);
            while (second == first && treeCount > 1)
                second = caller(m_random);
            AddCall(*tree[first], *shared);
            AddCall(*tree[second], *shared);
        }
        CZupFunction *hub = nullptr;
        for (int i = 0; i < unplacedCount; ++i) {
            CZupFunction *unplaced = NewFunction(holder, treeCount + sharedCount + i);
            if (!hub && m_shape.hubCallers > 0)
                hub = unplaced;
        }
        if (hub)
            AddHubCalls(tree, *hub);
        for (auto &[id, function] : holder.Functions())
            FillLogic(function, &function == hub ? m_shape.hubLines : m_shape.linesPerFunction);
    }

    // Logic lines of the generated document.
    static qsizetype CountLines(const CFunctionHolder &holder)
    {
        qsizetype lines = 0;
        for (const auto &[id, function] : holder.Functions())
            lines += function.Lines.size();
        return lines;
    }

    // An if or a Do on one of a few members and states; any other kind bare.
    static stLogicLine MakeLine(uint8_t kind, int index)
    {
        stLogicLine line;
        line.ConstNo = kind;
        if (kind != LineKind::If && kind != LineKind::Do)
            return line;
        line.DataNum = 4;
        line.Parts[0].Text = QStringLiteral("member%1").arg(index % 7);
        line.Parts[1].Text = kind == LineKind::If ? QStringLiteral("が") : QStringLiteral("を");
        line.Parts[2].Text = QStringLiteral("state%1").arg(index % 5);
        line.Parts[3].Text = kind == LineKind::If ? QStringLiteral("である") : QStringLiteral("とせよ");
        return line;
    }

  private:
    static CZupFunction *NewFunction(CFunctionHolder &holder, int index)
    {
        // Labels are given here: numbering them through the document's label
        // search would cost the generator more than the refresh it measures.
        CZupFunction *function =
            holder.CreateRawFunction(QStringLiteral("F%1").arg(index, 5, 10, QChar(u'0')));
        function->UniqueLabel = QString::asprintf("%05d", index + 1);
        return function;
    }

    static void AddCall(CZupFunction &caller, CZupFunction &callee)
    {
        caller.Children.append(&callee);
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.DataNum = 1;
        line.FunctionDescriptor = callee.InternalID;
        line.Parts[0].Text = callee.Name;
        caller.Lines.append(line);
    }

    void AddHubCalls(const std::vector<CZupFunction *> &tree, CZupFunction &hub) const
    {
        const qsizetype callers = std::min<qsizetype>(m_shape.hubCallers, std::ssize(tree));
        for (qsizetype i = 0; i < callers; ++i)
            AddCall(*tree[i * std::ssize(tree) / callers], hub);
    }

    // Pads the Fn lines with if/else blocks of actions, then single actions, up
    // to the line count.
    static void FillLogic(CZupFunction &function, qsizetype target)
    {
        static const uint8_t kBlock[] = {LineKind::If, LineKind::Do, LineKind::Else, LineKind::Do,
                                         LineKind::EndIf};
        int index = 0;
        while (function.Lines.size() + std::ssize(kBlock) <= target) {
            for (uint8_t kind : kBlock)
                function.Lines.append(MakeLine(kind, index++));
        }
        while (function.Lines.size() < target)
            function.Lines.append(MakeLine(LineKind::Do, index++));
        function.LineCount = function.Lines.size();
    }

    DocumentShape m_shape;
    std::mt19937 m_random;
};

// Builds documents for the inspection benchmark: nested logic of every kind
// of block, actions on a large vocabulary with negations and quantifiers,
// shared unit functions with two or three callers, and the rule lists the
// contradiction checks consult. The same seed gives the same document.
class InspectionDocumentGenerator
{
  public:
    static constexpr int kMembers = 300;
    static constexpr int kStates = 6;
    static constexpr int kMaxNesting = 4;
    static constexpr int kMaxCallDepth = 10;
    static constexpr int kSameMemberRules = 100;
    static constexpr int kSemanticRelations = 50;

    InspectionDocumentGenerator(int functions, uint32_t seed) : m_functions(functions), m_random(seed) {}

    void Generate(CDocumentData &data)
    {
        CFunctionHolder &holder = data.functionHolder;
        holder.Clear();
        holder.RootIndexItem().Reset();
        std::vector<CZupFunction *> all;
        std::vector<int> depth;
        std::vector<std::vector<CZupFunction *>> callees(m_functions);
        for (int i = 0; i < m_functions; ++i) {
            CZupFunction *function =
                holder.CreateRawFunction(QStringLiteral("F%1").arg(i, 5, 10, QChar(u'0')));
            function->UniqueLabel = QString::asprintf("%05d", i + 1);
            function->Reasoning = QStringLiteral("generated");
            all.push_back(function);
        }
        holder.SetRoot(all.front());
        // A tree of four children per parent keeps the call depth near log4(n); the
        // last tenth are shared by two or three callers of smaller depth.
        const int shared = m_functions / 10;
        const int treeCount = m_functions - shared;
        depth.assign(m_functions, 0);
        for (int i = 1; i < treeCount; ++i) {
            const int parent = (i - 1) / 4;
            depth[i] = depth[parent] + 1;
            callees[parent].push_back(all[i]);
        }
        for (int i = treeCount; i < m_functions; ++i) {
            const int callers = 2 + Pick(2);
            int placed = 0;
            for (int attempt = 0; placed < callers && attempt < 50; ++attempt) {
                const int caller = Pick(treeCount);
                if (depth[caller] + 1 >= kMaxCallDepth)
                    continue;
                callees[caller].push_back(all[i]);
                all[caller]->Children.append(all[i]);
                depth[i] = std::max(depth[i], depth[caller] + 1);
                ++placed;
            }
        }
        for (int i = 1; i < treeCount; ++i)
            all[(i - 1) / 4]->Children.append(all[i]);
        for (int i = 0; i < m_functions; ++i)
            FillLogic(*all[i], callees[i]);
        AddRules(data);
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Pick(100) < percent; }

    QString Member()
    {
        QString member = QStringLiteral("member%1").arg(Pick(kMembers));
        if (Chance(10))
            member.prepend(Chance(50) ? QStringLiteral("∀") : QStringLiteral("∃"));
        return member;
    }
    QString State()
    {
        QString state = QStringLiteral("state%1").arg(Pick(kStates));
        if (Chance(20))
            state.prepend(QStringLiteral("¬"));
        return state;
    }

    static stLogicLine Line(uint8_t kind, const QStringList &parts = {})
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.DataNum = uint8_t(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[i].Text = parts[i];
        return line;
    }
    QStringList Pair() { return {Member(), QString(), State(), QString()}; }

    // Appends one body: items until the line budget is spent, blocks while the nesting allows.
    void Body(CZupFunction &f, int nesting, int &budget, std::vector<CZupFunction *> &calls)
    {
        const int items = 1 + Pick(3);
        for (int i = 0; i < items && budget > 0; ++i) {
            if (!calls.empty() && Chance(30)) {
                stLogicLine call = Line(LineKind::Fn, {calls.back()->Name});
                call.FunctionDescriptor = calls.back()->InternalID;
                calls.pop_back();
                f.Lines.append(call);
                --budget;
                continue;
            }
            const int kind = nesting >= kMaxNesting ? 0 : Pick(10);
            switch (kind) {
            case 5:
            case 6:
                f.Lines.append(Line(LineKind::If, Pair()));
                Body(f, nesting + 1, budget -= 3, calls);
                f.Lines.append(Line(LineKind::Else));
                Body(f, nesting + 1, budget, calls);
                f.Lines.append(Line(LineKind::EndIf));
                break;
            case 7: {
                f.Lines.append(Line(LineKind::Switch, {Member(), QString()}));
                const int cases = 3 + Pick(3);
                budget -= 2 + cases;
                for (int c = 0; c < cases; ++c) {
                    f.Lines.append(Line(LineKind::Case, {State(), QString()}));
                    Body(f, nesting + 1, budget, calls);
                }
                f.Lines.append(Line(LineKind::Elsw));
                Body(f, nesting + 1, budget, calls);
                f.Lines.append(Line(LineKind::EndSw));
                break;
            }
            case 8: {
                static const uint8_t opening[] = {LineKind::Loop, LineKind::While, LineKind::For};
                static const uint8_t closing[] = {LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor};
                const int which = Pick(3);
                f.Lines.append(Line(opening[which], which == 0   ? QStringList{}
                                                    : which == 1 ? Pair()
                                                                 : Pair() + Pair() + Pair()));
                Body(f, nesting + 1, budget -= 2, calls);
                if (which == 0 && Chance(50))
                    f.Lines.append(Line(LineKind::ExitLp));
                f.Lines.append(Line(closing[which]));
                break;
            }
            case 9:
                f.Lines.append(Line(LineKind::DoNothing));
                --budget;
                break;
            default:
                f.Lines.append(Line(LineKind::Do, Pair()));
                --budget;
                break;
            }
        }
    }

    void FillLogic(CZupFunction &function, std::vector<CZupFunction *> calls)
    {
        int budget = 10 + Pick(31);
        while (budget > 0)
            Body(function, 0, budget, calls);
        for (CZupFunction *callee : calls) {
            stLogicLine call = Line(LineKind::Fn, {callee->Name});
            call.FunctionDescriptor = callee->InternalID;
            function.Lines.append(call);
        }
        function.LineCount = function.Lines.size();
    }

    void AddRules(CDocumentData &data)
    {
        data.nonInconsistencies.clear();
        for (int i = 0; i < kSameMemberRules; ++i) {
            auto rule = std::make_unique<stNonInconsistency>();
            rule->If1Member = rule->If2Member = QStringLiteral("member%1").arg(Pick(kMembers));
            rule->If1Status = QStringLiteral("state%1").arg(Pick(kStates));
            rule->If2Status = QStringLiteral("state%1").arg(Pick(kStates));
            if (Chance(30)) {
                rule->DoFlg = 1;
                rule->DoMember = QStringLiteral("member%1").arg(Pick(kMembers));
                rule->DoStatus = QStringLiteral("state%1").arg(Pick(kStates));
            }
            data.nonInconsistencies.push_back(std::move(rule));
        }
        data.inconsistencies.clear();
        for (int i = 0; i < kSemanticRelations; ++i) {
            auto relation = std::make_unique<stInconsistency>();
            relation->ConditionCount = 2 + Pick(2);
            for (int c = 0; c < relation->ConditionCount; ++c)
                relation->conditions[c] = {QStringLiteral("member%1").arg(Pick(kMembers)),
                                           QStringLiteral("state%1").arg(Pick(kStates))};
            relation->Message = QStringLiteral("relation %1").arg(i);
            data.inconsistencies.push_back(std::move(relation));
        }
    }

    int m_functions;
    std::mt19937 m_random;
};
