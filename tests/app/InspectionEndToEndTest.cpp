#include "analysis/CInspectionProgress.h"
#include "analysis/ConstructTexts.h"
#include "analysis/SyntaxInspection.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CLogicColumnEdit.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CInspectionView.h"
#include "panes/CInspectionViewOutput.h"
#include "panes/dialogs/CCheckDlg.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/InspectionSession.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTest>
#include <QTextBlock>

#include <atomic>
#include <initializer_list>
#include <vector>

namespace {

// Holds a worker's walk over the logic at its first report of progress until the test lets it
// go: the run lasts until the test has seen what the user sees meanwhile.
class CHeldWorker : public CInspectionProgressDisplay
{
  public:
    CHeldWorker()
    {
        GetInspectionProgress().SetRedrawStep(1);
        GetInspectionProgress().SetDisplay(this);
    }
    ~CHeldWorker() override
    {
        GetInspectionProgress().SetDisplay(nullptr);
        Release();
    }
    void ShowMajorProgress(int, const QString &) override {}
    void ShowMinorProgress(int, const QString &) override
    {
        if (!m_held.exchange(true))
            m_go.acquire();
    }
    void Release() { m_go.release(); }

  private:
    std::atomic<bool> m_held{false};
    QSemaphore m_go;
};

class CPaintCount : public QObject
{
  public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// Watches for the list's progress window: once it is up, asks it for a paint, and when the
// paint came lets the held worker go on, noting whether the main window was disabled meanwhile.
// Asked to cancel, it clicks the window's Cancel before letting the worker go on.
class CListProgressWatch
{
  public:
    enum class Then { GoOn, Cancel };

    explicit CListProgressWatch(QWidget &mainWindow, Then then = Then::GoOn)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &mainWindow, then] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *candidate = qobject_cast<CImportProgressDlg *>(window);
                if (m_progress || !candidate || !candidate->isVisible() ||
                    candidate->windowTitle() != GetMessageCatalog().ListOfAssumptionsAndConclusions())
                    continue;
                m_progress = candidate;
                m_progress->installEventFilter(&m_paintCount);
                m_progress->update();
            }
            if (!m_progress || m_paintCount.paints == 0)
                return;
            m_timer.stop();
            m_mainDisabled = !mainWindow.isEnabled();
            if (then == Then::Cancel)
                FindControl<QAbstractButton>(m_progress, StandardControl::Cancel)->click();
            m_held.Release();
        });
    }
    void Start() { m_timer.start(); }
    int Paints() const { return m_paintCount.paints; }
    bool MainDisabled() const { return m_mainDisabled; }

  private:
    CHeldWorker m_held;
    CPaintCount m_paintCount;
    QPointer<CImportProgressDlg> m_progress;
    bool m_mainDisabled = false;
    QTimer m_timer;
};

// Next in `script`: in the list's dialog, clicks each of `choices`, starts the watch and OK.
ModalScript &ChooseAndStartTheList(ModalScript &script, CListProgressWatch &watch,
                                   std::initializer_list<int> choices)
{
    return script.Then([&watch, choices = std::vector<int>(choices)](QWidget *modal) {
        auto *dialog = qobject_cast<CCheckDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        for (const int choice : choices)
            FindControl<QRadioButton>(dialog, choice)->click();
        watch.Start();
        QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
    });
}

QString AllLogic(const CFunctionHolder &holder)
{
    QString text;
    for (const auto &[id, function] : holder.Functions()) {
        text += QStringLiteral("%1 %2 %3\n").arg(id).arg(function.Name).arg(function.LineCount);
        for (const stLogicLine &line : function.Lines)
            text += QStringLiteral("%1 %2 %3\n")
                        .arg(line.ConstNo)
                        .arg(line.FunctionDescriptor)
                        .arg(line.Parts[0].Text);
    }
    return text;
}

class InspectionEndToEndTest : public InspectionSessionTest
{
  protected:
    // The active unit function made of `blocks` if/else blocks, then `actions` actions: 2^blocks
    // paths of the same actions.
    CZupFunction &LongCurrentFunction(int blocks, int actions)
    {
        CFunctionHolder &holder = GetDocumentData().functionHolder;
        const std::optional<CCoreServices::ActiveWindow> active =
            CCoreServices::Instance()->ActiveFunctionWindow();
        CZupFunction &function = *holder.FindById(active && active->function ? active->function->InternalID
                                                                             : holder.GetRoot()->InternalID);
        const auto line = [](uint8_t kind, const QString &member) {
            stLogicLine made;
            made.ConstNo = kind;
            made.DataNum = member.isEmpty() ? 0 : 4;
            made.Parts[0].Text = member;
            made.Parts[2].Text = QStringLiteral("s");
            return made;
        };
        function.Lines.clear();
        for (int i = 0; i < blocks; ++i) {
            function.Lines.append(line(LineKind::If, QStringLiteral("c%1").arg(i)));
            function.Lines.append(line(LineKind::Do, QStringLiteral("t%1").arg(i)));
            function.Lines.append(line(LineKind::Else, QString()));
            function.Lines.append(line(LineKind::Do, QStringLiteral("e%1").arg(i)));
            function.Lines.append(line(LineKind::EndIf, QString()));
        }
        for (int i = 0; i < actions; ++i)
            function.Lines.append(line(LineKind::Do, QStringLiteral("m%1").arg(i)));
        function.LineCount = function.Lines.size();
        return function;
    }
    static QString CurrentKeywords()
    {
        return ConstructTexts::Keyword(LineKind::Do) + QStringLiteral(", ") +
               ConstructTexts::Keyword(LineKind::Fn);
    }
    const CZupFunction &Function(const QString &name) const
    {
        for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (function.Name == name)
                return function;
        }
        ADD_FAILURE() << "no unit function " << name.toStdString();
        return *GetDocumentData().functionHolder.GetRoot();
    }
};

TEST_F(InspectionEndToEndTest, ReasonsCorrespondenceListAndAJumpToAFinding)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();

    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ReasonInspection));
    const QStringList advice = catalog.FunctionsWithoutReasonAdvice();
    EXPECT_EQ(ResultLines(),
              (QStringList{catalog.ReasonInspectionStartBanner(), QString(), QStringLiteral("[0] 自動販売機"),
                           QStringLiteral("[1] 硬貨を受け付ける"), QStringLiteral("[2] 商品を選択する"),
                           QStringLiteral("[3] 商品を払い出す"), advice.value(0), advice.value(1),
                           catalog.EmptyReasonsCount() + QStringLiteral("000000004"), QString(),
                           catalog.ReasonInspectionEndBanner()}));

    ModalScript script;
    script.Then([](QWidget *modal) {
        auto *dialog = qobject_cast<CCheckDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        FindControl<QRadioButton>(dialog, CheckDlg::AllFunctions)->click();
        FindControl<QRadioButton>(dialog, CheckDlg::DoStatements)->click();
        QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
    });
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(WaitFor([this] { return ResultLines().size() > 1 && ResultLines().last().contains(u'5'); }));
    const QStringList lines = ResultLines();
    const QString light(34, QChar(0x2500));
    const QString heavy(34, QChar(0x2501));
    EXPECT_EQ(lines.first(), catalog.SentenceOrderStartAllFunctions(QStringLiteral("Do")));
    EXPECT_EQ(lines.last(), catalog.SentenceOrderEndAllFunctions(QStringLiteral("Do"), 5));
    const qsizetype chosen = lines.indexOf(QStringLiteral("[2 Line 2] Do <商品>を{確定}する"));
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(lines.mid(chosen - 1, 6),
              (QStringList{heavy, QStringLiteral("[2 Line 2] Do <商品>を{確定}する"), light,
                           QStringLiteral("[1 Line 1] <投入金額>に{硬貨の額}を加算する"),
                           QStringLiteral("[1.1/2.1 Line 1] <表示>に{投入金額}を出す"),
                           QStringLiteral("[2 Line 1] <投入金額>が{価格以上}である")}));
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());

    // A syntax finding in 商品を選択する, double-clicked in the results pane.
    CZupFunction &selecting = const_cast<CZupFunction &>(Function(QStringLiteral("商品を選択する")));
    selecting.Lines[1].Parts[2].Text.clear();
    CInspectionView *results = Results();
    results->Clear();
    CInspectionViewOutput output(*results);
    uint32_t counter = 0;
    InspectFunctionSyntax(selecting, output, counter);
    EXPECT_EQ(counter, 1u);
    const QString finding = ResultLines().value(0);
    EXPECT_EQ(finding,
              QStringLiteral("[2 Line 2] Do <商品>を{}する (") + catalog.EmptyMemberOrStateName() + u')');
    results->Log()->setTextCursor(QTextCursor(results->Log()->document()->findBlockByNumber(0)));
    results->OnLineDoubleClicked();
    ASSERT_TRUE(WaitFor([this, &selecting] {
        const CZUPView *view = m_app->GetActiveZupView();
        return view && view->GetFunction() == &selecting;
    }));
    // The caret is checked where the logic column control is in place: on the line, which is selected whole.
    if (CLogicColumnEdit *logic = m_app->GetActiveZupView()->m_pLogicEdit) {
        EXPECT_EQ(logic->CaretLine(), 1);
        const auto *edit = qobject_cast<const QPlainTextEdit *>(logic->EditWidget());
        ASSERT_NE(edit, nullptr);
        const QTextBlock line = edit->document()->findBlockByNumber(1);
        EXPECT_EQ(edit->textCursor().selectionStart(), line.position());
        EXPECT_EQ(edit->textCursor().selectionEnd(), line.next().position());
    }
    selecting.Lines[1].Parts[2].Text = QStringLiteral("確定");
}

// OK of the condition/conclusion list clicked again while the results pane
// writes the long list does nothing: the dialog, like every other window,
// waits for the list, and the pane holds the list once, in order, each line
// with its own record.
TEST_F(InspectionEndToEndTest, TheCheckDialogWaitsWhileTheResultsPaneWritesTheList)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    QPointer<CCheckDlg> dialog;
    const auto runList = [&] {
        ModalScript script;
        script.Then([&dialog](QWidget *modal) {
            dialog = qobject_cast<CCheckDlg *>(modal);
            ASSERT_NE(dialog, nullptr);
            FindControl<QRadioButton>(dialog, CheckDlg::AllFunctions)->click();
            FindControl<QRadioButton>(dialog, CheckDlg::DoStatements)->click();
            QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
        });
        ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
        ASSERT_TRUE(WaitFor([&script] { return script.Done() && !QApplication::activeModalWidget(); }));
    };
    ASSERT_NO_FATAL_FAILURE(runList());
    const QStringList alone = ResultLines();
    ASSERT_EQ(alone.last(), catalog.SentenceOrderEndAllFunctions(QStringLiteral("Do"), 5));

    // A click as the window system delivers it, on OK, once the pane writes the list.
    bool clicked = false;
    bool dialogEnabled = true;
    QTimer clicker;
    clicker.setInterval(0);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!dialog || !qobject_cast<CImportProgressDlg *>(window) || !window->isVisible() ||
                window->windowTitle() != catalog.OutputtingConfirmationResult())
                continue;
            clicker.stop();
            dialogEnabled = dialog->isEnabled();
            const QPushButton *ok = FindControl<QPushButton>(dialog, StandardControl::Ok);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(dialog, ok->rect().center()));
            clicked = true;
            return;
        }
    });
    clicker.start();
    ASSERT_NO_FATAL_FAILURE(runList());

    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dialogEnabled);
    const QStringList lines = ResultLines();
    EXPECT_EQ(lines, alone);
    ASSERT_EQ(Results()->LineCount(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Results()->GetLineRecord(i)->text, lines[i]) << i;
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
}

// A list whose expansion passes its million lines is made on a worker: meanwhile the progress
// window paints, and the refusal leaves the document and the results pane as they were.
TEST_F(InspectionEndToEndTest, AListPastTheExpansionLimitKeepsTheWindowAliveAndTheDocumentAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    // The display's thousand lines, called a thousand and one times from the root.
    CZupFunction &display = *holder.FindById(kSampleDisplayId);
    CZupFunction &root = *holder.GetRoot();
    for (int i = 0; i < 1000; ++i) {
        stLogicLine line;
        line.ConstNo = LineKind::Do;
        line.DataNum = 4;
        line.Parts[0].Text = QStringLiteral("m%1").arg(i);
        line.Parts[2].Text = QStringLiteral("s");
        display.Lines.append(line);
    }
    for (int i = 0; i < 1001; ++i) {
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.DataNum = 1;
        line.FunctionDescriptor = kSampleDisplayId;
        line.Parts[0].Text = display.Name;
        root.Lines.append(line);
    }
    display.LineCount = display.Lines.size();
    root.LineCount = root.Lines.size();
    const QString logic = AllLogic(holder);
    const int modified = m_app->m_bModified;
    const QStringList pane = ResultLines();

    // Once the progress window is up, a paint asked of it comes while the worker is held.
    CListProgressWatch watch(*m_app->MainFrame());
    ModalScript script;
    ChooseAndStartTheList(script, watch, {CheckDlg::AllFunctions, CheckDlg::DoStatements})
        .Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
    ASSERT_TRUE(WaitFor([&script] { return script.Done() && !QApplication::activeModalWidget(); }));

    EXPECT_GT(watch.Paints(), 0);
    EXPECT_TRUE(watch.MainDisabled());
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
    EXPECT_EQ(script.messages, QStringList{catalog.ExpansionLimitReached(
                                   QStringLiteral("[%1] %2").arg(root.GetLabel(), root.Name), 1'000'000)});
    EXPECT_EQ(ResultLines(), pane);
    EXPECT_EQ(AllLogic(holder), logic);
    EXPECT_EQ(m_app->m_bModified, modified);
}

// The list of one long unit function is made on a worker too: its progress window paints
// while the worker is held, and every path is written, its lines in the order of the logic.
TEST_F(InspectionEndToEndTest, TheListOfALongUnitFunctionIsMadeWhileTheWindowPaints)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    constexpr int kBlocks = 4;
    constexpr int kActions = 3000;
    LongCurrentFunction(kBlocks, kActions);
    const QString logic = AllLogic(holder);

    CListProgressWatch watch(*m_app->MainFrame());
    ModalScript script;
    ChooseAndStartTheList(script, watch, {CheckDlg::CurrentFunction});
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
    constexpr qsizetype kPaths = 1 << kBlocks;
    constexpr qsizetype kLines = 1 + kPaths * (1 + 2 * kBlocks + kActions) + 2;
    ASSERT_TRUE(WaitFor([&] { return script.Done() && !QApplication::activeModalWidget() && ResultLines().size() == kLines; }));

    EXPECT_GT(watch.Paints(), 0);
    EXPECT_TRUE(watch.MainDisabled());
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
    EXPECT_TRUE(script.messages.isEmpty());
    const QStringList lines = ResultLines();
    const QString keywords = CurrentKeywords();
    EXPECT_EQ(lines.first(), catalog.SentenceOrderStartCurrent(keywords));
    EXPECT_EQ(lines.last(), catalog.SentenceOrderEndCurrent(keywords, kPaths));
    // The last path: every else, then the actions.
    const qsizetype lastPath = lines.size() - 2 - (2 * kBlocks + kActions);
    EXPECT_TRUE(lines[lastPath].contains(QStringLiteral("<c0>")));
    EXPECT_TRUE(lines[lastPath + 1].contains(QStringLiteral("<e0>")));
    EXPECT_TRUE(lines[lines.size() - 3].contains(QStringLiteral("<m%1>").arg(kActions - 1)));
    EXPECT_EQ(AllLogic(holder), logic);
}

// Cancel of the one-function list, clicked while its worker is held, leaves the pane with the
// list's first line and the word that it stopped, and the logic as it was.
TEST_F(InspectionEndToEndTest, CancelOfTheListOfALongUnitFunctionWritesOnlyThatItStopped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CMessageCatalog &catalog = GetMessageCatalog();
    LongCurrentFunction(4, 3000);
    const QString logic = AllLogic(GetDocumentData().functionHolder);
    const int modified = m_app->m_bModified;

    CListProgressWatch watch(*m_app->MainFrame(), CListProgressWatch::Then::Cancel);
    ModalScript script;
    ChooseAndStartTheList(script, watch, {CheckDlg::CurrentFunction}).Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
    ASSERT_TRUE(WaitFor([&script] { return script.Done() && !QApplication::activeModalWidget(); }));

    EXPECT_GT(watch.Paints(), 0);
    EXPECT_TRUE(watch.MainDisabled());
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
    EXPECT_EQ(script.messages, QStringList{catalog.CancelDone()});
    EXPECT_EQ(ResultLines(),
              (QStringList{catalog.SentenceOrderStartCurrent(CurrentKeywords()), catalog.CancelDone()}));
    EXPECT_EQ(AllLogic(GetDocumentData().functionHolder), logic);
    EXPECT_EQ(m_app->m_bModified, modified);
}

} // namespace
