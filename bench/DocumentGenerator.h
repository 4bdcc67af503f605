#pragma once

#include "model/CDocumentData.h"

#include <QString>

#include <cstdint>
#include <random>
#include <vector>

// Builds synthetic documents for the benchmarks: a tree of unit functions
// under the root, each with a fixed number of logic lines, and a share of
// shared functions that two different parents call.
struct DocumentShape
{
    int functions = 500;       // unit functions, the root included
    int linesPerFunction = 20; // logic lines of every unit function
    double sharedFraction = 0.1;
    int branching = 4; // children of a tree function, besides shared calls
    uint32_t seed = 1; // drives the choice of callers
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
        const int treeCount = m_shape.functions - sharedCount;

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
        for (auto &[id, function] : holder.Functions())
            FillLogic(function);
    }

    // Logic lines of the generated document.
    static qsizetype CountLines(const CFunctionHolder &holder)
    {
        qsizetype lines = 0;
        for (const auto &[id, function] : holder.Functions())
            lines += function.Lines.size();
        return lines;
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

    // Pads the Fn lines with if/else blocks of actions, then single actions, up
    // to the line count.
    void FillLogic(CZupFunction &function) const
    {
        static const uint8_t kBlock[] = {LineKind::If, LineKind::Do, LineKind::Else, LineKind::Do,
                                         LineKind::EndIf};
        const qsizetype target = m_shape.linesPerFunction;
        int index = 0;
        while (function.Lines.size() + std::ssize(kBlock) <= target) {
            for (uint8_t kind : kBlock)
                function.Lines.append(MakeLine(kind, index++));
        }
        while (function.Lines.size() < target)
            function.Lines.append(MakeLine(LineKind::Do, index++));
        function.LineCount = function.Lines.size();
    }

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

    DocumentShape m_shape;
    std::mt19937 m_random;
};
