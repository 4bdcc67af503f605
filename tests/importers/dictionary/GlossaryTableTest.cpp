/*
 * Checks a glossary table whose source texts are too long for one column and are therefore kept in
 * four pieces. Split cuts a text, the table methods store or look up the pieces, and reading a row
 * joins them again. The tests cover the cutting limits, texts containing SQL, and the rule that a
 * row is identified by all four pieces together.
 */
#include "importers/dictionary/CGlossaryTable.h"
#include "support/DictionaryDataSource.h"

#include <gtest/gtest.h>

namespace {

using Pieces = CGlossaryTable::Pieces;

TEST(GlossarySplitTest, TheSourceTextIsCutIntoFourPiecesOf255Units)
{
    struct Case
    {
        QString text;
        std::array<qsizetype, 4> sizes;
    };
    // After 254 units the pair would need units 255 and 256, so the first piece stops at 254 and
    // the second holds the pair and y, 3 units.
    const QString emoji = QStringLiteral("𠮷"); // two UTF-16 units
    for (const Case &c : {Case{QString(600, u'あ'), {255, 255, 90, 0}},
                          Case{QString(1020, u'x'), {255, 255, 255, 255}}, Case{QString(), {0, 0, 0, 0}},
                          // A pair that would straddle a cut moves whole into the next piece.
                          Case{QString(254, u'x') + emoji + u'y', {254, 3, 0, 0}}}) {
        const std::optional<Pieces> pieces = CGlossaryTable::Split(c.text);
        // The check must stop the test on an empty optional, because the lines below dereference
        // it.
        ASSERT_TRUE(pieces) << c.text.size();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pieces->at(i).size(), c.sizes[i]) << c.text.size() << " piece " << i;
        EXPECT_EQ(pieces->at(0) + pieces->at(1) + pieces->at(2) + pieces->at(3), c.text);
    }
    // Four pieces of 255 hold 1020 units, so one more yields no value instead of a shortened text.
    EXPECT_FALSE(CGlossaryTable::Split(QString(1021, u'x')));
}

class GlossaryTableTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        source.CreateTables();
        ASSERT_TRUE(dictionary.Open()) << dictionary.ErrorText().toStdString();
    }

    // The optional is dereferenced unchecked, so pass only texts that Split accepts.
    Pieces Split(const QString &text) { return *CGlossaryTable::Split(text); }
    bool Exists(const QString &text)
    {
        bool exists = false;
        // The return value tells whether the query ran, the out parameter whether the row was
        // found; a query error thus fails the test instead of passing as "not there".
        EXPECT_TRUE(glossary.Exists(Split(text), exists)) << dictionary.ErrorText().toStdString();
        return exists;
    }
    QStringList SourceTexts()
    {
        CTranslationDictionary::Rows rows;
        EXPECT_TRUE(glossary.List(rows));
        QStringList texts;
        for (qsizetype row = 0; row < rows.rows.size(); ++row)
            texts.append(CGlossaryTable::SourceTextOfRow(rows, row));
        return texts;
    }

    DictionaryDataSource source;
    CTranslationDictionary dictionary;
    // Built from the dictionary, so it must be declared after it.
    CGlossaryTable glossary{dictionary};
};

TEST_F(GlossaryTableTest, ALongTextIsStoredInPiecesAndReadBackJoined)
{
    const QString text = QString(255, u'a') + QString(255, u'b') + QString(90, u'c');
    ASSERT_TRUE(glossary.Add(Split(text), {u"意味"_qs, u"meaning"_qs, u"機能"_qs, u"function"_qs}));

    const QList<QVariantList> rows = source.Rows(u"抽象化テーブル"_qs);
    ASSERT_EQ(rows.size(), 1);
    // The first piece is column 0, the four translations follow, and the other three pieces come
    // last.
    EXPECT_EQ(rows[0], QVariantList({QString(255, u'a'), u"意味"_qs, u"meaning"_qs, u"機能"_qs,
                                     u"function"_qs, QString(255, u'b'), QString(90, u'c'), QString()}));
    EXPECT_EQ(SourceTexts(), QStringList{text});
    EXPECT_TRUE(Exists(text));
    // The first piece alone equals this text, but the stored second and third pieces are not
    // empty, so it is no match.
    EXPECT_FALSE(Exists(QString(255, u'a')));
}

TEST_F(GlossaryTableTest, QuotesAndStatementTextsAreStoredAsData)
{
    const QString apostrophe = QStringLiteral("it's a 'quoted' text");
    const QString attack = QStringLiteral("x'); delete from メンバー名テーブル; --");
    // This row is the one the delete statement inside the text would remove if the text were run
    // as SQL; it must still be there at the end.
    ASSERT_TRUE(dictionary.Change(u"insert into メンバー名テーブル values(?,?,?,?)"_qs,
                                  {u"m"_qs, u""_qs, u""_qs, 1}));
    ASSERT_TRUE(glossary.Add(Split(apostrophe), {}));
    ASSERT_TRUE(glossary.Add(Split(attack), {}));

    EXPECT_TRUE(Exists(apostrophe));
    EXPECT_TRUE(Exists(attack));
    EXPECT_EQ(source.Rows(u"抽象化テーブル"_qs).at(0).at(0), apostrophe);
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs).size(), 1);
}

TEST_F(GlossaryTableTest, ReplaceAndDeleteTouchOnlyTheRowWithAllFourPieces)
{
    const QString shortText = QString(255, u'x');
    const QString longText = shortText + u'y';
    // All three texts share the same first piece. The longest splits into 255, 255 and 46 units,
    // so comparing the first piece alone would hit every row.
    const QString longerText = longText + QString(300, u'z');
    for (const QString &text : {shortText, longText, longerText})
        ASSERT_TRUE(glossary.Add(Split(text), {}));

    ASSERT_TRUE(glossary.Replace(Split(shortText), Split(u"new"_qs), {u"新"_qs, {}, {}, {}}));
    EXPECT_EQ(SourceTexts(), QStringList({u"new"_qs, shortText + u'y', longerText}));

    ASSERT_TRUE(glossary.Delete(Split(longText)));
    EXPECT_EQ(SourceTexts(), QStringList({u"new"_qs, longerText}));
}

TEST_F(GlossaryTableTest, AStoredNullPieceMatchesAnEmptyOne)
{
    // The later piece columns are not given and stay null. In SQL a null never equals an empty
    // string, so a plain comparison would miss this row.
    ASSERT_TRUE(dictionary.Change(u"insert into 抽象化テーブル (原文, 意味_日本語) values(?,?)"_qs,
                                  {u"外部"_qs, u"m"_qs}));
    CTranslationDictionary::Rows rows;
    ASSERT_TRUE(glossary.List(rows));
    ASSERT_TRUE(glossary.Delete(CGlossaryTable::PiecesOfRow(rows, 0)));
    EXPECT_TRUE(source.Rows(u"抽象化テーブル"_qs).isEmpty());
}

} // namespace
