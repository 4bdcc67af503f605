#include "analysis/CInspectionProgress.h"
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
    CHeldWorker held;
    CPaintCount paintCount;
    QPointer<CImportProgressDlg> progress;
    bool mainDisabled = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *candidate = qobject_cast<CImportProgressDlg *>(window);
            if (progress || !candidate || !candidate->isVisible() ||
                candidate->windowTitle() != catalog.ListOfAssumptionsAndConclusions())
                continue;
            progress = candidate;
            progress->installEventFilter(&paintCount);
            progress->update();
        }
        if (!progress || paintCount.paints == 0)
            return;
        watch.stop();
        mainDisabled = !m_app->MainFrame()->isEnabled();
        held.Release();
    });
    ModalScript script;
    script
        .Then([&watch](QWidget *modal) {
            auto *dialog = qobject_cast<CCheckDlg *>(modal);
            ASSERT_NE(dialog, nullptr);
            FindControl<QRadioButton>(dialog, CheckDlg::AllFunctions)->click();
            FindControl<QRadioButton>(dialog, CheckDlg::DoStatements)->click();
            watch.start();
            QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
        })
        .Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(Trigger(MainCommand::ListOfAssumptionsAndConclusions));
    ASSERT_TRUE(WaitFor([&script] { return script.Done() && !QApplication::activeModalWidget(); }));

    EXPECT_GT(paintCount.paints, 0);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(m_app->MainFrame()->isEnabled());
    EXPECT_EQ(script.messages, QStringList{catalog.ExpansionLimitReached(
                                   QStringLiteral("[%1] %2").arg(root.GetLabel(), root.Name), 1'000'000)});
    EXPECT_EQ(ResultLines(), pane);
    EXPECT_EQ(AllLogic(holder), logic);
    EXPECT_EQ(m_app->m_bModified, modified);
}

} // namespace
