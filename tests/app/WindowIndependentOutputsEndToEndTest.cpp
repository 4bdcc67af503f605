// What the document prints, says in sentences, exports as RTF and sends to the
// requirements server is the same before and after its function windows are
// opened: the program opens the sample, or imports a C/C++ folder, and writes
// each output; then every unit function's window is opened and each output is
// written again.

#include "app/COptionalFeaturesDlg.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CAttributeCsv.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentOutputs.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WindowIndependentOutputsEndToEndTest : public ShellSessionTest
{
  protected:
    void ImportSourceFolder()
    {
        ModalScript script;
        PressInLauncher(script, OptionalFeaturesIds::CSourceImport);
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, C2zupMainDlgIds::Folder)->setText(ZupTestData("/c2zup/src"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, C2zupMainDlgIds::Convert), Qt::LeftButton);
            QTest::mouseClick(FindControl<QPushButton>(dialog, C2zupMainDlgIds::Cancel), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        EXPECT_TRUE(script.messages.isEmpty());
    }

    // Writes every output, opens the window of each unit function whose window
    // is not open yet, and writes every output again.
    void ExpectTheSameOutputsOnceEveryWindowIsOpen()
    {
        CDocumentData &data = GetDocumentData();
        const stDocumentOutputs before = WriteDocumentOutputs(data);
        int opened = 0;
        for (CZupFunction *function : FunctionsInOutlineOrder(data)) {
            if (m_app->MainFrame()->FindFunctionWindow(function))
                continue;
            ASSERT_NE(OpenFunctionWindow(*function), nullptr) << function->Name.toStdString();
            ++opened;
        }
        ASSERT_GT(opened, 2);
        QApplication::processEvents();
        const stDocumentOutputs after = WriteDocumentOutputs(data);
        // Compared as standard strings, so that a difference shows as one.
        EXPECT_FALSE(before.printed.isEmpty());
        EXPECT_EQ(before.printed.toStdString(), after.printed.toStdString());
        EXPECT_EQ(before.sentences.toStdString(), after.sentences.toStdString());
        EXPECT_FALSE(before.rtf.isEmpty());
        EXPECT_EQ(before.rtf.toStdString(), after.rtf.toStdString());
        EXPECT_EQ(before.requirements.toStdString(), after.requirements.toStdString());
    }
};

TEST_F(WindowIndependentOutputsEndToEndTest, TheOpenedSampleWritesTheSameBeforeAndAfterItsWindowsOpen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameOutputsOnceEveryWindowIsOpen());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(WindowIndependentOutputsEndToEndTest, AnImportedFolderWritesTheSameBeforeAndAfterItsWindowsOpen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ImportSourceFolder());
    // Serve calls Drop from inside a switch, and no window of theirs is open.
    EXPECT_TRUE(WriteDocumentOutputs(GetDocumentData()).requirements.contains(u">Fn [Drop(int n)]</p>"_qs));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameOutputsOnceEveryWindowIsOpen());
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
