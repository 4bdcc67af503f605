/*
 * Checks how the settings of a new document are written. For each test the fixture resets a
 * document, writes it to text and parses that text. One test then checks the order of the
 * elements, the other compares them one by one with a golden file.
 */
#include "DocfileTestSupport.h"
#include "SettingsCases.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/settings/FontTableElement.h"
#include "support/CRecordingServices.h"
#include "support/TestPaths.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The settings elements in the order "Environment" holds them, with the
// elements of the document and the environment keys between them.
const char *const kEnvironmentOrder[] = {
    "FontInfo",
    "TitleTable",
    "Construction",
    "TypeTable",
    "AuVerbTable",
    "FAreaTable",
    "IndexViewTable",
    "TivraTable",
    "FuzzwordTable",
    "OutputView",
    "HeaderIOSettings",
    "TestTable",
    "VersionControlTable",
    "WorkTable",
    "TraceTable",
    "InconsistencyTable",
    "FlowchartTable",
    "NaturalSentenceConfiguration",
    "QuantifierSettings",
    "ParticleSettings",
    "PrintSettings",
    "Similar",
    "SimilarGlobal",
    "DecisionTable",
    "ExportExplanations",
    "Zup2RtfSettings",
    "TestSpecification",
    "AttributeFileNames",
    "SttCssSettings",
    "SmdlSettings",
    "SpecSettings",
};

// A new document written while the interface is Japanese, as the golden file was.
class SettingsDefaultsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the reset and the write, so that whatever these two take from the catalogue
        // is in the language of the golden file.
        GetMessageCatalog().SetLanguage(1);
        m_data.ResetToDefaults();
        const QByteArray text = WriteFrom(m_data);
        ASSERT_TRUE(m_written.load_buffer(text.constData(), size_t(text.size()),
                                          pugi::parse_default | pugi::parse_ws_pcdata));
    }

    // A missing element gives a null node, on which further pugixml calls are harmless; the
    // comparison then fails instead of the program.
    pugi::xml_node WrittenDocument() const { return m_written.child("Zup").child("Document"); }

    CRecordingServices m_services;
    CDocumentData m_data;
    pugi::xml_document m_written;
};

// The golden file holds the user's desktop folder as "{Desktop}".
std::string WithDesktopFolder(std::string text)
{
    const std::string placeholder = "{Desktop}";
    const std::string desktop =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    // Each search begins again at the start of the text, so the loop relies on the desktop path
    // not containing the placeholder itself.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
        text.replace(at, placeholder.size(), desktop);
    return text;
}

} // namespace

TEST_F(SettingsDefaultsTest, ElementsStandInTheirFixedOrder)
{
    std::vector<std::string> written;
    for (pugi::xml_node child = WrittenDocument().child("Environment").first_child(); child;
         child = child.next_sibling()) {
        // Collects no more names than the table has, so only the beginning of "Environment" is
        // compared and elements after "SpecSettings" are not looked at.
        if (written.size() < std::size(kEnvironmentOrder))
            written.push_back(child.name());
    }
    EXPECT_EQ(written, std::vector<std::string>(std::begin(kEnvironmentOrder), std::end(kEnvironmentOrder)));
    std::vector<std::string> last;
    // Walks back from the last child and inserts at the front, which leaves the names in document
    // order. With fewer than four children the null nodes give empty names, so the loop still ends
    // and the comparison fails.
    for (pugi::xml_node child = WrittenDocument().last_child(); last.size() < 4;
         child = child.previous_sibling())
        last.insert(last.begin(), child.name());
    EXPECT_EQ(last, (std::vector<std::string>{"UniqueLabel", "Environment", "IDTable", "MemoText"}));
}

// Names and attribute order as the format keeps them, misspellings included.
TEST_F(SettingsDefaultsTest, EachElementMatchesItsGoldenText)
{
    const QByteArray goldenText = ReadTestFile(ZupTestData("/settings/default-elements.xml"));
    pugi::xml_document golden;
    // Parsed without keeping blank texts, so the golden file may be indented; ElementText prints
    // both sides without indentation.
    ASSERT_TRUE(golden.load_buffer(goldenText.constData(), size_t(goldenText.size())));
    const pugi::xml_node environment = WrittenDocument().child("Environment");
    int compared = 0;
    for (pugi::xml_node expected : golden.child("DefaultElements").children()) {
        SCOPED_TRACE(expected.name());
        // "IDTable" stands beside "Environment" in the document, not inside it.
        const pugi::xml_node parent =
            std::string_view(expected.name()) == "IDTable" ? WrittenDocument() : environment;
        EXPECT_EQ(ElementText(parent.child(expected.name())), WithDesktopFolder(ElementText(expected)));
        ++compared;
    }
    // Without this count a golden file that lost its elements would compare nothing and pass. It
    // has to change when an element is added there.
    EXPECT_EQ(compared, 28);
}
