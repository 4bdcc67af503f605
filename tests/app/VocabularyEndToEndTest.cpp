// The description-support list used as a user does: a member added in the
// dialog, written to its CSV file and read back, saved, and there again after
// the document is opened anew.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "ui/CommandIds.h"
#include "model/CDocumentData.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CMemberDlg.h"
#include "settings/VocabularyIds.h"
#include "support/EncodedText.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Id = MemberControl;

class VocabularyEndToEndTest : public ShellSessionTest
{
  protected:
    // Matches the exact name and gives the first such entry, or nullptr when there is none. The
    // pointer leads into memberNames itself, so look the member up again after an import or a new
    // Start instead of keeping it.
    const stMemberEntry *Member(const QString &name)
    {
        for (const stMemberEntry &entry : GetDocumentData().memberNames) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    // Imports the support list from the file in the dialog and closes it with OK; the
    // message boxes it shows, answered OK.
    QStringList ImportSupportList(const QString &path, int boxes)
    {
        // boxes must equal the number of message boxes the import raises, because each one uses up
        // a Press step. The steps are queued before the command that opens the dialog is sent.
        ModalScript script;
        script.Then([&path](QWidget *modal) {
            auto *dialog = qobject_cast<CMemberDlg *>(modal);
            // A failed ASSERT here leaves only the lambda, not the helper or the test.
            ASSERT_NE(dialog, nullptr);
            FindControl<QLineEdit>(dialog, Id::SupportListImportPath)->setText(path);
            QTest::mouseClick(FindControl<QPushButton>(dialog, Id::ImportSupportList), Qt::LeftButton);
            QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
        });
        for (int box = 0; box < boxes; ++box)
            script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::DescriptionSupportSettings);
        // This is EXPECT and not ASSERT because gtest's fatal assertions need a function that
        // returns void. The wait also keeps script and path, which the first step captures by
        // reference, alive until the steps are through.
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
        return script.messages;
    }

    // The bytes go out unconverted, so the caller chooses the encoding and the line ends. The file
    // is closed when the function returns, before an import reads it. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, since a failure here ends only this function.
    void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(VocabularyEndToEndTest, AMemberAddedInTheSupportListTravelsThroughItsCsvFileAndTheSavedDocument)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The document may already hold members, so later checks count from this number.
    const size_t before = GetDocumentData().memberNames.size();
    const QString csv = m_home.filePath(QStringLiteral("Documents/support-list.csv"));
    {
        ModalScript script;
        script
            .Then([&csv](QWidget *modal) {
                auto *dialog = qobject_cast<CMemberDlg *>(modal);
                ASSERT_NE(dialog, nullptr);
                const auto click = [dialog](int id) {
                    QTest::mouseClick(FindControl<QPushButton>(dialog, id), Qt::LeftButton);
                };
                click(Id::NewMember);
                FindControl<QLineEdit>(dialog, Id::MemberName)->setText(QStringLiteral("投入口"));
                FindControl<QPlainTextEdit>(dialog, Id::MemberDefinition)
                    ->setPlainText(QStringLiteral("硬貨¬の入口"));
                // The state is added right after its member, while that member is still the one
                // being edited; this is how it lands in that member's states.
                click(Id::NewState);
                FindControl<QLineEdit>(dialog, Id::StateName)->setText(QStringLiteral("¬詰まり"));
                // Export and import use the same path and both run before OK. The file therefore
                // has to contain what was typed a moment ago, and the import meets a member that
                // is already in the list. Each of the two shows one box, hence the two Press steps
                // below.
                FindControl<QLineEdit>(dialog, Id::SupportListExportPath)->setText(csv);
                click(Id::ExportSupportList);
                FindControl<QLineEdit>(dialog, Id::SupportListImportPath)->setText(csv);
                click(Id::ImportSupportList);
                QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
            })
            .Press(QMessageBox::Ok)
            .Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::DescriptionSupportSettings);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        ASSERT_EQ(script.messages.size(), 2);
        EXPECT_TRUE(script.messages[0].contains(csv)) << "the export names its file";
        EXPECT_TRUE(script.messages[1].contains(QStringLiteral("から読み込みました")));
    }
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A row is member, definition, state and the state's definition, here empty, each in quotes,
    // with a comma after the last field as well.
    EXPECT_TRUE(bytes.contains(
        CodePage::ToCp932(QStringLiteral("\"投入口\",\"硬貨¬の入口\",\"¬詰まり\",\"\",\r\n")).bytes));
    // CP932 bytes 81 CA decode to the full-width ￢ (U+FFE2), not to the ¬ (U+00AC) that was typed.
    // Unless the two are treated as one, the import would see ￢詰まり as a second state.
    EXPECT_TRUE(bytes.contains("\x81\xCA")) << "the negation mark in CP932";
    EXPECT_TRUE(bytes.endsWith("\",\r\n"));

    // The one extra member comes from the New button; an import that appended without comparing
    // names would give before + 2.
    ASSERT_EQ(GetDocumentData().memberNames.size(), before + 1) << "reading the file back added nothing";
    ASSERT_NE(Member(QStringLiteral("投入口")), nullptr);
    ASSERT_EQ(Member(QStringLiteral("投入口"))->states.size(), 1u)
        << "￢詰まり read back is the state ¬詰まり";
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    // From here on the checks rest on the saved file alone, so the member is looked up afresh.
    ASSERT_NO_FATAL_FAILURE(Start());
    const stMemberEntry *member = Member(QStringLiteral("投入口"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->explanation, QStringLiteral("硬貨¬の入口"));
    ASSERT_EQ(member->states.size(), 1u);
    EXPECT_EQ(member->states[0].name, QStringLiteral("¬詰まり"));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A support list saved by another tool: Korean in EUC-KR is refused by a box that names the
// file, the line and the encoding, and leaves the document as it was; Japanese in ISO-2022-JP,
// as mail programs write it, is read.
TEST_F(VocabularyEndToEndTest, ASupportListInAnotherEncodingIsRefusedByNameOrReadAsWritten)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const size_t before = GetDocumentData().memberNames.size();
    const QString korean = m_home.filePath(QStringLiteral("Documents/korean.csv"));
    ASSERT_NO_FATAL_FAILURE(WriteFile(
        korean, "\"Member\",\"Definition\",\"State\",\"Definition\"\r\n" +
                    EncodedText(QStringLiteral("\"냉각수 온도\",\"엔진 냉각수의 온도\",\"과열\",\"\",\r\n"),
                                "EUC-KR")));
    const QStringList refused = ImportSupportList(korean, 1);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(korean)) << refused[0].toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("2行目から EUC-KR"))) << refused[0].toStdString();
    // The dialog was still closed with OK after the refusal, so these two checks also cover that
    // OK brings in no part of the file and does not mark the document as modified.
    EXPECT_EQ(GetDocumentData().memberNames.size(), before) << "nothing of the refused file was added";
    EXPECT_FALSE(m_app->m_bModified);

    const QString japanese = m_home.filePath(QStringLiteral("Documents/japanese.csv"));
    // ISO-2022-JP writes Japanese as 7-bit bytes between escape sequences, so there are no high
    // bytes to tell it from plain ASCII.
    ASSERT_NO_FATAL_FAILURE(WriteFile(
        japanese, "\"Member\",\"Definition\",\"State\",\"Definition\"\r\n" +
                      EncodedText(QStringLiteral("\"投入口\",\"硬貨の入口\",\"詰まり\",\"\",\r\n"),
                                  "ISO-2022-JP")));
    // Success shows one box just as a refusal does, so only the text of the message tells them
    // apart.
    const QStringList read = ImportSupportList(japanese, 1);
    ASSERT_EQ(read.size(), 1);
    EXPECT_TRUE(read[0].contains(QStringLiteral("から読み込みました"))) << read[0].toStdString();
    const stMemberEntry *member = Member(QStringLiteral("投入口"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->explanation, QStringLiteral("硬貨の入口"));
    ASSERT_EQ(member->states.size(), 1u);
    EXPECT_EQ(member->states[0].name, QStringLiteral("詰まり"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
