/*
 * Drives the requirement dialog with real focus, mouse and key events and checks what reaches the
 * function's Requirements set. The set is filled before the dialog is built and read back after
 * accept(). In between, one selection ties the list, the Delete button and the edit field
 * together, so the test first makes a row current without choosing it and only then clicks one.
 */
#include "platform/ui/WidgetIds.h"
#include "settings/CChangeRequirementDialog.h"
#include "settings/VocabularyIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Id = RequirementControl;

class ChangeRequirementDialogTest : public DocumentFixture
{
  protected:
    CRecordingServices services;
};

TEST_F(ChangeRequirementDialogTest, NothingIsChosenUntilTheUserChoosesAnId)
{
    CZupFunction &function = Root();
    function.Requirements = {QStringLiteral("REQ-001"), QStringLiteral("REQ-002")};
    CChangeRequirementDialog dialog(Data(), function);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *list = FindControl<QListWidget>(&dialog, Id::List);
    list->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Taking the focus makes the first row current, but nothing is chosen.
    EXPECT_FALSE(FindControl(&dialog, Id::Delete)->isEnabled());
    EXPECT_FALSE(FindControl(&dialog, Id::Id)->isEnabled());
    EXPECT_TRUE(FindControl<QLineEdit>(&dialog, Id::Id)->text().isEmpty());
    // The disabled button swallows the click, so both rows must remain.
    QTest::mouseClick(FindControl<QPushButton>(&dialog, Id::Delete), Qt::LeftButton);
    EXPECT_EQ(list->count(), 2);

    // A click on a row chooses it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(FindControl(&dialog, Id::Delete)->isEnabled());
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, Id::Id)->text(), QStringLiteral("REQ-002"));
    // Typing goes on after the loaded text and the chosen row follows it, so REQ-002 turns into
    // REQ-002X before accept().
    QTest::keyClicks(FindControl<QLineEdit>(&dialog, Id::Id), QStringLiteral("X"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("REQ-002X"));
    dialog.accept();
    EXPECT_EQ(function.Requirements,
              (std::set<QString>{QStringLiteral("REQ-001"), QStringLiteral("REQ-002X")}));
}

} // namespace
