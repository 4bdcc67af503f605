#include "DocfileTestSupport.h"
#include "docfile/CFunctionMerge.h"
#include "docfile/CVersionComparison.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// Texts that a parser normalising whitespace would change: a part that is
// only a blank and a content with CR LF line breaks.
class OtherDocumentTextTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Root().Contents = QStringLiteral("一行目\r\n二行目");
        stLogicLine line;
        line.ConstNo = LineKind::Do;
        line.DataNum = 4;
        line.Parts[0].Text = QStringLiteral("door");
        line.Parts[1].Text = QStringLiteral(" ");
        line.Parts[2].Text = QStringLiteral("open");
        Root().Lines.append(line);
        Holder().Update();
    }

    // The working "Document" of the written file, taken as it stands and
    // numbered as stored version 1.
    static QString StoredCopyOfWorkingDocument()
    {
        const QString text = QString::fromUtf8(WriteFrom(Data()));
        const qsizetype start = text.indexOf(QLatin1String("<Document"));
        const QLatin1String end("</Document>");
        QString xml = text.mid(start, text.indexOf(end, start) + end.size() - start);
        xml.insert(int(QLatin1String("<Document").size()), QLatin1String(" Version=\"1\""));
        return xml;
    }
};

TEST_F(OtherDocumentTextTest, MergeSourceKeepsBlankPartsAndLineBreaks)
{
    const QByteArray text = WriteFrom(Data());
    CDocumentData target;
    target.ResetToDefaults();
    CFunctionHolder source(&target);
    ASSERT_TRUE(ReadSourceDocument(text, source, target));
    const CZupFunction &read = *source.GetRoot();
    EXPECT_EQ(read.Contents, Root().Contents);
    ASSERT_EQ(read.Lines.size(), 1);
    EXPECT_EQ(read.Lines[0].Parts[1].Text, QStringLiteral(" "));
}

TEST_F(OtherDocumentTextTest, StoredVersionEqualToTheWorkingDataReportsNoChange)
{
    CRecordingServices services;
    stVersionHistory &history = Data().versionHistory;
    history.entries[0] = {StoredCopyOfWorkingDocument(),
                          QStringLiteral(" 1.00"),
                          QStringLiteral("2024/04/01"),
                          QStringLiteral("鈴木"),
                          QString(),
                          1};
    history.count = 1;
    history.nextNumber = 2;
    CVersionComparison(Data()).Compare(0, CVersionComparison::kWorkingData);
    // The heading only: the two states are the same.
    EXPECT_EQ(services.results.size(), 8);
    EXPECT_EQ(services.results.last().text, GetMessageCatalog().WorkingData());
}

} // namespace
