/*
 * Builds the statements for the name tables, with the kind choosing the table. The table name is
 * one of the fixed texts of TableOf and is joined into the statement, while names and translations
 * are bound as values. For an unknown kind the table name is empty: the changing methods then
 * return false without a statement, List passes over the kind, and Lookup succeeds without finding
 * anything.
 */
#include "importers/dictionary/CNameTables.h"

QString CNameTables::TableOf(int kind)
{
    switch (kind) {
    case NameKind::Member:
        return QStringLiteral("メンバー名テーブル");
    case NameKind::State:
        return QStringLiteral("状態名テーブル");
    case NameKind::Function:
        return QStringLiteral("単位機能名テーブル");
    default:
        return {};
    }
}

bool CNameTables::List(const QList<int> &kinds, CTranslationDictionary::Rows &rows)
{
    rows = {};
    for (int kind : kinds) {
        const QString table = TableOf(kind);
        if (table.isEmpty())
            continue;
        CTranslationDictionary::Rows tableRows;
        if (!m_dictionary.Query(QStringLiteral("select * from ") + table + QStringLiteral(" order by 原文"),
                                {}, tableRows)) {
            // Rows already gathered from earlier tables are dropped, so a failed call leaves no
            // partial list.
            rows = {};
            return false;
        }
        // Only the first table sets the columns. Rows of later tables are appended as they are, so
        // their values are read by the first table's column positions.
        if (rows.columns.isEmpty())
            rows.columns = tableRows.columns;
        rows.rows += tableRows.rows;
    }
    return true;
}

bool CNameTables::Add(int kind, const QString &source, const QString &japanese, const QString &english)
{
    const QString table = TableOf(kind);
    return !table.isEmpty() &&
           m_dictionary.Change(QStringLiteral("insert into ") + table + QStringLiteral(" values(?,?,?,?)"),
                               {source, japanese, english, kind});
}

bool CNameTables::Replace(int kind, const QString &selected, const QString &source, const QString &japanese,
                          const QString &english)
{
    // The kind chooses the table and is also written into 種別, so a row cannot move to another
    // table this way; only 原文 selects the row.
    const QString table = TableOf(kind);
    return !table.isEmpty() &&
           m_dictionary.Change(QStringLiteral("update ") + table +
                                   QStringLiteral(" set 原文=?,日本語=?,英語=?,種別=? where 原文=?"),
                               {source, japanese, english, kind, selected});
}

bool CNameTables::Delete(int kind, const QString &source)
{
    const QString table = TableOf(kind);
    return !table.isEmpty() &&
           m_dictionary.Change(QStringLiteral("delete from ") + table + QStringLiteral(" where 原文=?"),
                               {source});
}

bool CNameTables::Register(int kind, const QString &source)
{
    return Add(kind, source, QString(), QString());
}

bool CNameTables::DeleteAll(int kind)
{
    const QString table = TableOf(kind);
    return !table.isEmpty() && m_dictionary.Change(QStringLiteral("delete from ") + table);
}

bool CNameTables::Lookup(int kind, const QString &source, bool english, bool &found, QString &translation)
{
    // Both results are reset first, so an error or a missing name leaves nothing from an earlier
    // call.
    found = false;
    translation.clear();
    const QString table = TableOf(kind);
    if (table.isEmpty())
        return true;
    CTranslationDictionary::Rows rows;
    if (!m_dictionary.Query(QStringLiteral("SELECT * FROM ") + table +
                                QStringLiteral(" WHERE 原文=? AND 種別=? ORDER BY 原文"),
                            {source, kind}, rows))
        return false;
    if (rows.rows.isEmpty())
        return true;
    // A name entered without a translation is still found; its translation then comes back empty,
    // so the two results have to be looked at separately.
    found = true;
    const int column = rows.ColumnIndex(english ? QStringLiteral("英語") : QStringLiteral("日本語"));
    if (column >= 0)
        translation = rows.rows.first().value(column).toString();
    return true;
}
