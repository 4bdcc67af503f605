/*
 * Runs CTranslationDictionary against a test data source and checks both what it returns and what
 * it stored. The fixture creates the tables and then opens the dictionary; the tests send
 * statements with bound values through Change and Query. Where the stored state matters,
 * source.Rows reads it without going through the dictionary under test. A failing call returns
 * false and leaves its reason in ErrorText, with InUse set when a lock was the cause. The open
 * tests do without the fixture, since they need a data source that cannot be opened.
 */
#include "platform/core/CTranslationDictionary.h"
#include "support/DictionaryDataSource.h"

#include <QFile>

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TranslationDictionaryTest : public ::testing::Test
{
  protected:
    // The tables come first because Open refuses a database file that does not exist. A failed
    // assertion here keeps the test body from running on a closed dictionary.
    void SetUp() override
    {
        source.CreateTables();
        ASSERT_TRUE(dictionary.Open()) << dictionary.ErrorText().toStdString();
    }

    // Declared before the dictionary, so it is destroyed after it and outlives the connection.
    DictionaryDataSource source;
    CTranslationDictionary dictionary;
};

TEST_F(TranslationDictionaryTest, JapaneseNamesBoundValuesAndColumnTitlesRoundTrip)
{
    const QString insert = QStringLiteral("insert into メンバー名テーブル values(?,?,?,?)");
    ASSERT_TRUE(dictionary.Change(insert, {u"速度"_qs, u"そくど"_qs, u"speed"_qs, 1}));
    // Names two of the four columns, which leaves 日本語 and 英語 NULL for the check further down.
    ASSERT_TRUE(dictionary.Change(QStringLiteral("insert into メンバー名テーブル (原文, 種別) values(?,?)"),
                                  {u"温度"_qs, 1}));

    CTranslationDictionary::Rows rows;
    ASSERT_TRUE(dictionary.Query(
        QStringLiteral("select * from メンバー名テーブル where 種別=? order by 原文"), {1}, rows));
    EXPECT_EQ(rows.columns, QStringList({u"原文"_qs, u"日本語"_qs, u"英語"_qs, u"種別"_qs}));
    ASSERT_EQ(rows.rows.size(), 2);
    // The order of the two names depends on the database's collation, so the row is found by its
    // 原文 instead of by position.
    const QVariantList &speed = rows.rows.at(rows.rows.at(0).at(0) == u"速度"_qs ? 0 : 1);
    EXPECT_EQ(speed, QVariantList({u"速度"_qs, u"そくど"_qs, u"speed"_qs, qint64(1)}));
    const QVariantList &temperature = rows.rows.at(speed == rows.rows.at(0) ? 1 : 0);
    // An empty string would be a valid QVariant, so this keeps NULL and empty text apart.
    EXPECT_FALSE(temperature.at(1).isValid()) << "a NULL reads as no value";
    EXPECT_EQ(rows.ColumnIndex(u"英語"_qs), 2);
}

TEST_F(TranslationDictionaryTest, AQuoteInAValueIsDataAndChangesNoStatement)
{
    // Pasted into the statement, the quote would end the literal and the delete would empty the
    // table. Bound, the whole text must come back as the stored 原文.
    const QString attack = QStringLiteral("x'); delete from メンバー名テーブル; --");
    const QString insert = QStringLiteral("insert into メンバー名テーブル values(?,?,?,?)");
    ASSERT_TRUE(dictionary.Change(insert, {u"a"_qs, u""_qs, u""_qs, 1}));
    ASSERT_TRUE(dictionary.Change(insert, {attack, u"it's"_qs, u""_qs, 1}));

    const QList<QVariantList> rows = source.Rows(u"メンバー名テーブル"_qs);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).at(0), u"a"_qs);
    EXPECT_EQ(rows.at(1).at(0), attack);
    EXPECT_EQ(rows.at(1).at(1), u"it's"_qs);
}

TEST_F(TranslationDictionaryTest, ARefusedChangeRollsBackWithTheDataSourcesTextAndTheNextOneCommits)
{
    const QString insert = QStringLiteral("insert into 状態名テーブル values(?,?,?,?)");
    ASSERT_TRUE(dictionary.Change(insert, {u"開"_qs, u""_qs, u""_qs, 2}));
    // Repeats 原文 開 and 種別 2 of the row above; only 日本語 differs, so the table's unique key refuses
    // it.
    EXPECT_FALSE(dictionary.Change(insert, {u"開"_qs, u"x"_qs, u""_qs, 2}));
    EXPECT_TRUE(dictionary.ErrorText().contains(u"UNIQUE"_qs, Qt::CaseInsensitive))
        << dictionary.ErrorText().toStdString();

    ASSERT_TRUE(dictionary.Change(insert, {u"閉"_qs, u""_qs, u""_qs, 2}));
    // 開 and 閉 make two rows; a third would mean the refused insert was kept.
    EXPECT_EQ(source.Rows(u"状態名テーブル"_qs).size(), 2);
    // A successful call clears the text left by the failure before it.
    EXPECT_TRUE(dictionary.ErrorText().isEmpty());
}

TEST_F(TranslationDictionaryTest, AFailedQueryGivesNoRows)
{
    CTranslationDictionary::Rows rows;
    // A leftover row, so that the empty result below proves Query clears what the caller passed
    // in.
    rows.rows.append(QVariantList{1});
    EXPECT_FALSE(dictionary.Query(QStringLiteral("select * from 無いテーブル"), {}, rows));
    EXPECT_FALSE(dictionary.ErrorText().isEmpty());
    EXPECT_TRUE(rows.rows.isEmpty());
}

// Another program holding the dictionary's write lock fails a statement after the bounded
// wait, told as such, instead of the driver's own 100 s; the dictionary answers again once
// it is free, and nothing was changed meanwhile.
TEST_F(TranslationDictionaryTest, ALockHeldElsewhereFailsAfterABoundedWaitAndIsToldAsSuch)
{
    // The holder is a second dictionary on the same data source, and its lock lasts until the
    // reset below.
    std::unique_ptr<CTranslationDictionary> holder = source.HoldWriteLock();
    const QString insert = QStringLiteral("insert into メンバー名テーブル values(?,?,?,?)");
    CTranslationDictionary::Rows rows;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(dictionary.Query(QStringLiteral("select * from メンバー名テーブル"), {}, rows));
    // Taken before the Change, so the limit of 60 s applies to the wait of one statement.
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(dictionary.InUse()) << dictionary.ErrorText().toStdString();
    EXPECT_FALSE(dictionary.Change(insert, {u"速度"_qs, u""_qs, u""_qs, 1}));
    EXPECT_TRUE(dictionary.InUse()) << dictionary.ErrorText().toStdString();
    EXPECT_LT(waited, std::chrono::seconds(60)) << "the driver's own wait is 100 s";
    RecordProperty("waited_ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));

    // Destroying the holder frees the lock; the same query must then succeed on the connection
    // that failed before.
    holder.reset();
    ASSERT_TRUE(dictionary.Query(QStringLiteral("select * from メンバー名テーブル"), {}, rows))
        << dictionary.ErrorText().toStdString();
    EXPECT_FALSE(dictionary.InUse());
    // No row here shows that the Change refused during the lock was not carried out later.
    EXPECT_TRUE(rows.rows.isEmpty());
}

// The data source names a database file that is not there: it stays not there.
TEST(TranslationDictionaryOpenTest, ADatabaseFileThatDoesNotExistIsNeverCreated)
{
    DictionaryDataSource source;
    CTranslationDictionary dictionary;
    EXPECT_FALSE(dictionary.Open());
    EXPECT_FALSE(dictionary.ErrorText().isEmpty());
    EXPECT_FALSE(QFile::exists(source.DatabasePath()));
}

TEST(TranslationDictionaryOpenTest, AMissingDataSourceGivesTheDriverManagersText)
{
    DictionaryDataSource source;
    CTranslationDictionary dictionary;
    EXPECT_FALSE(dictionary.Open(QStringLiteral("DSN=無い辞書")));
    EXPECT_FALSE(dictionary.IsOpen());
    EXPECT_TRUE(dictionary.ErrorText().contains(u"Data source name not found"_qs))
        << dictionary.ErrorText().toStdString();
    // A dictionary that failed to open refuses statements by returning false.
    EXPECT_FALSE(dictionary.Change(QStringLiteral("delete from メンバー名テーブル")));
}

} // namespace
