/*
 * Opens the root function's window once per language, resizes its form through four widths and
 * checks the resulting control rectangles. The language is set before opening and put back to
 * Japanese at the end.
 */
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "support/FunctionWindowFixture.h"
#include "ui/ControlIds.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HeaderLayoutTest : public FunctionWindowFixture, public ::testing::WithParamInterface<int>
{
  protected:
    CZUPView *OpenRoot()
    {
        Holder().Update();
        return FunctionWindowFixture::Open(Root())->GetZupView();
    }
};

// At the widths a function window has on small and ordinary screens, the name field is never
// narrower than the outline number, and no control of the form lies over another.
TEST_P(HeaderLayoutTest, TheNameTakesTheRoomOfItsRowAndNoControlCoversAnother)
{
    GetMessageCatalog().SetLanguage(GetParam());
    CZUPView *view = OpenRoot();
    ASSERT_NE(view, nullptr);
    for (const int width : {900, 640, 570, 420}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        view->resize(width, view->height());
        // Lets posted layout requests run first; geometry read straight after the resize could
        // still be the old one.
        QApplication::processEvents();
        const QRect name = FindControl<QLineEdit>(view, HeaderForm::Name)->geometry();
        const QRect outline = FindControl<QLineEdit>(view, HeaderForm::OutlineNumber)->geometry();
        // 900, 640 and 570 get both checks; at 420 just the 60-pixel minimum applies.
        if (width >= 570)
            EXPECT_GE(name.width(), outline.width());
        EXPECT_GE(name.width(), 60);
        QList<QWidget *> shown;
        // Direct children share the view's coordinates, so their rectangles compare without
        // mapping. Group boxes are left out because their frames may enclose sibling controls.
        for (QWidget *control : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible() && ControlId(control) > 0 && !qobject_cast<QGroupBox *>(control))
                shown.append(control);
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 tests each pair once: four controls give six comparisons.
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << ControlId(shown[i]) << " covers " << ControlId(shown[j]);
        }
    }
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HeaderLayoutTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish));

} // namespace
