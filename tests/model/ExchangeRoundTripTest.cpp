// The exchange files after a spreadsheet opened and saved them: what comes back
// gives the same file again, and a row the spreadsheet changed so that it names
// another unit function is reported instead of read.

#include "ExchangeFixture.h"
#include "model/CAttributeCsv.h"
#include "model/CListedSettings.h"
#include "model/CTraceabilityMatrix.h"
#include "model/CsvUtilities.h"
#include "model/VocabularyCsv.h"
#include "model/VocabularyList.h"
#include "platform/core/CodePage.h"
#include "support/SpreadsheetFormulaCells.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// What a spreadsheet saves after opening an exported file: numbers in its own form
// (1.10 becomes 1.1, " 1.05" becomes 1.05), a label's guarding apostrophe kept or
// taken off as the spreadsheet chooses, cells quoted only where they must be, every
// row as wide as the widest, line feeds inside cells as LF and rows ended by CR LF.
QByteArray SpreadsheetRewrite(const QByteArray &bytes, bool keepApostrophe)
{
    // The cells as the file holds them: hidden apostrophes keep the reader from taking off the guards.
    constexpr QChar kHiddenApostrophe(0xE000);
    const QList<QStringList> rows =
        ParseCsvRecords(CodePage::FromCp932(bytes).replace(u'\'', kHiddenApostrophe));
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, row.size());
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d+)?\\s*$"));
    QString text;
    for (QStringList row : rows) {
        row.resize(width);
        for (QString &cell : row) {
            cell.replace(kHiddenApostrophe, u'\'');
            if (number.match(cell).hasMatch())
                cell = QString::number(cell.trimmed().toDouble(), 'g', 15);
            else if (!keepApostrophe && cell.startsWith(u'\''))
                cell.remove(0, 1);
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
                cell = u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
        }
        text += row.join(u',') + QStringLiteral("\r\n");
    }
    return CodePage::ToCp932(text).bytes;
}

struct stExchangeKind
{
    const char *name;
    std::function<void(CCp932CsvWriter &)> write;
    // Empties what the file carries, so that the import alone brings it back.
    std::function<void()> forget;
    std::function<void(const QByteArray &)> read;
};

class ExchangeRoundTripTest : public ExchangeFixture
{
  protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // Ten callees give the labels 1.1 to 1.10, which a spreadsheet reads as one number.
        for (int i = 1; i <= 10; ++i) {
            CZupFunction &child = Create(QStringLiteral("子%1").arg(i));
            Call(*m_coins, child);
            m_children.push_back(&child);
        }
        m_children[0]->WorkNum.TypeNo = 1;
        m_children[0]->WorkNum.Type = QStringLiteral("FS");
        m_children[9]->WorkNum.TypeNo = 2;
        m_children[9]->WorkNum.Type = QStringLiteral("SE");
        m_children[9]->Requirements = {QStringLiteral("R-10")};
        m_children[4]->Name = QStringLiteral("改行を\n含む名前");
        m_children[4]->Requirements = {QStringLiteral("R-5")};
        Data().functionTypes[0].Details = QStringLiteral("機能安全,\n\"二行目\"");
        Data().memberNames[0].explanation = QStringLiteral("投入された\n硬貨");
        Holder().RecomputeOutline();
    }

    QList<QStringList> Records(const QByteArray &bytes)
    {
        return ParseCsvRecords(CodePage::FromCp932(bytes));
    }

    QStringList Reports() const
    {
        QStringList reports;
        for (const auto &line : m_services.results) {
            static const QRegularExpression rowReport(QStringLiteral("^\\d+ 行目: "));
            if (rowReport.match(line.text).hasMatch())
                reports.append(line.text);
        }
        return reports;
    }

    // The files users exchange, each with what brings its content back.
    std::vector<stExchangeKind> Kinds()
    {
        static const auto reportNothing = [](const QString &report) {
            ADD_FAILURE() << report.toStdString();
        };
        return {
            {"attributes", [this](CCp932CsvWriter &out) { CAttributeCsv(Data()).BuildExport(out); },
             [this] {
                 Data().functionTypes.clear();
                 for (auto &[id, function] : Holder().Functions())
                     function.WorkNum.TypeNo = 0;
             },
             [this](const QByteArray &bytes) { EXPECT_TRUE(CAttributeCsv(Data()).Import(Records(bytes))); }},
            {"traceability", [this](CCp932CsvWriter &out) { CTraceabilityMatrix(Data()).BuildExport(out); },
             [this] {
                 for (auto &[id, function] : Holder().Functions())
                     function.Requirements.clear();
                 Holder().RecomputeOutline();
             },
             [this](const QByteArray &bytes) {
                 EXPECT_TRUE(CTraceabilityMatrix(Data()).Import(Records(bytes)));
             }},
            {"description-support list",
             [this](CCp932CsvWriter &out) {
                 CListedSettings members;
                 AppendDocumentVocabulary(members, Data().memberNames);
                 BuildSupportListCsv(members, out);
             },
             [this] { Data().memberNames.clear(); },
             [this](const QByteArray &bytes) {
                 ImportSupportListRows(Data(), ParseCsvText(CodePage::FromCp932(bytes)), reportNothing);
             }},
            {"logic vocabulary", [this](CCp932CsvWriter &out) { BuildLogicVocabularyCsv(Data(), true, out); },
             [this] { Data().memberNames.clear(); },
             [this](const QByteArray &bytes) {
                 ImportVocabularyRows(Data(), ParseCsvText(CodePage::FromCp932(bytes)), reportNothing);
             }},
        };
    }

    QByteArray Exported(const stExchangeKind &kind)
    {
        CCp932CsvWriter writer;
        kind.write(writer);
        return Written(writer);
    }

    // The saved file read into a document that forgot what the file carries: exporting
    // again gives the exported file, and no row is reported.
    void ExpectImportedWhole(const stExchangeKind &kind, const QByteArray &exported, const QByteArray &saved)
    {
        kind.forget();
        m_services.results.clear();
        kind.read(saved);
        EXPECT_EQ(CodePage::FromCp932(Exported(kind)).toStdString(),
                  CodePage::FromCp932(exported).toStdString());
        EXPECT_TRUE(Reports().isEmpty()) << Reports().join(u'\n').toStdString();
    }

    // Every name the logic uses is registered first, so that the marks of the files do not change.
    void RegisterLogicVocabulary()
    {
        CCp932CsvWriter usage;
        BuildLogicVocabularyCsv(Data(), true, usage);
        ImportVocabularyRows(Data(), ParseCsvText(usage.Text()),
                             [](const QString &report) { ADD_FAILURE() << report.toStdString(); });
    }

    std::vector<CZupFunction *> m_children;
};

TEST_F(ExchangeRoundTripTest, EachFileSavedByASpreadsheetImportsBackToTheSameFile)
{
    RegisterLogicVocabulary();
    for (const stExchangeKind &kind : Kinds()) {
        for (const bool keepApostrophe : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) +
                         (keepApostrophe ? ", apostrophe kept" : ", apostrophe taken off"));
            const QByteArray exported = Exported(kind);
            const QByteArray saved = SpreadsheetRewrite(exported, keepApostrophe);
            ASSERT_NE(saved, exported) << "the spreadsheet changed the file";
            ExpectImportedWhole(kind, exported, saved);
        }
    }
}

// Characters that CP932 writes as codes reading back as other characters ("¥" as a backslash,
// "〜" as "～", "¬" as "￢", ...) come back as the document writes them, from every exchange file,
// over random texts: ids, attribute symbols and explanations, names and definitions.
TEST_F(ExchangeRoundTripTest, CharactersCp932ReadsBackOtherwiseComeBackAsTheDocumentWritesThem)
{
    const QStringList pieces = {QStringLiteral("¥"), QStringLiteral("〜"), QStringLiteral("¬"),
                                QStringLiteral("−"), QStringLiteral("—"),  QStringLiteral("‖"),
                                QStringLiteral("¢"), QStringLiteral("£"),  QStringLiteral("1"),
                                QStringLiteral("R"), QStringLiteral("開"), QStringLiteral("秒")};
    std::mt19937 random(98);
    int serial = 0;
    // A text of a few random pieces, different from every other by its serial number.
    const auto text = [&](int pieceCount) -> QString {
        QString made;
        for (int i = 0; i < pieceCount; ++i)
            made += pieces[int(random() % pieces.size())];
        return made + QString::number(++serial);
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Root().Requirements = {QStringLiteral("¥100"), QStringLiteral("1〜2"), QStringLiteral("R−1")};
        for (CZupFunction *child : m_children)
            child->Requirements = {text(3), text(2)};
        Data().functionTypes[0].mark = QStringLiteral("¥") + QString::number(round % 10);
        Data().functionTypes[0].Details = text(5);
        Data().functionTypes[1].Details = text(4);
        const QString member = QStringLiteral("弁") + text(2);
        m_coins->Lines.clear();
        AppendLine(*m_coins, LineKind::If, {member, QStringLiteral("が"), QStringLiteral("¬開"), QString()});
        AppendLine(*m_coins, LineKind::Do,
                   {member, QStringLiteral("を"), QStringLiteral("1〜2秒"), QString()});
        AppendLine(*m_coins, LineKind::If, {member, QStringLiteral("が"), text(3), QString()});
        Data().memberNames = {{member, text(4), {{QStringLiteral("¬開"), text(3)}}}};
        Holder().RecomputeOutline();
        RegisterLogicVocabulary();
        for (const stExchangeKind &kind : Kinds()) {
            SCOPED_TRACE(kind.name);
            CCp932CsvWriter before;
            kind.write(before);
            kind.read(Written(before));
            CCp932CsvWriter after;
            kind.write(after);
            EXPECT_EQ(after.Text().toStdString(), before.Text().toStdString());
        }
        // A vocabulary that forgot them registers the names as the logic writes them.
        Data().memberNames.clear();
        CCp932CsvWriter usage;
        BuildLogicVocabularyCsv(Data(), true, usage);
        ImportVocabularyRows(Data(), ParseCsvText(CodePage::FromCp932(Written(usage))),
                             [](const QString &report) { ADD_FAILURE() << report.toStdString(); });
        ASSERT_EQ(Data().memberNames.size(), 1u);
        QStringList states;
        for (const stStateEntry &state : Data().memberNames[0].states)
            states.append(state.name);
        EXPECT_EQ(Data().memberNames[0].name, member);
        EXPECT_TRUE(states.contains(QStringLiteral("¬開"))) << states.join(u' ').toStdString();
        EXPECT_TRUE(states.contains(QStringLiteral("1〜2秒"))) << states.join(u' ').toStdString();
    }
}

// Texts planted to run as formulas, as a received document may carry them, are written
// so that a spreadsheet reads them as text, and each import gives them back unchanged.
TEST_F(ExchangeRoundTripTest, FormulaLikeTextsAreWrittenAsTextAndImportedWhole)
{
    m_children[1]->Name = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    m_children[2]->Name = QStringLiteral("-2+3");
    m_children[2]->Requirements = {QStringLiteral("=1+2 @SUM(A1)")};
    Data().functionTypes[0].mark = QStringLiteral("+A");
    Data().functionTypes[1].Details = QStringLiteral("=cmd|' /C calc'!A0");
    Data().memberNames.push_back(
        {QStringLiteral("@cmd"), QStringLiteral("\t=def"), {{QStringLiteral("-x"), QStringLiteral("+y")}}});
    Holder().RecomputeOutline();
    RegisterLogicVocabulary();
    for (const stExchangeKind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray exported = Exported(kind);
        EXPECT_EQ(SpreadsheetFormulaCells(CodePage::FromCp932(exported)), QStringList());
        ExpectImportedWhole(kind, exported, exported);
    }
    EXPECT_EQ(m_children[2]->Requirements, std::set<QString>{QStringLiteral("=1+2 @SUM(A1)")});
    EXPECT_EQ(Data().functionTypes[1].Details, QStringLiteral("=cmd|' /C calc'!A0"));
}

// A file written without the guarding apostrophe (by an older version) and saved by a
// spreadsheet names 1.1 twice: the second row is reported, and 1.10 keeps its attribute.
TEST_F(ExchangeRoundTripTest, AnUnguardedLabelThatBecameAnotherIsReportedNotGivenTheRow)
{
    CCp932CsvWriter writer;
    CAttributeCsv(Data()).BuildExport(writer);
    QString text = CodePage::FromCp932(Written(writer));
    text.replace(QStringLiteral("\"'"), QStringLiteral("\""));
    text += QStringLiteral("\"9.9\",\"ない\",\"○\",\"\",\r\n");
    const QByteArray saved = SpreadsheetRewrite(CodePage::ToCp932(text).bytes, false);

    ASSERT_TRUE(CAttributeCsv(Data()).Import(Records(saved)));
    EXPECT_EQ(m_children[0]->WorkNum.TypeNo, 1) << "1.1 keeps its own row";
    EXPECT_EQ(m_children[9]->WorkNum.TypeNo, 2) << "the row meant for 1.10 changes nothing";
    EXPECT_EQ(
        Reports(),
        (QStringList{
            QStringLiteral("18 行目: 項番 \"1.1\" の単位機能は 9 行目で読み込み済みのため、"
                           "この行は読み込みませんでした（表計算ソフトが 1.10 を 1.1 と読んだときなど）。"),
            QStringLiteral("20 行目: 項番 \"9.9\" の単位機能がないため、この行は読み込みませんでした。")}));

    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    m_services.results.clear();
    CAttributeCsv(Data()).Import(Records(saved));
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(Reports().size(), 0);
    const auto english =
        std::count_if(m_services.results.begin(), m_services.results.end(),
                      [](const auto &line) { return line.text.startsWith(QStringLiteral("Row ")); });
    EXPECT_EQ(english, 2);
}

// A line feed inside a cell is written in quotes and read whole: an explanation and a
// unit-function name over two lines no longer empty or cut the rows after them.
TEST_F(ExchangeRoundTripTest, LineFeedsInsideCellsAreReadWhole)
{
    EXPECT_EQ(ParseCsvRecords(QStringLiteral("\"a\r\nb\",\"c\rd\",\r\n\"e\",\r\n")),
              (QList<QStringList>{{QStringLiteral("a\nb"), QStringLiteral("c\rd")}, {QStringLiteral("e")}}));
    CCp932CsvWriter writer;
    CTraceabilityMatrix(Data()).BuildExport(writer);
    const QByteArray exported = Written(writer);
    m_children[4]->Requirements.clear();
    m_children[9]->Requirements.clear();
    ASSERT_TRUE(CTraceabilityMatrix(Data()).Import(Records(exported)));
    EXPECT_EQ(m_children[4]->Requirements, std::set<QString>{QStringLiteral("R-5")});
    EXPECT_EQ(m_children[9]->Requirements, std::set<QString>{QStringLiteral("R-10")});

    CCp932CsvWriter attributes;
    CAttributeCsv(Data()).BuildExport(attributes);
    const QByteArray attributeFile = Written(attributes);
    Data().functionTypes[0].Details.clear();
    Data().functionTypes[1].Details.clear();
    ASSERT_TRUE(CAttributeCsv(Data()).Import(Records(attributeFile)));
    EXPECT_EQ(Data().functionTypes[0].Details, QStringLiteral("機能安全,\n\"二行目\""));
    EXPECT_EQ(Data().functionTypes[1].Details, QStringLiteral("セキュリティ"));
}

} // namespace
