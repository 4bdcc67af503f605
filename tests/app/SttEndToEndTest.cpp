// The state-transition table driven on the sample: a unit function's event and
// state blocks shown as a table, a repeated case value renamed as one undo
// step, the table thrown away by an edit, and the display settings kept
// through save and reopen.

#include "app/COptionalFeaturesDlg.h"
#include "app/OptionalFeatureActions.h"
#include "panes/CInspectionView.h"
#include "panes/CSttView.h"
#include "panes/CSttViewBar.h"
#include "statetable/SttScript.h"
#include "support/ShellSession.h"

#include <QMap>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class SttEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame *Frame() const { return m_app->MainFrame(); }

    CSttView *View() const
    {
        auto *bar = qobject_cast<CSttViewBar *>(Frame()->PaneWidget(CMainFrame::SttPane));
        return bar ? bar->View() : nullptr;
    }

    // A unit function without Fn lines, its logic replaced by the script.
    static CZupFunction *FunctionWithScript(const QStringList &script)
    {
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (&function == GetDocumentData().functionHolder.GetRoot() || !function.Children.isEmpty())
                continue;
            function.Lines.clear();
            AppendSttScript(function, script);
            return &function;
        }
        return nullptr;
    }
};

TEST_F(SttEndToEndTest, LogicWithoutStateLinesSaysWhyNoTableCame)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
    ASSERT_NE(OpenFunctionWindow(root), nullptr);
    ModalScript script;
    PressInLauncher(script, OptionalFeaturesIds::UpdateStateTable);
    script.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(u"「"_qs + root.Name + u"」"_qs))
        << script.messages[0].toStdString();
    EXPECT_TRUE(script.messages[0].contains(u"状態遷移表を作りませんでした"_qs));
    EXPECT_TRUE(View()->IsShowingBlank());
    EXPECT_FALSE(QFile::exists(View()->TablePath()));
}

TEST_F(SttEndToEndTest, TableIsShownRenamesAsOneUndoStepAndGoesWithAnEdit)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CSttView *view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShowingBlank());
    EXPECT_FALSE(QFile::exists(view->TablePath()));

    CZupFunction *function =
        FunctionWithScript({"if ステート=S", "switch イベント", "case X", "Do アクション=a", "case X",
                            "Do アクション=b", "endsw", "else", "endif"});
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *logic = LogicOf(window);
    ASSERT_NE(logic, nullptr);
    m_app->m_bModified = 0;

    // The launcher's update button, as the user starts it.
    {
        COptionalFeaturesDlg launcher(Frame());
        RegisterOptionalFeatures(launcher);
        QPushButton *update = launcher.Button(OptionalFeaturesIds::UpdateStateTable);
        ASSERT_TRUE(update && update->isEnabled());
        EXPECT_TRUE(launcher.Button(OptionalFeaturesIds::UpdateStateTableWithChildren)->isEnabled());
        update->click();
    }
    EXPECT_TRUE(QFile::exists(view->TablePath()));
    EXPECT_TRUE(QFile::exists(view->CssPath()));
    EXPECT_FALSE(view->IsShowingBlank());
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("X(1)")));
    EXPECT_EQ(function->Lines[4].Parts[0].Text, "X(1)");
    EXPECT_NE(m_app->m_bModified, 0);
    CInspectionView *results = ResultsView();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->LogText().contains(QStringLiteral("の名称{X}を[X(1)]に変更")));

    ASSERT_TRUE(logic->UndoHistory().CanUndo());
    EXPECT_EQ(logic->UndoHistory().UndoCount(), 1u);
    logic->Undo();
    EXPECT_EQ(function->Lines[4].Parts[0].Text, "X");

    // The undo is an edit: the table and its style sheet go.
    m_app->UpdateAllPanes();
    EXPECT_FALSE(QFile::exists(view->TablePath()));
    EXPECT_FALSE(QFile::exists(view->CssPath()));
    EXPECT_TRUE(view->IsShowingBlank());
}

// A later state refines an event that an earlier state met first: in the shown table each
// row holds the actions of the branch its heading names.
TEST_F(SttEndToEndTest, EachRowHoldsTheActionsOfTheEventItsHeadingNames)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = FunctionWithScript(
        {"switch ステート", "case S1", "if イベント=A", "Do アクション=A.S1", "else", "Do アクション=￢A.S1",
         "endif", "case S2", "if イベント=C", "Do アクション=C.S2", "else", "Do アクション=￢C.S2", "endif",
         "case S3", "if イベント=A", "if イベント=B", "Do アクション=A/B.S3", "else", "Do アクション=A/￢B.S3",
         "endif", "else", "Do アクション=￢A.S3", "endif", "endsw"});
    ASSERT_NE(function, nullptr);
    ASSERT_NE(OpenFunctionWindow(*function), nullptr);
    {
        COptionalFeaturesDlg launcher(Frame());
        RegisterOptionalFeatures(launcher);
        launcher.Button(OptionalFeaturesIds::UpdateStateTable)->click();
    }
    QFile page(View()->TablePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Each body row: the name of its own event (the last event heading in it) and its cells.
    QMap<QString, QString> rows;
    const QRegularExpression event(QStringLiteral("class=\"event\">([^<]*)</th>"));
    for (const QString &row : QString::fromUtf8(page.readAll()).split(QStringLiteral("<tr>"))) {
        QString name;
        for (const QRegularExpressionMatch &match : event.globalMatch(row))
            name = match.captured(1);
        if (!name.isEmpty())
            rows.insert(name, row.mid(row.indexOf(QStringLiteral("<td"))));
    }
    ASSERT_EQ(rows.keys(), QStringList({"B", "C", "￢A", "￢B", "￢C"}));
    EXPECT_TRUE(rows["B"].contains(u"{A/B.S3}") && rows["B"].contains(u"{A.S1}")) << rows["B"].toStdString();
    EXPECT_TRUE(rows["￢B"].contains(u"{A/￢B.S3}") && rows["￢B"].contains(u"{A.S1}"))
        << rows["￢B"].toStdString();
    EXPECT_FALSE(rows["￢B"].contains(u"{￢A.")) << rows["￢B"].toStdString();
    EXPECT_TRUE(rows["￢A"].contains(u"{￢A.S1}") && rows["￢A"].contains(u"{￢A.S3}"))
        << rows["￢A"].toStdString();
    EXPECT_FALSE(rows["￢A"].contains(u"{A")) << rows["￢A"].toStdString();
    EXPECT_TRUE(rows["C"].contains(u"{C.S2}"));
    EXPECT_TRUE(rows["￢C"].contains(u"{￢C.S2}"));
}

TEST_F(SttEndToEndTest, DisplaySettingsSurviveSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GetDocumentData().sttCss.TblMargin_Right = 7;
    GetDocumentData().sttCss.classes[stSttCssSettings::Action].FontSize = 23;
    m_app->m_bModified = 1;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetDocumentData().sttCss.TblMargin_Right, 7);
    EXPECT_EQ(GetDocumentData().sttCss.classes[stSttCssSettings::Action].FontSize, 23);
}

} // namespace
