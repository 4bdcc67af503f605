/*
 * Gathers the If and Do lines of the ticked unit functions as rows, lets rows be selected one by
 * one or by outline scope, and writes the selection back. Collect comes first and discards the
 * rows of an earlier call. A row keeps a plain pointer to its unit function and the index of its
 * line, so between Collect and StoreSelectMarks the functions must stay alive and their lines must
 * keep their places.
 */
#include "importers/dictionary/CSignalList.h"

#include "model/CAbstractIndexItem.h"
#include "model/CZupFunction.h"

#include <QSet>

namespace {

constexpr uint8_t kInputSignal = 1;
constexpr uint8_t kOutputSignal = 2;

QString SignalKindText(uint8_t kind)
{
    if (kind == kInputSignal)
        return QStringLiteral("入力");
    if (kind == kOutputSignal)
        return QStringLiteral("出力");
    return {};
}

const QString kRootNumber = QStringLiteral("0.");

} // namespace

void CSignalList::Collect(CZupFunction &current, CZupFunction *root, FunctionRange range,
                          const CFunctionHolder *holder)
{
    m_rows.clear();
    for (CZupFunction *function : CollectRangeFunctions(current, root, range, holder)) {
        if (function->FunctionCheckMark)
            AddFunctionSignals(*function);
    }
}

void CSignalList::AddFunctionSignals(CZupFunction &function)
{
    // The plain outline number: the scope of a selection is found by its prefix.
    const QString number = JoinOutlinePosition(function.PrimaryOutlinePosition) + u'.';
    QSet<QString> known;
    // Rows of another unit function with the same number count as known too, so a signal is listed
    // once per number and not once per function.
    for (const stSignal &row : m_rows) {
        if (row.number == number)
            known.insert(row.kind + u'\n' + row.signalName);
    }
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        const stLogicLine &line = function.Lines.at(i);
        if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Do)
            continue;
        // The row starts with the select mark the line already has, so an earlier selection shows
        // again.
        stSignal signal{&function,     line.SelectMark,    static_cast<int32_t>(i),        number,
                        function.Name, line.Parts[0].Text, SignalKindText(line.SignalKind)};
        if (!known.contains(signal.kind + u'\n' + signal.signalName)) {
            known.insert(signal.kind + u'\n' + signal.signalName);
            m_rows.push_back(std::move(signal));
        }
    }
}

void CSignalList::SetSelected(qsizetype row, bool selected)
{
    if (row >= 0 && row < static_cast<qsizetype>(m_rows.size()))
        m_rows[row].selected = selected ? 1 : 0;
}

void CSignalList::SetSelection(bool select, bool allRows, qsizetype startRow)
{
    if (m_rows.empty())
        return;
    // A start row outside the list, -1 included, falls back to row 0.
    const qsizetype start =
        allRows || startRow < 0 || startRow >= static_cast<qsizetype>(m_rows.size()) ? 0 : startRow;
    const QString &prefix = m_rows[start].number;
    // The numbers of other unit functions need not begin with "0.", so from the root every later
    // row is taken without the prefix test.
    const bool everyRow = allRows || prefix == kRootNumber;
    for (qsizetype row = start; row < static_cast<qsizetype>(m_rows.size()); ++row) {
        // The point that ends the prefix keeps "1.2." from matching "1.20.". With rows "1.2.",
        // "1.2.1." and "1.3.", a start at the first changes two rows and stops at the third.
        if (row > start && !everyRow && !m_rows[row].number.startsWith(prefix))
            break;
        m_rows[row].selected = select ? 1 : 0;
    }
}

std::vector<stSignal> CSignalList::Selected() const
{
    std::vector<stSignal> selected;
    for (const stSignal &row : m_rows) {
        if (row.selected)
            selected.push_back(row);
    }
    return selected;
}

void CSignalList::StoreSelectMarks() const
{
    for (const stSignal &row : m_rows) {
        // The index was taken in Collect; one past the end of the present lines is passed over.
        if (row.line < row.function->Lines.size())
            row.function->Lines[row.line].SelectMark = row.selected ? 1 : 0;
    }
}
