/*
 * Drives the natural language analysis from a function's text to its logic lines, and checks both
 * the lines and what the user is told. A test puts text into a document function, picks a parser
 * program and hands CNaturalLanguageAnalysisRun the document, a recording host and the parser
 * command. The fake parser takes its behaviour from environment variables, which must be set
 * before the run and stay set until its log has been read. The real parser serves where the split
 * of a real sentence matters. Failure tests compare the lines with a copy taken before the run,
 * since a refused run must leave the logic alone.
 */
#include "model/CDocumentData.h"
#include "nlp/analysis/CNaturalLanguageAnalysisRun.h"
#include "nlp/analysis/NlaTestFiles.h"
#include "platform/core/CodePage.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the user: warnings and offered cases are kept for the test to read, and a fixed
// answer is returned at once, so no run waits for input.
class CRecordingAnalysisHost : public CNaturalLanguageAnalysisHost
{
  public:
    void ShowWarning(const QString &text) override { warnings.append(text); }
    int ChooseAnalysisCase(const QString &heading, const QStringList &naturalTexts,
                           const QStringList &logicTexts) const override
    {
        offers.append(naturalTexts);
        return answer;
    }
    // The count goes up before the comparison, so exactly cancelAfter polls answer no and the next
    // one answers yes. With cancelAfter at 1, the second poll cancels.
    bool CancelRequested() override { return ++polls > cancelAfter; }

    QStringList warnings;
    // ChooseAnalysisCase is const in the interface, so the list it records into has to be mutable.
    mutable QList<QStringList> offers;
    int answer = 0;
    int polls = 0;
    int cancelAfter = 1000;
};

// Environment for the fake parser, undone when the test ends.
class FakeParserEnvironment
{
  public:
    // The parser is a separate process that inherits these variables, so the object must exist
    // before the run starts. Output is a file path for the "file" mode and stays empty for modes
    // that need none.
    FakeParserEnvironment(const char *mode, const QString &output = QString())
    {
        qputenv("ZUP_FAKE_PARSER_MODE", mode);
        qputenv("ZUP_FAKE_PARSER_OUTPUT", output.toUtf8());
        qputenv("ZUP_FAKE_PARSER_LOG", m_dir.filePath(QStringLiteral("runs.log")).toUtf8());
    }
    // The variables are removed, not put back to earlier values, so two of these objects must not
    // overlap. Loops therefore create one per pass, which also gives each pass an empty log. The
    // body runs before m_dir is destroyed, so the variables are gone before the folder is.
    ~FakeParserEnvironment()
    {
        qunsetenv("ZUP_FAKE_PARSER_MODE");
        qunsetenv("ZUP_FAKE_PARSER_OUTPUT");
        qunsetenv("ZUP_FAKE_PARSER_LOG");
    }
    // Gives one entry per line of the log. A log that cannot be opened, as when no parser ran,
    // gives an empty list and no failure.
    QStringList Runs() const
    {
        QFile log(m_dir.filePath(QStringLiteral("runs.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

  private:
    QTemporaryDir m_dir;
};

// Keeps the default arguments and limits of the real command and swaps the program alone, so the
// fake parser is started the same way as the real one.
CCaboChaProcess Parser(const QString &program)
{
    CCaboChaProcess parser = MakeCaboChaCommand();
    parser.ExecutablePath = program;
    return parser;
}

// Gives count lines of length characters, each closed by a line feed, the last one included, so
// counting the line feeds counts the lines.
QString Lines(int count, int length)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString(length, u'あ') + u'\n';
    return text;
}

TEST(CaboChaProcessTest, TextGoesToTheParserInBatches)
{
    // The numbers in a row add up to the lines sent: 63 + 63 + 4 = 130 and 34 + 6 = 40. Lines of
    // 10 characters fill a batch at 63 but lines of 30 at 34, so length limits a batch as well as
    // the line count. Doubling the line feeds changes nothing, because blank lines are not sent.
    const std::pair<QString, QStringList> cases[] = {
        {Lines(130, 10), {"63", "63", "4"}},
        {Lines(40, 30), {"34", "6"}},
        {Lines(40, 30).replace(u'\n', QStringLiteral("\n\n")), {"34", "6"}},
    };
    for (const auto &[text, runs] : cases) {
        const FakeParserEnvironment environment("count");
        const QString output = AnalyzeTextWithCaboCha(Parser(ZupFakeDependencyParser()), text);
        EXPECT_EQ(environment.Runs(), runs);
        // Blank lines yield no sentence. In the third case there are 80 line feeds and 40 doubled
        // ones, so 80 - 40 = 40 sentences are due, and the joined output of both runs must hold
        // them.
        EXPECT_EQ(output.count(QStringLiteral("<sentence>")),
                  text.count(u'\n') - text.count(QStringLiteral("\n\n")));
    }
}

TEST(CaboChaProcessTest, SplitLinesDropsBlankLinesAndEndsWithALoneLineFeed)
{
    // The last line gains the line feed it lacked, so every entry ends in one. Empty text still
    // gives the closing line feed and not an empty list.
    EXPECT_EQ(CCaboChaProcess::SplitTextLines(QStringLiteral("a\n\nb")), (QStringList{"a\n", "b\n", "\n"}));
    EXPECT_EQ(CCaboChaProcess::SplitTextLines(QString()), (QStringList{"\n"}));
}

TEST(CaboChaProcessTest, ParserRunsWithoutShellWithModelsBesideTheProgram)
{
    const CCaboChaProcess parser = MakeCaboChaCommand();
    EXPECT_TRUE(parser.ExecutablePath.endsWith(QStringLiteral("/zup-depparser")));
    // Stops the test here when the count differs, as the checks below index the list. Option and
    // value are separate entries because no shell splits them.
    ASSERT_EQ(parser.Arguments.size(), 4);
    EXPECT_EQ(parser.Arguments[0], u"-f");
    EXPECT_EQ(parser.Arguments[1], u"3");
    EXPECT_TRUE(parser.Arguments[2].startsWith(QStringLiteral("--parser-model=/")));
    EXPECT_TRUE(parser.Arguments[2].endsWith(QStringLiteral("/model/dep.model")));
    EXPECT_TRUE(parser.Arguments[3].endsWith(QStringLiteral("/model/chunk.model")));
}

class NaturalLanguageAnalysisRunTest : public DocumentFixture
{
  protected:
    // Builds function F with three old lines: a comment, a call to G and a second comment. The
    // call sits at index 1, where a test reads its descriptor. LineCount is set by hand after the
    // last line is added, so it agrees with Lines before the run.
    CZupFunction &FunctionWithLogic(const QString &content)
    {
        CZupFunction &function = Create(QStringLiteral("F"));
        CZupFunction &callee = Create(QStringLiteral("G"));
        AppendLine(function, LineKind::Comment, {QStringLiteral("古い論理")});
        Call(function, callee);
        AppendLine(function, LineKind::Comment, {QStringLiteral("古い論理2")});
        function.LineCount = function.Lines.size();
        function.Contents = content;
        return function;
    }

    bool Run(CZupFunction &function, const QString &parser,
             stNaturalLanguageAnalysisOptions options = Overwrite())
    {
        return CNaturalLanguageAnalysisRun(Data(), host, Parser(parser)).RunAnalysis(function, options);
    }

    // Static because it serves as the default argument of Run, where no object is available.
    // Overwrite is on since FunctionWithLogic always gives the function old lines, which would
    // otherwise make the run skip it.
    static stNaturalLanguageAnalysisOptions Overwrite()
    {
        stNaturalLanguageAnalysisOptions options;
        options.Overwrite = true;
        options.StateNameFiller = QStringLiteral("exist");
        return options;
    }

    // Writes a line as its kind number, a colon and its parts, each closed by a bar, so empty
    // parts stay visible. A line without parts shows as "2:". DataNum and not the size of Parts
    // decides how many are read.
    static QStringList LineTexts(const CZupFunction &function)
    {
        QStringList texts;
        for (const stLogicLine &line : function.Lines) {
            QString text = QString::number(line.ConstNo) + u':';
            for (int i = 0; i < line.DataNum; ++i)
                text += line.Parts[size_t(i)].Text + u'|';
            texts.append(text);
        }
        return texts;
    }

    CRecordingAnalysisHost host;
};

TEST_F(NaturalLanguageAnalysisRunTest, BadParserOutputKeepsTheLogicAndNamesTheFunction)
{
    struct stBadCase
    {
        const char *name;
        const char *mode;
        QString output;
        QString message;
    };
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Two messages are told apart: a parser that exits with an error or writes too much has
    // failed, while output that arrives but cannot be used as sentences is invalid. The name is
    // printed on failure to tell the cases apart.
    const stBadCase cases[] = {
        {"exit 1", "exit1", QString(), catalog.DependencyAnalysisFailed()},
        {"empty output", "file", ZupTestData("/nlpa/none.xml"), catalog.InvalidDependencyAnalysisOutput()},
        {"a message of its own", "file", ZupTestData("/nlpa/parser-message.txt"),
         catalog.InvalidDependencyAnalysisOutput()},
        {"no sentence element", "file", ZupTestData("/nlpa/other-element.xml"),
         catalog.InvalidDependencyAnalysisOutput()},
        {"broken XML", "file", ZupTestData("/nlpa/broken.xml"), catalog.InvalidDependencyAnalysisOutput()},
        {"backward link", "file", ZupTestData("/nlpa/backward-link.xml"),
         catalog.InvalidDependencyAnalysisOutput()},
        {"over the cap", "huge", QString(), catalog.DependencyAnalysisFailed()},
    };
    for (const stBadCase &c : cases) {
        // The document and the warnings are shared by the passes, so both are emptied first.
        // Otherwise F and G would be created again beside the old ones, and the check for exactly
        // one warning would count earlier ones.
        Data().ResetToDefaults();
        host.warnings.clear();
        CZupFunction &function = FunctionWithLogic(QStringLiteral("ボタンを押す。"));
        // A copy by value; Qt shares the data until one side changes, so a run that wrote to
        // function.Lines would not alter this list.
        const QList<stLogicLine> before = function.Lines;
        const FakeParserEnvironment environment(c.mode, c.output);
        EXPECT_FALSE(Run(function, ZupFakeDependencyParser())) << c.name;
        EXPECT_EQ(function.Lines, before) << c.name;
        ASSERT_EQ(host.warnings.size(), 1) << c.name;
        EXPECT_TRUE(host.warnings[0].startsWith(c.message)) << c.name;
        EXPECT_TRUE(host.warnings[0].contains(QStringLiteral("「F」"))) << c.name;
    }
}

TEST_F(NaturalLanguageAnalysisRunTest, ParserThatAnswersOnlyTheFirstLineKeepsTheLogic)
{
    // Five lines of text and one blank one, answered with too few sentences. Output that is well
    // formed but incomplete must be refused whole, since taking it would replace the old logic
    // with part of the text.
    CZupFunction &function = FunctionWithLogic(
        QStringLiteral("ボタンを押す。\n画面を表示する。\n\n音を鳴らす。\nランプを点ける。\n電源を切る。"));
    const QList<stLogicLine> before = function.Lines;
    const FakeParserEnvironment environment("file", ZupTestData("/nlpa/first-line-only.xml"));
    EXPECT_FALSE(Run(function, ZupFakeDependencyParser()));
    EXPECT_EQ(function.Lines, before);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].startsWith(GetMessageCatalog().InvalidDependencyAnalysisOutput()));
    EXPECT_TRUE(host.warnings[0].contains(QStringLiteral("「F」")));
}

TEST_F(NaturalLanguageAnalysisRunTest, ParserThatTakesTooLongIsStopped)
{
    CZupFunction &function = FunctionWithLogic(QStringLiteral("ボタンを押す。"));
    const FakeParserEnvironment environment("sleep");
    // The Run helper builds its own command with the default time limit, so this test makes the
    // command itself to shorten it to 300 ms.
    CCaboChaProcess parser = Parser(ZupFakeDependencyParser());
    parser.TimeoutMs = 300;
    EXPECT_FALSE(CNaturalLanguageAnalysisRun(Data(), host, parser).RunAnalysis(function, Overwrite()));
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].startsWith(GetMessageCatalog().DependencyAnalysisFailed()));
}

TEST_F(NaturalLanguageAnalysisRunTest, GeneratedLogicComesFirstAndFnLinesFollow)
{
    CZupFunction &function = FunctionWithLogic(QStringLiteral("温度が高い場合、\r\nファンを回す。"));
    // Taken before the run, because the run replaces the lines and the call no longer stands at
    // index 1 afterwards.
    const uint64_t callee = function.Lines[1].FunctionDescriptor;
    stNaturalLanguageAnalysisOptions options = Overwrite();
    options.ReportPatterns = true;
    ASSERT_TRUE(Run(function, ZupDependencyParser(), options)) << host.warnings.join(u'\n').toStdString();
    EXPECT_EQ(LineTexts(function), (QStringList{"1:温度|が|高い|場合、|", "4:ファン|を|回す|。|",
                                                "2:", "9:", "3:", "10:使用したテンプレート: |",
                                                "0:" + function.Lines.back().Parts[0].Text + u'|'}));
    // The text of the last line was compared with itself above, so this is the check that the line
    // still points to G.
    EXPECT_EQ(function.Lines.back().FunctionDescriptor, callee);
    EXPECT_EQ(function.LineCount, function.Lines.size());
    // The option chosen for the run is also stored in the document's environment.
    EXPECT_EQ(Data().environment.NaturalLanguageAnalysisReportPatterns, 1);
    EXPECT_TRUE(host.warnings.isEmpty());
}

// Each sentence of a line makes its own condition and action.
TEST_F(NaturalLanguageAnalysisRunTest, SentencesOfOneLineStayApart)
{
    CZupFunction &function = FunctionWithLogic(
        QStringLiteral("投入金額が価格以上の場合、商品を確定する。ボタンが押されたとき、ランプを点灯する。"));
    ASSERT_TRUE(Run(function, ZupDependencyParser())) << host.warnings.join(u'\n').toStdString();
    // Ten lines are two branches of five: condition, action and three closing lines. The cut at
    // ten leaves out the old call that follows them.
    EXPECT_EQ(LineTexts(function).mid(0, 10),
              (QStringList{"1:投入金額|が|価格以上|の場合、|", "4:商品|を|確定する|。|", "2:", "9:", "3:",
                           "1:ボタン|が|押された|とき、|", "4:ランプ|を|点灯する|。|", "2:", "9:", "3:"}));
}

// Actions chained after a condition stand in its branch up to the end of their sentence;
// the action of a sentence without a condition stands outside every branch.
TEST_F(NaturalLanguageAnalysisRunTest, ChainedActionsStayInTheBranchOfTheirSentence)
{
    CZupFunction &function =
        FunctionWithLogic(QStringLiteral("水位が上がった場合、ポンプを起動し、弁を開く。表示を更新する。"
                                         "異常を検出したとき、電源を遮断し、ログを保存する。"));
    ASSERT_TRUE(Run(function, ZupDependencyParser())) << host.warnings.join(u'\n').toStdString();
    // The count is 6 + 1 + 6: a branch has one condition, two actions and three closing lines, and
    // the middle sentence gives a single action between them. Chained verbs come out in dictionary
    // form, so 起動し in the text becomes 起動する.
    EXPECT_EQ(LineTexts(function).mid(0, 13),
              (QStringList{"1:水位|が|上がった|場合、|", "4:ポンプ|を|起動する|、|", "4:弁|を|開く|。|",
                           "2:", "9:", "3:", "4:表示|を|更新する|。|", "1:異常|を|検出した|とき、|",
                           "4:電源|を|遮断する|、|", "4:ログ|を|保存する|。|", "2:", "9:", "3:"}));
}

// Every verb of a chain after a condition is an action of the branch, whatever form the
// morphological analyser gives its continuative: IPAdic reads "点け" as the imperative of
// "点く", which must not take the condition and the other actions into one Do line.
TEST_F(NaturalLanguageAnalysisRunTest, EveryVerbOfAChainedSentenceIsAnActionOfItsBranch)
{
    struct stChainCase
    {
        const char16_t *sentence;
        QStringList lines;
    };
    // A condition without a subject or object that can be split off keeps its whole clause in the
    // third part and leaves the first two empty, as in "1:||時刻になった|場合、|".
    const stChainCase cases[] = {
        {u"温度が高い場合、ランプを点け、警報を鳴らす。",
         {"1:温度|が|高い|場合、|", "4:ランプ|を|点ける|、|", "4:警報|を|鳴らす|。|"}},
        {u"扉が開いた場合、ランプをつけ、ブザーを鳴らす。",
         {"1:扉|が|開いた|場合、|", "4:ランプ|を|つける|、|", "4:ブザー|を|鳴らす|。|"}},
        {u"水位が上がった場合、弁を開け、ポンプを回す。",
         {"1:水位|が|上がった|場合、|", "4:弁|を|開ける|、|", "4:ポンプ|を|回す|。|"}},
        {u"異常を検出したとき、扉を閉め、モータを止め、警報を鳴らす。",
         {"1:異常|を|検出した|とき、|", "4:扉|を|閉める|、|", "4:モータ|を|止める|、|",
          "4:警報|を|鳴らす|。|"}},
        {u"ボタンが押された場合、電源を入れ、ファンを回し、ランプを点灯する。",
         {"1:ボタン|が|押された|場合、|", "4:電源|を|入れる|、|", "4:ファン|を|回す|、|",
          "4:ランプ|を|点灯する|。|"}},
        {u"時刻になった場合、ブザーを鳴らし、ランプを点け、画面を表示する。",
         {"1:||時刻になった|場合、|", "4:ブザー|を|鳴らす|、|", "4:ランプ|を|点ける|、|",
          "4:画面|を|表示する|。|"}},
        {u"電圧が下がった場合、照明を点け、表示を消す。",
         {"1:電圧|が|下がった|場合、|", "4:照明|を|点ける|、|", "4:表示|を|消す|。|"}},
        {u"温度が低い場合、ヒータを点けて、ファンを止める。",
         {"1:温度|が|低い|場合、|", "4:ヒータ|を|点ける|、|", "4:ファン|を|止める|。|"}},
    };
    for (const stChainCase &c : cases) {
        const QString sentence = QString::fromUtf16(c.sentence);
        SCOPED_TRACE(sentence.toStdString());
        Data().ResetToDefaults();
        host.warnings.clear();
        CZupFunction &function = FunctionWithLogic(sentence);
        ASSERT_TRUE(Run(function, ZupDependencyParser())) << host.warnings.join(u'\n').toStdString();
        // The three added lines close the branch, so a case with a condition and two actions
        // compares six lines. This also catches a surplus action, which would stand where "2:" is
        // due.
        EXPECT_EQ(LineTexts(function).mid(0, c.lines.size() + 3), (c.lines + QStringList{"2:", "9:", "3:"}));
    }
}

// A text the analysis cannot split goes whole over as many comment lines as it needs, cut
// between characters; a condition's or action's part has one line and its cut is named.
TEST_F(NaturalLanguageAnalysisRunTest, LongTextsAreCarriedOverCommentsOrNamedWhereCut)
{
    const QString object(300, u'オ');
    // The emoji takes two UTF-16 units, at positions 255 and 256, so a cut after 256 units would
    // fall inside it. The closing を is chopped off again for the parser output, where it is a
    // token of its own.
    const QString unsplit = QString(255, u'ア') + QStringLiteral("😀") + QString(300, u'イ') + u'を';
    const QString noun = QStringLiteral("名詞,一般,*,*,*,*,x,x,x");
    const QString particle = QStringLiteral("助詞,格助詞,一般,*,*,*,を,ヲ,ヲ");
    // The first sentence has an object and a verb and becomes an action line. The second is a noun
    // and a particle with no verb, so it cannot be split and goes to comments.
    const QString output =
        QStringLiteral("<sentence><chunk id=\"0\" link=\"1\" func=\"1\"><tok id=\"0\" feature=\"%1\">%3</tok>"
                       "<tok id=\"1\" feature=\"%2\">を</tok></chunk><chunk id=\"1\" link=\"-1\" func=\"2\">"
                       "<tok id=\"2\" feature=\"動詞,自立,*,*,五段・サ行,基本形,押す,オス,オス\">押す</tok>"
                       "</chunk></sentence>\n<sentence><chunk id=\"0\" link=\"-1\" func=\"1\">"
                       "<tok id=\"0\" feature=\"%1\">%4</tok><tok id=\"1\" feature=\"%2\">を</tok>"
                       "</chunk></sentence>\n")
            .arg(noun, particle, object, unsplit.chopped(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("output.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(output.toUtf8());
    // Closing writes out the buffered bytes, which the parser process must find in the file.
    file.close();
    CRecordingServices services;
    CZupFunction &function = FunctionWithLogic(QStringLiteral("長い文"));
    const FakeParserEnvironment environment("file", path);
    ASSERT_TRUE(Run(function, ZupFakeDependencyParser())) << host.warnings.join(u'\n').toStdString();

    ASSERT_EQ(function.Lines[0].ConstNo, LineKind::Do);
    EXPECT_EQ(function.Lines[0].Parts[0].Text, object.left(LineLimits::PartLength));
    QStringList comments;
    for (const stLogicLine &line : function.Lines) {
        if (line.ConstNo == LineKind::Comment)
            comments.append(line.Parts[0].Text);
    }
    // The first line stops at 255 to keep the emoji whole, the second holds 2 + 254 = 256 units,
    // and the third takes the other 46 characters and を. Nothing is lost: 255 + 256 + 47 = 558.
    // The old comments would show up here too, had they survived.
    EXPECT_EQ(comments, (QStringList{QString(255, u'ア'), QStringLiteral("😀") + QString(254, u'イ'),
                                     QString(46, u'イ') + u'を'}));
    // One result line for the object cut from 300 characters, and none for the comments, since
    // their text is complete.
    EXPECT_EQ(services.results, (QList<CRecordingServices::ResultLine>{
                                    {GetMessageCatalog().AnalysedPartCut(QStringLiteral("F"), 1, 256),
                                     function.InternalID, 0}}));
}

TEST_F(NaturalLanguageAnalysisRunTest, FunctionWithLogicIsSkippedUnlessOverwriting)
{
    CZupFunction &function = FunctionWithLogic(QStringLiteral("ボタンを押す。"));
    const QList<stLogicLine> before = function.Lines;
    stNaturalLanguageAnalysisOptions options = Overwrite();
    options.Overwrite = false;
    // The skip returns false like a failure does, but without a warning.
    EXPECT_FALSE(Run(function, ZupFakeDependencyParser(), options));
    EXPECT_EQ(function.Lines, before);
    EXPECT_TRUE(host.warnings.isEmpty());
}

TEST_F(NaturalLanguageAnalysisRunTest, TemplateRewritesTheTextAndIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The template swaps 押下 for 押す before parsing, so the parser sees ボタンを押す。 and finds a verb to
    // split off. The file is written in CP932, so reading it also covers that encoding.
    file.write(CodePage::ToCp932(QStringLiteral("コメント,押下\n必須,a,押下\n出力,押す\n")).bytes);
    file.close();
    CZupFunction &function = FunctionWithLogic(QStringLiteral("ボタンを押下。"));
    stNaturalLanguageAnalysisOptions options = Overwrite();
    options.TemplatePath = path;
    options.ReportPatterns = true;
    ASSERT_TRUE(Run(function, ZupDependencyParser(), options));
    const QStringList lines = LineTexts(function);
    EXPECT_EQ(lines.value(0), u"4:ボタン|を|押す|。|");
    EXPECT_EQ(lines.value(1), u"10:使用したテンプレート: 1 |");
}

// A template that cannot be used is named with the reason, and the text goes on unchanged.
TEST_F(NaturalLanguageAnalysisRunTest, UnusableTemplateIsNamedAndSkipped)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString badBytes = folder.filePath(QStringLiteral("bad.csv"));
    QFile file(badBytes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In CP932 0x81 opens a two-byte character, and 0x20 cannot be its second byte. The pair
    // stands in the second line, which is the 2 expected in the warning.
    file.write(CodePage::ToCp932(QStringLiteral("必須,a,押下\n出力,")).bytes + "\x81\x20\n");
    file.close();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    // Opening a FIFO for reading blocks until a writer comes, so the run has to check the file
    // type first or this test would hang.
    const QString fifo = MakeFifo(folder, QStringLiteral("fifo.csv"));
    const std::pair<QString, QString> cases[] = {
        {missing, catalog.FileCannotOpen(missing)},
        {fifo, catalog.NotRegularFile(fifo)},
        {badBytes, catalog.TextInNoKnownEncoding(badBytes, 2)},
    };
    // One function serves all three cases. From the second pass on, the run replaces the lines the
    // previous pass made, which Overwrite allows.
    CZupFunction &function = FunctionWithLogic(QStringLiteral("ボタンを押下。"));
    stNaturalLanguageAnalysisOptions options = Overwrite();
    for (const auto &[path, warning] : cases) {
        host.warnings.clear();
        options.TemplatePath = path;
        ASSERT_TRUE(Run(function, ZupDependencyParser(), options));
        EXPECT_EQ(host.warnings, QStringList{warning});
        // With no template applied, 押下 stays as it is and the text lands whole in a comment line.
        // The run still succeeds.
        EXPECT_EQ(LineTexts(function).value(0), u"10:ボタンを押下。|");
    }
}

// Cancel stops the run between unit functions and leaves the one already analysed as it was.
TEST_F(NaturalLanguageAnalysisRunTest, CancelStopsBetweenFunctionsAndKeepsTheLogic)
{
    // The set is ordered by address, so which function comes first is not fixed. The checks below
    // therefore ask the same of all three and do not name the one analysed.
    std::set<CZupFunction *> functions;
    for (const char *name : {"A", "B", "C"}) {
        CZupFunction &function = Create(QString::fromUtf8(name));
        function.Contents = QStringLiteral("ボタンを押す。");
        functions.insert(&function);
    }
    host.cancelAfter = 1;
    const FakeParserEnvironment environment("count");
    // The first poll lets one function through to the parser and the second cancels. The result is
    // 0 although one parser run was made, so finished analyses are not written to the functions
    // before the cancel is seen.
    EXPECT_EQ(CNaturalLanguageAnalysisRun(Data(), host, Parser(ZupFakeDependencyParser()))
                  .Run(functions, Overwrite()),
              0);
    EXPECT_EQ(environment.Runs().size(), 1);
    for (const CZupFunction *function : functions)
        EXPECT_TRUE(function->Lines.isEmpty()) << function->Name.toStdString();
}

} // namespace
