/*
 * Tests the rich-text export of a document from its smallest pieces up to the whole file.
 * RenderLogic and HeaderBlock return paragraphs made of runs, which are checked directly, while
 * Build picks functions by range and sections by flag bits and fills a collector, whose finished
 * text is searched or parsed into groups. The functions come from the export fixture, and a test
 * changes just what it needs before it renders. Build also reports its progress and can be stopped
 * by the callback that receives it.
 */
#include "output/DocumentRtfExport.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfWriter.h"
#include "model/Palette.h"
#include "output/ExportFixture.h"

#include <gtest/gtest.h>

namespace {

class DocumentRtfExportTest : public ExportFixture
{
  protected:
    QStringList ParagraphTexts(const stRtfContent &content) const
    {
        QStringList texts;
        for (const stRtfParagraph &paragraph : content.Paragraphs) {
            QString text;
            for (const stRtfRun &run : paragraph.Runs)
                text += run.Text;
            texts.append(text);
        }
        return texts;
    }
    // Matches the full text of a run and gives the first one. The pointer leads into content, so
    // callers keep the rendered content in a variable for as long as they use the run.
    const stRtfRun *FindRun(const stRtfContent &content, const QString &text) const
    {
        for (const stRtfParagraph &paragraph : content.Paragraphs) {
            for (const stRtfRun &run : paragraph.Runs) {
                if (run.Text == text)
                    return &run;
            }
        }
        return nullptr;
    }

    // The second argument picks the language of the legend names: 1 gives 要確認 and 0 gives check.
    CZup2RtfExport exporter{Data(), 1};
};

TEST_F(DocumentRtfExportTest, LogicLinesAreNumberedAndMarkedWithOneLegendLinePerMark)
{
    init->Lines[0].Mark = 1;
    const QStringList lines = ParagraphTexts(exporter.RenderLogic(*init));
    const QString keyword = Data().constructionTable.GetKeyword(LineKind::If);
    // Four logic lines and two legend lines. The first two lines carry the same mark and share one
    // legend line, the third has two mark bits and is shown as ◎, and the fourth has none.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], u"    1■"_qs + keyword + u" <温度>{高い}"_qs);
    EXPECT_TRUE(lines[1].startsWith(u"    2■  "_qs)) << "the line's indentation follows the mark";
    EXPECT_TRUE(lines[2].startsWith(u"    3◎"_qs));
    EXPECT_TRUE(lines[3].startsWith(u"    4　"_qs)) << "no mark: an ideographic space";
    EXPECT_EQ(lines[4], u"■：要確認"_qs);
    EXPECT_EQ(lines[5], u"◎："_qs) << "two marks have no name";
    EXPECT_EQ(lines.count(u"■：要確認"_qs), 1);

    const stRtfContent logic = exporter.RenderLogic(*init);
    const stRtfRun *several = FindRun(logic, u"◎"_qs);
    ASSERT_TRUE(several);
    // Several marks together use palette entry 4, while the fixture gives the named mark colour
    // number 12.
    EXPECT_EQ(several->Format.Color, PaletteColor(4));
    EXPECT_EQ(ParagraphTexts(CZup2RtfExport(Data(), 0).RenderLogic(*init)).value(4), u"■：check"_qs);
}

TEST_F(DocumentRtfExportTest, RunsUseThePartFormatsAndSizesWithoutZoom)
{
    // Good only until the append below, which may move the lines in memory.
    stLogicLine &line = init->Lines[0];
    line.SttAttribute = 1;
    stLogicLine loop;
    loop.ConstNo = LineKind::For;
    // A different text in each part, 0p to 11p, lets FindRun pick out a single one of them.
    for (int i = 0; i < 12; ++i)
        loop.Parts[i].Text = QString::number(i) + u'p';
    loop.Parts[7].Format.Color = 0x123456;
    init->Lines.append(loop);
    const stRtfContent logic = exporter.RenderLogic(*init);
    const stRtfRun *part7 = FindRun(logic, u"7p"_qs);
    ASSERT_TRUE(part7);
    EXPECT_EQ(part7->Format, loop.Parts[7].Format) << "part 7 of a for line keeps its own format";
    const stRtfRun *keyword = FindRun(logic, Data().constructionTable.GetKeyword(LineKind::If) + u" <"_qs);
    ASSERT_TRUE(keyword);
    EXPECT_EQ(keyword->Format.Size, Data().ConstructionFont.Size);
    EXPECT_EQ(keyword->Format.Bold, 1);
    const stRtfRun *marker = FindRun(logic, u"St"_qs);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->BackColor, 0xAAFFFFu);
}

TEST_F(DocumentRtfExportTest, SharedFunctionsOncePerCallAndNoWayBackToTheParent)
{
    std::vector<CZupFunction *> all;
    ASSERT_TRUE(exporter.CollectFunctions(&Root(), all));
    // Depth first, a caller before what it calls, and shared listed under both of its callers.
    EXPECT_EQ(all, (std::vector<CZupFunction *>{&Root(), init, shared, check, shared}));

    // Now init and shared call each other. Collecting from init still succeeds, but shared is left
    // out along with the way back.
    Call(*shared, *init);
    std::vector<CZupFunction *> below;
    ASSERT_TRUE(exporter.CollectFunctions(init, below));
    EXPECT_EQ(below, std::vector<CZupFunction *>{init});
}

TEST_F(DocumentRtfExportTest, HeaderTableOfContentsAndEmptyChoice)
{
    const QStringList header = ParagraphTexts(exporter.HeaderBlock(*init));
    // value gives an empty string for a missing row, so a header that is too short fails the
    // comparison and does not crash.
    EXPECT_EQ(header.value(0), GetMessageCatalog().OutlineNumber() + u"：1"_qs);
    EXPECT_EQ(header.value(2), GetMessageCatalog().RequirementPlural() + u"：R1, R2"_qs);
    EXPECT_EQ(header.value(5), GetMessageCatalog().CodeSymbol() + u"：init"_qs);
    EXPECT_EQ(header.size(), 10) << "eight rows, an empty line and the open paragraph";

    const QStringList toc = exporter.BuildTableOfContents(init, ExportRange::CurrentAndDescendants);
    // One tab for the level below the start, and the shared function in square brackets. The
    // numbers are places in the whole document: Check keeps its 2 even when it is listed alone.
    EXPECT_EQ(toc, (QStringList{u"1 初期化"_qs, u"\t1.1 [共有]"_qs}));
    EXPECT_EQ(exporter.BuildTableOfContents(check, ExportRange::Current), QStringList{u"2 Check"_qs});

    CRtfTableCollector empty;
    ASSERT_TRUE(exporter.Build(0, ExportRange::All, init, empty));
    EXPECT_TRUE(empty.FileText().startsWith("{\\rtf1\\ansi\\ansicpg932"));
    EXPECT_TRUE(empty.Body().isEmpty());
}

// The group directly inside the document group that holds the position.
const stRtfGroup *SectionAt(const stRtfGroup &document, qsizetype position)
{
    for (const stRtfGroup &group : document.children) {
        // The strict lower bound leaves out the group's opening brace, and a failed search, which
        // gives -1, lies in no group.
        if (position > group.start && position < group.start + group.length)
            return &group;
    }
    return nullptr;
}

TEST_F(DocumentRtfExportTest, ContentEndingInHighlightSuperscriptOrHiddenTextKeepsThemToItself)
{
    // As other editors leave a content: the formats still on at its end. (A content whose groups
    // do not close is one the column shows as its plain text, and so is the export.)
    const QByteArray rich =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green255\\blue0;}"
        "\\viewkind4\\uc1\\pard\\f0 body \\highlight1\\super\\v tail{\\b open}}";
    check->CompressedContents = CompressContent(rich);
    check->OriginalSize = rich.size();
    CRtfTableCollector document;
    ASSERT_TRUE(exporter.Build(CZup2RtfExport::Header | CZup2RtfExport::Content | CZup2RtfExport::Logic,
                               ExportRange::Current, check, document));
    const QByteArray text = document.FileText();
    stRtfGroup whole;
    ASSERT_TRUE(ParseRtfGroups(text, whole));
    EXPECT_EQ(whole.length, text.size()) << "every group closes before the document does\n"
                                         << text.toStdString();
    const stRtfGroup *content = SectionAt(whole, text.indexOf("tail"));
    const stRtfGroup *logic = SectionAt(whole, text.indexOf("    1"));
    ASSERT_TRUE(content && logic) << text.toStdString();
    EXPECT_NE(content, logic) << "the content's formats end with its group";
    for (const stRtfGroup &section : whole.children) {
        // 13 is the length of the opening compared below, its trailing space included. The font
        // and colour tables hold no text to format and are passed over.
        const QByteArray opening = text.mid(section.start, 13);
        if (!opening.startsWith("{\\fonttbl") && !opening.startsWith("{\\colortbl"))
            EXPECT_EQ(opening, "{\\pard\\plain ") << "every section starts from plain text";
    }
}

TEST_F(DocumentRtfExportTest, MultiLineReasonAndExplanationKeepTheirLines)
{
    // CR LF and LF are tried here and a lone CR in the explanation below; each has to come out as
    // one line control word.
    init->Reasoning = u"first\r\nsecond\nthird"_qs;
    Data().functionTypes.push_back({7, u"A"_qs, u"one\rtwo"_qs});
    // The 7 ties the function to the type added above, whose explanation then shows up in its
    // header.
    init->WorkNum.TypeNo = 7;
    const QByteArray rtf = CRtfWriter().Write(exporter.HeaderBlock(*init));
    EXPECT_TRUE(rtf.contains("first\\line second\\line third")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("one\\line two")) << rtf.toStdString();
}

TEST_F(DocumentRtfExportTest, DocumentJoinsSectionsAndTheStoredContent)
{
    CRtfTableCollector document;
    ASSERT_TRUE(exporter.Build(15, ExportRange::All, init, document));
    const QByteArray text = document.FileText();
    // The stored content has a header of its own with this control word, so one occurrence shows
    // that its header was not copied along.
    EXPECT_EQ(text.count("\\ansicpg"), 1);
    EXPECT_TRUE(text.contains("\\'93\\'fa\\'96\\'7b\\'8c\\'ea")) << "the stored content's own bytes";
    EXPECT_TRUE(text.contains("Arial red"));
    EXPECT_TRUE(text.contains("\\highlight0") == false) << "nothing in the fixture has a background";
}

} // namespace

TEST_F(DocumentRtfExportTest, ProgressCountsTheUnitFunctionsAndItsStopLeavesNothingBuilt)
{
    CRtfTableCollector whole;
    ASSERT_TRUE(exporter.Build(15, ExportRange::All, init, whole));

    std::vector<std::pair<qint64, qint64>> reports;
    exporter.SetProgress([&reports](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        // True for the first report and false for the second, so the build stops after one
        // function is done.
        return reports.size() < 2;
    });
    CRtfTableCollector stopped;
    EXPECT_FALSE(exporter.Build(15, ExportRange::All, init, stopped));
    EXPECT_TRUE(exporter.Stopped());
    EXPECT_TRUE(stopped.Body().isEmpty()) << "a stopped build keeps no half document";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, 0);
    EXPECT_EQ(reports[1].first, 1);
    EXPECT_GT(reports[1].second, 1) << "the fixture exports several unit functions";

    // The next build starts afresh, and the progress changes nothing in what it builds.
    reports.clear();
    exporter.SetProgress([&reports](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    });
    CRtfTableCollector again;
    ASSERT_TRUE(exporter.Build(15, ExportRange::All, init, again));
    // The stop flag tells about the latest build, so a full build after a stopped one clears it.
    EXPECT_FALSE(exporter.Stopped());
    EXPECT_EQ(again.FileText(), whole.FileText());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(qint64(reports.size()), reports.back().second) << "one report per unit function";
}
