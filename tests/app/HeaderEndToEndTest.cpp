// The header form driven as a user does: fields typed into and left, the
// document saved, closed and opened again.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TivraDefaults.h"
#include "panes/dialogs/CTivraSettingDlg.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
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

// Passing through the name field, or leaving it with blanks added around the same name,
// changes nothing: the document stays as saved.
TEST_F(HeaderEndToEndTest, LeavingTheNameAsItWasLeavesTheDocumentUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZUPView *display = OpenWindow(kSampleDisplayId);
    ASSERT_NE(display, nullptr);
    const QString name = Function(kSampleDisplayId).Name;
    ASSERT_FALSE(m_app->m_bModified);
    auto *field = FindControl<QLineEdit>(display, Id::Name);
    QWidget *next = FindControl(display, Id::CodeSymbol);
    // The name as an input method leaves it, blanks of either width included.
    for (const QString &text : QStringList{name, QStringLiteral("  ") + name + QStringLiteral("　")}) {
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }));
        field->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        ASSERT_EQ(field->text(), text);
        next->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([next] { return next->hasFocus(); }));
        EXPECT_FALSE(m_app->m_bModified);
        EXPECT_EQ(field->text(), name);
        EXPECT_EQ(Function(kSampleDisplayId).Name, name);
    }
    ASSERT_NO_FATAL_FAILURE(Close());
}

// An outline number inside the unit function's own subtree is refused with a
// message: the document keeps its unit functions, also in the file.
TEST_F(HeaderEndToEndTest, AnOutlineNumberInsideItselfIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZUPView *coins = OpenWindow(kSampleCoinsId);
    ASSERT_NE(coins, nullptr);
    const QString number = FindControl<QLineEdit>(coins, Id::OutlineNumber)->text();
    const size_t functions = GetDocumentData().functionHolder.Functions().size();
    const auto children = Function(kSampleCoinsId).Children;
    // A QStringList, not a braced list: with the string builder the list's elements would be
    // builders that refer to literals gone by the time the loop reads them.
    for (const QString &target : QStringList{number + QStringLiteral(".1"), number + QStringLiteral(".9")}) {
        ModalScript script;
        QString told;
        script.Then([&told](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            told = box->text();
            box->accept();
        });
        // Leaving the field commits the number; the refusal may keep the focus in it.
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        auto *field = FindControl<QLineEdit>(coins, Id::OutlineNumber);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }));
        field->selectAll();
        QTest::keyClicks(field, target);
        FindControl(coins, Id::CodeSymbol)->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); })) << target.toStdString();
        EXPECT_EQ(told.compare(GetMessageCatalog().CannotMoveToThisDestination(), Qt::CaseInsensitive), 0)
            << told.toStdString();
        EXPECT_EQ(FindControl<QLineEdit>(coins, Id::OutlineNumber)->text(), number);
    }
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functions);
    EXPECT_EQ(Function(kSampleCoinsId).Children, children);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functions);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A text of several lines with control characters, pasted where one line belongs,
// becomes that line: in the code-symbol field and in a line-mark group's name,
// both when pasted and when read back. Whatever a text holds, the saved file is
// XML 1.0 that another XML tool reads.
TEST_F(HeaderEndToEndTest, PastedLinesBecomeOneLineAndTheSavedFileIsReadByXmlTools)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is installed by scripts/setup.sh";
    ASSERT_NO_FATAL_FAILURE(Start());
    CZUPView *display = OpenWindow(kSampleDisplayId);
    ASSERT_NE(display, nullptr);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));

    const QString pasted = QStringLiteral("main\r\nloop\tstep") + QChar(0x2028) + QStringLiteral("end") +
                           QChar(0x0001) + QString(10018, u'x');
    const QString symbol = QStringLiteral("main loop step end") + QString(256 - 18, u'x');
    QGuiApplication::clipboard()->setText(pasted);
    auto *field = FindControl<QLineEdit>(display, Id::CodeSymbol);
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }));
    field->selectAll(); // the sample's code symbol gives way to the pasted one
    {
        ModalScript script;
        script.Press(QMessageBox::Ok); // what the limit cut off is told
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    }
    EXPECT_EQ(field->text(), symbol);
    EXPECT_EQ(Function(kSampleDisplayId).CodeSymbol, symbol);

    const QString groupName = QStringLiteral("検討 途中 ok");
    QGuiApplication::clipboard()->setText(QStringLiteral("検討\r\n途中\t") + QChar(0x2028) +
                                          QStringLiteral("ok") + QChar(0x0001));
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            ASSERT_NE(qobject_cast<CTivraSettingDlg *>(modal), nullptr) << modal->metaObject()->className();
            FindControl<QListWidget>(modal, TivraSettingDlg::GroupList)->setCurrentRow(0);
            auto *name = FindControl<QLineEdit>(modal, TivraSettingDlg::GroupNameEdit);
            name->selectAll();
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
            FindControl<QPushButton>(modal, TivraSettingDlg::GroupDecide)->click();
            FindControl<QPushButton>(modal, StandardControl::Ok)->click();
        });
        QAction *settings = m_app->MainFrame()->FindCommandAction(MainCommand::ExaminationProcessSettings);
        ASSERT_NE(settings, nullptr);
        settings->trigger();
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    }
    EXPECT_EQ(TivraGroupName(GetDocumentData().tivraNames, 0), groupName);

    // Texts of many lines keep what XML 1.0 allows; what it forbids is written as U+FFFD.
    stLogicLine &line = Function(kSampleCoinsId).Lines[0];
    line.Memo = QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b\tc") + QChar(0xFFFF);
    Function(kSampleCoinsId).Reasoning = QStringLiteral("x\ny") + QChar(0x001B) + QChar(0xD800);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    QProcess parser;
    parser.start(python,
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])"), m_path});
    ASSERT_TRUE(parser.waitForFinished(-1));
    EXPECT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Function(kSampleDisplayId).CodeSymbol, symbol);
    EXPECT_EQ(TivraGroupName(GetDocumentData().tivraNames, 0), groupName);
    const QChar replaced(0xFFFD);
    EXPECT_EQ(Function(kSampleCoinsId).Lines[0].Memo,
              QStringLiteral("a") + replaced + QStringLiteral("b\tc") + replaced);
    EXPECT_EQ(Function(kSampleCoinsId).Reasoning, QStringLiteral("x\ny") + replaced + replaced);
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
