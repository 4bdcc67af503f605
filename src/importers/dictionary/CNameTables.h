#pragma once

#include "platform/core/CTranslationDictionary.h"

#include <QList>
#include <QString>

// The three name tables of the translation dictionary. A kind (the value of
// the tables' 種別 column) chooses the table: 1 member names, 2 state names,
// 3 unit-function names.
namespace NameKind {
inline constexpr int Member = 1;
inline constexpr int State = 2;
inline constexpr int Function = 3;
} // namespace NameKind

class CNameTables
{
  public:
    // The characters a text column holds for certain, whatever the data source.
    static constexpr int kColumnLength = 255;

    // The table of a kind; empty for any other number.
    static QString TableOf(int kind);

    explicit CNameTables(CTranslationDictionary &dictionary) : m_dictionary(dictionary) {}

    // The rows of the kinds' tables in the given order, each table by 原文;
    // the columns are those of the first table.
    bool List(const QList<int> &kinds, CTranslationDictionary::Rows &rows);
    bool Add(int kind, const QString &source, const QString &japanese, const QString &english);
    // Changes the row of the kind's table whose 原文 is `selected`.
    bool Replace(int kind, const QString &selected, const QString &source, const QString &japanese,
                 const QString &english);
    bool Delete(int kind, const QString &source);
    // Enters a name with empty translations; a name already there is refused.
    bool Register(int kind, const QString &source);
    bool DeleteAll(int kind);
    // The translation of a name: false on an error; `found` tells whether the
    // table has the name; `translation` is its 英語 or 日本語 value.
    bool Lookup(int kind, const QString &source, bool english, bool &found, QString &translation);

  private:
    CTranslationDictionary &m_dictionary;
};
