/*
 * Runs the conversion of Japanese text into unit functions through its real dialogs, with a stub
 * program as the analyser. Each run writes a template and an input file, chooses both in the main
 * dialog, fills the edit document through OnEdit and converts it with OnConvert, in that order.
 * OnEdit and OnConvert open modal windows, so their answers are queued in a ModalScript before
 * each call. A successful conversion replaces the function tree of the shared document; a
 * cancelled one must leave it alone.
 */
#include "app/COptionalFeaturesDlg.h"
#include "app/OptionalFeatureActions.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "model/CDocumentData.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "nlp/widgets/CJpnEditCtrl.h"
#include "nlp/widgets/CJpnMainDlg.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "panes/CImportProgressDlg.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The helpers use fatal assertions, which leave only the helper itself, so the tests wrap their
// calls in ASSERT_NO_FATAL_FAILURE to stop as well.
class JapaneseProcessingEndToEndTest : public ShellSessionTest
{
  protected:
    void WriteCp932(const QString &path, const QStringList &lines)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every line ends with CR LF, the last one too: the lines a and b become "a\r\nb\r\n". The
        // file is closed when the function returns, so the dialog finds it complete.
        file.write(
            CodePage::ToCp932(QString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))).bytes);
    }

    // Writes the edit document in the edit dialog and converts it, agreeing to every question.
    void Convert(const QString &templatePath, const QString &input, const QString &editText,
                 QStringList &messages)
    {
        // The dialog is never shown modally; its methods are called directly, and only the windows
        // they open need the script.
        CJpnMainDlg dialog(GetDocumentData(), m_app->MainFrame());
        dialog.ChooseInput(input);
        dialog.ChooseTemplate(templatePath);
        ModalScript script;
        // The first box reports that the template names no guide file; the edit dialog comes after
        // it. The text is captured by value because the handler runs later, from inside OnEdit.
        script.Press(QMessageBox::Ok).Then([editText](QWidget *modal) {
            FindControl<CJpnEditCtrl>(modal, JpnEditDlgIds::Edit)->setPlainText(editText);
            FindControl<QPushButton>(modal, StandardControl::Ok)->click();
        });
        dialog.OnEdit();
        // Agrees to the replacement of the present tree, which OnConvert asks about.
        script.Press(QMessageBox::Yes);
        EXPECT_TRUE(dialog.OnConvert());
        messages = script.messages;
        dialog.reject();
    }

    // Converts with Cancel clicked on the run's progress window once its bar has passed
    // the given point; the document must be as it was, the user told.
    void ConvertAndCancel(const QString &analyser, const QString &editText, int cancelPast)
    {
        const QString templatePath = m_home.filePath(QStringLiteral("変換/テンプレート.txt"));
        // QFile does not create folders, so the template's folder must exist before the file is
        // written.
        QDir().mkpath(QFileInfo(templatePath).path());
        // The template alternates tag lines and value lines. The analyser's value is a command
        // line and may carry options, which is how the callers make the stub stall.
        ASSERT_NO_FATAL_FAILURE(WriteCp932(
            templatePath, {CJpnTemplate::kEditFileTag, QStringLiteral("edit.txt"), CJpnTemplate::kAnalyzerTag, analyser}));
        const QString input = m_home.filePath(QStringLiteral("入力.txt"));
        ASSERT_NO_FATAL_FAILURE(WriteCp932(input, {QStringLiteral("温度が高い場合、冷却する。")}));
        // A reference, so the comparisons after the run look at the live document; the count and
        // the name are copied now, as they were before it.
        const CFunctionHolder &holder = GetDocumentData().functionHolder;
        const size_t before = holder.Functions().size();
        const QString rootName = holder.GetRoot()->Name;

        CJpnMainDlg dialog(GetDocumentData(), m_app->MainFrame());
        dialog.ChooseInput(input);
        dialog.ChooseTemplate(templatePath);
        ModalScript script;
        script.Press(QMessageBox::Ok).Then([editText](QWidget *modal) {
            FindControl<CJpnEditCtrl>(modal, JpnEditDlgIds::Edit)->setPlainText(editText);
            FindControl<QPushButton>(modal, StandardControl::Ok)->click();
        });
        dialog.OnEdit();
        // Yes allows the tree to be replaced; Ok closes the message that the conversion was
        // stopped, which must be the last one shown.
        script.Press(QMessageBox::Yes).Press(QMessageBox::Ok);
        bool cancelled = false;
        QTimer canceller;
        // With an interval of zero the timer fires whenever an event loop is idle, including the
        // one that runs while OnConvert waits. That is the only way to click during the call.
        canceller.setInterval(0);
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                // The window is recognised by type, visibility and title, but the bar that is read
                // belongs to the main dialog. The limit is strict: with cancelPast 0, the click
                // waits until the bar shows at least 1.
                if (!qobject_cast<CImportProgressDlg *>(window) || !window->isVisible() ||
                    window->windowTitle() != GetMessageCatalog().JapaneseProcessingRunTitle() ||
                    FindControl<QProgressBar>(&dialog, JpnMainDlgIds::Progress)->value() <= cancelPast)
                    continue;
                // Stopped before the click, so that events handled during the click cannot start a
                // second one.
                canceller.stop();
                FindControl<QPushButton>(window, StandardControl::Cancel)->click();
                cancelled = true;
                return;
            }
        });
        canceller.start();
        EXPECT_FALSE(dialog.OnConvert());
        // Without this, a conversion that failed for another reason would pass as a cancelled one.
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.messages.last(), GetMessageCatalog().JapaneseConversionStopped());
        EXPECT_EQ(holder.Functions().size(), before);
        EXPECT_EQ(holder.GetRoot()->Name, rootName);
        // The main window must take input again once the run has ended.
        EXPECT_TRUE(m_app->MainFrame()->isEnabled());
        dialog.reject();
    }
};

// An analyser that never answers holds nobody: Cancel on the progress window ends it.
TEST_F(JapaneseProcessingEndToEndTest, CancelEndsAnAnalyserThatNeverAnswers)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    // The limit 0 asks only that the run has begun to show progress, since this analyser gives no
    // answer at all.
    ASSERT_NO_FATAL_FAILURE(ConvertAndCancel(ZupStubAnalyser() + QStringLiteral(" --hang"),
                                             QStringLiteral("[目次O001+]\n1.冷却\n[目次O001-]\nファンを回す"), 0));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A long conversion cancelled half-way leaves nothing of what it had converted: its
// analyser answers the first half of the sentences and then stalls until Cancel.
TEST_F(JapaneseProcessingEndToEndTest, CancelStopsALongConversionHalfWay)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    QString edit;
    // Makes 40 numbered sections with one sentence each, so an analyser that stalls after 20
    // answers stops at half of them.
    for (int i = 1; i <= 40; ++i)
        edit += QStringLiteral("[目次O001+]\n%1.機能\n[目次O001-]\nファンを回す\n").arg(i);
    const QString runs = m_home.filePath(QStringLiteral("analyser-runs.txt"));
    // The last 40 is a position of the progress bar, not the number of sections. It ensures that
    // part of the text has been worked through before Cancel, so there is something to discard.
    ASSERT_NO_FATAL_FAILURE(
        ConvertAndCancel(ZupStubAnalyser() + QStringLiteral(" --hang-after 20 ") + runs, edit, 40));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Follows a single section from the edit dialog to the tree, the logic file beside the template
// and the undo of the whole import.
TEST_F(JapaneseProcessingEndToEndTest, EditedTextReplacesTheSampleTreeUntilUndo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    {
        // The launcher lives only in this block; it is there to show that the feature's button is
        // enabled once an analyser is set.
        COptionalFeaturesDlg launcher(m_app->MainFrame());
        RegisterOptionalFeatures(launcher);
        EXPECT_TRUE(launcher.Button(OptionalFeaturesIds::JapaneseProcessing)->isEnabled());
    }
    const QString templatePath = m_home.filePath(QStringLiteral("変換/テンプレート.txt"));
    QDir().mkpath(QFileInfo(templatePath).path());
    ASSERT_NO_FATAL_FAILURE(WriteCp932(templatePath, {CJpnTemplate::kEditFileTag, QStringLiteral("edit.txt"),
                                                      CJpnTemplate::kAnalyzerTag, ZupStubAnalyser()}));
    const QString input = m_home.filePath(QStringLiteral("入力.txt"));
    ASSERT_NO_FATAL_FAILURE(WriteCp932(input, {QStringLiteral("温度が高い場合、冷却する。")}));
    const int before = int(GetDocumentData().functionHolder.Functions().size());
    // The converted tree holds two functions, so the sample must have more for the replacement and
    // the undo to show in the count.
    ASSERT_GT(before, 2);
    {
        CJpnMainDlg dialog(GetDocumentData(), m_app->MainFrame());
        dialog.ChooseInput(input);
        dialog.ChooseTemplate(templatePath);
        ModalScript script;
        // No guide in the template: it says so, then the edit document is written.
        script.Press(QMessageBox::Ok).Then([](QWidget *modal) {
            // The heading 1.冷却 becomes a unit function named 冷却, without its number. The marked
            // sentence becomes its one logic line, whose first part is ファン.
            FindControl<CJpnEditCtrl>(modal, JpnEditDlgIds::Edit)
                ->setPlainText(QStringLiteral(
                    "[目次O001+]\n1.冷却\n[目次O001-]\n[構文F007+]\n「ファン」←「回転」\n[構文F007-]"));
            FindControl<QPushButton>(modal, StandardControl::Ok)->click();
        });
        dialog.OnEdit();
        // The sample's tree goes only after the user agrees.
        script.Press(QMessageBox::Yes);
        EXPECT_TRUE(dialog.OnConvert());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.messages.value(0), QStringLiteral("ガイドファイルの記述がありません。"));
        dialog.reject();
    }
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    ASSERT_EQ(holder.GetRoot()->Children.size(), 1);
    const CZupFunction *cooling = holder.GetRoot()->Children[0];
    EXPECT_EQ(cooling->Name, QStringLiteral("冷却"));
    ASSERT_EQ(cooling->Lines.size(), 1);
    EXPECT_EQ(cooling->Lines[0].Parts[0].Text, QStringLiteral("ファン"));
    // The root and 冷却 only: nothing of the sample is left.
    EXPECT_EQ(holder.Functions().size(), 2u);
    EXPECT_TRUE(m_app->m_bModified);
    EXPECT_TRUE(QFile::exists(m_home.filePath(QStringLiteral("変換/論理記述.txt"))));

    // Undo is checked before saving, while the import is still the step that can be taken back.
    ASSERT_TRUE(m_app->CanUndoImport());
    m_app->UndoImport();
    EXPECT_EQ(int(GetDocumentData().functionHolder.Functions().size()), before);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Sections numbered 1., 1.2., 3. or 1., 2., 2.: each section's logic stands in the unit
// function made for it, without a question.
TEST_F(JapaneseProcessingEndToEndTest, EachSectionsLogicLandsInItsOwnUnitFunction)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    SetUserAnalyserProgram(ZupStubAnalyser());
    const QString templatePath = m_home.filePath(QStringLiteral("変換/テンプレート.txt"));
    QDir().mkpath(QFileInfo(templatePath).path());
    ASSERT_NO_FATAL_FAILURE(WriteCp932(templatePath, {CJpnTemplate::kEditFileTag, QStringLiteral("edit.txt"),
                                                      CJpnTemplate::kAnalyzerTag, ZupStubAnalyser()}));
    const QString input = m_home.filePath(QStringLiteral("入力.txt"));
    ASSERT_NO_FATAL_FAILURE(WriteCp932(input, {QStringLiteral("温度が高い場合、冷却する。")}));
    // The first case nests the second section under the first; the second case repeats a number,
    // which must still give two separate functions.
    const struct
    {
        QStringList numbers;
        QStringList tree; // each name after its parent's, with its logic line's member
    } cases[] = {
        {{"1.", "1.2.", "3."}, {"", "冷却:ファン", "送風:羽根", "停止:電源"}},
        {{"1.", "2.", "2."}, {"", "冷却:ファン", "送風:羽根", "停止:電源"}},
    };
    const QStringList titles = {QStringLiteral("冷却"), QStringLiteral("送風"), QStringLiteral("停止")};
    const QStringList members = {QStringLiteral("ファン"), QStringLiteral("羽根"), QStringLiteral("電源")};
    // Both cases run on the same document, so the second conversion also replaces the tree made by
    // the first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers.join(u' ').toStdString());
        QString edit;
        // In the first case, i = 1 gives the heading 1.2.送風 and a sentence about 羽根, which should
        // come out as 送風:羽根. The arguments are filled in by one call, so inserted text is not
        // searched for place markers again.
        for (int i = 0; i < 3; ++i)
            edit +=
                QStringLiteral("[目次O001+]\n%1%2\n[目次O001-]\n[構文F007+]\n「%3」←「回転」\n[構文F007-]\n")
                    .arg(c.numbers[i], titles[i], members[i]);
        QStringList messages;
        ASSERT_NO_FATAL_FAILURE(Convert(templatePath, input, edit, messages));
        // Compares the whole list, so any further question fails the test even if it was answered.
        EXPECT_EQ(messages, QStringList({QStringLiteral("ガイドファイルの記述がありません。"),
                                         GetMessageCatalog().JapaneseConversionReplaceQuestion()}))
            << "no question about an unregistered number";
        QStringList tree;
        // A std::function, because the lambda calls itself for the children. Parents are listed
        // before their children, in the order of the tree.
        std::function<void(const CZupFunction *)> walk = [&](const CZupFunction *function) {
            QStringList logic;
            for (const stLogicLine &line : function->Lines)
                logic.append(line.Parts[0].Text);
            // A function without logic is listed by its name alone, so the unnamed root gives the
            // empty first entry.
            tree.append(function->Name + (logic.isEmpty() ? QString() : u':' + logic.join(u',')));
            for (const CZupFunction *child : function->Children)
                walk(child);
        };
        walk(GetDocumentData().functionHolder.GetRoot());
        EXPECT_EQ(tree, c.tree);
        const CFunctionHolder &holder = GetDocumentData().functionHolder;
        // The list of names is the same in both cases, so the nesting shows only here: 1.2. lies
        // under 1. and leaves the root two children, while 1., 2., 2. gives three.
        EXPECT_EQ(holder.GetRoot()->Children.size(), c.numbers[1] == u"1.2." ? 2 : 3);
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
