/*
 * Drives the exchange and settings dialogs through their own widgets and compares what the user
 * would see with what the document, the disk and the recorder then hold. A test starts from the
 * small call tree root, a, b, opens a dialog on Data(), fills fields found by control id, and
 * clicks a button or accepts. The dialogs work on the same document, so an effect of one can be
 * seen by the next, and the traceability backup even passes from one page to a later one through
 * its file. Answers and modal scripts have to be in place before the click that needs them,
 * because the question or file dialog runs inside that click.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/dialogs/CFuzzwordPage.h"
#include "panes/dialogs/CIntelligencePage.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CAttributeDlg.h"
#include "settings/CChangeRequirementDialog.h"
#include "settings/CExportMemberNamesAndStateNamesWindow.h"
#include "settings/CFlowchartPage.h"
#include "settings/CFuncAttrPage.h"
#include "settings/CMemberDlg.h"
#include "settings/CTraceabilityPage.h"
#include "settings/CUniqueLabelDialog.h"
#include "settings/VocabularyIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Holds what the tests share: a recorder for messages, answers and change marks, and a folder on
// disk. The tests that expect a modifiedCount of 0 also rely on the building of the tree in SetUp
// not being counted.
class ExchangeDialogTest : public DocumentFixture
{
  protected:
    // Builds a chain, not two siblings: root calls a and a calls b, so a has outline number 1 and
    // b has 1.1. The CSV rows written by the tests name the functions by these numbers. The
    // outline is recomputed last, once both calls are in place.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        a = &Create("a");
        b = &Create("b");
        Call(Root(), *a);
        Call(*a, *b);
        // The two sets have no id in common, so a test can tell a lost id from one that moved to
        // the other function. Together they give the columns R1, R2 and R3 of the import files.
        a->Requirements = {"R1"};
        b->Requirements = {"R2", "R3"};
        Holder().RecomputeOutline();
    }

    // T defaults to QWidget for checks that need no more than the enabled state. Callers use the
    // result without a null check, so the id has to belong to that dialog and T has to fit the
    // widget.
    template <class T = QWidget> static T *Control(QWidget *dialog, int id)
    {
        return FindControl<T>(dialog, id);
    }
    // Sends a real mouse click. A disabled button ignores it, so an effect after the click also
    // shows that the button was enabled.
    static void Click(QWidget *dialog, int id)
    {
        QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
    }
    // The folders in this path are not created, so opening the file for writing fails for want of
    // a folder and not for want of rights. That is why the expected message carries the
    // no-such-file reason.
    QString Unwritable() const { return folder.filePath("missing/folder/out.csv"); }

    // Messages pile up during a test unless the test clears them, so back() is the latest one and
    // modifiedCount is a running total.
    CRecordingServices services;
    // Removed with its contents when the fixture goes, so a backup or export left by one test is
    // not found by the next.
    QTemporaryDir folder;
    // Set in SetUp and not deleted here; the fixture's Create hands out references to functions it
    // keeps.
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
};

TEST_F(ExchangeDialogTest, ExportsThatCannotBeWrittenSayFileCannotWriteAndStayOpen)
{
    // Taken from the catalogue with the same arguments the dialogs should use, so the check
    // follows a change of the wording.
    const QString expected =
        GetMessageCatalog().CannotWriteToFile(Unwritable(), GetMessageCatalog().NoSuchFileOrFolder());
    CAttributeDlg attributes(Data());
    Control<QLineEdit>(&attributes, AttributeControl::ExportPath)->setText(Unwritable());
    Click(&attributes, AttributeControl::Export);
    EXPECT_EQ(services.messages.back().text, expected);
    // Rejected is also the result a QDialog has before it is closed, so this shows that the failed
    // export did not accept the dialog.
    EXPECT_EQ(attributes.result(), QDialog::Rejected);

    CTraceabilityPage traceability(Data(), folder.filePath("backup.bak"));
    Control<QLineEdit>(&traceability, TraceabilityControl::ExportPath)->setText(Unwritable());
    Click(&traceability, TraceabilityControl::Export);
    EXPECT_EQ(services.messages.back().text, expected);

    CFlowchartPage matrix(Data());
    // The name field edits the selected row, so a row has to be chosen before typing.
    Control<QListWidget>(&matrix, FlowchartControl::Names)->setCurrentRow(0);
    QTest::keyClicks(Control<QLineEdit>(&matrix, FlowchartControl::Name), "X");
    // The typed X is in the page's working copy at once, while the document still has the old
    // name, as checked after the failed write.
    EXPECT_EQ(matrix.WorkingNames()[0], "課題検討X");
    Control<QLineEdit>(&matrix, FlowchartControl::Path)->setText(Unwritable());
    // This page exports on accept and not from a button of its own.
    matrix.accept();
    EXPECT_EQ(services.messages.back().text, expected);
    EXPECT_EQ(Data().processNames.names[0], "課題検討") << "names are stored with a written file only";
    EXPECT_EQ(services.modifiedCount, 0);
}

// Enter in a path runs the action of its row, never the browse button beside it.
TEST_F(ExchangeDialogTest, EnterInAPathExportsOrImportsAsItsRowSays)
{
    // Holds no step, since no modal dialog is expected anywhere in this test.
    ModalScript noFileDialog;
    const QString cannotWrite =
        GetMessageCatalog().CannotWriteToFile(Unwritable(), GetMessageCatalog().NoSuchFileOrFolder());
    const QString missing = folder.filePath("missing.csv");
    CAttributeDlg attributes(Data());
    CTraceabilityPage traceability(Data(), folder.filePath("backup.bak"));
    const struct
    {
        QDialog *dialog;
        int exportPath, importPath;
    } cases[] = {{&attributes, AttributeControl::ExportPath, AttributeControl::ImportPath},
                 {&traceability, TraceabilityControl::ExportPath, TraceabilityControl::ImportPath}};
    for (const auto &c : cases) {
        // QDialog passes an unhandled Enter to its visible default button, and focus helps decide
        // which button that is. The dialog has to be shown and active, and the field focused, for
        // the key to have the effect it has for a user.
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog));
        // The export row comes first, so its message is the last but one and the import's message
        // is the last.
        const std::pair<int, QString> rows[] = {{c.exportPath, Unwritable()}, {c.importPath, missing}};
        for (const auto &[id, path] : rows) {
            auto *field = Control<QLineEdit>(c.dialog, id);
            field->setFocus();
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Guards the index below: with a single message, size() - 2 would point outside the list.
        ASSERT_GE(services.messages.size(), 2);
        EXPECT_EQ(services.messages[services.messages.size() - 2].text, cannotWrite);
        EXPECT_EQ(services.messages.back().text, GetMessageCatalog().FileCannotOpen(missing));
        // Takes this window away so that the next dialog can become the active one.
        c.dialog->hide();
    }
}

// An export's file name, which the document stores, marks it changed when it is new, and only then.
TEST_F(ExchangeDialogTest, ExportsMarkTheDocumentOnlyForANewFileName)
{
    const QString first = folder.filePath("first.csv");
    const QString second = folder.filePath("second.csv");
    // The dialog parameter is generic because the two classes differ, while the steps, setting the
    // path and clicking the button, are the same.
    const auto run = [&](int pathId, int buttonId, auto &dialog, const QString &path) {
        Control<QLineEdit>(&dialog, pathId)->setText(path);
        Click(&dialog, buttonId);
    };
    CAttributeDlg attributes(Data());
    run(AttributeControl::ExportPath, AttributeControl::Export, attributes, first);
    EXPECT_EQ(Data().fileNames.attributeExportFileName, first);
    EXPECT_EQ(services.modifiedCount, 1);
    run(AttributeControl::ExportPath, AttributeControl::Export, attributes, first);
    EXPECT_EQ(services.modifiedCount, 1) << "the same name again";
    // The running total so far. The traceability export is expected to bring it to 2 and the
    // matrix to 3.
    const int afterAttributes = 1;

    CTraceabilityPage traceability(Data(), folder.filePath("backup.bak"));
    run(TraceabilityControl::ExportPath, TraceabilityControl::Export, traceability, second);
    EXPECT_EQ(Data().fileNames.traceExportFileName, second);
    EXPECT_EQ(services.modifiedCount, afterAttributes + 1);
    run(TraceabilityControl::ExportPath, TraceabilityControl::Export, traceability, second);
    EXPECT_EQ(services.modifiedCount, afterAttributes + 1) << "the same name again";

    CFlowchartPage matrix(Data());
    // The attribute export has already stored this very name, yet it counts as new here: the
    // matrix compares with its own stored name, not with those of the other exports.
    Control<QLineEdit>(&matrix, FlowchartControl::Path)->setText(first);
    matrix.accept();
    EXPECT_EQ(Data().fileNames.processMatrixFileName, first);
    EXPECT_EQ(services.modifiedCount, afterAttributes + 2) << "a new file, the names unchanged";
}

// Import or read beside a blank path asks for the file, as the row's browse button does:
// a cancelled choice does nothing and says nothing, a chosen file fills the path and is read.
TEST_F(ExchangeDialogTest, ImportBesideABlankPathAsksForTheFile)
{
    CAttributeDlg attributes(Data());
    CTraceabilityPage traceability(Data(), QString());
    CMemberDlg members(Data());
    CFuzzwordPage fuzzwords(Data());
    CIntelligencePage rules(Data());
    // Pairs each path field with the button that reads it. CMemberDlg appears three times because
    // it has three such rows.
    const struct
    {
        QWidget *dialog;
        int path;
        int button;
    } cases[] = {
        {&attributes, AttributeControl::ImportPath, AttributeControl::Import},
        {&traceability, TraceabilityControl::ImportPath, TraceabilityControl::Import},
        {&members, MemberControl::SupportListImportPath, MemberControl::ImportSupportList},
        {&members, MemberControl::LogicVocabularyImportPath, MemberControl::ImportLogicVocabulary},
        {&members, MemberControl::OtherDocumentPath, MemberControl::ReadOtherDocument},
        {&fuzzwords, FuzzwordPage::ImportPath, FuzzwordPage::Import},
        {&rules, IntelligencePageDlg::ImportPath, IntelligencePageDlg::Import},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // Two blanks and not an empty text, so the dialogs have to judge the path by what is left
        // after trimming.
        Control<QLineEdit>(c.dialog, c.path)->setText(QStringLiteral("  "));
        ModalScript script;
        // An empty name stands for the cancelled choice. The script is set up first because the
        // file dialog blocks inside the click.
        script.ChooseFile(QString());
        Click(c.dialog, c.button);
        EXPECT_TRUE(script.Done()) << "no file dialog";
        EXPECT_TRUE(services.messages.isEmpty()) << services.messages.value(0).text.toStdString();
        // Keeps a message from one failed case out of the checks of the next cases.
        services.messages.clear();
    }
    EXPECT_EQ(services.modifiedCount, 0);

    const QString words = folder.filePath("words.csv");
    QFile file(words);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"word\"\r\n\"vague\"\r\n");
    // Closing writes the buffered bytes to disk before the dialog reads the file.
    file.close();
    // Wholly empty this time, where the loop above used blanks; both have to lead to the file
    // dialog.
    Control<QLineEdit>(&fuzzwords, FuzzwordPage::ImportPath)->clear();
    ModalScript script;
    script.ChooseFile(words);
    Click(&fuzzwords, FuzzwordPage::Import);
    EXPECT_TRUE(script.Done());
    // Compares the files and not the texts, so a different path separator in the field does no
    // harm.
    EXPECT_EQ(QFileInfo(Control<QLineEdit>(&fuzzwords, FuzzwordPage::ImportPath)->text()), QFileInfo(words));
    const auto *list = Control<QListWidget>(&fuzzwords, FuzzwordPage::WordList);
    EXPECT_EQ(list->findItems(QStringLiteral("vague"), Qt::MatchExactly).size(), 1);
}

// Each browse button asks for its own kind of file and fills its own path; a
// cancelled choice leaves the path as it was.
TEST_F(ExchangeDialogTest, BrowseButtonsFillTheirOwnPath)
{
    // The open dialogs need a file that is really there, even an empty one, while out.csv is left
    // uncreated because a save dialog takes a new name.
    const QString existing = folder.filePath("in.csv");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString created = folder.filePath("out.csv");
    CAttributeDlg attributes(Data());
    CTraceabilityPage traceability(Data(), QString());
    const struct
    {
        QWidget *dialog;
        int browse;
        int path;
        QFileDialog::AcceptMode mode;
        QString chosen;
    } cases[] = {
        {&attributes, AttributeControl::BrowseExport, AttributeControl::ExportPath, QFileDialog::AcceptSave,
         created},
        {&attributes, AttributeControl::BrowseImport, AttributeControl::ImportPath, QFileDialog::AcceptOpen,
         existing},
        {&traceability, TraceabilityControl::BrowseExport, TraceabilityControl::ExportPath,
         QFileDialog::AcceptSave, created},
        {&traceability, TraceabilityControl::BrowseImport, TraceabilityControl::ImportPath,
         QFileDialog::AcceptOpen, existing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.browse);
        auto *path = Control<QLineEdit>(c.dialog, c.path);
        // A marker text: after the cancelled click it has to be there still, and after the second
        // click it has to be gone.
        path->setText(QStringLiteral("before"));
        ModalScript script;
        // Two steps for two clicks: the first checks the kind of dialog and rejects it, the second
        // picks the file. The steps are used up in this order, and Done() confirms that both
        // dialogs appeared.
        script
            .Then([&c](QWidget *modal) {
                auto *dialog = qobject_cast<QFileDialog *>(modal);
                // A failed ASSERT leaves the lambda only, not the test; here it keeps the null
                // pointer from being used.
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->acceptMode(), c.mode);
                dialog->reject();
            })
            .ChooseFile(c.chosen);
        Click(c.dialog, c.browse);
        EXPECT_EQ(path->text(), QStringLiteral("before"));
        Click(c.dialog, c.browse);
        EXPECT_EQ(QFileInfo(path->text()), QFileInfo(c.chosen));
        EXPECT_TRUE(script.Done());
    }
}

// The counterpart of the failed matrix export above: the same edit and accept, now with a path
// that can be written, so the names and the file name both reach the document.
TEST_F(ExchangeDialogTest, TheProcessMatrixNumbersItsLinesOneWayAndStoresNamesWithTheFile)
{
    CFlowchartPage matrix(Data());
    auto *list = Control<QListWidget>(&matrix, FlowchartControl::Names);
    // Item 15 is used below without a null check, so a shorter list has to stop the test here.
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(0)->text(), "工程 1: 課題検討");
    // A process without a name still shows its number and the separator, including the blank at
    // the end.
    EXPECT_EQ(list->item(15)->text(), "工程 16: ");
    list->setCurrentRow(0);
    QTest::keyClicks(Control<QLineEdit>(&matrix, FlowchartControl::Name), "X");
    EXPECT_EQ(list->item(0)->text(), "工程 1: 課題検討X");
    const QString path = folder.filePath("matrix.csv");
    Control<QLineEdit>(&matrix, FlowchartControl::Path)->setText(path);
    matrix.accept();
    EXPECT_EQ(matrix.result(), QDialog::Accepted);
    EXPECT_EQ(Data().processNames.names[0], "課題検討X");
    EXPECT_EQ(Data().fileNames.processMatrixFileName, path);
    // The name and the file name both changed, but one accept marks the document once.
    EXPECT_EQ(services.modifiedCount, 1);
}

// Row 1 carries a Japanese name even in the English interface, while row 16 has only Latin
// letters. A font substituted for the Japanese text may be taller, and rows sized by their own
// text would then differ.
TEST_F(ExchangeDialogTest, TheProcessMatrixRowsStandEquallyHighWhateverTheirScript)
{
    // Set before the page is built so that its rows come out in English. The catalogue is shared,
    // hence the return to Japanese at the end.
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    CFlowchartPage matrix(Data());
    matrix.show();
    // The row rectangles are measured from a laid-out list, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&matrix));
    auto *list = Control<QListWidget>(&matrix, FlowchartControl::Names);
    ASSERT_EQ(list->item(15)->text(), "Process 16: ");
    EXPECT_EQ(list->visualItemRect(list->item(15)).height(), list->visualItemRect(list->item(0)).height());
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}

TEST_F(ExchangeDialogTest, ImportThenUndoRestoresTheOwnIds)
{
    const QString backup = folder.filePath("backup.bak");
    {
        CTraceabilityPage page(Data(), backup);
        // No backup exists yet, so there is nothing to undo.
        EXPECT_FALSE(Control(&page, TraceabilityControl::Undo)->isEnabled());
        const QString path = folder.filePath("matrix.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The second line carries the ids and the fourth the row of a. All three cells of that row
        // are empty, so the import takes R1 from a. Function b has no row here.
        file.write(
            "\"\",\r\n\"\",\"x\",\"R1\",\"R2\",\"R3\",\r\n\"\",\"\",\r\n\"'1\",\"a\",\"\",\"\",\"\",\r\n");
        file.close();
        // Set before the click, because a question raised by the import is answered while the
        // click is still running.
        services.answers = {CCoreServices::Answer::Yes};
        Control<QLineEdit>(&page, TraceabilityControl::ImportPath)->setText(path);
        Click(&page, TraceabilityControl::Import);
        EXPECT_EQ(page.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(a->Requirements.empty());
    EXPECT_EQ(services.modifiedCount, 1);
    // A new page: it knows of the import only through the backup file at the same path, and its
    // presence is what enables Undo.
    CTraceabilityPage page(Data(), backup);
    ASSERT_TRUE(Control(&page, TraceabilityControl::Undo)->isEnabled());
    services.answers = {CCoreServices::Answer::Yes};
    Click(&page, TraceabilityControl::Undo);
    EXPECT_EQ(a->Requirements, std::set<QString>{"R1"});
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(b->Requirements, (std::set<QString>{"R2", "R3"}));
    // Undo uses the backup up, so the same import cannot be undone twice.
    EXPECT_FALSE(QFile::exists(backup));
}

// A quote left open would take the later rows into one cell: the file is refused with the line
// named, before anything is backed up or changed.
TEST_F(ExchangeDialogTest, ATraceabilityFileWithAnUnclosedQuoteIsRefusedNamingItsLine)
{
    const QString backup = folder.filePath("backup.bak");
    const QString path = folder.filePath("matrix.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // On the fourth line the quote before '1 is not closed ahead of the comma. The filled cells
    // would give a the id R2 and b the id R1 if the rows were read, so the unchanged sets below
    // prove that nothing was taken over.
    file.write("\"\",\r\n\"\",\"x\",\"R1\",\"R2\",\"R3\",\r\n\"\",\"\",\r\n"
               "\"'1,\"a\",\"\",\"\xE2\x97\x8B\",\"\",\r\n\"'1.1\",\"b\",\"\xE2\x97\x8B\",\"\",\"\",\r\n");
    file.close();
    CTraceabilityPage page(Data(), backup);
    // A Yes is ready, so the refusal cannot be put down to a declined question.
    services.answers = {CCoreServices::Answer::Yes};
    Control<QLineEdit>(&page, TraceabilityControl::ImportPath)->setText(path);
    Click(&page, TraceabilityControl::Import);
    EXPECT_NE(page.result(), QDialog::Accepted);
    ASSERT_FALSE(services.messages.isEmpty());
    const QString message = services.messages.back().text;
    EXPECT_TRUE(message.contains(path) && (message.contains("4 行目") || message.contains("line 4")))
        << message.toStdString();
    EXPECT_EQ(a->Requirements, std::set<QString>{"R1"});
    EXPECT_EQ(b->Requirements, (std::set<QString>{"R2", "R3"}));
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_FALSE(QFile::exists(backup)) << "nothing to undo";
}

// Sets the two files apart: the export is limited to the characters of its encoding and warns of
// those it loses, while the backup has to bring the ids back exactly.
TEST_F(ExchangeDialogTest, UndoBringsBackIdsCp932LacksAndTheExportNamesTheRowsOfItsQuestionMarks)
{
    // The first id has an en dash and not a hyphen, the second an accented letter. Code page 932
    // has neither.
    a->Requirements = {"SYS–001", "Café-2"};
    b->Name = "Café";
    const QString backup = folder.filePath("backup.bak");
    {
        CTraceabilityPage page(Data(), backup);
        Control<QLineEdit>(&page, TraceabilityControl::ExportPath)->setText(folder.filePath("out.csv"));
        Click(&page, TraceabilityControl::Export);
        ASSERT_FALSE(services.messages.isEmpty());
        // Row 2 holds the ids, row 6 the name of b (rows 4 to 6: root, a, b); the warning
        // names the characters lost.
        EXPECT_TRUE(services.messages.back().text.contains("é"))
            << services.messages.back().text.toStdString();
        EXPECT_TRUE(services.messages.back().text.contains("（2, 6行目）"))
            << services.messages.back().text.toStdString();
    }
    {
        CTraceabilityPage page(Data(), backup);
        const QString path = folder.filePath("matrix.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file knows only the column R1, which a does not have. Its ids are emptied all the
        // same, so a row replaces the whole set and not just the ids named in the file.
        file.write("\"\",\r\n\"\",\"x\",\"R1\",\r\n\"\",\"\",\r\n\"'1\",\"a\",\"\",\r\n");
        file.close();
        Control<QLineEdit>(&page, TraceabilityControl::ImportPath)->setText(path);
        Click(&page, TraceabilityControl::Import);
        ASSERT_EQ(page.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(a->Requirements.empty());
    CTraceabilityPage page(Data(), backup);
    Click(&page, TraceabilityControl::Undo);
    EXPECT_EQ(a->Requirements, (std::set<QString>{"SYS–001", "Café-2"}));
    EXPECT_EQ(b->Name, "Café");
}

// With b calling a again, a walk that did not remember where it had been would go round without
// end. Two functions lose their ids, yet the document is marked once.
TEST_F(ExchangeDialogTest, ClearVisitsACycleOnceBacksUpAndMarksTheDocument)
{
    b->Children.append(a); // a damaged file may hold a cycle
    const QString backup = folder.filePath("backup.bak");
    CTraceabilityPage page(Data(), backup);
    Click(&page, TraceabilityControl::Clear);
    EXPECT_TRUE(a->Requirements.empty());
    EXPECT_TRUE(b->Requirements.empty());
    EXPECT_TRUE(QFile::exists(backup)) << "clearing can be undone";
    EXPECT_EQ(services.modifiedCount, 1);
}

// Follows one page through several applies. OnOK leaves it in use, so its working list and the
// keys in the document have to stay in step from one apply to the next.
TEST_F(ExchangeDialogTest, TheHeaderPageValidatesEverythingBeforeItStoresAndKeepsItsKeys)
{
    CFuncAttrPage page(Data());
    auto *list = Control<QListWidget>(&page, FunctionAttributeControl::List);
    Click(&page, FunctionAttributeControl::New);
    QTest::keyClicks(Control<QLineEdit>(&page, FunctionAttributeControl::Symbol), "NW");
    // The new type NW is waiting in the page when the factor 0 is refused. The document still has
    // its two types afterwards, so the check comes before anything is stored.
    Control<QLineEdit>(&page, FunctionAttributeControl::YearToMonth)->setText("0");
    EXPECT_FALSE(page.OnOK());
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().ManMonthsPerYearOutOfRange());
    EXPECT_EQ(Data().functionTypes.size(), 2u) << "a refused factor stores nothing";
    // Corrects the factor only. NW is still in the working list and is stored by the next apply as
    // the third type.
    Control<QLineEdit>(&page, FunctionAttributeControl::YearToMonth)->setText("12.00");
    ASSERT_TRUE(page.OnOK());
    ASSERT_EQ(Data().functionTypes.size(), 3u);
    EXPECT_EQ(Data().functionTypes[2].ID, 3);
    // Makes a use the new type, so that deleting it later has a reference to clear.
    a->WorkNum.TypeNo = 3;
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(Data().functionTypes[2].ID, 3) << "a second apply keeps the key it handed out";
    list->setCurrentRow(2);
    // The next new type takes the same place in the list, index 2, but gets key 4. With key 3
    // again, a function still holding the old number would silently belong to the new type.
    Click(&page, FunctionAttributeControl::Delete);
    Click(&page, FunctionAttributeControl::New);
    QTest::keyClicks(Control<QLineEdit>(&page, FunctionAttributeControl::Symbol), "NX");
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(Data().functionTypes[2].ID, 4) << "a deleted key is not handed out again";
    // Deleting the type sets the function that used it back to 0.
    EXPECT_EQ(a->WorkNum.TypeNo, 0);
}

TEST_F(ExchangeDialogTest, AnUnchangedHeaderPageSetsNoBitAndMarksNothing)
{
    // 12.35 has no exact binary form. The page shows it as text and reads it back, and that round
    // trip must not look like a change.
    Data().workTable.UnitYearToMonth = 12.35f;
    CFuncAttrPage page(Data());
    EXPECT_EQ(Control<QLineEdit>(&page, FunctionAttributeControl::YearToMonth)->text(), "12.35");
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.ChangeMask(), 0);
    EXPECT_EQ(services.modifiedCount, 0);
    Control<QCheckBox>(&page, FunctionAttributeControl::BottomUp)->click();
    ASSERT_TRUE(page.OnOK());
    // 3 is 1 | 2: a single click on this box sets two bits, where the untouched page gave 0.
    EXPECT_EQ(page.ChangeMask(), 3);
    EXPECT_EQ(services.modifiedCount, 1);
}

// Works through the problems one accept at a time: the first brings up the empty row, the second
// the repeated R2, and only the third stores. Until then the function keeps its ids and the
// document is unmarked.
TEST_F(ExchangeDialogTest, RequirementIdsAreStoredSortedOnlyWithoutEmptiesAndRepeats)
{
    CChangeRequirementDialog dialog(Data(), *b);
    auto *list = Control<QListWidget>(&dialog, RequirementControl::List);
    ASSERT_EQ(list->count(), 2);
    // No row is selected yet, so there is nothing for the id field to edit; New makes it usable.
    EXPECT_FALSE(Control(&dialog, RequirementControl::Id)->isEnabled());
    Click(&dialog, RequirementControl::New);
    QTest::keyClicks(Control<QLineEdit>(&dialog, RequirementControl::Id), "R2");
    Click(&dialog, RequirementControl::New);
    dialog.accept();
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().ConfirmDeleteEmptyRequirements());
    dialog.accept();
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().ConfirmDeleteDuplicateRequirement("R2"));
    EXPECT_EQ(services.modifiedCount, 0);
    Click(&dialog, RequirementControl::New);
    QTest::keyClicks(Control<QLineEdit>(&dialog, RequirementControl::Id), "A");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The expected value is a std::set, so the order and the absence of repeats come from the type
    // itself.
    EXPECT_EQ(b->Requirements, (std::set<QString>{"A", "R2", "R3"}));
    EXPECT_EQ(services.modifiedCount, 1);

    CChangeRequirementDialog unchanged(Data(), *a);
    unchanged.accept();
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(ExchangeDialogTest, AssigningALabelRetiresTheOldOneAndMarksTheDocument)
{
    Data().uniqueLabels.prefix = "REQ-";
    a->UniqueLabel = "REQ-001";
    int shown = 0;
    // The callback counts how often the dialog asks for the label to be shown again; one
    // successful Assign has to call it once.
    CUniqueLabelDialog labelled(Data(), *a, [&shown] { ++shown; });
    // A function that already has a label opens with direct input chosen, and Assign stays
    // disabled while the text is still that label.
    EXPECT_EQ(labelled.CheckedMethod(), CUniqueLabelDialog::DirectInput);
    EXPECT_FALSE(Control(&labelled, UniqueLabelControl::AssignOnCreate)->isEnabled());
    EXPECT_FALSE(Control(&labelled, UniqueLabelControl::Assign)->isEnabled());
    auto *label = Control<QLineEdit>(&labelled, UniqueLabelControl::Label);
    label->setText("REQ-005");
    Click(&labelled, UniqueLabelControl::Assign);
    EXPECT_EQ(a->UniqueLabel, "REQ-005");
    EXPECT_TRUE(Data().uniqueLabels.extinctLabels.contains("REQ-001"));
    EXPECT_EQ(shown, 1);
    EXPECT_GE(services.modifiedCount, 1);
    // This label belongs to b, so assigning it to a is refused, and the message names the function
    // that has it. a keeps REQ-005.
    label->setText(b->UniqueLabel);
    Click(&labelled, UniqueLabelControl::Assign);
    EXPECT_EQ(services.messages.back().text,
              GetMessageCatalog().UniqueLabelCannotAssignInUse(b->UniqueLabel, "b"));
    // Removing a label retires it just as replacing it does, so REQ-005 joins REQ-001 in the list.
    Control<QRadioButton>(&labelled, UniqueLabelControl::NotAssigned)->click();
    Click(&labelled, UniqueLabelControl::Assign);
    EXPECT_TRUE(a->UniqueLabel.isEmpty());
    EXPECT_TRUE(Data().uniqueLabels.extinctLabels.contains("REQ-005"));

    // Opened without a callback, so Assign below has to do its work without calling one.
    CUniqueLabelDialog fresh(Data(), *a, {});
    Control<QRadioButton>(&fresh, UniqueLabelControl::Numeric)->click();
    // REQ-001 is retired and REQ-002 is free, so the proposal is REQ-002. It takes the first free
    // number and does not go on after the higher REQ-005.
    EXPECT_EQ(Control<QLineEdit>(&fresh, UniqueLabelControl::Label)->text(), "REQ-002");
    Click(&fresh, UniqueLabelControl::Assign);
    EXPECT_EQ(a->UniqueLabel, "REQ-002");
}

// A pasted line end and a text beyond the field are handled as they come in, in every
// label, prefix and requirement-id field: one line, cut to the limit with a word.
TEST_F(ExchangeDialogTest, LabelPrefixAndRequirementFieldsHoldOneLineAndTellACut)
{
    CUniqueLabelDialog labels(Data(), *a, {});
    labels.show();
    CChangeRequirementDialog requirements(Data(), *b);
    requirements.show();
    Click(&requirements, RequirementControl::New);
    // Field ids with their limits in characters: 256 for the label texts, 24 for a requirement id.
    const std::tuple<QWidget *, int, int> fields[] = {{&labels, UniqueLabelControl::Prefix, 256},
                                                      {&labels, UniqueLabelControl::Label, 256},
                                                      {&labels, UniqueLabelControl::ExtinctText, 256},
                                                      {&requirements, RequirementControl::Id, 24}};
    for (const auto &[dialog, id, limit] : fields) {
        SCOPED_TRACE(id);
        auto *field = Control<QLineEdit>(dialog, id);
        // Makes the field take text whatever state the dialog opened it in.
        field->setReadOnly(false);
        field->clear();
        // insert() puts text in at the cursor as a paste does. The two characters of the line end
        // become one blank, which gives "REQ- 7".
        field->insert(QStringLiteral("REQ-\r\n7"));
        EXPECT_EQ(field->text(), QStringLiteral("REQ- 7"));
        field->clear();
        field->insert(QString(10000, u'L'));
        EXPECT_EQ(field->text().size(), limit);
        // Lets queued events run before the message is looked for. For the limit 24 the message
        // has to tell of 9976 lost characters, for 256 of 9744.
        QApplication::processEvents();
        const QString told = GetMessageCatalog().TextCutToFieldLimit(limit, 10000 - limit);
        EXPECT_TRUE(std::any_of(services.messages.cbegin(), services.messages.cend(),
                                [&told](const auto &message) { return message.text == told; }));
    }
}

// A vocabulary file saved in UTF-8 without a mark keeps its Western names as written, and the
// completion is told in the interface language.
TEST_F(ExchangeDialogTest, AUtf8VocabularyWithoutAMarkKeepsItsNamesAndTheCompletionSpeaksEnglish)
{
    const QString csv = folder.filePath(QStringLiteral("western.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // toUtf8() adds no byte order mark, so the reader has to recognise the encoding from the
    // bytes. The heading is Japanese although the interface is English during the import, and the
    // file is still accepted.
    file.write(QStringLiteral("メンバー名,状態名,使用頻度,登録済み,曖昧語\r\n"
                              "\"Café\",\"\",\"1\",\" \",\" \",\r\n"
                              "\"Température\",\"État\",\"1\",\" \",\" \",\r\n")
                   .toUtf8());
    file.close();
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    // The result is kept and asserted only after the language is set back, because a failed ASSERT
    // leaves the test at once.
    const bool imported = ImportMemberAndStateNamesFrom(Data(), csv);
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    ASSERT_TRUE(imported);
    QStringList names;
    for (const stMemberEntry &member : Data().memberNames)
        names.append(member.name);
    EXPECT_TRUE(names.contains(QStringLiteral("Café"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Température")));
    ASSERT_FALSE(services.messages.isEmpty());
    // Spelled out and not taken from the catalogue, which is back to Japanese by now and would
    // give the wrong text.
    EXPECT_EQ(services.messages.last().text,
              QStringLiteral("Member names and state names are imported from the file \"%1\".").arg(csv));
}

} // namespace
