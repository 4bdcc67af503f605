#include "DocfileTestSupport.h"
#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CFunctionMerge.h"
#include "docfile/CVersionComparison.h"
#include "model/TreeLimits.h"
#include "support/CRecordingServices.h"
#include "support/FileBytes.h"
#include "support/LongLogicDocument.h"
#include "support/NestedLogicDocument.h"

#include <QTemporaryDir>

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

// The older form of a chain: unit functions 1..count, each placed below the one before.
QByteArray ChainDocumentWithParentIds(int count)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document><Functions>\n";
    for (int id = 1; id <= count; ++id)
        text += "<Function InternalID=\"" + QByteArray::number(id) + "\" ParentInternalID=\"" +
                QByteArray::number(id - 1) + "\"/>\n";
    return text + "</Functions></Document></Zup>\n";
}

class HostileDocumentTest : public ::testing::Test
{
  protected:
    void SetUp() override { GetMessageCatalog().SetLanguage(kLanguageEnglish); }

    // Reads the text and expects the refusal that names the limit, given
    // before a single record of the file is built.
    void ExpectRefused(const QByteArray &text, const QString &message)
    {
        ResetDocument document;
        const size_t before = document.data.functionHolder.Functions().size();
        CXmlSerializer reader(document.data);
        EXPECT_EQ(reader.ReadDocumentText(text, 0), CXmlSerializer::TreeTooLarge);
        EXPECT_TRUE(reader.ErrorString().contains(message)) << reader.ErrorString().toStdString();
        EXPECT_EQ(document.data.functionHolder.Functions().size(), before);
    }
};

} // namespace

// Thirteen functions, each listing the next four times: a file of a few lines
// whose tree would hold tens of millions of placements.
TEST_F(HostileDocumentTest, SharedSubtreesArePassedTheirPlacementLimitAtOpen)
{
    const QString message = GetMessageCatalog().TreeExceedsPlacementLimit(qsizetype(TreeLimits::Placements));
    EXPECT_TRUE(message.contains(QStringLiteral("50000"))) << message.toStdString();
    ExpectRefused(ReadFixture(QStringLiteral("hostile/shared-subtree.zup")), message);
    ExpectRefused(ChainDocument(13, 4), message);
}

TEST_F(HostileDocumentTest, DeepChainIsRefusedForItsDepthAtOpen)
{
    const QString message = GetMessageCatalog().TreeExceedsDepthLimit(qsizetype(TreeLimits::Depth));
    // As long a chain as the number of unit functions allows.
    ExpectRefused(ChainDocument(40'000, 1), message);
    ExpectRefused(ChainDocumentWithParentIds(40'000), message);
}

// The other file of a merge and a stored version being compared are refused
// as an opened file is, before any record of theirs is built.
TEST_F(HostileDocumentTest, MergeSourceAndComparedVersionPastTheLimitAreRefused)
{
    const QByteArray text = ChainDocument(13, 4);
    const QString message = GetMessageCatalog().TreeExceedsPlacementLimit(qsizetype(TreeLimits::Placements));
    CRecordingServices services;
    ResetDocument document;
    CFunctionHolder source(&document.data);
    EXPECT_FALSE(ReadSourceDocument(text, source, document.data));
    EXPECT_TRUE(source.Functions().empty());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, message);

    QString stored = QString::fromUtf8(text);
    stored = stored.mid(stored.indexOf(QLatin1String("<Document")));
    stored.truncate(stored.indexOf(QLatin1String("</Document>")) + int(QLatin1String("</Document>").size()));
    stored.insert(int(QLatin1String("<Document").size()), QLatin1String(" Version=\"1\""));
    stVersionHistory &history = document.data.versionHistory;
    history.entries[0].xml = stored;
    history.count = 1;
    services.messages.clear();
    CVersionComparison(document.data).Compare(0, CVersionComparison::kWorkingData);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, message);
    EXPECT_TRUE(services.results.isEmpty());
}

// Ids that cannot be told apart leave no tree to measure: the file is refused for them.
TEST_F(HostileDocumentTest, DuplicateIdIsRefusedBeforeTheTreeIsMeasured)
{
    QByteArray text = ChainDocument(13, 4);
    text.replace("</FunctionHolder>", "<Function InternalID=\"7\"/></FunctionHolder>");
    ResetDocument document;
    CXmlSerializer reader(document.data);
    EXPECT_EQ(reader.ReadDocumentText(text, 0), CXmlSerializer::DamagedFile);
    EXPECT_TRUE(reader.ErrorString().contains(QStringLiteral("7"))) << reader.ErrorString().toStdString();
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

    ResetDocument older;
    ASSERT_EQ(ReadInto(older.data, ChainDocumentWithParentIds(int(TreeLimits::Depth) + 1)),
              CXmlSerializer::Read);
    older.data.functionHolder.Update();
    EXPECT_EQ(CAbstractIndexItem::CountItems(older.data.functionHolder.RootIndexItem()),
              TreeLimits::Depth + 1);
}

// No edit makes such a tree any more; should one still be held, it is not
// written, since the reader would refuse the file, and the file on disk stays.
TEST_F(HostileDocumentTest, TreePastALimitIsNotSaved)
{
    CRecordingServices services;
    ResetDocument document;
    CFunctionHolder &holder = document.data.functionHolder;
    CZupFunction *leaf = holder.CreateFunction(QStringLiteral("leaf"));
    holder.GetRoot()->Children.fill(leaf, qsizetype(TreeLimits::Placements));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("past.zup"));
    ASSERT_TRUE(WriteAll(path, "kept"));
    CXmlSerializer writer(document.data);
    EXPECT_FALSE(writer.WriteDocument(path));
    EXPECT_FALSE(writer.WriteDocumentAsNewVersion(path, stVersionRecord()));
    EXPECT_EQ(ReadAll(path), "kept");
    EXPECT_EQ(writer.ErrorString(), TreeLimitMessage(TreeLimit::Placements));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text, TreeLimitMessage(TreeLimit::Placements));
}

// Unit functions outside the tree cost as much as placed ones: their number is
// bounded at open and at save alike.
TEST_F(HostileDocumentTest, DocumentOfTooManyUnitFunctionsIsRefusedAtOpenAndNotSaved)
{
    const QString message = TreeLimitMessage(TreeLimit::UnitFunctions);
    EXPECT_TRUE(message.contains(QStringLiteral("80000"))) << message.toStdString();
    ExpectRefused(ChainDocument(int(TreeLimits::UnitFunctions) + 1, 0), message);

    CRecordingServices services;
    ResetDocument document;
    CFunctionHolder &holder = document.data.functionHolder;
    while (holder.Functions().size() <= TreeLimits::UnitFunctions)
        holder.CreateRawFunction(QString());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.zup"));
    ASSERT_TRUE(WriteAll(path, "kept"));
    CXmlSerializer writer(document.data);
    EXPECT_FALSE(writer.WriteDocument(path));
    EXPECT_EQ(ReadAll(path), "kept");
    EXPECT_EQ(writer.ErrorString(), message);
}

TEST_F(HostileDocumentTest, RefusalIsWorded)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(
        GetMessageCatalog().TreeExceedsDepthLimit(1000),
        QStringLiteral("単位機能のツリーが深すぎます。階層の数がこのプログラムの上限 1000 を超えます。"));
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    EXPECT_EQ(GetMessageCatalog().TreeExceedsDepthLimit(1000),
              QStringLiteral("The tree of unit functions is too deep: it would have more than 1000 levels, the "
                             "limit of this program."));
}

// Logic nested past the limit of the readers of logic would be laid out with an indentation
// that grows with the square of its depth: the document is refused at reading, by name and
// limit, where its merge and its opening would hold the program; at the limit it opens.
TEST_F(HostileDocumentTest, LogicNestedPastTheLimitIsRefusedAtReading)
{
    const QByteArray tooDeep = NestedLogicDocument(MaxLogicNesting + 1);
    ResetDocument document;
    CXmlSerializer reader(document.data);
    EXPECT_EQ(reader.ReadDocumentText(tooDeep, 0), CXmlSerializer::LogicTooDeep);
    EXPECT_EQ(reader.ErrorString(), GetMessageCatalog().LogicNestedTooDeepToOpen("deep", MaxLogicNesting));
    EXPECT_TRUE(reader.ErrorString().contains(QString::number(MaxLogicNesting)));

    CRecordingServices services;
    ResetDocument target;
    CFunctionHolder source(&target.data);
    EXPECT_FALSE(ReadSourceDocument(tooDeep, source, target.data));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().LogicNestedTooDeepToOpen("deep", MaxLogicNesting));

    ResetDocument within;
    EXPECT_EQ(ReadInto(within.data, NestedLogicDocument(MaxLogicNesting)), CXmlSerializer::Read);
}

// A unit function longer than one may be is refused at reading, naming the file, the unit
// function and the limit, before its lines cost the memory of all of them; at the limit it reads.
TEST_F(HostileDocumentTest, LogicLongerThanTheLimitIsRefusedAtReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.zup"));
    const QByteArray tooLong = LongLogicDocument(LineLimits::LinesPerFunction + 1);
    ASSERT_TRUE(WriteAll(path, tooLong));
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString refusal = catalog.LogicTooLongToOpen(QStringLiteral("long"), 50000);
    {
        ResetDocument document;
        CXmlSerializer reader(document.data);
        EXPECT_EQ(reader.ReadDocument(path, 0), CXmlSerializer::LogicTooLong);
        EXPECT_EQ(reader.ErrorString(), catalog.FileCannotOpen(path) + u'\n' + refusal);
    }
    CRecordingServices services;
    ResetDocument target;
    CFunctionHolder source(&target.data);
    EXPECT_FALSE(ReadSourceDocument(tooLong, source, target.data, path));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.FileCannotOpen(path) + u'\n' + refusal);

    ResetDocument within;
    EXPECT_EQ(ReadInto(within.data, LongLogicDocument(LineLimits::LinesPerFunction)), CXmlSerializer::Read);
    EXPECT_EQ(within.data.functionHolder.FindByName(QStringLiteral("long"))->Lines.size(),
              LineLimits::LinesPerFunction);
}

TEST_F(HostileDocumentTest, LengthRefusalIsWorded)
{
    EXPECT_EQ(GetMessageCatalog().LogicTooLongToOpen("long", 50000),
              QStringLiteral("The logic of the unit function \"long\" has more than 50000 lines, the most one can "
                             "hold. Nothing was read."));
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(GetMessageCatalog().LogicTooLongToOpen("long", 50000),
              QStringLiteral(
                  "単位機能「long」の論理記述が上限の 50000 行を超えています。何も読み込みませんでした。"));
}

TEST_F(HostileDocumentTest, NestingRefusalIsWorded)
{
    EXPECT_EQ(
        GetMessageCatalog().LogicNestedTooDeepToOpen("deep", 500),
        QStringLiteral("The logic of the unit function \"deep\" is nested more than 500 levels deep, more than "
                       "can be shown. Nothing was read."));
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_EQ(GetMessageCatalog().LogicNestedTooDeepToOpen("deep", 500),
              QStringLiteral("単位機能「deep」の論理記述は入れ子が 500 段を超えていて、表示できません。"
                             "何も読み込みませんでした。"));
}
