#pragma once

#include "model/CZupFunction.h"
#include "model/stLogicLine.h"

#include <QString>
#include <QStringList>

#include <random>

// Random logic for the benchmarks of one long unit function: Do lines, if/else blocks,
// switches and loops nested at most three deep, or if/else blocks one after the other, on
// a vocabulary of the given size. The same seed gives the same lines.
class RandomLogic
{
  public:
    struct stVocabulary
    {
        int conditionMembers = 40;
        int actionMembers = 40;
        int states = 6;
        int negatedPercent = 20;
    };

    RandomLogic(stVocabulary vocabulary, uint32_t seed) : m_vocabulary(vocabulary), m_random(seed) {}

    // Appends blocks until the function holds at least the given number of lines.
    void Fill(CZupFunction &function, qsizetype lines)
    {
        while (function.Lines.size() < lines)
            Item(function, 0);
        function.LineCount = function.Lines.size();
    }

    // Appends if/else blocks one after the other, an action in each branch, until the
    // function holds at least the given number of lines.
    void FillBlocks(CZupFunction &function, qsizetype lines)
    {
        while (function.Lines.size() < lines) {
            Append(function, LineKind::If, Condition());
            Append(function, LineKind::Do, Action());
            Append(function, LineKind::Else);
            Append(function, LineKind::Do, Action());
            Append(function, LineKind::EndIf);
        }
        function.LineCount = function.Lines.size();
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QString State()
    {
        const QString state = QStringLiteral("s%1").arg(Pick(m_vocabulary.states));
        return Pick(100) < m_vocabulary.negatedPercent ? QStringLiteral("¬") + state : state;
    }
    QStringList Condition()
    {
        return {QStringLiteral("c%1").arg(Pick(m_vocabulary.conditionMembers)), QStringLiteral("が"), State(),
                QStringLiteral("ならば")};
    }
    QStringList Action()
    {
        return {QStringLiteral("a%1").arg(Pick(m_vocabulary.actionMembers)), QStringLiteral("を"), State(),
                QStringLiteral("にする")};
    }

    static void Append(CZupFunction &function, uint8_t kind, const QStringList &parts = {})
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.DataNum = uint8_t(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[i].Text = parts[i];
        function.Lines.append(line);
    }

    void Body(CZupFunction &function, int depth)
    {
        const int items = 1 + Pick(3);
        for (int i = 0; i < items; ++i)
            Item(function, depth);
    }

    void Item(CZupFunction &function, int depth)
    {
        switch (depth >= 3 ? 0 : Pick(10)) {
        case 6:
        case 7:
            Append(function, LineKind::If, Condition());
            Body(function, depth + 1);
            Append(function, LineKind::Else);
            Body(function, depth + 1);
            Append(function, LineKind::EndIf);
            return;
        case 8: {
            const QStringList member = Condition().mid(0, 2);
            Append(function, LineKind::Switch, member);
            for (int arms = 2 + Pick(2); arms > 0; --arms) {
                Append(function, LineKind::Case, {State(), QString()});
                Body(function, depth + 1);
            }
            Append(function, LineKind::Elsw);
            Body(function, depth + 1);
            Append(function, LineKind::EndSw);
            return;
        }
        case 9:
            Append(function, LineKind::While, Condition());
            Body(function, depth + 1);
            Append(function, LineKind::EndWhile);
            return;
        default:
            Append(function, LineKind::Do, Action());
            return;
        }
    }

    stVocabulary m_vocabulary;
    std::mt19937 m_random;
};
