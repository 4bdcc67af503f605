/*
 * Fills a document with settings away from their defaults, writes it to text, reads the text into
 * a second document and compares the two record by record. The four Fill functions set separate
 * members of the same CDocumentData, so their order does not matter. The print target choice is
 * the exception: it lives outside the document and has to be set, reset and restored around the
 * write and the read. A new setting is covered only when it is both filled here and compared at
 * the end.
 */
#include "DocfileTestSupport.h"
#include "docfile/settings/FontTableElement.h"

#include <gtest/gtest.h>

namespace {

// Changes three fields of the canonical format; the rest stay canonical.
stCharFormat Font(uint16_t size, int32_t bold)
{
    stCharFormat format = CanonicalCharFormat();
    format.Face = QStringLiteral("Noto Sans CJK JP");
    format.Size = size;
    format.Bold = bold;
    return format;
}

void FillDisplaySettings(CDocumentData &data)
{
    data.titleTable = {"ID", "名前", "機能", "符号", "子", "工数", "合計"};
    // The three entries cover markup characters that XML must escape, an entry with empty texts,
    // and a text of 128 characters. The empty one stands in the middle, so dropping it would shift
    // the last.
    data.functionTypes = {{3, "AB", "説明 <&>"}, {0, "", ""}, {200, "ZZZZ", QString(128, u'x')}};
    // These fractions are exact in binary and short in decimal, so they can be compared for
    // equality after passing through text.
    data.workTable = {1, 0, 7.5f, 21.25f, 10.5f};
    data.logicView = {0, 1, 1, 2, 3, 4, 0, 0, 0, 0};
    data.headerIO = {0, 0, 0, 3, 4, 0x808080, 0x00FF00, 0, 0, 0, 400, 0, 0};
    stHierarchicalIndexSettings &index = data.indexView;
    index.LexIsDispReuseID = 0;
    index.LexIsDispShortenID = 1;
    index.LexIsDispShortenIdFirstPunctuation = 1;
    index.LexFont = Font(90, 1);
    index.HieFont = CanonicalCharFormat();
    index.HieIDFont = Font(140, 0);
    index.HierZoomVal = 0;
    index.HierZoomWindowAdj = 1;
    index.HieBoxSizeY = 31;
    index.HieBoxSizeX = 200;
    index.HieBoxIntvY = 5;
    index.HieBoxIntvX = 100;
    index.HieIDAlign = 2;
    index.HieFuncAlign = 0;
    index.HieColorDescOn = 15;
    index.HieColorDescOff = 0;
    index.HieColorReuse = 1;
    index.HieColorReuseRef = 2;
    for (int i = 0; i < stTivraNames::kGroupCount; ++i) {
        data.tivraNames.GroupName[i] = QStringLiteral("組%1").arg(i);
        // Group 3 gets an empty second name, to show that an empty text is kept in its place.
        data.tivraNames.GroupNameE[i] = i == 3 ? QString() : QStringLiteral("set %1").arg(i);
    }
    // The remainders keep the last two numbers within 0 to 5 and 0 to 8 while they vary: index 10
    // would give 10, 4 and 1.
    for (int i = 0; i < stTivraNames::kAttributeCount; ++i)
        data.tivraNames.attributes[i] = {QStringLiteral("印%1").arg(i), QStringLiteral("mark %1").arg(i),
                                         uint8_t(i), uint8_t(i % 6), uint8_t(i % 9)};
}

void FillRulesAndWording(CDocumentData &data)
{
    data.fuzzwords = {{"適宜", "など", "a&b"}, 0, 1};
    // Cleared so that the list holds just the rule added below. The list owns its rules through
    // unique pointers.
    data.nonInconsistencies.clear();
    data.nonInconsistencies.push_back(
        std::make_unique<stNonInconsistency>(stNonInconsistency{1, "m1", "s1", "m2", "s2", "dm", "ds"}));
    data.inconsistencies.clear();
    auto relation = std::make_unique<stInconsistency>();
    relation->ConditionCount = 10;
    // Fills each slot up to the capacity with its own pair, such as "m3" and "s3" in slot 3, so
    // conditions that change places are noticed.
    for (int i = 0; i < stInconsistency::kConditionCapacity; ++i)
        relation->conditions[size_t(i)] = {QStringLiteral("m%1").arg(i), QStringLiteral("s%1").arg(i)};
    // 63 characters, but 189 bytes in UTF-8, so a limit counted in bytes would show up as a
    // shortened message.
    relation->Message = QString(63, u'矛');
    data.inconsistencies.push_back(std::move(relation));
    data.testTable = {0, 0, "/knowledge"};
    data.versionControl = {1, 0, 1};
    data.fileNames = {"trace-out.csv", "trace-in.csv", "attr-out.csv", "attr-in.csv", "matrix.csv", 0};
    // Names 0, 5, 10 and so on are empty. A reader or writer that skipped them would move the
    // later names to wrong places.
    for (int i = 0; i < stProcessNames::kCount; ++i)
        data.processNames.names[size_t(i)] = i % 5 == 0 ? QString() : QStringLiteral("工程%1").arg(i);
    // Loaded before the single fields are set, so that the values below stand whatever the loader
    // fills in.
    LoadEnglishSentencePhrases(data.naturalSentence);
    data.naturalSentence.FirstJoiningPhrase = QStringLiteral("then ");
    data.naturalSentence.SecondJoiningPhrase = QStringLiteral(" and then");
    data.naturalSentence.ElswFlag = data.naturalSentence.NestUse = 1;
    data.naturalSentence.SignUseMember = 1;
    data.naturalSentence.Language = 0;
    data.naturalSentence.Output = 2;
    data.naturalSentence.Filename = QStringLiteral("/tmp/文.txt");
    data.naturalSentence.Scope = 1;
    data.quantifiers = {{"every ", "some ", 0, 1}, {"some ", "every ", 1, 0}};
    LoadDefaultParticleWords(data.particles, 0);
    data.particles.Language = 0;
}

void FillPrintAndExports(CDocumentData &data)
{
    stPrintSettings &print = data.printSettings;
    // The fields vary with the index, so targets that change places are noticed. Target 2 gets 2,
    // 52, 2, 1, 0, 0 and 32; the last value doubles each time and fits 16 bits up to index 12.
    for (int i = 0; i < stPrintSettings::TargetCount; ++i)
        print.targets[size_t(i)] = {i % 3, uint16_t(50 + i), i, 1, 0, 0, uint16_t(8 << i)};
    // The first number counts down from 9 while the second alternates between 0 and 1: item 3 gets
    // 6 and 1.
    for (int i = 0; i < stPrintSettings::TitleItemCount; ++i)
        print.titleItems[size_t(i)] = {QStringLiteral("項目%1").arg(i), uint16_t(9 - i), uint16_t(i % 2)};
    print.titleFont = Font(280, 1);
    print.otherFont = CanonicalCharFormat();
    print.marginLeft = 0;
    print.marginRight = 50;
    print.marginTop = 1;
    print.marginBottom = 2;
    print.headerItems = {14, 0, 13};
    print.footerItems = {0, 0, 12};
    print.headerFooterText1 = QStringLiteral("上");
    print.headerFooterText2 = QString(16, u'下');
    data.similar = {100, 0, 64, 10, 0};
    data.similarGlobal = {70, 1, 1, 0, 1};
    data.decisionTable = {1, 0, 0, 1, 1, 5, "判定.csv"};
    data.testSpecification.FileName = QStringLiteral("試験.csv");
    data.idTable = {7, 0, 0, u'-', 1};
    data.exportExplanations = {"説明.rtf", 0};
    data.rtfExport = {"全体.rtf", 0, 2};
}

void FillImporterSettings(CDocumentData &data)
{
    stSttCssSettings &css = data.sttCss;
    css.TblMargin_Top = 0;
    css.TblMargin_Bottom = 9999;
    css.TblLineHeight = 200;
    css.TblBorderColor = 0x0F0;
    css.TblBorderStyle = 8;
    // Only the Action class is changed; the other classes are compared with the values they
    // already have.
    css.classes[stSttCssSettings::Action] = {120, 0xABC, 3, 3, 16, 3, 0xF00, 0, 0, 0};
    // The second block is a default one, which must come back as an entry of its own. The first
    // also carries a negative number.
    data.smdlTables.BlockTBL = {{"ブロック", 4, 12, 1, 2, 3, 4, -1, 0, 7, 8, 9, 10, 11, 12}, {}};
    data.smdlTables.StateTBL = {{1, 2, 3, 4, 5, 6}};
    // Starts from a new record, so fields not named below have their defaults.
    data.specSettings = stSpecSettings();
    data.specSettings.nCbOption = 0;
    data.specSettings.nCbFunction = 10;
    data.specSettings.nRbFunction = 0;
    data.specSettings.strFileInput = QStringLiteral("仕様.txt");
    data.specSettings.strFileExe = QStringLiteral("/usr/local/bin/mecab");
}

// The document holds its rules by unique pointer, and comparing those would compare addresses.
// Copies of the values, in the same order, let two documents be compared by content.
std::vector<stNonInconsistency> Rules(const CDocumentData &data)
{
    std::vector<stNonInconsistency> rules;
    for (const auto &rule : data.nonInconsistencies)
        rules.push_back(*rule);
    return rules;
}

// Copies the values for the same reason as Rules does.
std::vector<stInconsistency> Relations(const CDocumentData &data)
{
    std::vector<stInconsistency> relations;
    for (const auto &relation : data.inconsistencies)
        relations.push_back(*relation);
    return relations;
}

} // namespace

// Every settings record carried by the environment, set away from its defaults,
// reads back equal. The print type is carried but not read, so it is left at 0.
TEST(SettingsRoundTripTest, EverySettingSurvivesASaveAndALoad)
{
    ResetDocument source;
    CDocumentData &data = source.data;
    FillDisplaySettings(data);
    FillRulesAndWording(data);
    FillPrintAndExports(data);
    FillImporterSettings(data);
    // A reference to the one shared choice, not a copy: the writer takes its values from there and
    // the reader puts them back there. The previous values are kept so that the end of the test
    // can restore them.
    stPrintTargetChoice &choice = GetPrintTargetChoice();
    const stPrintTargetChoice previousChoice = choice;
    choice = {5, 0};
    const QByteArray text = WriteFrom(data);
    // Put back to its default after the write, so that the values checked below have to come from
    // the text that is read.
    choice = stPrintTargetChoice();

    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, text), CXmlSerializer::Read);
    const CDocumentData &read = target.data;
    EXPECT_TRUE(read.titleTable == data.titleTable);
    EXPECT_TRUE(read.functionTypes == data.functionTypes);
    // The number of types is held beside the list, so it is checked on its own; here it must be 3.
    EXPECT_EQ(read.functionTypeCount, data.functionTypes.size());
    EXPECT_TRUE(read.workTable == data.workTable);
    EXPECT_TRUE(read.logicView == data.logicView);
    EXPECT_TRUE(read.headerIO == data.headerIO);
    EXPECT_TRUE(read.indexView == data.indexView);
    EXPECT_TRUE(read.tivraNames == data.tivraNames);
    EXPECT_TRUE(read.fuzzwords == data.fuzzwords);
    EXPECT_TRUE(Rules(read) == Rules(data));
    EXPECT_TRUE(Relations(read) == Relations(data));
    EXPECT_TRUE(read.testTable == data.testTable);
    EXPECT_TRUE(read.versionControl == data.versionControl);
    EXPECT_TRUE(read.fileNames == data.fileNames);
    EXPECT_TRUE(read.processNames == data.processNames);
    EXPECT_TRUE(read.naturalSentence == data.naturalSentence);
    EXPECT_TRUE(read.quantifiers == data.quantifiers);
    EXPECT_TRUE(read.particles == data.particles);
    EXPECT_TRUE(read.printSettings == data.printSettings);
    // Looks at the shared object again through the reference, after ReadInto has filled it.
    EXPECT_TRUE(choice == (stPrintTargetChoice{5, 0}));
    EXPECT_TRUE(read.similar == data.similar);
    EXPECT_TRUE(read.similarGlobal == data.similarGlobal);
    EXPECT_TRUE(read.decisionTable == data.decisionTable);
    EXPECT_EQ(read.testSpecification.FileName, data.testSpecification.FileName);
    EXPECT_TRUE(read.idTable == data.idTable);
    EXPECT_TRUE(read.exportExplanations == data.exportExplanations);
    EXPECT_TRUE(read.rtfExport == data.rtfExport);
    EXPECT_TRUE(read.sttCss == data.sttCss);
    EXPECT_TRUE(read.smdlTables == data.smdlTables);
    EXPECT_TRUE(read.specSettings == data.specSettings);
    choice = previousChoice;
}
