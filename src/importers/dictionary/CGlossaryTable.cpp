/*
 * Reads and changes the glossary rows through SQL with bound values. Split cuts a source text into
 * four pieces, and together these are the key of a row: Exists, Replace and Delete all match the
 * four of them through one shared condition. PiecesOfRow gives back the pieces of a listed row, so
 * they can serve as the key when that row is changed or deleted.
 */
#include "importers/dictionary/CGlossaryTable.h"

#include <algorithm>

namespace {

// Every piece takes part: a condition on the first pieces alone would also
// match other rows that only share them. A piece stored as NULL compares as empty.
const QString kRowCondition = QStringLiteral(
    " where 原文=? and coalesce(拡張1,'')=? and coalesce(拡張2,'')=? and coalesce(拡張3,'')=?");

// The order is that of the four placeholders in kRowCondition, which are filled by position.
QVariantList PieceValues(const CGlossaryTable::Pieces &pieces)
{
    return {pieces[0], pieces[1], pieces[2], pieces[3]};
}

// A column the result lacks, or a row outside it, reads as empty, just as a NULL does.
QString TextAt(const CTranslationDictionary::Rows &rows, qsizetype row, const QString &column)
{
    const int index = rows.ColumnIndex(column);
    if (index < 0 || row < 0 || row >= rows.rows.size())
        return {};
    return rows.rows.at(row).value(index).toString();
}

} // namespace

std::optional<CGlossaryTable::Pieces> CGlossaryTable::Split(const QString &sourceText)
{
    Pieces pieces;
    qsizetype from = 0;
    for (QString &piece : pieces) {
        qsizetype length = std::min<qsizetype>(kPieceLength, sourceText.size() - from);
        // When a cut would fall between the halves of a surrogate pair, the whole pair moves to
        // the next piece. With a pair at units 254 and 255, the first piece takes 254 units and
        // the second starts at unit 254.
        if (from + length < sourceText.size() && length > 0 &&
            sourceText.at(from + length - 1).isHighSurrogate())
            --length;
        piece = sourceText.mid(from, length);
        from += length;
    }
    // Text is left after the fourth piece. This is so for every text over 1020 units, and also for
    // a slightly shorter one when pieces were cut short to keep pairs whole.
    if (from < sourceText.size())
        return std::nullopt;
    return pieces;
}

CGlossaryTable::Pieces CGlossaryTable::PiecesOfRow(const CTranslationDictionary::Rows &rows, qsizetype row)
{
    return {TextAt(rows, row, QStringLiteral("原文")), TextAt(rows, row, QStringLiteral("拡張1")),
            TextAt(rows, row, QStringLiteral("拡張2")), TextAt(rows, row, QStringLiteral("拡張3"))};
}

QString CGlossaryTable::SourceTextOfRow(const CTranslationDictionary::Rows &rows, qsizetype row)
{
    const Pieces pieces = PiecesOfRow(rows, row);
    return pieces[0] + pieces[1] + pieces[2] + pieces[3];
}

bool CGlossaryTable::List(CTranslationDictionary::Rows &rows)
{
    return m_dictionary.Query(QStringLiteral("select * from 抽象化テーブル order by 原文"), {}, rows);
}

bool CGlossaryTable::Exists(const Pieces &pieces, bool &exists)
{
    CTranslationDictionary::Rows rows;
    exists = false;
    if (!m_dictionary.Query(QStringLiteral("select * from 抽象化テーブル") + kRowCondition,
                            PieceValues(pieces), rows))
        return false;
    exists = !rows.rows.isEmpty();
    return true;
}

bool CGlossaryTable::Add(const Pieces &pieces, const stEntry &entry)
{
    // The insert names no columns, so the values must follow the table's own order, in which the
    // three extension pieces come last and not beside the first piece.
    return m_dictionary.Change(QStringLiteral("insert into 抽象化テーブル values(?,?,?,?,?,?,?,?)"),
                               {pieces[0], entry.meaningJa, entry.meaningEn, entry.functionJa,
                                entry.functionEn, pieces[1], pieces[2], pieces[3]});
}

bool CGlossaryTable::Replace(const Pieces &selected, const Pieces &pieces, const stEntry &entry)
{
    // The eight new values fill the set clause and the four selected pieces the condition, so the
    // two lists must be joined in this order.
    return m_dictionary.Change(QStringLiteral("update 抽象化テーブル set 原文=?,意味_日本語=?,意味_英語=?,"
                                              "機能_日本語=?,機能_英語=?,拡張1=?,拡張2=?,拡張3=?") +
                                   kRowCondition,
                               QVariantList{pieces[0], entry.meaningJa, entry.meaningEn, entry.functionJa,
                                            entry.functionEn, pieces[1], pieces[2], pieces[3]} +
                                   PieceValues(selected));
}

bool CGlossaryTable::Delete(const Pieces &selected)
{
    return m_dictionary.Change(QStringLiteral("delete from 抽象化テーブル") + kRowCondition,
                               PieceValues(selected));
}
