/*
 * Runs requirements texts through the conversion that replaces a document's function tree.
 * Validate looks at the request and returns a message if it cannot run, Run produces a result
 * without touching the document, and Apply puts that result into it. The steps are called in this
 * order and the first failure ends the chain. The tests use this to show that a refused, failed,
 * declined or stopped conversion leaves the document as it was.
 */
#include "catalogue/CMessageCatalog.h"
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/specconv/CSpecConversion.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/SpecialFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SpecWorkFiles;

class SpecConversionTest : public DocumentFixture
{
  protected:
    // The base set-up has to run first, since the root and the holder are used below. The document
    // starts with a root named "Before" and a child "Old", which a successful conversion replaces.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("work"));
        m_request.WorkFolder = m_dir.filePath(QStringLiteral("work"));
        m_request.AnalyserProgram = ZupStubAnalyser();
        m_request.InputPath = m_dir.filePath(QStringLiteral("要求仕様.TXT"));
        m_request.Flags = ReadIntoContent | TextToContent | TextToLogic;
        Root().Name = QStringLiteral("Before");
        Call(Root(), Create(QStringLiteral("Old")));
        Holder().Update();
    }

    void WriteInput(const QStringList &lines) { WriteBytes(m_request.InputPath, Cp932Lines(lines)); }

    // Each stage runs only if the one before it succeeded, so Apply never sees the result of a
    // failed run. Validate gives its reason as a return value that is dropped here; messages in
    // m_host come from the later stages.
    bool RunAndApply()
    {
        stSpecResult result;
        return CSpecConversion::Validate(m_request).isEmpty() &&
               CSpecConversion::Run(m_host, m_request, result) && CSpecConversion::Apply(Data(), result);
    }

    // A conversion that was applied renames the root after the input file and removes "Old", so
    // these two checks show whether Apply took effect.
    void ExpectUntouched()
    {
        EXPECT_EQ(Root().Name, QStringLiteral("Before"));
        EXPECT_NE(Holder().FindByName(QStringLiteral("Old")), nullptr);
    }

    QTemporaryDir m_dir;
    CRecordingServices m_services;
    CRecordingStepHost m_host;
    stSpecRequest m_request;
};

TEST_F(SpecConversionTest, ANumberedTextBecomesUnitFunctionsWithContentAndLogic)
{
    // Each numbered heading becomes a function below the root. The plain sentence under 1. gives a
    // single Do line, while the sentence inside the [構文F005+] block is split into a condition and
    // an action and gives four lines, starting with an If on 温度.
    WriteInput({QStringLiteral("1.概要"), QStringLiteral("本機能は温度を監視する。"),
                QStringLiteral("2.機能"), QStringLiteral("[構文F005+]"),
                QStringLiteral("温度が高いと、ファンを回転する"), QStringLiteral("[構文F005-]")});
    ASSERT_TRUE(RunAndApply()) << m_host.messages.join(u'\n').toStdString();
    EXPECT_TRUE(m_host.messages.isEmpty());

    EXPECT_EQ(Holder().FindByName(QStringLiteral("Old")), nullptr);
    // The root takes its name from the input file without the ending, here written in capitals.
    EXPECT_EQ(Root().Name, QStringLiteral("要求仕様"));
    // The root keeps the whole text with its headings, whereas each function gets only the lines
    // below its own heading.
    EXPECT_TRUE(Root().Contents.startsWith(QStringLiteral("1.概要\r\n本機能は")));
    const CZupFunction *summary = Holder().FindByName(QStringLiteral("概要"));
    const CZupFunction *function = Holder().FindByName(QStringLiteral("機能"));
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(summary->Contents, QStringLiteral("本機能は温度を監視する。\r\n"));
    ASSERT_EQ(summary->Lines.size(), 1);
    EXPECT_EQ(summary->Lines[0].ConstNo, LineKind::Do);
    ASSERT_EQ(function->Lines.size(), 4);
    EXPECT_EQ(function->Lines[0].ConstNo, LineKind::If);
    EXPECT_EQ(function->Lines[0].Parts[0].Text, QStringLiteral("温度"));
    EXPECT_EQ(Root().Children.size(), 2);
}

TEST_F(SpecConversionTest, InputsThatCannotRunAreRefusedBeforeTheDocumentIsTouched)
{
    WriteInput({QStringLiteral("1.概要")});
    const QString missing = m_dir.filePath(QStringLiteral("mecab"));
    const QString large = m_dir.filePath(QStringLiteral("large.txt"));
    {
        // Sets the size to one byte over 16 MiB without writing the data. The inner block closes
        // the file before it is copied.
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));
    }
    const QString largeRtf = m_dir.filePath(QStringLiteral("large.rtf"));
    ASSERT_TRUE(QFile::copy(large, largeRtf));
    const QString invalid = m_dir.filePath(QStringLiteral("invalid.txt"));
    WriteBytes(invalid, "1.\x81\x7f\r\n");
    const QDir dir(m_dir.path());
    const QString fifo = MakeFifo(dir, QStringLiteral("fifo.txt"));
    const QString fifoRtf = MakeFifo(dir, QStringLiteral("fifo.rtf"));
    const QString zero = LinkToDevZero(dir, QStringLiteral("zero.txt"));
    const QString zeroRtf = LinkToDevZero(dir, QStringLiteral("zero.rtf"));
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Problems with an RTF file are told with this line in front of the reason; for plain text the
    // reason stands alone.
    const QString rtfFailed = QStringLiteral("リッチ テキストファイルのオープンに失敗しました。\n");
    // a.rtf and a.doc are never created: they are refused for their type, not because they are
    // missing. The FIFO and device rows check both the text and the RTF path, since reading either
    // could wait or go on without end.
    const struct
    {
        const char *name;
        QString input;
        int flags;
        QString program;
        QString message;
    } cases[] = {
        {"missing analyser", m_request.InputPath, ReadIntoContent | TextToLogic, missing,
         missing + QStringLiteral(": が見つかりません。")},
        {"no input", QString(), ReadIntoContent, m_request.AnalyserProgram,
         QStringLiteral("入力ファイル名が入力されていません。")},
        {"RTF taken as text", m_dir.filePath(QStringLiteral("a.rtf")), InputAsText, m_request.AnalyserProgram,
         QStringLiteral("テキストファイルのみ有効です。")},
        {"unsupported", m_dir.filePath(QStringLiteral("a.doc")), ReadIntoContent, m_request.AnalyserProgram,
         QStringLiteral("サポートしていないファイルです。")},
        {"over 16 MiB", large, ReadIntoContent, m_request.AnalyserProgram, catalog.FileTooLarge(large, 16)},
        {"RTF over 16 MiB", largeRtf, ReadIntoContent, m_request.AnalyserProgram,
         rtfFailed + catalog.FileTooLarge(largeRtf, 16)},
        {"FIFO", fifo, ReadIntoContent, m_request.AnalyserProgram, catalog.NotRegularFile(fifo)},
        {"RTF FIFO", fifoRtf, ReadIntoContent, m_request.AnalyserProgram,
         rtfFailed + catalog.NotRegularFile(fifoRtf)},
        {"device", zero, InputAsText | TextToContent, m_request.AnalyserProgram,
         catalog.NotRegularFile(zero)},
        {"RTF device", zeroRtf, ReadIntoContent, m_request.AnalyserProgram,
         rtfFailed + catalog.NotRegularFile(zeroRtf)},
        {"invalid CP932", invalid, InputAsText | TextToContent, m_request.AnalyserProgram,
         QStringLiteral("1行目")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_request.InputPath = c.input;
        m_request.Flags = c.flags;
        m_request.AnalyserProgram = c.program;
        const QString message = CSpecConversion::Validate(m_request);
        // Only a part of the message is compared, because the CP932 row knows just the line number
        // it must contain.
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    }
    ExpectUntouched();
}

TEST_F(SpecConversionTest, AFailedOrStoppedConversionLeavesTheDocumentAsItWas)
{
    // The [構文F001+] block is never closed. Validate lets this pass, and Run then stops with one
    // message that names the missing closing tag.
    WriteInput({QStringLiteral("1.概要"), QStringLiteral("[構文F001+]"), QStringLiteral("・温度が高い")});
    EXPECT_FALSE(RunAndApply());
    ASSERT_EQ(m_host.messages.size(), 1);
    EXPECT_TRUE(m_host.messages.first().contains(QStringLiteral("[構文F001-]")));

    m_host.stopRequested = true;
    EXPECT_FALSE(RunAndApply());
    ExpectUntouched();
}

// The work files are CP932: characters the code page lacks are named with their lines
// before anything is converted, and declining leaves the document as it was.
TEST_F(SpecConversionTest, CharactersOutsideCp932AreNamedBeforeConverting)
{
    const QString text =
        QStringLiteral("1.概要\r\n本機能は😀温度を監視する。\r\n2.機能\r\n𠮷野家で食べる。\r\n");
    // Written as UTF-8, because CP932 has no codes for these two characters.
    WriteBytes(m_request.InputPath, text.toUtf8());
    const QString question =
        GetMessageCatalog().CharactersWillBeLostInCp932(2, QStringLiteral("😀 𠮷"), QStringLiteral("2, 4"));
    // The text is supplied both as the file and as RootContent, so the same question is expected
    // with and without ReadIntoContent. The cast gives both list entries the type int, which the
    // loop needs to deduce the list.
    for (const int flags : {ReadIntoContent | TextToContent, int(TextToContent)}) {
        SCOPED_TRACE(flags);
        m_request.Flags = flags;
        m_request.RootContent = text;
        // A new host drops the question of the round before; the answer is set afterwards because
        // the assignment would reset it.
        m_host = CRecordingStepHost();
        m_host.answer = false;
        EXPECT_FALSE(RunAndApply());
        EXPECT_EQ(m_host.questions, QStringList{question});
        ExpectUntouched();
    }
    // The new host agrees by default, so this run goes through after the same question. The flags
    // are still those of the last round, TextToContent alone.
    m_host = CRecordingStepHost();
    ASSERT_TRUE(RunAndApply()) << m_host.messages.join(u'\n').toStdString();
    EXPECT_EQ(m_host.questions, QStringList{question});
    const CZupFunction *summary = Holder().FindByName(QStringLiteral("概要"));
    ASSERT_NE(summary, nullptr);
    // The lost character is replaced by a single question mark, although it took two UTF-16 units.
    EXPECT_EQ(summary->Contents, QStringLiteral("本機能は?温度を監視する。\r\n"));
}

TEST_F(SpecConversionTest, ReadingAloneReplacesTheTreeAndFillsTheRoot)
{
    WriteInput({QStringLiteral("1.概要")});
    // Without the two text flags the root receives the text and its new name, but no logic lines.
    m_request.Flags = ReadIntoContent;
    ASSERT_TRUE(RunAndApply());
    EXPECT_EQ(Holder().FindByName(QStringLiteral("Old")), nullptr);
    EXPECT_EQ(Root().Name, QStringLiteral("要求仕様"));
    EXPECT_EQ(Root().Contents, QStringLiteral("1.概要\r\n"));
    EXPECT_TRUE(Root().Lines.isEmpty());

    // An empty file is read as an empty requirements document.
    WriteBytes(m_request.InputPath, QByteArray());
    ASSERT_TRUE(RunAndApply());
    EXPECT_TRUE(Root().Contents.isEmpty());
}

} // namespace
