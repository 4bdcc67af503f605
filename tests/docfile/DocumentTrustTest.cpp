/*
 * Checks that an analyser program or a requirements host named in a received document takes effect
 * only with the user's agreement. The fixture clears the two stored settings and reads one such
 * document. A test then sets the answer the recording services give, calls the choosing or
 * confirming function, and looks at the recorded messages and at what the settings now hold. The
 * two kinds of agreement differ: a confirmed host is remembered, while a Yes to the document's
 * program leaves the user's own program as it was.
 */
#include "DocfileTestSupport.h"
#include "docfile/AnalyserProgram.h"
#include "docfile/RequirementsHostTrust.h"
#include "support/CRecordingServices.h"
#include "support/TestPaths.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QString kAnalyserValue = QStringLiteral("MorphologicalAnalyserProgram");
const QString kHostsValue = QStringLiteral("ConfirmedRequirementsHosts");

// A received document read into fresh document data, with the user's settings
// store holding neither an analyser nor a confirmed host.
class DocumentTrustTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Values left by a run that stopped before its TearDown would otherwise replace the
        // defaults the tests expect.
        ClearStore();
        const QByteArray text = ReadTestFile(ZupTestData("/settings/received-document.zup"));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-read document.
        ASSERT_EQ(ReadInto(m_document.data, text), CXmlSerializer::Read);
    }
    void TearDown() override { ClearStore(); }

    static void ClearStore()
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
        store.remove(kAnalyserValue);
        store.remove(kHostsValue);
        // Writes the removals out now, before the test goes on to read the settings.
        store.sync();
    }

    QString DocumentProgram() const { return m_document.data.specSettings.strFileExe; }
    QString DocumentHost() const { return m_document.data.environment.JamaHostName; }

    ResetDocument m_document;
    CRecordingServices m_services;
};

} // namespace

TEST(AnalyserProgramTest, ProgramsDiffer)
{
    struct Row
    {
        const char *document;
        const char *user;
        bool differ;
    };
    // A document that names no program does not differ from the user's. Otherwise the comparison
    // is exact: a full path is not the bare name it ends with, and case counts.
    const Row rows[] = {
        {"", "mecab", false},
        {"mecab", "mecab", false},
        {"/usr/bin/mecab", "mecab", true},
        {"Mecab", "mecab", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.document);
        EXPECT_EQ(AnalyserProgramsDiffer(QString::fromUtf8(row.document), QString::fromUtf8(row.user)),
                  row.differ);
    }
}

// The document keeps the program it names, but what runs is the user's own
// program unless the user, shown both, chooses the document's.
TEST_F(DocumentTrustTest, DocumentProgramRunsOnlyAfterConfirmation)
{
    EXPECT_EQ(DocumentProgram(), QStringLiteral("/tmp/not-an-analyser.sh"));
    EXPECT_EQ(UserAnalyserProgram(), QStringLiteral("mecab"));

    // On No the call gives the user's program, which with a cleared store is the default, mecab.
    m_services.answers = {CCoreServices::Answer::No};
    EXPECT_EQ(ChooseAnalyserProgram(DocumentProgram()), QStringLiteral("mecab"));
    // Fatal, because the next line takes the first message by index.
    ASSERT_EQ(m_services.messages.size(), 1);
    const CRecordingServices::Message &question = m_services.messages[0];
    EXPECT_TRUE(question.text.contains(DocumentProgram()));
    EXPECT_TRUE(question.text.contains(QStringLiteral("mecab")));
    EXPECT_EQ(question.buttons, CCoreServices::Buttons::YesNo);

    m_services.answers = {CCoreServices::Answer::Yes};
    EXPECT_EQ(ChooseAnalyserProgram(DocumentProgram()), DocumentProgram());
    // The Yes held for that one call and was not stored as the user's program.
    EXPECT_EQ(UserAnalyserProgram(), QStringLiteral("mecab"));
}

TEST_F(DocumentTrustTest, UsersOwnProgramRunsWithoutAQuestion)
{
    ASSERT_TRUE(SetUserAnalyserProgram(QStringLiteral("/opt/mecab/bin/mecab")));
    EXPECT_EQ(ChooseAnalyserProgram(QStringLiteral("/opt/mecab/bin/mecab")),
              QStringLiteral("/opt/mecab/bin/mecab"));
    // With no program named by the document there is nothing to choose between, so the stored one
    // is used unasked.
    EXPECT_EQ(ChooseAnalyserProgram(QString()), QStringLiteral("/opt/mecab/bin/mecab"));
    EXPECT_TRUE(m_services.messages.isEmpty());
    // With no services installed nobody can be asked, and a differing program counts as declined.
    CCoreServices::Install(nullptr);
    EXPECT_EQ(ChooseAnalyserProgram(DocumentProgram()), QStringLiteral("/opt/mecab/bin/mecab"));
}

// A new document names the program the user runs by default, so converting
// its text asks nothing; one made on Windows keeps its program and the question.
TEST_F(DocumentTrustTest, NewDocumentNamesTheDefaultAnalyserWithoutAQuestion)
{
    ResetDocument fresh;
    EXPECT_EQ(fresh.data.specSettings.strFileExe, UserAnalyserProgram());
    EXPECT_EQ(ChooseAnalyserProgram(fresh.data.specSettings.strFileExe), QStringLiteral("mecab"));
    EXPECT_TRUE(m_services.messages.isEmpty());

    m_services.answers = {CCoreServices::Answer::No};
    // This path is not equal to mecab, so the count of messages goes from none to one.
    EXPECT_EQ(ChooseAnalyserProgram(QStringLiteral("C:\\Program Files\\MeCab\\bin\\mecab.exe")),
              QStringLiteral("mecab"));
    EXPECT_EQ(m_services.messages.size(), 1);
}

// The host from the document is not trusted until the user confirms it once;
// then it is remembered in the user's settings.
TEST_F(DocumentTrustTest, RequirementsHostNeedsTheUsersConfirmation)
{
    EXPECT_EQ(DocumentHost(), QStringLiteral("jama.example.net"));
    EXPECT_FALSE(IsRequirementsHostConfirmed(DocumentHost()));

    m_services.answers = {CCoreServices::Answer::No};
    EXPECT_FALSE(ConfirmRequirementsHost(DocumentHost()));
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_TRUE(m_services.messages[0].text.contains(DocumentHost()));
    // A No stores nothing, so the next call asks again.
    EXPECT_FALSE(IsRequirementsHostConfirmed(DocumentHost()));

    m_services.answers = {CCoreServices::Answer::Yes};
    EXPECT_TRUE(ConfirmRequirementsHost(DocumentHost()));
    // The lookup ignores case and surrounding blanks.
    EXPECT_TRUE(IsRequirementsHostConfirmed(QStringLiteral(" JAMA.example.NET ")));
    EXPECT_TRUE(ConfirmRequirementsHost(DocumentHost()));
    // Three calls gave two questions: the first was declined, the second accepted, and the third
    // found the host already stored.
    EXPECT_EQ(m_services.messages.size(), 2);
    EXPECT_FALSE(IsRequirementsHostConfirmed(QStringLiteral("other.example.net")));
}

TEST_F(DocumentTrustTest, NoHostOrNoQuestionConfirmsNothing)
{
    // A name of blanks alone is refused before any question is put.
    EXPECT_FALSE(ConfirmRequirementsHost(QStringLiteral("  ")));
    EXPECT_FALSE(AddConfirmedRequirementsHost(QString()));
    EXPECT_TRUE(m_services.messages.isEmpty());
    CCoreServices::Install(nullptr);
    EXPECT_FALSE(ConfirmRequirementsHost(DocumentHost()));
}
