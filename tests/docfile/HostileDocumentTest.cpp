#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TreeLimits.h"

namespace {

// A document whose unit functions 1..count each list the next one `copies`
// times as a child, the first being the root.
QByteArray ChainDocument(int count, int copies)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
                      "<FunctionHolder Root=\"1\">\n";
    for (int id = 1; id <= count; ++id) {
        text += "<Function InternalID=\"" + QByteArray::number(id) + "\">";
        for (int copy = 0; copy < copies && id < count; ++copy)
            text += "<Child Descriptor=\"" + QByteArray::number(id + 1) + "\"/>";
        text += "</Function>\n";
    }
    return text + "</FunctionHolder></Document></Zup>\n";
}

class HostileDocumentTest : public ::testing::Test
{
  protected:
    void SetUp() override { GetMessageCatalog().SetLanguage(kLanguageEnglish); }

    // Reads the text and expects the refusal that names the limit.
    void ExpectRefused(const QByteArray &text, const QString &message)
    {
        ResetDocument document;
        CXmlSerializer reader(document.data);
        EXPECT_EQ(reader.ReadDocumentText(text, 0), CXmlSerializer::TreeTooLarge);
        EXPECT_TRUE(reader.ErrorString().contains(message)) << reader.ErrorString().toStdString();
    }
};

} // namespace

// Thirteen functions, each listing the next four times: a file of a few lines
// whose tree would hold tens of millions of placements.
TEST_F(HostileDocumentTest, SharedSubtreesArePassedTheirPlacementLimitAtOpen)
{
    const QString message = GetMessageCatalog().TreeExceedsPlacementLimit(qsizetype(TreeLimits::Placements));
    EXPECT_TRUE(message.contains(QStringLiteral("1000000"))) << message.toStdString();
    ExpectRefused(ReadFixture(QStringLiteral("hostile/shared-subtree.zup")), message);
    ExpectRefused(ChainDocument(13, 4), message);
}

TEST_F(HostileDocumentTest, DeepChainIsRefusedForItsDepthAtOpen)
{
    ExpectRefused(ChainDocument(100'000, 1),
                  GetMessageCatalog().TreeExceedsDepthLimit(qsizetype(TreeLimits::Depth)));
}

// Within the limits the same shapes open, and the refresh builds every placement.
TEST_F(HostileDocumentTest, DocumentsWithinTheLimitsOpen)
{
    ResetDocument shared;
    ASSERT_EQ(ReadInto(shared.data, ChainDocument(6, 4)), CXmlSerializer::Read);
    shared.data.functionHolder.Update();
    EXPECT_EQ(CAbstractIndexItem::CountItems(shared.data.functionHolder.RootIndexItem()),
              size_t(1 + 4 + 16 + 64 + 256 + 1024));

    ResetDocument deep;
    ASSERT_EQ(ReadInto(deep.data, ChainDocument(int(TreeLimits::Depth) + 1, 1)), CXmlSerializer::Read);
    deep.data.functionHolder.Update();
    EXPECT_EQ(CAbstractIndexItem::CountItems(deep.data.functionHolder.RootIndexItem()),
              TreeLimits::Depth + 1);
}

TEST_F(HostileDocumentTest, RefusalIsWorded)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(
        GetMessageCatalog().TreeExceedsDepthLimit(1000),
        QStringLiteral("単位機能のツリーが深すぎます。階層の数がこのプログラムの上限 1000 を超えます。"));
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    EXPECT_EQ(GetMessageCatalog().TreeExceedsDepthLimit(1000),
              QStringLiteral("The tree of functions is too deep: it would have more than 1000 levels, the "
                             "limit of this program."));
}
