// The callee names of Fn lines and the indentation of every line come from the
// document itself, before any function window has shown them.

#include "model/DerivedLineState.h"

#include "docfile/CXmlSerializer.h"
#include "importers/CC2zupWriteZup.h"
#include "model/CDocumentLineRefresh.h"
#include "reqlink/JamaItemHtml.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DerivedLineStateTest : public DocumentFixture
{
  protected:
    static int64_t Step() { return Data().constructionTable.GetIndentWidth(LineKind::If); }

    static QList<int64_t> Tops(const CZupFunction &function)
    {
        QList<int64_t> tops;
        for (const stLogicLine &line : function.Lines)
            tops.append(line.Top);
        return tops;
    }

    // Every Fn line that calls a unit function carries that function's name.
    static void ExpectCalleeNames()
    {
        for (const auto &[id, function] : std::as_const(Holder()).Functions()) {
            for (const stLogicLine &line : function.Lines) {
                if (!IsCallLine(line))
                    continue;
                const CZupFunction *callee = Holder().FindById(line.FunctionDescriptor);
                ASSERT_NE(callee, nullptr);
                EXPECT_EQ(line.Parts[0].Text, callee->Name) << "in " << function.Name.toStdString();
            }
        }
    }

    // The C/C++ fixture folder imported into the fresh document.
    void ImportSourceFolder()
    {
        const QString from = ZupTestData("/c2zup/src");
        const QString sources = m_dir.filePath(QStringLiteral("src"));
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = sources + path.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(path, target));
        }
        QDir().mkpath(m_dir.filePath(QStringLiteral("work")));
        ASSERT_TRUE(CC2zupWriteZup().ImportFolder(sources, m_dir.filePath(QStringLiteral("work/logic.txt"))));
    }

    CRecordingServices services;
    QTemporaryDir m_dir;
};

TEST_F(DerivedLineStateTest, ReadingTakesCalleeNamesFromTheCalleesAndIndentsByTheNesting)
{
    // The sample with one Fn line that stored a name its callee no longer has
    // and one that stored none, as an older writer left them.
    QByteArray text = ReadAll(ZupSample("/vending-machine.zup"));
    const QByteArray stale =
        "<Line FunctionDescriptor=\"1005\" DataNum=\"1\" InternalID=\"1005\"><InputStr>"
        "表示を更新する</InputStr></Line>\n      <Line FunctionDescriptor=\"0\" ConstNo=\"3\"";
    ASSERT_TRUE(text.contains(stale));
    text.replace(stale, QByteArray(stale).replace("表示を更新する", "古い名前"));
    const QByteArray named = "<InputStr>商品を払い出す</InputStr></Line>";
    ASSERT_TRUE(text.contains(named));
    text.replace(named, "</Line>");
    ASSERT_EQ(CXmlSerializer(Data()).ReadDocumentText(text, 0), CXmlSerializer::Read);

    ExpectCalleeNames();
    const CZupFunction *select = Holder().FindByName(QStringLiteral("商品を選択する"));
    ASSERT_NE(select, nullptr);
    // if, Do, else, Fn, endif
    EXPECT_EQ(Tops(*select), QList<int64_t>({0, Step(), 0, Step(), 0}));
}

TEST_F(DerivedLineStateTest, ImportedCallsNameTheirCalleesAndTravelToTheRequirementsServerAndBack)
{
    ASSERT_NO_FATAL_FAILURE(ImportSourceFolder());
    ExpectCalleeNames();
    // Fn Init; while; if; Fn Serve; else; Do; endif; endwhile; Do
    const int64_t w = Step();
    EXPECT_EQ(Tops(Root()), QList<int64_t>({0, 0, w, 2 * w, w, 2 * w, w, 0, 0}));
    const CZupFunction *serve = Holder().FindByName(QStringLiteral("Serve(int n, int kind)"));
    ASSERT_NE(serve, nullptr);
    ASSERT_EQ(serve->Lines.value(2).ConstNo, LineKind::Fn);
    EXPECT_EQ(serve->Lines[2].Top, w) << "below its case";

    const QString description = JamaItemHtml::FunctionToHtml(Root(), 0, Data().constructionTable);
    EXPECT_TRUE(description.contains(QStringLiteral(">Fn [Drop(int n)]</p>")));
    EXPECT_TRUE(JamaItemHtml::ItemHtmlToDocument(Root().Name, description, Holder(), Data().constructionTable)
                    .isEmpty());
    const CZupFunction *readBack = Holder().FindByName(QStringLiteral("Serve(int n, int kind)"));
    ASSERT_NE(readBack, nullptr);
    const CZupFunction *drop = Holder().FindByName(QStringLiteral("Drop(int n)"));
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(readBack->Lines.value(2).ConstNo, LineKind::Fn);
    EXPECT_EQ(readBack->Lines[2].FunctionDescriptor, drop->InternalID) << "the call survives the round trip";
}

// A command that changes a table the derivation reads goes through the one
// derivation: the lines follow the new table, and only the windows of the unit
// functions whose lines changed are told.
TEST_F(DerivedLineStateTest, TableChangeDerivesEveryLineAgainAndTellsTheChangedFunctionsOnly)
{
    CZupFunction &quantified = Create(QStringLiteral("点灯"));
    AppendLine(quantified, LineKind::If,
               {QStringLiteral("あるランプ"), QStringLiteral("が"), QStringLiteral("点灯")});
    CZupFunction &plain = Create(QStringLiteral("消灯"));
    AppendLine(plain, LineKind::If, {QStringLiteral("ランプ"), QStringLiteral("が"), QStringLiteral("消灯")});
    RefreshLineState(Holder(), Data().constructionTable, Data().quantifiers);
    ASSERT_EQ(quantified.Lines[0].QuantifierMark, MarkBits::QuantifierExplanation);
    ASSERT_FALSE(quantified.Lines[0].Memo.isEmpty());
    const QList<stLogicLine> untouched = plain.Lines;

    {
        CDocumentLineRefresh refresh(Data());
        Data().quantifiers.removeIf(
            [](const stQuantifier &entry) { return entry.word == QStringLiteral("ある"); });
    }
    EXPECT_EQ(quantified.Lines[0].QuantifierMark, 0);
    EXPECT_TRUE(quantified.Lines[0].Memo.isEmpty());
    EXPECT_EQ(plain.Lines, untouched);
    EXPECT_EQ(plain.Lines.constData(), untouched.constData()) << "a list left as it was keeps its storage";
    EXPECT_EQ(services.linesChangedOutside, QList<const CZupFunction *>{&quantified});
}

} // namespace
