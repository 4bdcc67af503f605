// The exports used as a user does on the sample: the document as RTF, the
// indented table of contents and the source-code skeletons, each written
// through its dialog; the choices the dialogs store travel with the saved
// document.

#include "app/CMainFrame.h"
#include "app/CPrintRouting.h"
#include "app/CZUPApp.h"
#include "app/PrinterSetup.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "output/DocumentRtfExport.h"
#include "output/IndentedIndexExport.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportIndentDlg.h"
#include "settings/COutputSourceCodeWindow.h"
#include "settings/CZup2RtfDlg.h"
#include "settings/ExportIds.h"
#include "support/FileBytes.h"
#include "support/LongOutputRun.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test begins with Start and drives the real frame through command ids, as a menu choice
// would. A ModalScript made before the command answers the dialogs and message boxes in the order
// its steps were added. The tests then look at three things: the texts of the boxes, the bytes on
// disk and the modified flag of the application.
class ExportEndToEndTest : public ShellSessionTest
{
  protected:
    // Runs the command; its dialog gets the path (and the template), then OK.
    template <class Dialog>
    void Export(int command, int pathId, const QString &path, int expectedBoxes,
                const QString &templateText = {})
    {
        // The steps are queued before OnCommand because the dialog comes up inside that call, when
        // the test has no other way to reach it. The first step handles the dialog and the later
        // ones press OK in the boxes that follow.
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<Dialog *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, pathId)->setText(path);
            // An empty templateText leaves the template as the dialog shows it. The lookup is
            // skipped too, since Template is a control of the source-code dialog and the two other
            // dialogs are driven without it.
            if (!templateText.isEmpty())
                FindControl<QPlainTextEdit>(dialog, SourceCodeControl::Template)->setPlainText(templateText);
            QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
        });
        // expectedBoxes is the number of message boxes after the dialog: 1 for the RTF and
        // indented exports, which tell where they wrote, and 0 for the source-code output.
        for (int i = 0; i < expectedBoxes; ++i)
            script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(command);
        // The script is a local variable, so its messages are copied to the fixture once it is
        // done and before it goes out of scope. If the wait fails, the function returns here and
        // messages still holds the texts of the run before, which is why callers wrap Export in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        messages = script.messages;
    }
    // A file that cannot be opened gives the same empty array as an empty file. The startsWith
    // checks of the callers then fail as ordinary expectations.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Texts of the boxes from the latest finished run. The next run replaces them, so a test
    // checks them before it exports again.
    QStringList messages;
};

TEST_F(ExportEndToEndTest, TheSampleGoesOutAsRtfIndentedTextAndSkeletonsAndTheChoicesAreSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString rtf = m_home.filePath(u"Documents/sample.rtf"_qs);
    const QString text = m_home.filePath(u"Documents/index.txt"_qs);
    const QString source = m_home.filePath(u"Documents/skeleton.c"_qs);
    ASSERT_NO_FATAL_FAILURE(
        Export<CZup2RtfDlg>(MainCommand::ExportDocumentAsRtf, DocumentRtfControl::Path, rtf, 1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(rtf)) << "the user is told where the document went";
    ASSERT_NO_FATAL_FAILURE(
        Export<CExportIndentDlg>(MainCommand::ExportIndentToc, ExportIndentControl::Path, text, 1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(text));
    ASSERT_NO_FATAL_FAILURE(Export<COutputSourceCodeWindow>(
        MainCommand::CommentSource, SourceCodeControl::Path, source, 0, u"<n><N>"_qs));

    CDocumentData &data = GetDocumentData();
    const QByteArray document = Read(rtf);
    // The RTF header must declare code page 932, the Japanese one.
    EXPECT_TRUE(document.startsWith("{\\rtf1\\ansi\\ansicpg932"));
    const QByteArray index = Read(text);
    // The literal is split after the UTF-8 byte order mark on purpose: a hex escape takes in all
    // hex digits that follow, so "\xBF0" would be read as one escape. The root has outline number
    // 0 and no indent, so its line comes right after the mark.
    EXPECT_TRUE(index.startsWith(QByteArray("\xEF\xBB\xBF"
                                            "0 " +
                                            data.functionHolder.GetRoot()->Name.toUtf8() + "\r\n")));
    const QByteArray skeleton = Read(source);
    // The skeleton starts with the name itself, with no byte order mark. The template <n><N> puts
    // out the name and then a line break.
    EXPECT_TRUE(skeleton.startsWith(QByteArray(data.functionHolder.GetRoot()->Name.toUtf8() + "\r\n")));
    CFunctionHolder::FunctionSet all;
    data.functionHolder.CollectAllFunctions(all);
    // The template has one line break, so the number of CR LF pairs is the number of unit
    // functions written. A name holding a line break would upset this count.
    EXPECT_EQ(skeleton.count("\r\n"), qsizetype(all.size())) << "one line per unit function";

    // The flag is read before the save. The save, the close and the second Start that follow make
    // the last expectations read values that have been through the file, not ones left in memory.
    EXPECT_TRUE(m_app->m_bModified) << "the stored choices changed the document";
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    // The document data is fetched anew in the second session instead of through the reference
    // taken in the first one.
    EXPECT_EQ(GetDocumentData().rtfExport.FileName, rtf);
    EXPECT_EQ(GetDocumentData().environment.OutputSourceCodeFileName, source);
    EXPECT_EQ(GetDocumentData().environment.OutputSourceCodeFormat, u"<n><N>"_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The document is given the very values the dialogs are about to store, so storing them again
// changes nothing. The flag is checked after each output on its own, so a failure names the output
// that set it.
TEST_F(ExportEndToEndTest, OutputsThatStoreNothingNewLeaveTheDocumentUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    const QString pdf = m_home.filePath(u"Documents/printed.pdf"_qs);
    const QString rtf = m_home.filePath(u"Documents/sample.rtf"_qs);
    const QString text = m_home.filePath(u"Documents/index.txt"_qs);
    const QString source = m_home.filePath(u"Documents/skeleton.c"_qs);
    // The choices the dialogs keep in the document are the ones stored already.
    data.rtfExport.FileName = rtf;
    data.environment.OutputSourceCodeFileName = source;
    data.environment.OutputSourceCodeFormat = u"<n><N>"_qs;
    // The fields above were written directly, so the flag is set to 0 here as the starting point
    // for the checks below.
    m_app->m_bModified = 0;

    stPrintTargetChoice &choice = GetPrintTargetChoice();
    // GetPrintTargetChoice returns a reference to shared state that outlives the test, so a copy
    // is kept and put back after printing.
    const stPrintTargetChoice saved = choice;
    // The second value is a bit mask with one bit for each target. Setting the single bit at the
    // position of Functions leaves unit functions as the one target to print.
    choice = {CPrintRouting::Functions, 1 << CPrintRouting::Functions};
    ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
    // With the PDF format and a file name set, Qt writes to that file and the test needs no real
    // printer. An empty name, as set further down, turns printing to a file off again.
    ApplicationPrinter().setOutputFileName(pdf);
    {
        ModalScript script;
        script.AcceptPrintDialog();
        // The program says where it printed to.
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().PrintedToFile(pdf)});
    }
    choice = saved;
    // The next test's print dialog proposes its own file.
    ApplicationPrinter().setOutputFileName(QString());
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(m_app->m_bModified, 0) << "printing";

    ASSERT_NO_FATAL_FAILURE(
        Export<CZup2RtfDlg>(MainCommand::ExportDocumentAsRtf, DocumentRtfControl::Path, rtf, 1));
    EXPECT_EQ(m_app->m_bModified, 0) << "RTF export";
    ASSERT_NO_FATAL_FAILURE(
        Export<CExportIndentDlg>(MainCommand::ExportIndentToc, ExportIndentControl::Path, text, 1));
    EXPECT_EQ(m_app->m_bModified, 0) << "indented table of contents";
    // No template is passed, so the dialog keeps the <n><N> stored in the document above. Passing
    // another one would change the stored format and set the flag.
    ASSERT_NO_FATAL_FAILURE(
        Export<COutputSourceCodeWindow>(MainCommand::CommentSource, SourceCodeControl::Path, source, 0));
    EXPECT_EQ(m_app->m_bModified, 0) << "source-code output";
    EXPECT_TRUE(QFile::exists(rtf) && QFile::exists(text) && QFile::exists(source));
    ASSERT_NO_FATAL_FAILURE(Close()) << "closing asks nothing";
}

// OK with an empty template must be refused: a box gives the reason, the dialog stays open for
// another try and the file is not created.
TEST_F(ExportEndToEndTest, AnEmptySourceOutputSaysWhyAndWritesNoFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString source = m_home.filePath(u"Documents/empty.c"_qs);
    ModalScript script;
    script.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<COutputSourceCodeWindow *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        auto *templateEdit = FindControl<QPlainTextEdit>(dialog, SourceCodeControl::Template);
        // The default text is checked before clear() removes it. It also shows that the empty
        // output comes from the test's own change and not from a dialog that starts out blank.
        EXPECT_TRUE(templateEdit->toPlainText().startsWith(u"/*-----"_qs)) << "the default template";
        FindControl<QLineEdit>(dialog, SourceCodeControl::Path)->setText(source);
        templateEdit->clear();
        QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        // The refused OK leaves the dialog open and no later step would close it, so this step
        // ends it. The visibility check has to come before this.
        dialog->reject();
    });
    script.Press(QMessageBox::Ok);
    m_app->MainFrame()->OnCommand(MainCommand::CommentSource);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].startsWith(u"出力する内容がない"_qs)) << script.messages[0].toStdString();
    // The path was filled in correctly, so the empty output is the one reason left for the file to
    // be absent.
    EXPECT_FALSE(QFile::exists(source));
}

// However fast the machine, the export must last past the moment before its progress window
// comes up: unit functions are added until the window is seen. Cancel there writes nothing (the
// old file stays whole, the choices are not stored) and says so; a run left to its end writes
// what the export builds.
TEST_F(ExportEndToEndTest, ALongRtfExportShowsItsProgressAndCancelKeepsTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *caller = data.functionHolder.FindById(kSampleDisplayId);
    ASSERT_NE(caller, nullptr);
    const QString rtf = m_home.filePath(u"Documents/long.rtf"_qs);
    bool cancel = true;
    // Set by the timer once a progress window has been found, and read by the loop below to stop
    // adding unit functions. It is not reset, so the watch leaves the last run alone.
    bool seen = false;
    bool othersDisabled = false;
    QString title;
    QTimer watch;
    // The timer fires while OnCommand is still running, because the export lets events through.
    // RunProgressWindow gives null when no such window is up. The check on seen keeps Cancel from
    // being clicked twice.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CImportProgressDlg *progress = RunProgressWindow();
        if (!progress || seen)
            return;
        seen = true;
        // During the run the frame must be disabled and the progress window enabled, so the user
        // can cancel but cannot change the document being exported.
        othersDisabled = !frame->isEnabled() && progress->isEnabled();
        title = progress->windowTitle();
        if (cancel)
            FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
    });
    watch.start(5);
    // Over the old file, every item of every unit function; the dialog is closed if it stays.
    const auto exportOverOldFile = [&] {
        // The known content "old" has two uses: the file exists, so the export asks before it
        // overwrites, and a cancelled run can be shown to have left the three bytes alone.
        QFile old(rtf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<CZup2RtfDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, DocumentRtfControl::Path)->setText(rtf);
            for (int id : {DocumentRtfControl::TableOfContents, DocumentRtfControl::Header,
                           DocumentRtfControl::Content, DocumentRtfControl::Logic, DocumentRtfControl::All})
                FindControl<QAbstractButton>(dialog, id)->setChecked(true);
            QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
            // After a cancelled export the dialog may still be open. Rejecting it lets the command
            // end in either case.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Yes answers the overwrite question and OK the closing message. This is why two messages
        // are expected below, with the outcome at index 1.
        script.Press(QMessageBox::Yes);
        script.Press(QMessageBox::Ok);
        frame->OnCommand(MainCommand::ExportDocumentAsRtf);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        messages = script.messages;
    };
    stRtfExportSettings before;
    // The size doubles until the window is seen: 250, 500, 1000 and so on up to 16000, since the
    // next step, 32000, is over the limit of 16384. Functions from earlier rounds stay in the
    // document, so a round adds just the difference, for example 500 - 250 = 250 in the second.
    for (int added = 0, wanted = 250; !seen && wanted <= 1 << 14; wanted *= 2) {
        AddUnitFunctionsCalledBy(data.functionHolder, *caller, wanted - added, 30);
        added = wanted;
        // Taken anew before each run, because a short run that finishes stores its choices. The
        // comparison after the loop must be with the state just before the cancelled run.
        before = data.rtfExport;
        ASSERT_NO_FATAL_FAILURE(exportOverOldFile());
        ASSERT_EQ(messages.size(), 2);
        if (!seen) {
            EXPECT_TRUE(messages[1].contains(rtf)) << "a short run writes without a progress window";
        }
    }
    ASSERT_TRUE(seen) << "every run ended before its progress window came up";
    EXPECT_TRUE(othersDisabled);
    EXPECT_EQ(title, GetMessageCatalog().ExportDocumentToRtfFile());
    EXPECT_EQ(messages[1], GetMessageCatalog().TableMakerCancelled());
    EXPECT_EQ(Read(rtf), QByteArray("old"));
    // A leftover temporary file would have a name starting with a dot, which Unix systems treat as
    // hidden. Without QDir::Hidden the list could be empty even though such a file remained.
    EXPECT_EQ(QFileInfo(rtf).dir().entryList({u".~zup*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(data.rtfExport, before) << "a cancelled export stores no choice";
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(frame->isEnabled());

    // Left to its end, the run writes the document the export builds.
    cancel = false;
    ASSERT_NO_FATAL_FAILURE(exportOverOldFile());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(rtf));
    CRtfTableCollector expected;
    // The expected bytes come from calling the export class directly with a collector, past the
    // dialog and the progress window. The comparison shows that the user's path writes the same
    // content.
    ASSERT_TRUE(CZup2RtfExport(data, GetMessageCatalog().GetLanguage())
                    .Build(15, ExportRange::All, nullptr, expected));
    // The two arrays are compared inside EXPECT_TRUE, so a failure prints the short message and
    // not two huge files.
    EXPECT_TRUE(Read(rtf) == expected.FileText()) << "the file holds the whole export";
}

// Adds a unit function that the caller calls the given number of times.
CZupFunction &AddCalled(CFunctionHolder &holder, CZupFunction &caller, int calls)
{
    // The name takes the number of functions before the new one is added, so it stays unique as
    // long as functions are added and not removed.
    CZupFunction &callee = *holder.CreateFunction(QStringLiteral("link%1").arg(holder.Functions().size()));
    // Each call adds a logic line and an entry in Children, so the two lists grow together. The
    // same callee is entered once per call: with calls = 2 it gets two places below the caller.
    for (int call = 0; call < calls; ++call) {
        stLogicLine line;
        MakeFnLine(line, 0, callee, 0);
        caller.Lines.append(line);
        caller.Children.append(&callee);
    }
    // LineCount has to follow the size of Lines. The index tree is not refreshed here, so the test
    // calls holder.Update() after its additions.
    caller.LineCount = caller.Lines.size();
    return callee;
}

// The text is made and written on a worker while the progress window lets the events through.
// Below a chain, links called twice double the deepest lines until a Cancel comes while the
// file is still being written: it keeps the old file whole and says that nothing was written.
// Left to its end, the run writes the text of the index tree.
TEST_F(ExportEndToEndTest, ACancelWhileTheIndentedIndexIsWrittenKeepsTheOldFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CFunctionHolder &holder = data.functionHolder;
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *bottom = holder.FindById(kSampleDisplayId);
    ASSERT_NE(bottom, nullptr);
    // A chain of 100 single calls adds depth without multiplying lines. With 16 spaces per level,
    // the deepest lines become long and the file grows quickly once they are doubled.
    for (int link = 0; link < 100; ++link)
        bottom = &AddCalled(holder, *bottom, 1);
    // The last check looks for outline numbers in front of the names, so the setting that shows
    // them must be on.
    ASSERT_TRUE(data.environment.ShowPrefixInOutlineNumberOrderdIndex);
    const QString path = m_home.filePath(u"Documents/deep-index.txt"_qs);
    // 4096 lines of 10 bytes give 40960 bytes, so an old file cut short or partly overwritten
    // would show in the comparison.
    const QByteArray old = QByteArray("old line\r\n").repeated(4096);
    constexpr int kIndent = 16;
    bool cancel = true;
    // Turns true when the overwrite question is answered. The watch ignores a progress window
    // before that, so Cancel falls in the part of the run that follows the answer.
    bool confirmed = false;
    bool pressed = false;
    bool othersDisabled = false;
    QString title;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CImportProgressDlg *progress = RunProgressWindow();
        if (!progress || !confirmed || pressed)
            return;
        othersDisabled = !frame->isEnabled() && progress->isEnabled();
        title = progress->windowTitle();
        if (!cancel)
            return;
        pressed = true;
        FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
    });
    watch.start(5);
    const auto exportOverOldFile = [&] {
        ASSERT_TRUE(WriteAll(path, old));
        // Both flags start afresh for each run, since the watch has to press Cancel again if an
        // earlier run ended first.
        confirmed = pressed = false;
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<CExportIndentDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QSpinBox>(dialog, ExportIndentControl::IndentSpin)->setValue(kIndent);
            FindControl<QLineEdit>(dialog, ExportIndentControl::Path)->setText(path);
            QTest::mouseClick(FindControl<QPushButton>(dialog, StandardControl::Ok), Qt::LeftButton);
        });
        script.Then([&confirmed](QWidget *box) {
            // Set before the click, because the click lets the export go on and the timer may fire
            // before the step has returned.
            confirmed = true;
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
        });
        script.Press(QMessageBox::Ok);
        frame->OnCommand(MainCommand::ExportIndentToc);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        messages = script.messages;
    };
    // Built anew at each call, since the tree grows from round to round. It uses the same indent
    // and environment as the dialog run.
    const auto expectedFile = [&] {
        return IndentedIndexFileBytes(BuildIndentedIndexText(holder.RootIndexItem(), 0, kIndent, data.environment));
    };
    const QString cancelled = GetMessageCatalog().TableMakerCancelled();
    // Each link called twice doubles the places of the bottom function: three links add 2 + 4 + 8
    // = 14 lines for each place of the chain's end, and the twelfth level alone adds 4096.
    for (int links = 0; links < 12 && !messages.contains(cancelled); ++links) {
        bottom = &AddCalled(holder, *bottom, 2);
        // The tree is brought up to date first, then the panes that show it, and then the export
        // runs. An export before the update would miss the new link.
        holder.Update();
        m_app->UpdateAllPanes();
        ASSERT_NO_FATAL_FAILURE(exportOverOldFile());
        ASSERT_EQ(messages.size(), 2);
        // Left to its end, the run wrote the file and told where.
        if (messages[1] != cancelled) {
            EXPECT_TRUE(messages[1].contains(path));
            EXPECT_TRUE(Read(path) == expectedFile());
        }
    }
    // value(1) gives an empty string when there is no second message, so a missing one fails the
    // comparison and does not index past the end.
    ASSERT_EQ(messages.value(1), cancelled) << "every write ended before its Cancel came";
    EXPECT_TRUE(othersDisabled);
    EXPECT_EQ(title, GetMessageCatalog().ExportIndentToc());
    EXPECT_TRUE(Read(path) == old);
    EXPECT_EQ(QFileInfo(path).dir().entryList({u".~zup*"_qs}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(frame->isEnabled());

    // Left to its end, the run writes the text of the whole tree, one CR LF line per placement.
    cancel = false;
    ASSERT_NO_FATAL_FAILURE(exportOverOldFile());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], GetMessageCatalog().ExportedToFile(
                               path, GetMessageCatalog().OutlineNumberOrderedTableOfContents()));
    const QByteArray written = Read(path);
    EXPECT_TRUE(written == expectedFile()) << "the file holds the whole text";
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(written.count("\r\n"), qsizetype(CAbstractIndexItem::CountItems(holder.RootIndexItem())));
    // The sample shows the outline numbers before the names.
    const OutlinePath &deepest = bottom->PrimaryOutlinePosition;
    // The leading CR LF ties the spaces to the start of a line. Without it, the tail of a deeper
    // indent could match as well. A position of 3 numbers, for example, needs exactly 3 * 16 = 48
    // spaces before its outline number.
    const QByteArray deepestLine = "\r\n" + QByteArray(kIndent * qsizetype(deepest.size()), ' ') +
                                   FormatOutlineNumber(deepest, data.environment).toUtf8() + ' ';
    EXPECT_TRUE(written.contains(deepestLine));
    // The added functions are not to be saved, and with the flag at 0 the end of the session does
    // not ask about them.
    m_app->m_bModified = 0;
}

} // namespace
