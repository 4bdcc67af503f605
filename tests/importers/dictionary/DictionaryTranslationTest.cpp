/*
 * Checks how names in logic scripts are entered into a translation dictionary and replaced by
 * their translations. Each fixture test starts from the same small call tree, whose script lines
 * hold member, state and function names in numbered parts. Registration goes from those parts into
 * database rows; translation goes from rows back into the parts. The tests read the results from
 * the rows, the script parts and the messages, results and counters that the recording services
 * collect.
 */
#include "importers/dictionary/CDictionaryTranslation.h"
#include "importers/dictionary/CNameTables.h"
#include "support/CRecordingServices.h"
#include "support/DictionaryDataSource.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <gtest/gtest.h>

namespace {

class DictionaryTranslationTest : public DocumentFixture
{
  protected:
    // The tables are created before the dictionary opens. A failed ASSERT here makes GoogleTest
    // skip the test body, so no test runs on a closed dictionary or on null function pointers.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        source.CreateTables();
        ASSERT_TRUE(dictionary.Open()) << dictionary.ErrorText().toStdString();
        // root -> a -> b (called twice), a -> c
        a = &Create(u"a"_qs);
        b = &Create(u"b"_qs);
        c = &Create(u"c"_qs);
        CallByName(Root(), *a);
        AppendScript(*a, {u"if 速度=高い"_qs});
        CallByName(*a, *b);
        CallByName(*a, *b);
        CallByName(*a, *c);
        AppendScript(*b, {u"Do x=on"_qs, u"switch y"_qs, u"case on"_qs});
        AppendScript(*c, {u"for m1=s1;m2=s2;m3=s3"_qs});
        Holder().Update();
    }

    // The name goes into part 0 of the last line, so it must be set right after Call has appended
    // that line.
    static void CallByName(CZupFunction &caller, CZupFunction &callee)
    {
        Call(caller, callee);
        caller.Lines.back().Parts[0].Text = callee.Name;
    }
    QStringList Names(int kind)
    {
        // Names come back in row order. The expected lists are sorted by name, not in the order
        // the scripts mention them.
        QStringList names;
        for (const QVariantList &row : source.Rows(CNameTables::TableOf(kind)))
            names.append(row.value(0).toString());
        return names;
    }
    void Translation(int kind, const QString &name, const QString &japanese, const QString &english)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(CNameTables(dictionary).Add(kind, name, japanese, english));
    }
    static QString Part(const CZupFunction &function, int line, int part)
    {
        return function.Lines.at(line).Parts[part].Text;
    }

    // Members are destroyed in reverse order, so the dictionary goes before the data source it was
    // opened on.
    DictionaryDataSource source;
    CTranslationDictionary dictionary;
    CRecordingServices services;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
    CZupFunction *c = nullptr;
    // The flags select members, states and function names, in that order.
    const stNameTargets memberAndState{true, true, false};
    const stNameTargets functionNames{false, false, true};
};

TEST(LineNamesTest, EachKindOfLineCarriesItsNamesInOrder)
{
    const auto names = [](uint8_t kind) {
        // Only the kind is set, so the result cannot depend on any text in the line.
        stLogicLine line;
        line.ConstNo = kind;
        std::vector<std::pair<int, int>> pairs;
        for (const stLineName &name : LineNames(line))
            pairs.emplace_back(name.part, name.kind);
        return pairs;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    // Each pair is a part index and a kind number: 1 where a member name stands, 2 for a state and
    // 3 for a called function.
    EXPECT_EQ(names(LineKind::Fn), Pairs({{0, 3}}));
    for (uint8_t kind : {LineKind::If, LineKind::Do, LineKind::While})
        EXPECT_EQ(names(kind), Pairs({{0, 1}, {2, 2}}));
    EXPECT_EQ(names(LineKind::Switch), Pairs({{0, 1}}));
    EXPECT_EQ(names(LineKind::Case), Pairs({{0, 2}}));
    // The k-th assignment, counted from 0, has its member in part 4k and its state in part 4k+2,
    // so m3 and s3 of a full For line are parts 8 and 10.
    EXPECT_EQ(names(LineKind::For), Pairs({{0, 1}, {2, 2}, {4, 1}, {6, 2}, {8, 1}, {10, 2}}));
    for (uint8_t kind : {LineKind::Else, LineKind::TransitState, LineKind::Attribute, LineKind::Comment})
        EXPECT_TRUE(names(kind).empty());
}

TEST_F(DictionaryTranslationTest, RegistrationEntersTheRangesNamesOnceWithoutMessages)
{
    CDictionaryTranslation translation(dictionary, Holder());
    translation.Register(Root(), FunctionRange::All, memberAndState);
    // The second run meets only names already stored. They must add no row and raise no message,
    // just like "on", which b uses in two lines.
    translation.Register(Root(), FunctionRange::All, memberAndState);

    EXPECT_EQ(Names(NameKind::Member),
              QStringList({u"m1"_qs, u"m2"_qs, u"m3"_qs, u"x"_qs, u"y"_qs, u"速度"_qs}));
    EXPECT_EQ(Names(NameKind::State), QStringList({u"on"_qs, u"s1"_qs, u"s2"_qs, u"s3"_qs, u"高い"_qs}));
    EXPECT_TRUE(Names(NameKind::Function).isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(source.Rows(CNameTables::TableOf(NameKind::Member)).at(0),
              QVariantList({u"m1"_qs, u""_qs, u""_qs, qint64(1)}));
}

TEST_F(DictionaryTranslationTest, RegistrationFollowsTheRangeAndSkipsEmptyCallNames)
{
    a->Lines[1].Parts[0].Text.clear(); // a call recorded only by the callee's id
    CDictionaryTranslation translation(dictionary, Holder());
    translation.Register(*a, FunctionRange::Current, functionNames);
    EXPECT_EQ(Names(NameKind::Function), QStringList({u"b"_qs, u"c"_qs}));

    // b calls nothing, so its own x and y are the only members; those of a and c stay out.
    translation.Register(*b, FunctionRange::CurrentAndDescendants, memberAndState);
    EXPECT_EQ(Names(NameKind::Member), QStringList({u"x"_qs, u"y"_qs}));
}

TEST_F(DictionaryTranslationTest, TranslationReplacesMembersAndStatesOfTheLanguage)
{
    Translation(NameKind::Member, u"速度"_qs, u"そくど"_qs, u"speed"_qs);
    Translation(NameKind::Member, u"x"_qs, u"エックス"_qs, u""_qs);
    Translation(NameKind::State, u"高い"_qs, u""_qs, u"high"_qs);
    Translation(NameKind::State, u"s1"_qs, u""_qs, u"S one"_qs);

    CDictionaryTranslation translation(dictionary, Holder());
    // The last argument selects English. 速度 in a is the only member with an English text, hence
    // the result 1.
    EXPECT_EQ(translation.Translate(Root(), FunctionRange::All, {true, false, false}, true), 1);
    EXPECT_EQ(Part(*a, 0, 0), u"speed"_qs);
    EXPECT_EQ(Part(*a, 0, 2), u"高い"_qs) << "states are not the target";
    EXPECT_EQ(Part(*b, 0, 0), u"x"_qs) << "an empty English translation leaves the name";
    EXPECT_EQ(services.modifiedCount, 1);

    // The new matches are 高い in a and s1 in c, which gives 2. Names without a row, such as m1 or
    // s2, stay as they are and cause no message.
    EXPECT_EQ(translation.Translate(Root(), FunctionRange::All, memberAndState, true), 2);
    EXPECT_EQ(Part(*a, 0, 2), u"high"_qs);
    EXPECT_EQ(Part(*c, 0, 2), u"S one"_qs);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(DictionaryTranslationTest, EachUnitFunctionIsTranslatedOnceFromTheTextsBeforeTheRun)
{
    // The chain x to y to z exposes repeated work: b is called twice, and a second pass over it
    // would turn x into z instead of y.
    Translation(NameKind::Member, u"x"_qs, u"y"_qs, u""_qs);
    Translation(NameKind::Member, u"y"_qs, u"z"_qs, u""_qs);

    CDictionaryTranslation(dictionary, Holder()).Translate(Root(), FunctionRange::All, memberAndState, false);
    EXPECT_EQ(Part(*b, 0, 0), u"y"_qs);
    EXPECT_EQ(Part(*b, 1, 0), u"z"_qs);
}

TEST_F(DictionaryTranslationTest, ATranslatedCallNameRenamesTheCalledUnitFunctionEverywhere)
{
    Translation(NameKind::Function, u"b"_qs, u""_qs, u"B"_qs);
    CZupFunction &other = Create(u"other"_qs);
    CallByName(Root(), other);
    // This call lies outside the translated range, which is a alone, yet it must follow the rename
    // of b.
    CallByName(other, *b);
    Holder().Update();

    CDictionaryTranslation(dictionary, Holder()).Translate(*a, FunctionRange::Current, functionNames, true);
    EXPECT_EQ(b->Name, u"B"_qs);
    EXPECT_EQ(Part(*a, 1, 0), u"B"_qs);
    EXPECT_EQ(Part(*a, 2, 0), u"B"_qs);
    EXPECT_EQ(Part(other, 0, 0), u"B"_qs) << "every call shows the new name";
    EXPECT_EQ(Part(*a, 3, 0), u"c"_qs);
    EXPECT_EQ(Holder().FindByName(u"B"_qs), b);
    // Only a lower bound is checked, so the number of refreshes may change freely.
    EXPECT_GE(services.refreshCount, 1);
}

TEST_F(DictionaryTranslationTest, ATranslationTooLongForALineIsSkippedWithAResultsLine)
{
    // The two lengths sit on either side of the limit: 257 is refused and 256 still fits.
    Translation(NameKind::Member, u"x"_qs, QString(257, u'長'), u""_qs);
    Translation(NameKind::Member, u"y"_qs, QString(256, u'o'), u""_qs);

    CDictionaryTranslation(dictionary, Holder()).Translate(*b, FunctionRange::Current, memberAndState, false);
    EXPECT_EQ(Part(*b, 0, 0), u"x"_qs);
    EXPECT_EQ(Part(*b, 1, 0), QString(256, u'o'));
    ASSERT_EQ(services.results.size(), 1);
    EXPECT_TRUE(services.results[0].text.contains(u"x"_qs));
    EXPECT_EQ(services.results[0].functionId, b->InternalID);
    EXPECT_EQ(services.results[0].value, 0);
}

TEST_F(DictionaryTranslationTest, AQueryErrorIsShownAndTheWalkGoesOn)
{
    // With this table gone every state lookup fails, while member lookups still work, so x is
    // translated and "on" keeps its text.
    ASSERT_TRUE(dictionary.Change(u"drop table 状態名テーブル"_qs));
    Translation(NameKind::Member, u"x"_qs, u"エックス"_qs, u""_qs);

    CDictionaryTranslation(dictionary, Holder()).Translate(*b, FunctionRange::Current, memberAndState, false);
    EXPECT_EQ(Part(*b, 0, 0), u"エックス"_qs);
    EXPECT_EQ(Part(*b, 0, 2), u"on"_qs);
    // Both lines ask for the same state "on", yet each failed lookup gives its own message.
    ASSERT_EQ(services.messages.size(), 2); // the states of the Do and the case line
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_FALSE(services.messages[0].text.isEmpty());
}

} // namespace
