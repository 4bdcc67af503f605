/*
 * Feeds C and C++ text held in memory to CC2zupXfer and compares the logic lines, the define dump
 * and the error texts that come out. Whole sources go in through AddSourceText and come out of
 * Convert with numbered headings and Fn lines for calls; single bodies go through the static
 * TranslateBodyText, which needs no converter object. Two tables hold the small cases: the source
 * table looks for chosen lines in their order, while the body table compares the full list of
 * lines. The paths are plain names here, as no file is put on disk.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/CC2zupXfer.h"
#include "importers/CWriteZupLogic.h"

#include <gtest/gtest.h>

namespace {

// Hands back the logic text alone, so a refused conversion looks like an empty text here. Tests
// that check the error or the define dump build their own converter.
QString Convert(const QString &source, const QString &header = QString())
{
    CC2zupXfer converter;
    if (!header.isEmpty())
        converter.AddSourceText(QStringLiteral("/src/cfg.h"), header);
    converter.AddSourceText(QStringLiteral("/src/main.cpp"), source);
    return converter.Convert().logicText;
}

QStringList Lines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // A text that ends with a line feed splits into one empty entry too many: "<0.>A(void)\n"
    // gives two entries, of which the second is dropped. An empty text gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

struct ScanCase
{
    const char *name;
    const char16_t *source;
    std::vector<const char16_t *> expected; // lines that must appear, in this order
    // The default lets a row leave this list out when it has no line to rule out.
    std::vector<const char16_t *> absent = {};
};

class CSourceScanTest : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(CSourceScanTest, FindsHeadsAndBodiesOutsideLiteralsAndComments)
{
    const ScanCase &c = GetParam();
    const QStringList lines = Lines(Convert(QString::fromUtf16(c.source)));
    // The search goes on after the last match, so the expected lines must stand in the given
    // order, and a line listed twice must occur twice. Other lines may stand between them.
    qsizetype from = 0;
    for (const char16_t *expected : c.expected) {
        const qsizetype at = lines.indexOf(QString::fromUtf16(expected), from);
        // The test has to end here on a miss: with at being -1, the next search would start at 0
        // again and the order would no longer be checked.
        ASSERT_GE(at, 0) << QString::fromUtf16(expected).toStdString() << "\nin:\n"
                         << lines.join(u'\n').toStdString();
        from = at + 1;
    }
    // Whole lines are compared, so a forbidden heading goes unnoticed when it is part of a longer
    // line.
    for (const char16_t *absent : c.absent)
        EXPECT_FALSE(lines.contains(QString::fromUtf16(absent))) << QString::fromUtf16(absent).toStdString();
}

// Braces inside a text must not end a body and come out full-width: s = "}"; becomes
// Do<s>を{"｝"}とせよ. A skipped section must not count its braces either, or F would land inside X in
// the "#if 0" case. With LEVEL defined as 20, "#if LEVEL" and "#if 2" both hold, so On, Two and
// After take the numbers 0, 1 and 2 while Off is left out. A string without its closing quote ends
// with its line, and a body still open at the end of the text is translated all the same. The row
// names become test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Sources, CSourceScanTest,
    ::testing::Values(
        ScanCase{
            "QuotedBraces",
            u"void F(void){\n s = \"}\";\n c = '{';\n t = \"a\\\"{\";\n G();\n}\nvoid G(void){\n x = 1;\n}\n",
            {u"<0.>F(void)", u"Do<s>を{\"｝\"}とせよ", u"Do<c>を{'｛'}とせよ", u"Do<t>を{\"a\\\"｛\"}とせよ",
             u"Fn[G(void)]", u"<1.>G(void)", u"Do<x>を{1}とせよ"}},
        ScanCase{"CommentMarkersInStrings",
                 u"void F(void){\n s = \"//x\";\n t = \"/*\";\n u = 2;\n}\n",
                 {u"Do<s>を{\"//x\"}とせよ", u"Do<t>を{\"/*\"}とせよ", u"Do<u>を{2}とせよ"}},
        ScanCase{"BracesInComments",
                 u"void F(void){\n /* { */ a = 1; // }\n b = 2;\n}\nvoid G(void){\n}\n",
                 {u"<0.>F(void)", u"Do<a>を{1}とせよ", u"Do<b>を{2}とせよ", u"<1.>G(void)"}},
        ScanCase{"CodeBeforeAnOpenComment",
                 u"void F(void){\n x = 1; /* note\n still { note */ y = 2;\n}\n",
                 {u"Do<x>を{1}とせよ", u"Do<y>を{2}とせよ"}},
        ScanCase{"InactiveSectionWithUnbalancedBraces",
                 u"#if 0\nvoid X(void){\n{{\n#endif\nvoid F(void){\n a = 1;\n}\n",
                 {u"<0.>F(void)", u"Do<a>を{1}とせよ"},
                 {u"<0.>X(void)", u"<1.>X(void)"}},
        ScanCase{"ContinuedDefine",
                 u"#define F(x) { \\\n x }\nvoid G(void){\n a = 1;\n}\n",
                 {u"<0.>G(void)", u"Do<a>を{1}とせよ"}},
        ScanCase{"TemplatesAndNestedAngles",
                 u"template<typename T> T Max(T a, T b){\n return a;\n}\nstd::map<int, std::vector<int>> m;\n"
                 u"void F(void){\n q = 1;\n}\n",
                 {u"<0.>Max(T a, T b)", u"Do<実行制御>を{return a}とせよ", u"<1.>F(void)"}},
        ScanCase{"InitialiserInABody",
                 u"void F(void){\n int a[] = {1, 2};\n b = 3;\n}\n"
                 u"void H(void){\n c = 1;\n}\n",
                 {u"<0.>F(void)", u"Do<int a［］>を{｛1, 2｝}とせよ", u"Do<b>を{3}とせよ", u"<1.>H(void)"}},
        ScanCase{"ClassAsPartOfAName",
                 u"std::string classname;\nvoid F(void){\n a = 1;\n}\n",
                 {u"<0.>F(void)", u"Do<a>を{1}とせよ"}},
        ScanCase{"ClassWithABaseListOnItsOwnLine",
                 u"class A : public B\n{\n void M(void){ m = 1; }\n};\nvoid F(void){\n a = 1;\n}\n",
                 {u"<0.>F(void)"},
                 {u"<1.>M(void)", u"<0.>M(void)"}},
        ScanCase{"StatementRightAfterABrace",
                 u"void F(void){\nif(a){\nx = 1;\n}\n}\n",
                 {u"<0.>F(void)", u"if <条件>が{a}", u"Do<x>を{1}とせよ"},
                 {u"<1.>{if(a)", u"<0.1.>{if(a)"}},
        ScanCase{"BlankBeforeTheBrace",
                 u"int f(void) {\n return 0;\n}\nint g(int a) const {\n return a;\n}\n",
                 {u"<0.>f(void)", u"<1.>g(int a) const"}},
        ScanCase{"IfEvaluatesTheInteger",
                 u"#define LEVEL 20\n#if LEVEL\nvoid On(void){\n}\n#else\nvoid Off(void){\n}\n#endif\n"
                 u"#if 2\nvoid Two(void){\n}\n#endif\nvoid After(void){\n}\n",
                 {u"<0.>On(void)", u"<1.>Two(void)", u"<2.>After(void)"},
                 {u"<1.>Off(void)"}},
        ScanCase{"ElseWithoutIfIsIgnored", u"#else\nvoid F(void){\n}\n#endif\n", {u"<0.>F(void)"}},
        ScanCase{"UnterminatedStringAndOpenBody",
                 u"void F(void){\n s = \"abc;\n a = 1;\n}\nvoid G(void){\n b = 1;\n",
                 {u"<0.>F(void)", u"<1.>G(void)", u"Do<b>を{1}とせよ"}}),
    [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

TEST(CSourceConverterTest, HeaderDefinesDecideSectionsOfTheSourcesThatIncludeThem)
{
    const QString header = QStringLiteral("#define USE_A 1\n#define LIMIT 20\n");
    const QString source = QStringLiteral("#include \"cfg.h\"\n#include <stdio.h>\n"
                                          "#ifdef USE_A\nvoid A(void){\n}\n#endif\n"
                                          "#ifdef LIMIT\nvoid L(void){\n}\n#endif\n");
    // The header goes in under its own path, and the source finds it by the name in its #include.
    // stdio.h is never added, and the conversion goes on without it.
    CC2zupXfer converter;
    converter.AddSourceText(QStringLiteral("/src/cfg.h"), header);
    converter.AddSourceText(QStringLiteral("/src/main.cpp"), source);
    const stC2zupOutput output = converter.Convert();
    // USE_A with the value 1 opens its section, while LIMIT with the value 20 does not, so L gets
    // no heading.
    EXPECT_EQ(output.logicText, "<0.>A(void)\n");
    // The dump gives the header's path, a rule of 62 dashes, one line of name, tab and value for
    // each define taken, and a blank line. LIMIT is missing here as well.
    EXPECT_EQ(output.defineDump, "/src/cfg.h\n" + QString(62, u'-') + "\nUSE_A\t1\n\n");
}

TEST(CSourceConverterTest, ExtensionsAreComparedLowerCased)
{
    CC2zupXfer converter;
    // The folder has a dot in its name, so the extension has to come from the last part of the
    // path: MAIN.CPP counts as a source, notes.txt does not.
    converter.AddSourceText(QStringLiteral("/x.cfg/MAIN.CPP"), QStringLiteral("void M(void){\n}\n"));
    converter.AddSourceText(QStringLiteral("/x.cfg/notes.txt"), QStringLiteral("void N(void){\n}\n"));
    EXPECT_EQ(converter.Convert().logicText, "<0.>M(void)\n");
}

// Every heading is numbered as the document shows it, so each label names its own heading.
TEST(CSourceConverterTest, OutlineNumbersMatchTheDisplayedOutline)
{
    const QString source = QStringLiteral("int main(void){\n Init();\n Run(1, 2);\n}\n"
                                          "void Init(void){\n Leaf();\n}\n"
                                          "void Run(int a, int b){\n}\n"
                                          "void Leaf(void){\n}\n"
                                          "void Spare(void){\n Leaf();\n}\n");
    // The callees of main are numbered 1 and 2 at the top level and not below 0, while Leaf,
    // called by Init, becomes 1.1. Nothing calls Spare, so it takes the next free top number, 3.
    // Its call of Leaf gives an Fn line but no second heading, as Leaf already has one. Run(1, 2)
    // is written with the head of the definition, not with the arguments of the call.
    EXPECT_EQ(Convert(source), "<0.>main(void)\nFn[Init(void)]\nFn[Run(int a, int b)]\n"
                               "<1.>Init(void)\nFn[Leaf(void)]\n<1.1.>Leaf(void)\n<2.>Run(int a, int b)\n"
                               "<3.>Spare(void)\nFn[Leaf(void)]\n");
}

struct BodyCase
{
    const char *name;
    const char16_t *body;
    // The complete result in its order, unlike the expected lines of ScanCase, which may leave
    // lines out.
    std::vector<const char16_t *> lines;
};

class CBodyTranslationTest : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(CBodyTranslationTest, WritesOneLogicLinePerStatementAndConstruct)
{
    const BodyCase &c = GetParam();
    QStringList expected;
    for (const char16_t *line : c.lines)
        expected.append(QString::fromUtf16(line));
    // The body is passed with its outer braces, which give no line of their own.
    EXPECT_EQ(CC2zupXfer::TranslateBodyText(QString::fromUtf16(c.body)), expected);
}

// Every if gets an else branch: when the source has none, "else" and "Do nothing" are added. An
// "else if" becomes a whole if inside the else branch, so a chain of two ends with two endif
// lines. A switch without default still gets its elsw. Compound assignments are written out (s +=
// i gives s + i), and a declaration without a value becomes a comment line. f() stays a Do line of
// 実行制御 here, where no definition of f is given, while G() in the source table becomes Fn[G(void)].
INSTANTIATE_TEST_SUITE_P(
    Bodies, CBodyTranslationTest,
    ::testing::Values(
        BodyCase{"Empty", u"{}", {}},
        BodyCase{"IfWithoutElse",
                 u"{ if(a) { x = 1; } }",
                 {u"if <条件>が{a}", u"Do<x>を{1}とせよ", u"else", u"Do nothing", u"endif"}},
        BodyCase{"IfElseWithoutBraces",
                 u"{ if(a) x = 1; else x = 2; }",
                 {u"if <条件>が{a}", u"Do<x>を{1}とせよ", u"else", u"Do<x>を{2}とせよ", u"endif"}},
        BodyCase{"ElseIfChain",
                 u"{ if(a) { x = 1; } else if(b) { x = 2; } }",
                 {u"if <条件>が{a}", u"Do<x>を{1}とせよ", u"else", u"if <条件>が{b}", u"Do<x>を{2}とせよ",
                  u"else", u"Do nothing", u"endif", u"endif"}},
        BodyCase{"ElseIfChainWithElse",
                 u"{ if(a) { x = 1; } else if(b) { x = 2; } else { x = 3; } }",
                 {u"if <条件>が{a}", u"Do<x>を{1}とせよ", u"else", u"if <条件>が{b}", u"Do<x>を{2}とせよ",
                  u"else", u"Do<x>を{3}とせよ", u"endif", u"endif"}},
        BodyCase{"NestedIfInThenBranch",
                 u"{ if(a) { if(b) { x=1; } } else { x=2; } }",
                 {u"if <条件>が{a}", u"if <条件>が{b}", u"Do<x>を{1}とせよ", u"else", u"Do nothing", u"endif",
                  u"else", u"Do<x>を{2}とせよ", u"endif"}},
        BodyCase{"SwitchWithoutDefault",
                 u"{ switch(m) { case 1: f(); break; } }",
                 {u"switch <m>が", u"case{1}", u"Do<実行制御>を{f()}とせよ", u"Do<実行制御>を{break}とせよ",
                  u"elsw", u"endsw"}},
        BodyCase{"SwitchWithDefault",
                 u"{ switch(m) { case 1: break; default: y = 0; } }",
                 {u"switch <m>が", u"case{1}", u"Do<実行制御>を{break}とせよ", u"elsw", u"Do<y>を{0}とせよ",
                  u"endsw"}},
        BodyCase{"For",
                 u"{ for(i=0;i<n;i++) { s += i; } }",
                 {u"for <初期条件>を{i=0}とせよ; <ループ条件>が{i＜n}; <終端処理>が{i++}",
                  u"Do<s>を{s + i}とせよ", u"endfor"}},
        BodyCase{"While",
                 u"{ while(p->x >= 1) { n--; } }",
                 {u"while <条件>が{p-＞x ≧ 1}", u"Do<実行制御>を{n--}とせよ", u"endwhile"}},
        BodyCase{"DeclarationsAndReturn",
                 u"{ int n; int m = 0; a[i] = b; return n; }",
                 {u"(:\tint n", u"Do<int m>を{0}とせよ", u"Do<a［i］>を{b}とせよ",
                  u"Do<実行制御>を{return n}とせよ"}},
        BodyCase{"KeywordsAsPartsOfWords",
                 u"{ format(x); elsewhere = 1; }",
                 {u"Do<実行制御>を{format(x)}とせよ", u"Do<elsewhere>を{1}とせよ"}},
        BodyCase{"ElseGluedToBraces",
                 u"{ if(a){ x=1; }else{ x=2; } }",
                 {u"if <条件>が{a}", u"Do<x>を{1}とせよ", u"else", u"Do<x>を{2}とせよ", u"endif"}}),
    [](const ::testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.name); });

TEST(CSourceConverterTest, DeepElseIfChainsAndNestingHaveNoFixedLimit)
{
    // One if and 39 "else if" parts make 40 nested ifs, each closed by its own endif at the very
    // end.
    QString body = QStringLiteral("{ if(c0) { x = 0; }");
    for (int i = 1; i < 40; ++i)
        body += QStringLiteral(" else if(c%1) { x = %1; }").arg(i);
    body += u'}';
    const QStringList lines = CC2zupXfer::TranslateBodyText(body);
    EXPECT_EQ(lines.count(QStringLiteral("endif")), 40);
    EXPECT_EQ(lines.last(), "endif");

    QString nested = QStringLiteral("{");
    for (int i = 0; i < 150; ++i)
        nested += QStringLiteral(" if(c) {");
    // 150 braces close the ifs and one more closes the body.
    nested += QString(150, u'}') + u'}';
    EXPECT_EQ(CC2zupXfer::TranslateBodyText(nested).count(QStringLiteral("endif")), 150);
}

// Statements or definitions nested past the cap are refused, naming the function,
// whatever their form: blocks, bodies without braces, bodies that never end, or
// definitions (lambda-like heads) inside one another.
TEST(CSourceConverterTest, NestingPastTheCapLeavesNoLogicTextAndSaysWhere)
{
    // One level more than allowed. The message names the cap itself, hence deep - 1 in its
    // arguments.
    const int deep = CC2zupXfer::kMaxNesting + 1;
    const QString tooDeep = CC2zupXfer::kTooDeepMessage.arg(QStringLiteral("F(void)")).arg(deep - 1);
    // The bodies without braces never raise the brace depth, so a check that counted braces alone
    // would let them through. In the last row the heads nest instead of the statements, and the
    // message names g(a), not the enclosing F.
    const struct
    {
        const char *name;
        QString body;
        QString error;
    } cases[] = {
        {"blocks", QStringLiteral(" if(a) {").repeated(deep) + QString(deep, u'}'), tooDeep},
        {"no braces", QStringLiteral(" if(a)").repeated(deep) + QStringLiteral("x = 1;"), tooDeep},
        {"no end", QStringLiteral(" while(a)").repeated(deep), tooDeep},
        {"definitions", QStringLiteral(" g(a){").repeated(deep) + QString(deep, u'}'),
         CC2zupXfer::kTooDeepHeadsMessage.arg(QStringLiteral("g(a)")).arg(deep - 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CC2zupXfer converter;
        // F's own closing brace is added here, so each body has to balance only the braces it
        // opens itself.
        converter.AddSourceText(QStringLiteral("/src/main.cpp"),
                                QStringLiteral("void F(void){") + c.body + u'}');
        const stC2zupOutput output = converter.Convert();
        EXPECT_TRUE(output.logicText.isEmpty());
        EXPECT_EQ(output.error, c.error);
    }
    // Exactly the cap is accepted. The outer brace of the body does not count as a level, though
    // it needs its own closing brace, hence atCap + 1 of them.
    const int atCap = CC2zupXfer::kMaxNesting;
    const QString fits =
        QStringLiteral("{") + QStringLiteral(" if(a) {").repeated(atCap) + QString(atCap + 1, u'}');
    EXPECT_EQ(CC2zupXfer::TranslateBodyText(fits).count(QStringLiteral("endif")), atCap);
}

// The logic text reader refuses a text of more logic lines than kMaxLogicLines: the
// conversion stops at the function whose body passes the limit, and no later body is
// translated.
TEST(CSourceConverterTest, LogicPastTheReadersLineLimitStopsAtTheFunctionThatPassesIt)
{
    // "if(a)b=1;" gives about five logic lines (if, Do, else, Do nothing, endif): eight
    // bodies come near the limit without passing it, the ninth passes it.
    const qsizetype limit = CWriteZupLogic::kMaxLogicLines;
    const QString body = QStringLiteral("if(a)b=1;").repeated(int(limit / 8 / 5));
    QString source;
    // f runs from 0 to 8, so the ninth body, the one that passes the limit, belongs to Work8.
    for (int f = 0; f < 9; ++f)
        source += QStringLiteral("void Work%1(void){%2}\n").arg(f).arg(body);
    // Stands after Work8, so translating it would bring a tenth call of the hook in the writing
    // stage.
    source += QStringLiteral("void Late(void){%1}\n").arg(body);
    CC2zupXfer converter;
    converter.AddSourceText(QStringLiteral("/src/main.cpp"), source);
    int bodiesBegun = 0;
    // Counts the calls from kWritingAt on, where the hook is asked once for each body; the
    // comparison adds 1 or 0. It must return true, as false would stop the conversion before the
    // limit is reached.
    converter.SetStepHook([&](int perMille) {
        bodiesBegun += perMille >= CC2zupXfer::kWritingAt;
        return true;
    });
    const stC2zupOutput output = converter.Convert();
    EXPECT_EQ(output.error, GetMessageCatalog().CImportLogicPastLimit(limit, QStringLiteral("Work8(void)")));
    // The eight bodies that did fit are dropped too: a conversion with an error hands out no
    // partial text.
    EXPECT_TRUE(output.logicText.isEmpty());
    EXPECT_EQ(bodiesBegun, 9) << "Late is never translated";
}

TEST(CSourceConverterTest, DecodesCp932AndUtf8SourcesAndRefusesOthersByLine)
{
    const QString path = QStringLiteral("main.c");
    // 8A 4A 8E 6E is 開始 in CP932. It cannot be UTF-8, where 8A may not begin a character, so the
    // bytes alone decide the encoding.
    EXPECT_EQ(CC2zupXfer::DecodeSource(QByteArray("\x8a\x4a\x8e\x6e"), path).text, "開始");
    EXPECT_EQ(CC2zupXfer::DecodeSource(QStringLiteral("// 開始\n").toUtf8(), path).text, "// 開始\n");
    EXPECT_EQ(CC2zupXfer::DecodeSource(QByteArray("// ok\n// \x81\xFF\n"), path).refusal,
              GetMessageCatalog().TextInNoKnownEncoding(path, 2));
}

} // namespace
