// A message far wider and taller than a screen of 1,024 by 768, and one that names a file by a
// long path, shown as the program shows its messages: each box shows its text whole (a path
// shortened in its middle, its file name kept; a text taller than the screen its first lines
// and the whole under its details) and its buttons, in both languages.

#include "model/CCoreServices.h"
#include "platform/ui/MessageBoxText.h"
#include "support/MessageBoxSight.h"
#include "support/ModalScript.h"
#include "support/OwnProcess.h"
#include "support/ShellSession.h"
#include "support/SmallScreen.h"

#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MessageBoxSightEndToEndTest : public ShellSessionTest, public ::testing::WithParamInterface<int>
{
  protected:
    struct stSeen
    {
        QStringList faults;
        QString shown;
        QString details;
        QString whole;
    };

    // Shows the message through the program's services and looks at the box as it stands.
    static stSeen Show(const QString &text)
    {
        stSeen seen;
        ModalScript script;
        script.Then([&seen](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            seen.faults = MessageBoxSight::Faults(*box);
            seen.shown = box->text();
            seen.details = box->detailedText();
            seen.whole = MessageBoxWholeText(*box);
            box->button(QMessageBox::Ok)->click();
        });
        CCoreServices::Instance()->MessageBox(text, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
        EXPECT_TRUE(script.Done());
        return seen;
    }
};

TEST_P(MessageBoxSightEndToEndTest, LongTextsAndPathsShowWholeWithTheirButtonsOnASmallScreen)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!InAProcessOfItsOwn({{QStringLiteral("QT_QPA_PLATFORM"), SmallScreenPlatform(folder)}}))
        return;
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), GetParam()));
    ASSERT_NO_FATAL_FAILURE(Start());
    const bool japanese = CMessageCatalog::IsJapanese(GetParam());

    // One paragraph far wider than the screen, and a word without a place to wrap.
    const QString sentence = japanese ? QStringLiteral("イベントの行とステートの行がそろっていないため、状態遷移表を作りませんでした。")
                                      : QStringLiteral("No state-transition table was made: the logic needs both "
                                                       "event lines and state lines. ");
    const QString wide = sentence.repeated(12) + QString(400, u'x');
    const stSeen wideSeen = Show(wide);
    EXPECT_TRUE(wideSeen.faults.isEmpty()) << wideSeen.faults.join(u'\n').toStdString();
    EXPECT_EQ(QString(wideSeen.shown).remove(QChar(0x200B)), wide);

    // Text that wraps by itself (Japanese may break between its characters) is shown as given.
    const QString flowing = sentence.repeated(12);
    const stSeen flowingSeen = Show(flowing);
    EXPECT_TRUE(flowingSeen.faults.isEmpty()) << flowingSeen.faults.join(u'\n').toStdString();
    EXPECT_EQ(flowingSeen.shown, flowing);

    // Far taller than the screen: its first lines, and the whole text under the details.
    QStringList lines;
    for (int line = 1; line <= 200; ++line)
        lines.append(QStringLiteral("%1: %2").arg(line).arg(sentence));
    const QString tall = lines.join(u'\n');
    const stSeen tallSeen = Show(tall);
    EXPECT_TRUE(tallSeen.faults.isEmpty()) << tallSeen.faults.join(u'\n').toStdString();
    EXPECT_TRUE(tallSeen.shown.startsWith(lines.first())) << tallSeen.shown.toStdString();
    EXPECT_EQ(tallSeen.details, tall);
    EXPECT_EQ(tallSeen.whole, tall);

    // A long path keeps its file name in sight, the whole path in the text kept.
    const QString path = QStringLiteral("/home/user/") +
                         QStringLiteral("projects-of-the-vending-machine-department/").repeated(8) +
                         QStringLiteral("meanings-export.csv");
    const QString exported = GetMessageCatalog().ExportedToFile(path, QStringLiteral("meanings"));
    const stSeen pathSeen = Show(exported);
    EXPECT_TRUE(pathSeen.faults.isEmpty()) << pathSeen.faults.join(u'\n').toStdString();
    EXPECT_TRUE(pathSeen.shown.contains(QStringLiteral("/meanings-export.csv"))) << pathSeen.shown.toStdString();
    EXPECT_TRUE(pathSeen.shown.contains(QChar(0x2026))) << pathSeen.shown.toStdString();
    EXPECT_EQ(pathSeen.whole, exported);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MessageBoxSightEndToEndTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish));

} // namespace
