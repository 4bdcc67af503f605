// The RTF exports as LibreOffice Writer reads them: converted headless to
// text and to XHTML, they show the headings, the contents (binary data in
// one of them included) and the logic lines, Japanese included, with the
// bold heading and the keyword colour.

#include "output/ContentRtfExport.h"
#include "output/DocumentRtfExport.h"
#include "output/ExportFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Both conversions run at once; on a busy machine the first start of LibreOffice is slow.
constexpr qint64 kConversionTimeoutMs = 110000;

class WriterCheckTest : public ExportFixture
{
  protected:
    // Starts a conversion of the files in the work folder, with a profile of its own so that
    // two conversions can run side by side.
    void Start(QProcess &process, const QString &soffice, const QString &filter, const QStringList &files)
    {
        const QString profile = work.filePath(u"profile-"_qs + filter.section(u':', 0, 0));
        QStringList arguments{u"-env:UserInstallation=file://"_qs + profile,
                              u"--headless"_qs,
                              u"--norestore"_qs,
                              u"--convert-to"_qs,
                              filter,
                              u"--outdir"_qs,
                              work.filePath(u"out"_qs)};
        for (const QString &file : files)
            arguments.append(work.filePath(file));
        process.start(soffice, arguments);
    }
    static bool Finished(QProcess &process, QElapsedTimer &clock, QString &error)
    {
        if (!process.waitForFinished(int(std::max<qint64>(1, kConversionTimeoutMs - clock.elapsed())))) {
            process.kill();
            process.waitForFinished();
            error = u"soffice did not finish"_qs;
            return false;
        }
        error = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode() == 0;
    }
    QString Converted(const QString &name) const
    {
        return QString::fromUtf8(ReadFile(work.filePath(u"out/"_qs + name)));
    }

    QTemporaryDir work;
};

// The style rule of the span that holds the text: Writer's XHTML gives each
// span a class and the class a rule in the head.
QString StyleOf(const QString &html, const QString &text)
{
    const QRegularExpression span(u"<span class=\"([A-Za-z0-9_]+)\">[^<]*"_qs +
                                  QRegularExpression::escape(text));
    const QRegularExpressionMatch found = span.match(html);
    if (!found.hasMatch())
        return QString();
    const QRegularExpression rule(u"\\."_qs + found.captured(1) + u"\\s*\\{([^}]*)\\}"_qs);
    return rule.match(html).captured(1);
}

// "#rrggbb" of a Windows colour reference.
QString HtmlColor(uint32_t colorRef)
{
    return u"#"_qs + QStringLiteral("%1%2%3")
                         .arg(colorRef & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colorRef >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                         .arg((colorRef >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

TEST_F(WriterCheckTest, WriterShowsHeadingsContentsAndLogicOfBothExports)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_qs);
    const QDir program = QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir();
    if (soffice.isEmpty() || !program.exists(u"libswlo.so"_qs))
        GTEST_SKIP()
            << "LibreOffice Writer is not installed: install the Debian package libreoffice-writer-nogui "
               "(scripts/setup.sh does) to check the RTF exports as Writer reads them";
    ASSERT_TRUE(work.isValid());
    // A hand-written file first: the filter reads code page 932 at all.
    QFile handWritten(work.filePath(u"hand.rtf"_qs));
    ASSERT_TRUE(handWritten.open(QIODevice::WriteOnly));
    handWritten.write("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 Gothic;}}\\f0 "
                      "\\'93\\'fa\\'96\\'7b\\par}");
    handWritten.close();
    // A content that holds binary data whose bytes look like braces and a backslash.
    const QByteArray binary = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil A;}}\\viewkind4\\uc1\\pard\\f0 "
                              "before {\\*\\zupdata\\bin4 }{\\}}after binary\\par\n}";
    shared->CompressedContents = CompressContent(binary);
    shared->OriginalSize = binary.size();
    CRtfTableCollector document;
    ASSERT_TRUE(CZup2RtfExport(Data(), 1).Build(15, ExportRange::All, init, document));
    ASSERT_TRUE(document.WriteFile(work.filePath(u"document.rtf"_qs)));
    ASSERT_TRUE(BuildContentRtf({init, check, shared}).WriteFile(work.filePath(u"content.rtf"_qs)));
    // A content that ends in highlighted, superscript and hidden text, as other editors leave
    // it, followed by logic; a reason of two lines.
    const QByteArray rich =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green255\\blue0;}"
        "\\viewkind4\\uc1\\pard\\f0 body \\highlight1\\super\\v tail}";
    check->CompressedContents = CompressContent(rich);
    check->OriginalSize = rich.size();
    check->Reasoning = u"first reason line\r\nsecond reason line"_qs;
    AppendLine(*check, LineKind::Do, {u"モーター"_qs, QString(), u"止める"_qs, QString()});
    CRtfTableCollector formats;
    ASSERT_TRUE(CZup2RtfExport(Data(), 1).Build(2 | 4 | 8, ExportRange::Current, check, formats));
    ASSERT_TRUE(formats.WriteFile(work.filePath(u"formats.rtf"_qs)));
    const QStringList files{u"hand.rtf"_qs, u"document.rtf"_qs, u"content.rtf"_qs, u"formats.rtf"_qs};

    QElapsedTimer clock;
    clock.start();
    QProcess text;
    QProcess html;
    Start(text, soffice, u"txt:Text (encoded):UTF8"_qs, files);
    Start(html, soffice, u"html:XHTML Writer File:UTF8"_qs,
          {u"document.rtf"_qs, u"content.rtf"_qs, u"formats.rtf"_qs});
    QString error;
    const bool textConverted = Finished(text, clock, error);
    ASSERT_TRUE(textConverted) << error.toStdString();
    const bool htmlConverted = Finished(html, clock, error);
    ASSERT_TRUE(htmlConverted) << error.toStdString();
    EXPECT_TRUE(Converted(u"hand.txt"_qs).contains(u"日本"_qs));
    const QString documentText = Converted(u"document.txt"_qs);
    for (const QString &expected :
         {u"\t1.1 [共有]"_qs, u"日本語 Arial red"_qs, u"1　if <温度>{高い}"_qs, u"温度"_qs, u"◎endif"_qs,
          u"■：要確認"_qs, u"R1, R2"_qs, u"second {line}"_qs, u"before after binary"_qs})
        EXPECT_TRUE(documentText.contains(expected)) << expected.toStdString() << "\n"
                                                     << documentText.toStdString();
    const QString contentText = Converted(u"content.txt"_qs);
    for (const QString &expected :
         {u"1 初期化"_qs, u"日本語 Arial red"_qs, u"2 Check"_qs, u"平文の内容"_qs, u"before after binary"_qs})
        EXPECT_TRUE(contentText.contains(expected)) << expected.toStdString() << "\n"
                                                    << contentText.toStdString();

    const QString contentHtml = Converted(u"content.html"_qs);
    EXPECT_TRUE(StyleOf(contentHtml, u"1 初期化"_qs).contains(u"font-weight:bold"_qs))
        << contentHtml.toStdString();
    const QString documentHtml = Converted(u"document.html"_qs);
    const QString keyword = Data().constructionTable.GetKeyword(LineKind::If) + u" &lt;"_qs;
    const QString color = HtmlColor(Data().constructionTable.GetFormat(LineKind::If).Color);
    EXPECT_TRUE(StyleOf(documentHtml, keyword).contains(u"color:"_qs + color, Qt::CaseInsensitive))
        << color.toStdString() << "\n"
        << documentHtml.toStdString();

    EXPECT_TRUE(Converted(u"formats.txt"_qs).contains(u"first reason line\nsecond reason line"_qs))
        << Converted(u"formats.txt"_qs).toStdString();
    const QString formatsHtml = Converted(u"formats.html"_qs);
    ASSERT_TRUE(formatsHtml.contains(u"モーター"_qs)) << formatsHtml.toStdString();
    const QString logicStyle = StyleOf(formatsHtml, u"モーター"_qs);
    for (const QString &spread : {u"display:none"_qs, u"vertical-align"_qs, u"background"_qs})
        EXPECT_FALSE(logicStyle.contains(spread))
            << "the content's format runs on into the logic: " << logicStyle.toStdString();
}

} // namespace
