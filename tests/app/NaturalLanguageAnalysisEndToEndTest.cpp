// The natural-language analysis as a user runs it: the command on a unit function of the
// sample whose content is Japanese prose, the start dialog, the case dialog where a
// sentence reads two ways, and the logic it leaves.

#include "catalogue/CMessageCatalog.h"
#include "nlp/analysis/DependencyParserProgram.h"
#include "nlp/widgets/CNaturalLanguageAnalysisSelectDlg.h"
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"
#include "nlp/widgets/NaturalLanguageAnalysisIds.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/InspectionSession.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

class NaturalLanguageAnalysisEndToEndTest : public InspectionSessionTest
{
  protected:
    // The sample's first unit function that calls others, with the prose as its content and
    // its window active.
    CZupFunction &PrepareFunction(const QString &content)
    {
        CZupFunction *function = FirstLineOfKind(LineKind::Fn).first;
        EXPECT_NE(function, nullptr);
        function->Contents = content;
        EXPECT_NE(OpenFunctionWindow(*function), nullptr);
        return *function;
    }
    static QList<stLogicLine> FnLines(const CZupFunction &function)
    {
        QList<stLogicLine> lines;
        for (const stLogicLine &line : function.Lines) {
            if (line.ConstNo == LineKind::Fn)
                lines.append(line);
        }
        return lines;
    }
    static QString Parts(const stLogicLine &line)
    {
        QString text = QString::number(line.ConstNo) + u':';
        for (int i = 0; i < line.DataNum; ++i)
            text += line.Parts[size_t(i)].Text + u'|';
        return text;
    }
    // Ticks Overwrite and presses OK from the event loop, so that the script can answer
    // what the run shows.
    static void StartOverwriting(QWidget *modal)
    {
        auto *dialog = qobject_cast<CNaturalLanguageAnalysisStartDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        FindControl<QCheckBox>(dialog, NlaStartDlgIds::Overwrite)->setChecked(true);
        QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
    }
    void RunFormalize()
    {
        QAction *action = m_app->MainFrame()->FindCommandAction(MainCommand::Formalize);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
};

TEST_F(NaturalLanguageAnalysisEndToEndTest, ProseBecomesIfAndDoLinesBeforeTheCalls)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    CZupFunction &function = PrepareFunction(QStringLiteral("温度が高い場合、ファンを回す。"));
    const QList<stLogicLine> calls = FnLines(function);
    ASSERT_FALSE(calls.isEmpty());
    ModalScript script;
    script.Then(StartOverwriting);
    ASSERT_NO_FATAL_FAILURE(RunFormalize());
    ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(function.Lines.size(), 5 + calls.size());
    EXPECT_EQ(Parts(function.Lines[0]), u"1:温度|が|高い|場合、|");
    EXPECT_EQ(Parts(function.Lines[1]), u"4:ファン|を|回す|。|");
    EXPECT_EQ(function.Lines[2].ConstNo, LineKind::Else);
    EXPECT_EQ(function.Lines[3].ConstNo, LineKind::DoNothing);
    EXPECT_EQ(function.Lines[4].ConstNo, LineKind::EndIf);
    EXPECT_EQ(function.Lines.mid(5), calls);
    EXPECT_EQ(GetDocumentData().environment.NaturalLanguageAnalysisStateNameFiller, u"exist");
}

// Actions chained after a condition all stand in its branch, which ends with the sentence:
// an action of the next sentence runs whatever the condition.
TEST_F(NaturalLanguageAnalysisEndToEndTest, ChainedActionsStayInTheBranchOfTheirSentence)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    CZupFunction &function = PrepareFunction(
        QStringLiteral("扉が開いた場合、照明を点灯し、警報を鳴らし、記録を残す。ブザーを止める。"));
    const QList<stLogicLine> calls = FnLines(function);
    ModalScript script;
    script.Then(StartOverwriting);
    ASSERT_NO_FATAL_FAILURE(RunFormalize());
    ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));
    QStringList lines;
    for (const stLogicLine &line : function.Lines.mid(0, function.Lines.size() - calls.size()))
        lines.append(QString::number(line.Top) + u' ' + Parts(line));
    EXPECT_EQ(lines, (QStringList{u"0 1:扉|が|開いた|場合、|"_qs, u"4 4:照明|を|点灯する|、|"_qs,
                                  u"4 4:警報|を|鳴らす|、|"_qs, u"4 4:記録|を|残す|。|"_qs, u"0 2:"_qs,
                                  u"4 9:"_qs, u"0 3:"_qs, u"0 4:ブザー|を|止める|。|"_qs}));
    EXPECT_EQ(function.Lines.mid(function.Lines.size() - calls.size()), calls);
}

TEST_F(NaturalLanguageAnalysisEndToEndTest, SentenceThatReadsTwoWaysAsksForTheReading)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    CZupFunction &function = PrepareFunction(QStringLiteral("データを保存するために、ファイルを開く。"));
    QStringList offered;
    ModalScript script;
    script.Then(StartOverwriting).Then([&offered](QWidget *modal) {
        auto *dialog = qobject_cast<CNaturalLanguageAnalysisSelectDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        auto *list = FindControl<QTreeWidget>(dialog, NlaSelectDlgIds::CaseList);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered.append(list->topLevelItem(i)->text(1));
        list->setCurrentItem(list->topLevelItem(1));
        dialog->accept();
    });
    ASSERT_NO_FATAL_FAILURE(RunFormalize());
    ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(offered, (QStringList{"もしデータを保存するために、\nファイルを開く。",
                                    "もしファイルを開くならば、\nデータを保存する。"}));
    EXPECT_EQ(Parts(function.Lines.value(0)), u"1:ファイル|を|開く|ならば、|");
    EXPECT_EQ(Parts(function.Lines.value(1)), u"4:データ|を|保存する||");
}

// The parser works off the interface thread under a progress window that paints meanwhile;
// its Cancel ends the parser and leaves the logic as it was.
TEST_F(NaturalLanguageAnalysisEndToEndTest, CancelDuringTheParseLeavesTheLogic)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    QString content;
    for (int i = 0; i < 4000; ++i)
        content += QStringLiteral("温度が高い場合、ファン%1を回す。\n").arg(i);
    CZupFunction &function = PrepareFunction(content);
    const QList<stLogicLine> before = function.Lines;
    bool painted = false;
    bool cancelled = false;
    QTimer canceller;
    canceller.setInterval(0);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<CImportProgressDlg *>(window);
            if (!progress || !progress->isVisible())
                continue;
            canceller.stop();
            painted = !progress->grab().isNull();
            FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
            cancelled = true;
            return;
        }
    });
    canceller.start();
    ModalScript script;
    script.Then(StartOverwriting);
    ASSERT_NO_FATAL_FAILURE(RunFormalize());
    ASSERT_TRUE(WaitFor([&] { return script.Done() && cancelled && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(painted);
    EXPECT_EQ(function.Lines, before);
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
}

// Over several unit functions one progress window stands for the whole run: it counts the
// unit functions and stays up through each parse. Its Cancel, once a unit function has been
// analysed, leaves every logic as it was.
TEST_F(NaturalLanguageAnalysisEndToEndTest, OneProgressWindowOverSeveralFunctionsAndCancelLeavesAllLogic)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    QString content;
    for (int i = 0; i < 600; ++i)
        content += QStringLiteral("温度が高い場合、ファン%1を回す。\n").arg(i);
    PrepareFunction(content);
    std::set<CZupFunction *> functions;
    GetDocumentData().functionHolder.CollectAllFunctions(functions);
    ASSERT_GE(functions.size(), 3u);
    std::map<CZupFunction *, QList<stLogicLine>> before;
    for (CZupFunction *function : functions) {
        function->Contents = content;
        before[function] = function->Lines;
    }
    int mostWindows = 0;
    bool cancelled = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        int windows = 0;
        CImportProgressDlg *progress = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto *ours = qobject_cast<CImportProgressDlg *>(window)) {
                progress = ours;
                ++windows;
            } else if (qobject_cast<QProgressDialog *>(window)) {
                ++windows;
            }
        }
        mostWindows = std::max(mostWindows, windows);
        // Cancel once the first unit function is done, during the second one's parse.
        if (cancelled || !progress || progress->findChild<QProgressBar *>()->value() < 1)
            return;
        FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
        cancelled = true;
    });
    watcher.start();
    ModalScript script;
    script.Then([](QWidget *modal) {
        FindControl<QRadioButton>(modal, NlaStartDlgIds::RangeAll)->setChecked(true);
        StartOverwriting(modal);
    });
    ASSERT_NO_FATAL_FAILURE(RunFormalize());
    ASSERT_TRUE(WaitFor([&] { return script.Done() && cancelled && !QApplication::activeModalWidget(); }));
    watcher.stop();
    EXPECT_EQ(mostWindows, 1);
    for (CZupFunction *function : functions)
        EXPECT_EQ(function->Lines, before[function]) << function->Name.toStdString();
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
}

// A condition the analysis cannot cut into its parts stays whole as the text of its if line,
// whose member is empty: the syntax inspection of the unit function names that line.
TEST_F(NaturalLanguageAnalysisEndToEndTest, UnreadConditionIsNamedByTheSyntaxInspection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupDependencyParser());
    CZupFunction &function = PrepareFunction(QStringLiteral("読み取りに3回連続で失敗した場合、カードを排出する。"));
    {
        ModalScript script;
        script.Then(StartOverwriting);
        ASSERT_NO_FATAL_FAILURE(RunFormalize());
        ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));
    }
    ASSERT_EQ(Parts(function.Lines.value(0)), u"1:||読み取りに3回連続で失敗した|場合、|");
    ModalScript inspection;
    inspection.Then([](QWidget *) {}); // the inspection's own progress window
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::InspectCurrentSyntax));
    const QString finding = u'[' + function.GetLabel() + QStringLiteral(" Line 1] ");
    const QString reason = u'(' + GetMessageCatalog().EmptyMemberOrStateName() + u')';
    ASSERT_TRUE(WaitFor([&] {
        return std::ranges::any_of(ResultLines(), [&](const QString &line) {
            return line.startsWith(finding) && line.contains(u"読み取りに3回連続で失敗した") && line.endsWith(reason);
        });
    })) << ResultLines().join(u'\n').toStdString();
}

// A parser that fails, or that ends well with a message of its own in place of sentences,
// leaves the logic as it was and says so.
TEST_F(NaturalLanguageAnalysisEndToEndTest, FailingParserLeavesTheLogicAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetDependencyParserProgram(ZupFakeDependencyParser());
    CZupFunction &function = PrepareFunction(QStringLiteral("温度が高い場合、ファンを回す。"));
    const QList<stLogicLine> before = function.Lines;
    const struct
    {
        const char *mode;
        QString message;
    } cases[] = {
        {"exit1", QStringLiteral("係り受け解析に失敗しました。")},
        {"file", QStringLiteral("係り受け解析の出力を解釈できませんでした。")},
    };
    qputenv("ZUP_FAKE_PARSER_OUTPUT", ZupTestData("/nlpa/parser-message.txt").toUtf8());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        qputenv("ZUP_FAKE_PARSER_MODE", c.mode);
        ModalScript script;
        script.Then(StartOverwriting).Press(QMessageBox::Ok);
        ASSERT_NO_FATAL_FAILURE(RunFormalize());
        ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(function.Lines, before);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].startsWith(c.message));
        EXPECT_TRUE(script.messages[0].contains(function.Name));
    }
    qunsetenv("ZUP_FAKE_PARSER_MODE");
    qunsetenv("ZUP_FAKE_PARSER_OUTPUT");
}

} // namespace
