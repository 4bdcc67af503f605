/*
 * Drives the dialog that imports a folder of C/C++ sources into the open document. OnConvert
 * doesn't return until the import ends, but it handles events on the way, so the tests of stopping
 * start a timer beforehand and press the progress window from inside it. The outcome is read from
 * the result of OnConvert, from the messages kept by the recording services and from the document,
 * which a stopped or failed import has to leave as it was.
 */
#include "importers/widgets/CC2zupMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/widgets/ImporterIds.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

namespace Ids = C2zupMainDlgIds;

class CC2zupMainDlgTest : public DocumentFixture
{
  protected:
    // Collects the messages of a run; the tests that count them clear the list first.
    CRecordingServices services;
};

// The two ways to stop a run on its progress window.
struct stPress
{
    const char *name;
    std::function<void(CImportProgressDlg &)> press;
};
// The two take different ways in: one clicks the button itself, the other sends a key to the
// window without naming a control.
const stPress kPresses[] = {
    {"Cancel",
     [](CImportProgressDlg &window) {
         QTest::mouseClick(FindControl<QPushButton>(&window, StandardControl::Cancel), Qt::LeftButton);
     }},
    {"Escape", [](CImportProgressDlg &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
};

// The language is set before the dialog is built, and each language gets a new dialog. Language 1
// is Japanese and 0 is English.
TEST_F(CC2zupMainDlgTest, CarriesItsIdsAndTextsInBothLanguages)
{
    struct Texts
    {
        int language;
        QString title, label, refer, convert, cancel;
    };
    for (const Texts &texts :
         {Texts{1, "C/C++ファイルの読み込み", "フォルダー名", "参照", "変換", "キャンセル"},
          Texts{0, "Read C/C++ file", "Folder name", "Refer", "Convert", "Cancel"}}) {
        GetMessageCatalog().SetLanguage(texts.language);
        CC2zupMainDlg dialog(Data());
        EXPECT_EQ(dialog.property(DialogIdProperty).toInt(), Ids::Dialog);
        EXPECT_EQ(dialog.windowTitle(), texts.title);
        EXPECT_EQ(FindControl<QLabel>(&dialog, Ids::FolderLabel)->text(), texts.label);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Refer)->text(), texts.refer);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Convert)->text(), texts.convert);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Cancel)->text(), texts.cancel);
        EXPECT_NE(FindControl<QLineEdit>(&dialog, Ids::Folder), nullptr);
        EXPECT_TRUE(dialog.LogicTextPath().endsWith(QStringLiteral("/Zup/論理記述.txt")));
    }
}

TEST_F(CC2zupMainDlgTest, ConvertImportsTheFolderAndStaysOpen)
{
    CC2zupMainDlg dialog(Data());
    dialog.SetFolder(ZupTestData("/c2zup/src"));
    ASSERT_TRUE(dialog.OnConvert());
    EXPECT_EQ(Root().Name, "main(void)");
    EXPECT_EQ(Root().Children.size(), 3);
    EXPECT_TRUE(FindControl<QPushButton>(&dialog, Ids::Convert)->isEnabled());

    // An empty folder name makes the search fail, and the tree of the first import has to survive
    // that.
    dialog.SetFolder(QString());
    EXPECT_FALSE(dialog.OnConvert());
    EXPECT_EQ(services.messages.last().text, CC2zupWriteZup::kSearchFailedMessage);
    EXPECT_EQ(Root().Name, "main(void)");
}

TEST_F(CC2zupMainDlgTest, EnterAfterTypingAFolderImportsIt)
{
    CC2zupMainDlg dialog(Data());
    dialog.show();
    // The key press below needs the focus in the field, and the focus needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *folder = FindControl<QLineEdit>(&dialog, Ids::Folder);
    folder->setFocus();
    folder->setText(ZupTestData("/c2zup/src"));
    // Return in the field has to start the import without also closing the dialog, as it could in
    // a dialog with a default button.
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_EQ(Root().Name, "main(void)");
    EXPECT_TRUE(dialog.isVisible());
}

// The progress window of a running import: Cancel and Escape each stop the import at
// its next step, which then says so, and the document stays as it was.
TEST_F(CC2zupMainDlgTest, CancelAndEscapeOnTheProgressWindowStopTheImport)
{
    for (const stPress &p : kPresses) {
        SCOPED_TRACE(p.name);
        Root().Name = QStringLiteral("Before");
        services.messages.clear();
        CC2zupMainDlg dialog(Data());
        dialog.SetFolder(ZupTestData("/c2zup/src"));
        // Shows that the window was found and pressed, so that a run which failed for some other
        // reason isn't taken for a stopped one.
        bool pressed = false;
        // Runs at the import's first step, when the run handles events.
        QTimer::singleShot(0, &dialog, [&] {
            // The progress window is made by the running import, so the test has no pointer to it
            // and looks for it among the top-level widgets.
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<CImportProgressDlg *>(window);
                if (!progress || !progress->isVisible())
                    continue;
                p.press(*progress);
                pressed = true;
            }
        });
        EXPECT_FALSE(dialog.OnConvert());
        EXPECT_TRUE(pressed);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, GetMessageCatalog().CImportStopped());
        EXPECT_EQ(Root().Name, "Before");
        EXPECT_TRUE(FindControl<QPushButton>(&dialog, Ids::Convert)->isEnabled());
    }
}

// Cancel or Escape pressed while the tree is built from the converted logic, the last
// step of the import: it is seen there, the document is put back as it was, unmodified,
// and the user is told.
TEST_F(CC2zupMainDlgTest, CancelWhileTheTreeIsBuiltPutsTheDocumentBack)
{
    // The document starts with a tree of its own, Root calling Old, so that putting it back takes
    // more than emptying it. The text, the number of functions and the parent of Old are noted
    // before the first run.
    Root().Name = QStringLiteral("Before");
    CZupFunction &old = Create(QStringLiteral("Old"));
    Call(Root(), old);
    Holder().Update();
    const QByteArray before = CXmlSerializer(Data()).DocumentText();
    const std::size_t functions = Holder().Functions().size();
    const CZupFunction *oldParent = old.PrimaryParent;
    CC2zupMainDlg dialog(Data());
    dialog.SetFolder(ZupTestData("/c2zup/src"));
    for (const stPress &p : kPresses) {
        SCOPED_TRACE(p.name);
        services.messages.clear();
        // Runs whenever the import handles events; presses once the tree is being built.
        int position = 0;
        // With an interval of 0 the timer fires whenever the event loop runs, so it sees the
        // position move on.
        QTimer presser;
        presser.setInterval(0);
        QObject::connect(&presser, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<CImportProgressDlg *>(window);
                if (!progress || !progress->isVisible())
                    continue;
                position = progress->findChild<QProgressBar *>()->value();
                // The building of the tree shows as a position above 990; up to there the presser
                // just waits for its next turn.
                if (position <= 990)
                    continue;
                // Stopped before the press, so that the press happens once.
                presser.stop();
                p.press(*progress);
            }
        });
        presser.start();
        EXPECT_FALSE(dialog.OnConvert());
        EXPECT_GT(position, 990) << "the stop came while the tree was built";
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, GetMessageCatalog().CImportStopped());
        EXPECT_EQ(Holder().Functions().size(), functions);
        EXPECT_EQ(Root().Name, "Before");
        // Compares pointers: the same function object has to be back in place, not an equal copy.
        EXPECT_EQ(Root().Children, QList<CZupFunction *>{&old});
        EXPECT_EQ(old.PrimaryParent, oldParent);
        EXPECT_EQ(CXmlSerializer(Data()).DocumentText(), before);
    }
    // Counted over both stopped runs, as nothing resets it between them.
    EXPECT_EQ(services.modifiedCount, 0);

    // Without a stop the same import builds the tree.
    services.messages.clear();
    ASSERT_TRUE(dialog.OnConvert());
    EXPECT_EQ(Root().Name, "main(void)");
}

} // namespace
