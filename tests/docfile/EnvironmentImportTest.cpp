// Settings taken from another document change the tables, never what the unit
// functions carry: every line is derived again with the tables read, every
// function keeps its attribute, and what cannot be kept is asked about first.

#include "docfile/EnvironmentImport.h"

#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/DerivedLineState.h"
#include "model/FunctionAttributeTable.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImportedSettingsTest : public DocumentFixture
{
  protected:
    // Another document whose settings differ as the case needs; its path.
    QString WriteOther(const std::function<void(CDocumentData &)> &shape)
    {
        ResetDocument other;
        shape(other.data);
        const QString path = m_dir.filePath(QStringLiteral("other%1.zup").arg(++m_files));
        EXPECT_TRUE(CXmlSerializer(other.data).WriteDocument(path));
        return path;
    }

    // This document's own file, as it stands.
    QString WriteThis()
    {
        const QString path = m_dir.filePath(QStringLiteral("this.zup"));
        EXPECT_TRUE(CXmlSerializer(Data()).WriteDocument(path));
        return path;
    }

    static CZupFunction &WithAttribute(const QString &name, uint8_t key)
    {
        CZupFunction &function = Create(name);
        function.WorkNum.TypeNo = key;
        AlignFunctionAttributes(Data());
        return function;
    }

    static std::vector<stFunctionType> Definitions(int count, const QString &prefix)
    {
        std::vector<stFunctionType> table;
        for (int i = 1; i <= count; ++i)
            table.push_back({uint8_t(i), prefix + QString::number(i), QString()});
        return table;
    }

    CRecordingServices m_services;
    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(ImportedSettingsTest, LinesAreExplainedAgainByTheQuantifiersRead)
{
    AppendLine(Root(), LineKind::If,
               {QStringLiteral("すべてのドア"), QStringLiteral("が"), QStringLiteral("開")});
    AppendLine(Root(), LineKind::Do,
               {QStringLiteral("各ランプ"), QStringLiteral("を"), QStringLiteral("点灯")});
    RefreshLineState(Root(), Data());
    ASSERT_EQ(Root().Lines[0].QuantifierMark, MarkBits::QuantifierExplanation);
    ASSERT_EQ(Root().Lines[1].QuantifierMark, 0);
    const QString path = WriteOther([](CDocumentData &other) {
        other.quantifiers = {{QStringLiteral("各"), QStringLiteral("ある"), QuantifierType::Universal, 0}};
    });

    ASSERT_TRUE(ImportEnvironmentFromFile(Data(), path));
    const QList<stLogicLine> &lines = Root().Lines;
    EXPECT_EQ(lines[0].QuantifierMark, 0) << "すべての is no quantifier of the settings read";
    EXPECT_TRUE(lines[0].Memo.isEmpty());
    EXPECT_EQ(lines[1].QuantifierMark, MarkBits::QuantifierExplanation);
    EXPECT_TRUE(lines[1].Memo.contains(u'各'));
    EXPECT_EQ(m_services.linesChangedOutside, QList<const CZupFunction *>{&Root()});
    EXPECT_GT(m_services.modifiedCount, 0);
}

// The other document defines neither FS nor SE: the functions keep theirs, the
// definitions in use are carried over and named, and reading this document's
// own settings back gives the table and the assignments of before.
TEST_F(ImportedSettingsTest, EveryFunctionKeepsItsAttributeAndTheOldSettingsComeBackWhole)
{
    const std::vector<stFunctionType> ours = Data().functionTypes;
    ASSERT_EQ(ours.size(), 2u);
    CZupFunction &safety = WithAttribute(QStringLiteral("安全"), ours[0].ID);
    CZupFunction &security = WithAttribute(QStringLiteral("防御"), ours[1].ID);
    const QString own = WriteThis();
    const QString path = WriteOther([](CDocumentData &other) {
        other.functionTypes = {{1, QStringLiteral("HW"), QStringLiteral("hardware")}};
    });

    const stEnvironmentImport imported = ImportEnvironmentFromFile(Data(), path);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported.carriedAttributes, (QStringList{ours[0].mark, ours[1].mark}));
    EXPECT_EQ(safety.WorkNum.Type, ours[0].mark);
    EXPECT_EQ(security.WorkNum.Type, ours[1].mark);
    ASSERT_EQ(Data().functionTypes.size(), 3u);
    EXPECT_EQ(Data().functionTypes[0].mark, QStringLiteral("HW"));

    ASSERT_TRUE(ImportEnvironmentFromFile(Data(), own));
    EXPECT_EQ(Data().functionTypes, ours);
    EXPECT_EQ(safety.WorkNum.TypeNo, ours[0].ID);
    EXPECT_EQ(security.WorkNum.TypeNo, ours[1].ID);
}

// Sixteen definitions leave no room for the one in use: the user is asked
// before anything is read, and Cancel keeps the document as it was.
TEST_F(ImportedSettingsTest, AttributeThatCannotBeKeptIsAskedAboutBeforeReading)
{
    CZupFunction &security = WithAttribute(QStringLiteral("防御"), Data().functionTypes[1].ID);
    const std::vector<stFunctionType> ours = Data().functionTypes;
    const QString path = WriteOther([](CDocumentData &other) {
        other.functionTypes = Definitions(kMaxFunctionAttributes, QStringLiteral("A"));
        other.MaximumNumberOfTabs = 9;
    });

    m_services.answers = {CCoreServices::Answer::Cancel};
    const stEnvironmentImport declined = ImportEnvironmentFromFile(Data(), path);
    EXPECT_FALSE(declined);
    EXPECT_TRUE(declined.cancelled);
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_TRUE(m_services.messages[0].text.contains(ours[1].mark));
    EXPECT_EQ(Data().functionTypes, ours);
    EXPECT_NE(Data().MaximumNumberOfTabs, 9);
    EXPECT_EQ(security.WorkNum.Type, ours[1].mark);
    EXPECT_EQ(m_services.modifiedCount, 0);

    m_services.answers = {CCoreServices::Answer::Ok};
    ASSERT_TRUE(ImportEnvironmentFromFile(Data(), path));
    EXPECT_EQ(Data().MaximumNumberOfTabs, 9);
    EXPECT_EQ(Data().functionTypes.size(), size_t(kMaxFunctionAttributes));
    EXPECT_EQ(security.WorkNum.TypeNo, 0);
}

// A document without settings (an older file, or one cut down by hand) is no
// success: the import says so and the document stays untouched and unmodified.
TEST_F(ImportedSettingsTest, FileWithoutSettingsIsRefusedWithItsReasonAndChangesNothing)
{
    const QString path = m_dir.filePath(QStringLiteral("bare.zup"));
    QFile bare(path);
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zup><Document><Functions Num=\"0\"/>"
               "</Document></Zup>\n");
    bare.close();
    const int tabs = Data().MaximumNumberOfTabs;

    const stEnvironmentImport imported = ImportEnvironmentFromFile(Data(), path);
    EXPECT_FALSE(imported);
    EXPECT_FALSE(imported.cancelled);
    EXPECT_EQ(imported.reason, GetMessageCatalog().FileHoldsNoSettings());
    EXPECT_EQ(m_services.modifiedCount, 0);
    EXPECT_EQ(m_services.undoableImports, 0);
    EXPECT_EQ(Data().MaximumNumberOfTabs, tabs);
}

} // namespace
