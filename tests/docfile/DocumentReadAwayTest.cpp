// A document read on a worker thread into data of its own: the open document stays as it is
// until the read one takes its place, what the reading tells comes afterwards on the calling
// thread, and a read given up leaves nothing behind.

#include "catalogue/CMessageCatalog.h"
#include "docfile/CDocumentReadAway.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "model/CThreadDocumentScope.h"
#include "model/FunctionWorkers.h"
#include "support/CRecordingServices.h"

#include <QThread>

#include <gtest/gtest.h>
#include <vector>

namespace {

// A document of the older format (its reading warns) with that many unit functions.
QByteArray OlderDocumentText(int functions)
{
    CDocumentData data;
    data.ResetToDefaults();
    data.header.Title = QStringLiteral("read away");
    for (int i = 0; i < functions; ++i) {
        CZupFunction &function = *data.functionHolder.CreateFunction(QStringLiteral("f%1").arg(i));
        stLogicLine line;
        line.ConstNo = LineKind::Do;
        line.DataNum = 1;
        line.Parts[0].Text = QStringLiteral("x%1").arg(i);
        function.Lines.append(line);
        function.LineCount = 1;
    }
    data.functionHolder.Update();
    QByteArray text = CXmlSerializer(data).DocumentText();
    text.replace("Version=\"0.4.0\"", "Version=\"0.3.1\"");
    return text;
}

class DocumentReadAwayTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CDocumentData &live = GetDocumentData();
        live.ResetToDefaults();
        live.functionHolder.CreateFunction(QStringLiteral("live"));
        live.functionHolder.Update();
    }
    void TearDown() override { GetDocumentData().ResetToDefaults(); }

    static bool LiveDocumentUntouched()
    {
        const CDocumentData &live = GetDocumentData();
        return live.header.Title.isEmpty() && live.functionHolder.Functions().size() == 2 &&
               GetDocumentData().functionHolder.FindByName(QStringLiteral("live"));
    }

    CRecordingServices m_services;
};

TEST_F(DocumentReadAwayTest, TheReadDocumentTakesThePlaceOfTheOpenOneAndItsWarningComesAfterwards)
{
    const QByteArray text = OlderDocumentText(300);
    CDocumentReadAway reading(false);
    int turns = 0;
    bool untouchedWhileReading = true;
    const std::optional<int> read = reading.ReadText(text, [&] {
        ++turns;
        untouchedWhileReading =
            untouchedWhileReading && LiveDocumentUntouched() && m_services.messages.isEmpty();
        return true;
    });
    ASSERT_EQ(read, std::optional<int>(CXmlSerializer::Read));
    EXPECT_TRUE(untouchedWhileReading);
    EXPECT_TRUE(LiveDocumentUntouched());
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, GetMessageCatalog().FileFromOldVersion());

    reading.TakeOver(GetDocumentData());
    CDocumentData inPlace;
    inPlace.ResetToDefaults();
    ASSERT_EQ(CXmlSerializer(inPlace).ReadDocumentText(text, 0), CXmlSerializer::Read);
    GetDocumentData().functionHolder.Update();
    inPlace.functionHolder.Update();
    EXPECT_EQ(GetDocumentData().header.Title, QStringLiteral("read away"));
    EXPECT_EQ(CXmlSerializer(GetDocumentData()).DocumentText(), CXmlSerializer(inPlace).DocumentText());
}

// Given up at its first turn: the document is grown until its read is still going then.
TEST_F(DocumentReadAwayTest, AReadGivenUpLeavesTheOpenDocumentAndTellsNothing)
{
    bool givenUp = false;
    for (int functions = 1000; !givenUp && functions <= 64000; functions *= 2) {
        m_services.messages.clear();
        CDocumentReadAway reading(false);
        givenUp = !reading.ReadText(OlderDocumentText(functions), [] { return false; });
    }
    ASSERT_TRUE(givenUp) << "no read lasted until its first turn";
    EXPECT_TRUE(LiveDocumentUntouched());
    EXPECT_TRUE(m_services.messages.isEmpty());
}

// The threads that share a bound thread's work find its document and services; other
// threads find the process's own.
TEST(ThreadDocumentScopeTest, WorkersOfABoundThreadFindItsDocumentAndServices)
{
    CRecordingServices processServices;
    CDocumentData own;
    CDeferredServices kept;
    constexpr size_t kWorkers = 4;
    std::vector<CDocumentData *> found(kWorkers);
    std::vector<CCoreServices *> services(kWorkers);
    CDocumentData *unbound = nullptr;
    QThread *thread = QThread::create([&] {
        const CThreadDocumentScope bound({&own, &kept});
        WorkOnFunctionsInTurns(0, kWorkers, kWorkers, [&](size_t i, size_t) {
            found[i] = &GetDocumentData();
            services[i] = CCoreServices::Instance();
        });
    });
    QThread *other = QThread::create([&] { unbound = &GetDocumentData(); });
    thread->start();
    other->start();
    thread->wait();
    other->wait();
    delete thread;
    delete other;
    for (size_t i = 0; i < kWorkers; ++i) {
        EXPECT_EQ(found[i], &own) << i;
        EXPECT_EQ(services[i], &kept) << i;
    }
    EXPECT_EQ(unbound, &GetDocumentData());
    EXPECT_EQ(CCoreServices::Instance(), &processServices);
}

} // namespace
