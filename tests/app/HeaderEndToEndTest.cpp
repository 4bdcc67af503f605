// The header form driven as a user does: fields typed into and left, the
// document saved, closed and opened again.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/ControlIds.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Id = HeaderForm;

class HeaderEndToEndTest : public ShellSessionTest
{
  protected:
    CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    CZUPView *OpenWindow(uint64_t id)
    {
        m_app->ShowFunctionWindow(&Function(id));
        QApplication::processEvents();
        CZUPView *view = m_app->GetActiveZupView();
        EXPECT_EQ(view ? view->GetFunction() : nullptr, &Function(id));
        return view;
    }

    // Goes into the field as a click does, replaces its text by typing and leaves it for the code-symbol
    // field.
    void TypeIntoField(CZUPView *view, int id, const QString &text)
    {
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        auto *field = FindControl<QLineEdit>(view, id);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }));
        field->selectAll();
        QTest::keyClicks(field, text);
        if (id != Id::CodeSymbol) {
            QWidget *next = FindControl(view, Id::CodeSymbol);
            next->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(WaitFor([next] { return next->hasFocus(); }));
        }
    }
};

TEST_F(HeaderEndToEndTest, RenamesAndCodeSymbolsTypedInTheHeaderAreSavedAndReopened)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZUPView *root = OpenWindow(kSampleRootId);
    ASSERT_NE(root, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeIntoField(root, Id::Name, QStringLiteral("Vending machine")));
    EXPECT_EQ(Function(kSampleRootId).Name, QStringLiteral("Vending machine"));
    CZUPView *display = OpenWindow(kSampleDisplayId);
    ASSERT_NE(display, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeIntoField(display, Id::Name, QStringLiteral("Update display")));
    EXPECT_EQ(Function(kSampleCoinsId).Lines[1].Parts[0].Text, QStringLiteral("Update display"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());

    // A code symbol typed after the save is a change that closing asks about.
    ASSERT_NO_FATAL_FAILURE(TypeIntoField(display, Id::CodeSymbol, QStringLiteral("update_display")));
    EXPECT_TRUE(m_app->m_bModified);
    {
        ModalScript script;
        script.Press(QMessageBox::Yes);
        ASSERT_TRUE(m_app->MainFrame()->close());
        EXPECT_TRUE(script.Done()) << "closing asked to save the code symbol";
        m_app.reset();
        QApplication::processEvents();
    }

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Function(kSampleRootId).Name, QStringLiteral("Vending machine"));
    EXPECT_EQ(Function(kSampleDisplayId).Name, QStringLiteral("Update display"));
    EXPECT_EQ(Function(kSampleDisplayId).CodeSymbol, QStringLiteral("update_display"));
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        for (const stLogicLine &line : function.Lines) {
            if (line.ConstNo == LineKind::Fn && line.FunctionDescriptor == kSampleDisplayId) {
                EXPECT_EQ(line.Parts[0].Text, QStringLiteral("Update display"))
                    << function.Name.toStdString();
            }
        }
    }
    CZUPView *reopened = OpenWindow(kSampleRootId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(FindControl<QLineEdit>(reopened, Id::Name)->text(), QStringLiteral("Vending machine"));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
