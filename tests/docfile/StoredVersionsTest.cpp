/*
 * Covers the version history of a document: proposing the next number, refusing a version when the
 * history is full, and storing, deleting and opening versions. The numbering is tested on
 * histories in memory, by a table of cases. The file tests store versions through CXmlSerializer
 * in a temporary folder and mostly read the result into a second document, to show that memory and
 * file agree. CRecordingServices records messages, launches and modifications, so the tests can
 * count them.
 */
#include "docfile/StoredVersions.h"

#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "model/VersionLabel.h"
#include "platform/core/ProcessLaunch.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the numbering table. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct NumberingCase
{
    const char *name;
    const char *lastLabel; // null for an empty history
    int32_t updateMajor;
    int32_t updateMinor;
    const char *proposal;
};

class VersionNumbering : public ::testing::TestWithParam<NumberingCase>
{
};

TEST_P(VersionNumbering, ProposalFollowsTheNewestLabelAndTheFlags)
{
    const NumberingCase &c = GetParam();
    stVersionHistory history;
    if (c.lastLabel) {
        // Only the label is set, because the next numbers are worked out from the newest label and
        // not from the entry's own number.
        history.entries[0].label = QString::fromUtf8(c.lastLabel);
        history.count = 1;
    }
    const stVersionControlSettings flags{0, c.updateMajor, c.updateMinor};
    const stVersionNumbers numbers = ComputeNextVersionNumbers(history, flags);
    // Compared as text, which also checks the padding: a major number of one digit has a blank
    // before it, as in " 3.00", and "12.01" has none.
    EXPECT_EQ(FormatVersionLabel(numbers.major, numbers.minor), QString::fromUtf8(c.proposal));
}

// A minor step from 3.99 would give 100, so it becomes 0 and the major number goes to 4. From
// 9999.99 the carry passes the largest major number, and both start again at 0. With both flags
// set only the minor number moves, so 2.07 gives 2.08 and not 3.08.
INSTANTIATE_TEST_SUITE_P(Table, VersionNumbering,
                         ::testing::Values(NumberingCase{"EmptyHistoryNextMinor", nullptr, 0, 1, " 0.01"},
                                           NumberingCase{"MinorCarriesIntoMajor", " 3.99", 0, 1, " 4.00"},
                                           NumberingCase{"LargestMajorWraps", "9999.99", 0, 1, " 0.00"},
                                           NumberingCase{"NextMajor", " 2.07", 1, 0, " 3.00"},
                                           NumberingCase{"MinorWinsOverMajor", " 2.07", 1, 1, " 2.08"},
                                           NumberingCase{"NoFlagRepeats", " 2.07", 0, 0, " 2.07"},
                                           NumberingCase{"TwoDigitMajor", "12.00", 0, 1, "12.01"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StoredVersions, TenthVersionIsTheLastOne)
{
    CRecordingServices services;
    stVersionHistory history;
    // Only the count matters here, the entries stay empty. With nine versions stored there is
    // still room for the tenth; with ten the next one is refused.
    history.count = stVersionHistory::kCapacity - 1;
    EXPECT_FALSE(RefuseWhenVersionHistoryFull(history));
    EXPECT_TRUE(services.messages.isEmpty());

    history.count = stVersionHistory::kCapacity;
    EXPECT_TRUE(RefuseWhenVersionHistoryFull(history));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              FillPlaceholders(GetMessageCatalog().VersionCountLimited(), {QStringLiteral("10")}));
    // The comparison above would also hold if the catalogue text had no place for the number, so
    // its presence is checked separately.
    EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("10")));
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
}

class StoredVersionsFile : public DocumentFixture
{
  protected:
    // Stores versions 1.01, 1.02 and so on, each with another root name, so that a version read
    // back can be told by its content. The count must not exceed 9, since the date has room for
    // one digit of the day.
    void StoreVersions(int count)
    {
        for (int minor = 1; minor <= count; ++minor) {
            Root().Name = QStringLiteral("v%1").arg(minor);
            const stVersionRecord record{1, minor, QStringLiteral("2024/05/0%1 10:00:00").arg(minor),
                                         QStringLiteral("佐藤"), QStringLiteral("第%1版").arg(minor)};
            ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(path, record));
        }
    }

    // Lists the numbers of the used entries only; slots from count onwards are left out.
    static QList<int32_t> Numbers(const stVersionHistory &history)
    {
        QList<int32_t> numbers;
        for (int i = 0; i < history.count; ++i)
            numbers.append(history.entries[i].number);
        return numbers;
    }

    CRecordingServices services;
    QTemporaryDir folder;
    // Initialised from the folder, so it has to stay declared after it.
    QString path = folder.filePath(QStringLiteral("versions.zup"));
};

TEST_F(StoredVersionsFile, DeletingTheSecondOfThreeKeepsTheNumbering)
{
    StoreVersions(3);
    stVersionHistory &history = Data().versionHistory;
    ASSERT_EQ(Numbers(history), (QList<int32_t>{1, 2, 3}));
    EXPECT_EQ(history.nextNumber, 4);

    // The argument is an index, not a version number: index 1 is the version numbered 2. The third
    // version moves down to index 1 but keeps its number, label and comment, and the slot it
    // leaves is cleared.
    DeleteStoredVersion(history, 1);
    EXPECT_EQ(Numbers(history), (QList<int32_t>{1, 3}));
    EXPECT_EQ(history.entries[1].label, QStringLiteral(" 1.03"));
    EXPECT_EQ(history.entries[1].comment, QStringLiteral("第3版"));
    EXPECT_TRUE(history.entries[2].xml.isEmpty());
    EXPECT_EQ(history.entries[2].number, 0);
    // The next number is not lowered, so the number of a deleted version is not given out again.
    EXPECT_EQ(history.nextNumber, 4);
    // The count covers the whole test so far: deleting reports one modification, and storing the
    // three versions reported none.
    EXPECT_EQ(services.modifiedCount, 1);

    // The file changes at the next save, and the numbering survives it.
    ASSERT_TRUE(CXmlSerializer(Data()).WriteDocument(path));
    CDocumentData reread;
    reread.ResetToDefaults();
    ASSERT_EQ(CXmlSerializer(reread).ReadDocument(path, 0), CXmlSerializer::Read);
    EXPECT_EQ(Numbers(reread.versionHistory), (QList<int32_t>{1, 3}));
    EXPECT_EQ(reread.versionHistory.nextNumber, 4);
    // The proposal follows the newest label, 1.03, and not the number of versions left, so it is
    // 1.04.
    EXPECT_EQ(ComputeNextVersionNumbers(reread.versionHistory, {0, 0, 1}), (stVersionNumbers{1, 4}));
}

TEST_F(StoredVersionsFile, VersionZeroPointZeroKeepsNoNumbersInTheFile)
{
    ASSERT_TRUE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(path, {0, 0, {}, {}, {}}));
    EXPECT_EQ(Data().versionHistory.entries[0].label, QStringLiteral(" 0.00"));
    pugi::xml_document stored;
    // The text kept for an entry is a complete XML document of its own, with "Document" as its
    // root.
    ASSERT_TRUE(stored.load_string(Data().versionHistory.entries[0].xml.toStdString().c_str()));
    const pugi::xml_node document = stored.child("Document");
    EXPECT_STREQ(document.attribute("Version").value(), "1");
    EXPECT_FALSE(document.attribute("Major") || document.attribute("Minor"));

    CDocumentData reread;
    reread.ResetToDefaults();
    ASSERT_EQ(CXmlSerializer(reread).ReadDocument(path, 0), CXmlSerializer::Read);
    ASSERT_EQ(reread.versionHistory.count, 1);
    // The label comes back as " 0.00" although the stored text has neither attribute.
    EXPECT_EQ(reread.versionHistory.entries[0].label, QStringLiteral(" 0.00"));
}

// A stored version numbered 0, or not by a number, could be listed but never
// opened: the file is refused, naming the number.
TEST_F(StoredVersionsFile, StoredVersionWithoutAUsableNumberIsRefusedByName)
{
    StoreVersions(2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    // Without this text the replacement below would change nothing, and the test would read an
    // undamaged file.
    ASSERT_TRUE(text.contains("Version=\"2\""));
    for (const char *number : {"0", "abc", "-3"}) {
        SCOPED_TRACE(number);
        QByteArray damaged = text;
        damaged.replace("Version=\"2\"", QByteArray(QByteArray("Version=\"") + number + '"'));
        CDocumentData reread;
        reread.ResetToDefaults();
        CXmlSerializer serializer(reread);
        EXPECT_EQ(serializer.ReadDocumentText(damaged, 0), CXmlSerializer::DamagedFile);
        EXPECT_EQ(serializer.ErrorString(),
                  GetMessageCatalog().StoredVersionNumberInvalid(QString::fromLatin1(number)));
        // One unusable number refuses the whole file: version 1 is sound, but it does not enter
        // the history either.
        EXPECT_EQ(reread.versionHistory.count, 0);
    }
}

// Each store writes the whole file again, and a file past what the reader opens
// would be refused at the next open: the store is refused before anything is
// written, naming both sizes, and so is a plain save that would come out larger.
TEST_F(StoredVersionsFile, StoreOrSavePastTheReadLimitIsRefusedAndWritesNothing)
{
    StoreVersions(2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const int64_t limit = before.size() + 100; // the third version needs about a third more

    const stVersionRecord record{1, 3, QString(), QString(), QString()};
    CXmlSerializer store(Data());
    // The limit belongs to the single serializer, which lets the test reach it with small files.
    store.SetLargestFile(limit);
    EXPECT_FALSE(store.WriteDocumentAsNewVersion(path, record));
    // A refused store must leave the history in memory as it was, or the document would list a
    // version that the file does not hold.
    EXPECT_EQ(Data().versionHistory.count, 2);
    EXPECT_EQ(Data().versionHistory.nextNumber, 3);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    // Both sizes of these small files appear as "1" in the message, which is why the refused save
    // below ends with the same text.
    EXPECT_EQ(store.ErrorString(),
              GetMessageCatalog().FileWouldExceedReadLimit(QStringLiteral("1"), QStringLiteral("1")));

    CXmlSerializer save(Data());
    save.SetLargestFile(before.size() / 2);
    EXPECT_FALSE(save.WriteDocument(path));
    EXPECT_EQ(services.messages.size(), 2);
    EXPECT_EQ(save.ErrorString(), store.ErrorString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file on disk stays as it was";
    file.close();

    // Uses the same document and record as the refused store, so it also shows that the refusals
    // left both usable. Twice the old size is enough room for the third version.
    CXmlSerializer roomy(Data());
    roomy.SetLargestFile(before.size() * 2);
    EXPECT_TRUE(roomy.WriteDocumentAsNewVersion(path, record)) << "a file up to the limit is written";
    EXPECT_EQ(Data().versionHistory.count, 3);
}

TEST_F(StoredVersionsFile, StoredVersionOpensInAnotherProcessByItsNumber)
{
    StoreVersions(3);
    // The entry is chosen by index, but the other process is given the number: index 1 launches
    // version 2.
    ASSERT_TRUE(OpenStoredVersion(Data().versionHistory, 1, path));
    ASSERT_EQ(services.launches.size(), 1);
    EXPECT_EQ(services.launches[0], std::make_pair(path, 2));
    EXPECT_EQ(InstanceArguments(path, 2), (QStringList{"/2", "/2", path}));
    // With three versions the valid indexes are 0 to 2, so index 3 is turned down.
    EXPECT_FALSE(OpenStoredVersion(Data().versionHistory, 3, path));

    // That process reads the version as its document and knows only the versions before it.
    CDocumentData version;
    version.ResetToDefaults();
    // The second argument selects the version: 0, as in the other tests, reads the current
    // document, and 2 reads the stored version of that number.
    ASSERT_EQ(CXmlSerializer(version).ReadDocument(path, 2), CXmlSerializer::Read);
    EXPECT_EQ(version.functionHolder.GetRoot()->Name, QStringLiteral("v2"));
    EXPECT_EQ(version.header.Minor, 2);
    EXPECT_EQ(Numbers(version.versionHistory), (QList<int32_t>{1}));
}

TEST_F(StoredVersionsFile, FailedNewVersionSaveLeavesHistoryAndFileAsTheyWere)
{
    StoreVersions(1);
    const QByteArray before = ReadTestFile(path);
    // A folder in place of the file: the save cannot replace it.
    const QString blocked = folder.filePath(QStringLiteral("blocked.zup"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    EXPECT_FALSE(CXmlSerializer(Data()).WriteDocumentAsNewVersion(blocked, {1, 2, {}, {}, {}}));
    // The version must not stay in the history when the file cannot be written, and its number
    // remains free for the next attempt.
    EXPECT_EQ(Data().versionHistory.count, 1);
    EXPECT_EQ(Data().versionHistory.nextNumber, 2);
    EXPECT_EQ(ReadTestFile(path), before);
}

} // namespace
