/*
 * Checks the progress window of a long run: it shows a range and a position, and turns a cancel
 * into a flag that its owner reads through CancelRequested. The window does not close itself, so
 * its lifetime stays with the code that created it. Title and button text come from the shared
 * message catalogue in the language set when the dialog is built.
 */
#include "catalogue/CMessageCatalog.h"
#include "panes/CImportProgressDlg.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ImportProgressDlgTest, CancelOnlyRaisesTheFlagAndTheWindowStays)
{
    QMainWindow owner;
    owner.show();
    auto *dialog = new CImportProgressDlg(&owner);
    dialog->show();
    EXPECT_EQ(DialogId(dialog), ImportProgressDlg::Dialog);
    EXPECT_FALSE(FindControl<QPushButton>(dialog, StandardControl::Ok)->isVisible());

    dialog->SetRange(0, 6);
    dialog->SetPos(4);
    const auto *bar = FindControl<QProgressBar>(dialog, ImportProgressDlg::Progress);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 6);
    EXPECT_EQ(bar->value(), 4);

    // Return normally clicks a dialog's default button, and Cancel is the visible one here, so a
    // stray key press must not count as a cancel.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->CancelRequested());
    EXPECT_TRUE(dialog->isVisible());

    FindControl<QPushButton>(dialog, StandardControl::Cancel)->click();
    EXPECT_TRUE(dialog->CancelRequested());
    EXPECT_TRUE(dialog->isVisible());

    // Neither Escape nor the close box ends it: the owner does.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    // Deleting the child takes it out of the owner's child list, so the owner does not delete it a
    // second time.
    delete dialog;
}

// A run names itself in the title ("Japanese processing"): the window is wide enough to show it.
TEST(ImportProgressDlgTest, TheWindowIsAsWideAsItsTitleNeeds)
{
    CImportProgressDlg dialog;
    // The second title is set while the window is already on screen, so the width has to grow
    // without the window being reopened.
    for (const QString &title : {QStringLiteral("Japanese processing"), QString(60, u'x')}) {
        dialog.setWindowTitle(title);
        dialog.show();
        EXPECT_GT(dialog.width(), dialog.fontMetrics().horizontalAdvance(title)) << title.toStdString();
    }
}

TEST(ImportProgressDlgTest, CaptionAndButtonFollowTheLanguage)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    // The catalogue is shared by the whole process, so the language found here is put back at the
    // end for the tests that follow.
    const int previous = catalog.GetLanguage();
    catalog.SetLanguage(1);
    CImportProgressDlg japanese;
    EXPECT_EQ(japanese.windowTitle(), QStringLiteral("進行状況"));
    EXPECT_EQ(FindControl<QPushButton>(&japanese, StandardControl::Cancel)->text(),
              QStringLiteral("キャンセル"));
    EXPECT_FALSE(japanese.CancelRequested());

    catalog.SetLanguage(0);
    CImportProgressDlg english;
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Progress"));
    EXPECT_EQ(FindControl<QPushButton>(&english, StandardControl::Cancel)->text(), QStringLiteral("Cancel"));
    catalog.SetLanguage(previous);
}

} // namespace
