// The content column's rich text: a content of about 1 MB of RTF (20,000
// paragraphs of Japanese and Latin text in mixed faces, sizes, colours and
// styles).
//
// 1. Read: our RTF reader and the QTextDocument builder, against Qt's
//    setHtml of the same document's HTML, in the same run.
// 2. Write: the document's runs and our RTF writer, against Qt's toHtml.
// 3. One keystroke in the middle of the content: the insertion and the plain
//    text the searches read, which follows every change paragraph by paragraph
//    (the rich text is not encoded per keystroke).
//
// Times are the best of a few runs; sanitizer builds slow everything down, the
// ratios stay comparable.

#include "BenchSummary.h"
#include "BestTime.h"
#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "editor/CPlainTextMirror.h"
#include "editor/RtfTextDocument.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr int kParagraphs = 20000;

stRtfContent MakeContent()
{
    const QString faces[] = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Arial"),
                             QStringLiteral("メイリオ")};
    const uint32_t colours[] = {0x000000, 0x0000FF, 0x800000, 0x008000};
    const QString texts[] = {QStringLiteral("自動販売機は硬貨を受け付ける。"),
                             QStringLiteral("The machine returns change "),
                             QStringLiteral("在庫がない場合は"), QStringLiteral("sold out lamp")};
    stRtfContent content;
    for (int p = 0; p < kParagraphs; ++p) {
        stRtfParagraph paragraph;
        for (int r = 0; r < 3; ++r) {
            stRtfRun run;
            const int k = p * 3 + r;
            run.Text = texts[k % 4] + QString::number(p);
            run.Format.Face = faces[k % 3];
            run.Format.Size = uint16_t(k % 5 == 0 ? 140 : 105);
            run.Format.Color = colours[k % 4];
            run.Format.Bold = k % 7 == 0;
            run.Format.Italic = k % 11 == 0;
            paragraph.Runs.append(run);
        }
        content.Paragraphs.append(paragraph);
    }
    return content;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray rtf = CRtfWriter().Write(MakeContent());
    QTextDocument source;
    RtfText::Fill(source, *CRtfReader().Read(rtf), 1.0);
    const QString html = source.toHtml();
    std::printf("content: %d paragraphs, %.2f MB RTF, %.2f MB HTML\n", kParagraphs, rtf.size() / 1e6,
                html.toUtf8().size() / 1e6);

    const double ourRead = BestSeconds([&rtf] {
        QTextDocument document;
        RtfText::Fill(document, *CRtfReader().Read(rtf), 1.0);
    });
    const double qtRead = BestSeconds([&html] {
        QTextDocument document;
        document.setHtml(html);
    });
    std::printf("read : RTF reader + builder %8.1f ms   Qt setHtml %8.1f ms   ratio %.2f\n", ourRead * 1e3,
                qtRead * 1e3, ourRead / qtRead);
    PrintFigure("RTF: reading / Qt setHtml", ourRead / qtRead, GoalKind::AtMost, 1.0);

    QByteArray written;
    const double ourWrite =
        BestSeconds([&] { written = CRtfWriter().Write(RtfText::ContentOf(source, 1.0)); });
    QString htmlAgain;
    const double qtWrite = BestSeconds([&] { htmlAgain = source.toHtml(); });
    std::printf("write: runs + RTF writer    %8.1f ms   Qt toHtml  %8.1f ms   ratio %.2f\n", ourWrite * 1e3,
                qtWrite * 1e3, ourWrite / qtWrite);
    PrintFigure("RTF: writing / Qt toHtml", ourWrite / qtWrite, GoalKind::AtMost, 1.0);

    QTextCursor cursor(source.findBlockByNumber(kParagraphs / 2));
    QString plain;
    CPlainTextMirror mirror;
    source.documentLayout();
    mirror.Reset(source, plain);
    QObject::connect(&source, &QTextDocument::contentsChange, &source,
                     [&](int position, int, int added) { mirror.Apply(source, position, added, plain); });
    const double keystroke = BestSeconds([&] { cursor.insertText(QStringLiteral("x")); }, 20);
    std::printf("keystroke: insertion + plain text %.2f ms (plain text %lld characters)\n", keystroke * 1e3,
                static_cast<long long>(plain.size()));
    PrintFigure("RTF: keystroke in a 1 MB content", keystroke * 1e3, GoalKind::AtMost, 1000.0 / 60.0, " ms");
    return 0;
}
