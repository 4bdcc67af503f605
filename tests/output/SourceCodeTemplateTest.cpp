/*
 * Parses source templates, checks them and expands them for the functions of a small document,
 * comparing the text with literals and golden files. A text goes through ParseSourceTemplate; its
 * items are then either validated for messages or handed to a CTemplateExpander, which returns the
 * text and holds the reason if it stopped early. ExpandForFunctions does the same over a list of
 * functions and joins the results. Replacements and output that pass the size cap give an empty
 * text, so the stop reason alone tells them from a template that expands to nothing.
 */
#include "output/SourceCodeTemplate.h"

#include "catalogue/CMessageCatalog.h"
#include "output/ExportFixture.h"

#include <gtest/gtest.h>

namespace {

class SourceCodeTemplateTest : public ExportFixture
{
  protected:
    // The expansion for one unit function; the questions of a repeated
    // replacement are counted and answered with the given answer.
    QString Expand(const QString &text, const CZupFunction &function, bool goOn = false)
    {
        const stTemplateParse parse = ParseSourceTemplate(text);
        // An ill-formed text is recorded as a failure but still evaluated, since EXPECT_TRUE does
        // not leave the function.
        EXPECT_TRUE(parse.wellFormed) << text.toStdString();
        // The callback counts in the fixture's member, which Expand does not reset: a test that
        // expands twice and counts again sets it to 0 in between.
        CTemplateExpander expander({Data(), QStringLiteral("/home/u/spec.zup"), [this, goOn] {
                                        ++questions;
                                        return goOn;
                                    }});
        const QString value = expander.Evaluate(parse.items, function);
        // The expander ends with this call, so its stop reason is copied out for the test.
        stopped = expander.Stopped();
        return value;
    }
    static QString Check(const QString &text)
    {
        QString messages;
        ParseSourceTemplate(text).items.Validate(messages);
        return messages;
    }

    int questions = 0;
    CTemplateExpander::Stop stopped = CTemplateExpander::Stop::None;
};

TEST_F(SourceCodeTemplateTest, WellFormedTemplates)
{
    // A semicolon or a closing bracket outside a command and a bracket left open break the form; a
    // run of 200 opening brackets must be refused as well. Empty text is well formed.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("<N><n>"), true}, {QStringLiteral("\r\n\t\n"), true},
        {QStringLiteral("a;b"), false},   {QStringLiteral("a>b"), false},
        {QStringLiteral("<=x>"), false},  {QStringLiteral("<n"), false},
        {QStringLiteral("<n x>"), false}, {QStringLiteral("<E=x;;z>"), true},
        {QString(200, u'<'), false},      {QString(), true},
    };
    for (const auto &[text, wellFormed] : cases)
        EXPECT_EQ(ParseSourceTemplate(text).wellFormed, wellFormed) << text.toStdString();
    // The empty argument between the two semicolons counts, so there are three children and not
    // two.
    EXPECT_EQ(ParseSourceTemplate(QStringLiteral("<E=x;;z>")).items.children[0].children.size(), 3u);
}

TEST_F(SourceCodeTemplateTest, CommandsExpandForOneUnitFunction)
{
    // Raw line breaks and tabs vanish; only <N> and <T> produce them. <E> gives its second
    // argument if the first expands to nothing, otherwise the third. <R> applies its pairs in
    // order, abc to axc to axy, and repeats until nothing changes: aaa becomes aa, then a. An
    // empty search text changes nothing, and an unknown command or a wrong argument count expands
    // to nothing.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<N>"), QStringLiteral("\n")},
        {QStringLiteral("<n>"), QStringLiteral("初期化")},
        {QStringLiteral("\r\n\t"), QString()},
        {QStringLiteral("<T><L><G><S>"), QStringLiteral("\t<>;")},
        {QStringLiteral("<o> <r> <c> <f> <p>"), QStringLiteral("1 R1, R2 init spec.zup /home/u/spec.zup")},
        {QStringLiteral("<E=<u>;;x>"), QString()},
        {QStringLiteral("<E=a;b>"), QString()},
        {QStringLiteral("<R=abc;b;x;c;y>"), QStringLiteral("axy")},
        {QStringLiteral("<R=aaa;aa;a>"), QStringLiteral("a")},
        {QStringLiteral("<R=abc;;x>"), QStringLiteral("abc")},
        {QStringLiteral("<E=<x>;y;z>"), QStringLiteral("y")},
        {QStringLiteral("<q>"), QString()},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(Expand(text, *init), value) << text.toStdString();
    // The same template gives nothing for init above and x here, because <u> is empty for init and
    // filled for check.
    EXPECT_EQ(Expand(QStringLiteral("<E=<u>;;x>"), *check), QStringLiteral("x"));
    EXPECT_EQ(questions, 0);
}

TEST_F(SourceCodeTemplateTest, ChecksNameAndArgumentCountOfTopLevelCommands)
{
    // <R> takes a text and then pairs, hence the odd counts from 3. The last case stays silent
    // although <x> is unknown, because it stands inside an argument and not at the top level.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<E=a;b>"),
         QStringLiteral("コマンド <E> には 2 個の引数がありますが、3 個必要です。\n")},
        {QStringLiteral("<R=abc;b>"),
         QStringLiteral("コマンド <R> には 2 個の引数がありますが、3, 5, 7, ... 個必要です。\n")},
        {QStringLiteral("<o=1>"), QStringLiteral("コマンド <o> の引数は無効です。\n")},
        {QStringLiteral("<x>t<y>"), QStringLiteral("コマンド <x> は無効です。\nコマンド <y> は無効です。\n")},
        {QStringLiteral("<E=<x>;y;z><R=a;b;c>"), QString()},
    };
    for (const auto &[text, messages] : cases)
        EXPECT_EQ(Check(text), messages) << text.toStdString();
}

TEST_F(SourceCodeTemplateTest, EndlessReplacementAsksEvery16PassesAndStopsOnCancel)
{
    // "ab" and "ba" take turns for ever.
    EXPECT_EQ(Expand(QStringLiteral("<R=ab;ab;X;ba;ab;X;ba>"), *init), QString());
    // One pass turns ab into X and then ba, the next turns ba back into ab, so the text never
    // settles. The first question comes after 16 passes, and the answer false ends the run.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(stopped, CTemplateExpander::Stop::Cancelled);

    // Going on doubles the text every pass: the cap ends it before memory does.
    questions = 0;
    // After n passes the text has 2^n characters. 2^23 still equals the cap, so pass 24 is the
    // first to exceed it; the only question on the way came after pass 16.
    EXPECT_EQ(Expand(QStringLiteral("<R=a;a;aa>"), *init, true), QString());
    EXPECT_EQ(stopped, CTemplateExpander::Stop::ReplacementTooLarge);
    EXPECT_EQ(questions, 1) << "the cap of 2^23 characters is passed after 24 passes";
}

// Output without any replacement that passes the cap stops for the output, measured to
// its end while each expansion stays below the cap.
TEST_F(SourceCodeTemplateTest, OutputPastTheCapStopsWithItsLength)
{
    constexpr qsizetype cap = CTemplateExpander::kMaxExpansion;
    const std::vector<CZupFunction *> functions{&Root(), init, shared, check};
    // Each literal is expanded for four functions. A quarter of the cap fills it exactly and is
    // still allowed; 4194305 characters stay below it singly but reach 16777220 together; cap + 1
    // fails on the first function, so the measured length ends there.
    const struct
    {
        qsizetype literal;
        qsizetype reached;
    } cases[] = {
        {cap / 4, cap},
        {cap / 2 + 1, 4 * (cap / 2 + 1)},
        {cap + 1, cap + 1},
    };
    for (const auto &c : cases) {
        CTemplateExpander expander({Data(), QString(), {}});
        const stTemplateParse parse = ParseSourceTemplate(QString(c.literal, u'x'));
        const QString output = ExpandForFunctions(expander, parse.items, functions);
        if (c.reached <= cap) {
            EXPECT_EQ(expander.Stopped(), CTemplateExpander::Stop::None);
            EXPECT_EQ(output.size(), c.reached);
            continue;
        }
        EXPECT_EQ(expander.Stopped(), CTemplateExpander::Stop::OutputTooLarge) << c.literal;
        EXPECT_EQ(expander.OutputReached(), c.reached);
        EXPECT_TRUE(output.isEmpty());
    }
    // Both languages must show the numbers as plain digits, without group separators. The cap of
    // 8388608 characters at two bytes each makes the 16 MiB.
    for (const int language : {0, 1}) {
        GetMessageCatalog().SetLanguage(language);
        const QString message = GetMessageCatalog().SourceOutputTooLarge(9000000, cap);
        EXPECT_TRUE(message.contains(u"9000000"_qs) && message.contains(u"8388608"_qs) &&
                    message.contains(u"16 MiB"_qs))
            << message.toStdString();
    }
}

TEST_F(SourceCodeTemplateTest, GoldenOutputsOfTheDefaultTemplateAndOfOneNamePerLine)
{
    std::vector<CZupFunction *> functions{&Root(), init, shared, check};
    const auto output = [&](const QString &text) {
        CTemplateExpander expander({Data(), QString(), {}});
        const QString expanded = ExpandForFunctions(expander, ParseSourceTemplate(text).items, functions);
        EXPECT_EQ(expander.Stopped(), CTemplateExpander::Stop::None);
        return SourceCodeFileBytes(expanded);
    };
    // The default template is built from the catalogue's current language, so the language has to
    // be set before the template is fetched.
    GetMessageCatalog().SetLanguage(1);
    ExpectGolden(output(DefaultSourceCodeTemplate(GetMessageCatalog())), QStringLiteral("source-default.c"));
    ExpectGolden(output(QStringLiteral("<n><N>")), QStringLiteral("source-names.c"));
    // The comma operator switches the language before the template is built. It stays switched, so
    // CodeSymbol() below comes from the same language as the template.
    const QString english =
        (GetMessageCatalog().SetLanguage(0), DefaultSourceCodeTemplate(GetMessageCatalog()));
    EXPECT_TRUE(english.contains(u"/* "_qs + GetMessageCatalog().CodeSymbol() + u"がありません。 */"_qs))
        << english.toStdString();
}

} // namespace
