/*
 * Runs CNameTables on a dictionary opened over tables that DictionaryDataSource creates for each
 * test. Rows go in through Add, Register and Replace, and come back either through List, by way of
 * the Sources helper, or straight from the data source, which checks the stored row without
 * relying on the class under test. Several tests put rows in two tables, so that a call that
 * reached the wrong one would show.
 */
#include "importers/dictionary/CNameTables.h"
#include "support/DictionaryDataSource.h"

#include <gtest/gtest.h>

namespace {

class NameTablesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        source.CreateTables();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // dictionary that did not open.
        ASSERT_TRUE(dictionary.Open()) << dictionary.ErrorText().toStdString();
    }

    QStringList Sources(const QList<int> &kinds)
    {
        CTranslationDictionary::Rows rows;
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void;
        // after a failure the helper goes on with whatever rows it has.
        EXPECT_TRUE(tables.List(kinds, rows)) << dictionary.ErrorText().toStdString();
        QStringList texts;
        for (const QVariantList &row : rows.rows)
            texts.append(row.value(0).toString());
        return texts;
    }

    DictionaryDataSource source;
    CTranslationDictionary dictionary;
    // Built from dictionary, so it must stay declared after it.
    CNameTables tables{dictionary};
};

TEST_F(NameTablesTest, TheKindChoosesTheTableAndListsFollowTheKindsInOrder)
{
    // "b" goes in before "a" but is listed after it: rows come sorted within a table, while the
    // tables follow the order of the kinds.
    ASSERT_TRUE(tables.Add(NameKind::Member, u"b"_qs, u"ビー"_qs, u"bee"_qs));
    ASSERT_TRUE(tables.Add(NameKind::Member, u"a"_qs, u""_qs, u""_qs));
    ASSERT_TRUE(tables.Add(NameKind::State, u"on"_qs, u"オン"_qs, u""_qs));
    ASSERT_TRUE(tables.Add(NameKind::Function, u"f"_qs, u""_qs, u""_qs));
    // No table belongs to kind 4, so Add refuses it.
    EXPECT_FALSE(tables.Add(4, u"x"_qs, u""_qs, u""_qs));

    EXPECT_EQ(Sources({NameKind::Member, NameKind::State}), QStringList({u"a"_qs, u"b"_qs, u"on"_qs}));
    EXPECT_EQ(Sources({NameKind::Function}), QStringList{u"f"_qs});
    CTranslationDictionary::Rows rows;
    ASSERT_TRUE(tables.List({NameKind::State}, rows));
    EXPECT_EQ(rows.columns, QStringList({u"原文"_qs, u"日本語"_qs, u"英語"_qs, u"種別"_qs}));
    // The fourth column holds the number of the kind, 2 for State.
    EXPECT_EQ(rows.rows.at(0).at(3), qint64(2));
}

TEST_F(NameTablesTest, ReplaceAndDeleteWorkOnTheChosenTablesRowOfThatName)
{
    ASSERT_TRUE(tables.Add(NameKind::Member, u"x"_qs, u""_qs, u""_qs));
    ASSERT_TRUE(tables.Add(NameKind::State, u"x"_qs, u""_qs, u""_qs));

    ASSERT_TRUE(tables.Replace(NameKind::State, u"x"_qs, u"y"_qs, u"ワイ"_qs, u"why"_qs));
    EXPECT_EQ(Sources({NameKind::Member}), QStringList{u"x"_qs});
    // The whole row is compared: Replace changes the name and both translations and leaves the
    // kind at 2.
    EXPECT_EQ(source.Rows(u"状態名テーブル"_qs),
              QList<QVariantList>{QVariantList({u"y"_qs, u"ワイ"_qs, u"why"_qs, qint64(2)})});

    ASSERT_TRUE(tables.Delete(NameKind::Member, u"x"_qs));
    EXPECT_TRUE(Sources({NameKind::Member}).isEmpty());
    EXPECT_EQ(Sources({NameKind::State}), QStringList{u"y"_qs});
}

TEST_F(NameTablesTest, RegisteringAKnownNameIsRefusedAndDeleteAllEmptiesATable)
{
    EXPECT_TRUE(tables.Register(NameKind::Member, u"it's"_qs));
    EXPECT_FALSE(tables.Register(NameKind::Member, u"it's"_qs));
    // The refused second call left one row, with the apostrophe intact and both translations
    // empty.
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs),
              QList<QVariantList>{QVariantList({u"it's"_qs, u""_qs, u""_qs, qint64(1)})});

    ASSERT_TRUE(tables.Register(NameKind::State, u"s"_qs));
    ASSERT_TRUE(tables.DeleteAll(NameKind::Member));
    EXPECT_TRUE(Sources({NameKind::Member}).isEmpty());
    EXPECT_EQ(Sources({NameKind::State}), QStringList{u"s"_qs});
}

TEST_F(NameTablesTest, LookupGivesTheTranslationOfTheLanguage)
{
    ASSERT_TRUE(tables.Add(NameKind::Member, u"速度"_qs, u"速さ"_qs, u""_qs));
    struct Case
    {
        QString name;
        bool english;
        bool found;
        QString translation;
    };
    for (const Case &c : {Case{u"速度"_qs, false, true, u"速さ"_qs}, Case{u"速度"_qs, true, true, QString()},
                          Case{u"無い"_qs, false, false, QString()}}) {
        // Both results start with values the last case must overwrite. Lookup returns true even
        // for a name that is absent; only found tells the two apart.
        bool found = true;
        QString translation = u"old"_qs;
        ASSERT_TRUE(tables.Lookup(NameKind::Member, c.name, c.english, found, translation));
        EXPECT_EQ(found, c.found) << c.name.toStdString();
        EXPECT_EQ(translation, c.translation) << c.name.toStdString();
    }
}

} // namespace
