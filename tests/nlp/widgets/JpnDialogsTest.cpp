/*
 * Drives the Japanese processing dialogs through their controls: the main dialog, which leads from
 * edit to conversion and evaluation, and the edit and evaluation dialogs built directly on a route
 * context. The fixture writes a template, an input and an evaluation file into a temporary folder
 * and names stub programs as analyser and evaluator. Messages that the dialogs raise are recorded
 * by the services object, which also supplies prepared answers. Modal dialogs are answered by a
 * script that has to be set up before the call that opens them, because that call returns only
 * after the dialog has closed.
 */
#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/jproc/CJpnEvaluation.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "nlp/widgets/CJpnEditCtrl.h"
#include "nlp/widgets/CJpnEditDlg.h"
#include "nlp/widgets/CJpnEvalDlg.h"
#include "nlp/widgets/CJpnMainDlg.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/EvaluatorPath.h"
#include "support/JapaneseCaptions.h"
#include "support/ModalScript.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace MainIds = JpnMainDlgIds;
namespace EditIds = JpnEditDlgIds;

class JpnDialogsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write
        // files without a valid folder.
        ASSERT_TRUE(dir.isValid());
        SetUserAnalyserProgram(ZupStubAnalyser());
        context.TemplateFilePath = dir.filePath(QStringLiteral("template.txt"));
        context.TemplateFolder = dir.path();
        context.InputFilePath = dir.filePath(QStringLiteral("input.txt"));
        context.EvaluationFilePath = dir.filePath(QStringLiteral("eval.txt"));
        WriteTemplate(QStringLiteral("edit.txt"));
        WriteBytes(context.InputFilePath, Cp932Lines({QStringLiteral("温度が高い場合、冷却する。")}));
        WriteBytes(context.EvaluationFilePath, Cp932Lines({QStringLiteral("湿度が低い場合、加湿する。")}));
    }

    // Writes tag and value on alternating lines. The edit file name goes in unchanged, so a test
    // can pass one that leaves the template's folder. The guide is put beside the template
    // wherever TemplateFilePath points, so that folder must exist before the call.
    void WriteTemplate(const QString &editFile)
    {
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        WriteBytes(context.TemplateFilePath,
                   Cp932Lines({CJpnTemplate::kGuideTag, QStringLiteral("guide.rtf"),
                               CJpnTemplate::kEditFileTag, editFile, CJpnTemplate::kAnalyzerTag,
                               ZupStubAnalyser(), CJpnTemplate::kExecutionFolderTag, QStringLiteral("run"),
                               CJpnTemplate::kEvaluationTag, ZupStubEvaluator()}));
        WriteBytes(QFileInfo(context.TemplateFilePath).dir().filePath(QStringLiteral("guide.rtf")),
                   "{\\rtf1 {\\b Guide} text\\par}");
    }

    template <class T> static T *Control(QWidget *dialog, int id) { return FindControl<T>(dialog, id); }
    static bool Enabled(QWidget *dialog, int id) { return Control<QPushButton>(dialog, id)->isEnabled(); }

    // Gives the message texts in the order they were raised; the tests index into this list and
    // also print it when a step fails.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &message : services.messages)
            texts.append(message.text);
        return texts;
    }

    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so files
    // left by one test do not reach the next.
    QTemporaryDir dir;
    CRecordingServices services;
    stJpnRouteContext context;
};

TEST_F(JpnDialogsTest, DriverButtonsEnableOnceTheirFilesAreChosenAndStaySo)
{
    CJpnMainDlg dialog(Data());
    // Packs the three buttons into one string in the order Edit, Convert, Evaluate: "101" means
    // that editing and evaluating are possible but converting is not.
    auto state = [&] {
        return QString("%1%2%3")
            .arg(Enabled(&dialog, MainIds::Edit))
            .arg(Enabled(&dialog, MainIds::Convert))
            .arg(Enabled(&dialog, MainIds::Evaluate));
    };
    EXPECT_EQ(state(), "000");
    // The input file alone enables nothing; with the template chosen as well, Edit comes on. The
    // evaluation file then enables Evaluate without touching Convert, which waits for an accepted
    // edit.
    dialog.ChooseInput(context.InputFilePath);
    EXPECT_EQ(state(), "000");
    dialog.ChooseTemplate(context.TemplateFilePath);
    EXPECT_EQ(state(), "100");
    EXPECT_EQ(dialog.Context().TemplateFolder, dir.path());
    EXPECT_EQ(Control<QLineEdit>(&dialog, MainIds::Template)->text(), context.TemplateFilePath);
    dialog.ChooseEvaluation(context.EvaluationFilePath);
    EXPECT_EQ(state(), "101");

    ModalScript script;
    script.CloseDialog(QDialog::Rejected);
    dialog.OnEdit();
    // Done also proves that the edit dialog really opened; otherwise the unchanged button state
    // would say nothing about cancelling.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(state(), "101") << "a cancelled edit enables no conversion";
}

TEST_F(JpnDialogsTest, DriverConvertsTheEditedTextAndAClickAtTheEndResetsTheBar)
{
    CJpnMainDlg dialog(Data());
    dialog.ChooseInput(context.InputFilePath);
    dialog.ChooseTemplate(context.TemplateFilePath);
    ModalScript script;
    // The tagged lines mark "1.概要" as a heading. After the conversion it has become a child of the
    // root named 概要, without its number, and the one line after the closing tag is that child's
    // only line.
    script.Then([](QWidget *modal) {
        Control<CJpnEditCtrl>(modal, EditIds::Edit)
            ->setPlainText(QStringLiteral("[目次O001+]\n1.概要\n[目次O001-]\n冷却する"));
        Control<QPushButton>(modal, StandardControl::Ok)->click();
    });
    dialog.OnEdit();
    ASSERT_TRUE(script.Done());
    // This is the counterpart of the cancelled edit: OK is what turns Convert on. The assertion is
    // fatal because the rest of the test needs the conversion.
    ASSERT_TRUE(Enabled(&dialog, MainIds::Convert));
    const QString editFile = dir.filePath(QStringLiteral("edit.txt"));
    EXPECT_EQ(dialog.Context().EditFilePath, editFile);
    EXPECT_EQ(dialog.Context().AnalyzerCommand, ZupStubAnalyser());

    ASSERT_TRUE(dialog.OnConvert()) << Messages().join(u'\n').toStdString();
    auto *bar = Control<QProgressBar>(&dialog, MainIds::Progress);
    auto *text = Control<QLabel>(&dialog, MainIds::ProgressText);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(text->text(), "100/100");
    ASSERT_EQ(Root().Children.size(), 1);
    EXPECT_EQ(Root().Children[0]->Name, "概要");
    EXPECT_EQ(Root().Children[0]->Lines.size(), 1);

    // The click lands on the dialog's own surface near its corner, not on a button, and takes the
    // bar from 100 back to 0 and empties its label.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(text->text().isEmpty());

    // A second edit goes on from the edit file, and OK keeps its text.
    const QByteArray written = ReadBytes(editFile);
    // Captured by reference and filled while OnEdit runs the modal dialog, so it can be read once
    // that call has returned.
    QString shown;
    script.Then([&shown](QWidget *modal) {
        shown = Control<CJpnEditCtrl>(modal, EditIds::Edit)->toPlainText();
        Control<QPushButton>(modal, StandardControl::Ok)->click();
    });
    dialog.OnEdit();
    ASSERT_TRUE(script.Done());
    // Trimmed because the text reloaded from the edit file can end in a line break that was not
    // typed.
    EXPECT_EQ(shown.trimmed(), QStringLiteral("[目次O001+]\n1.概要\n[目次O001-]\n冷却する"));
    // Pressing OK on unchanged text must give the same bytes, so repeated edits do not pile up
    // line ends.
    EXPECT_EQ(ReadBytes(editFile), written);

    // The close box removes the edit file; キャンセル would have kept it.
    EXPECT_TRUE(QFile::exists(editFile));
    dialog.close();
    EXPECT_FALSE(QFile::exists(editFile));
}

TEST_F(JpnDialogsTest, DialogsShowTheTextsOfTheInterfaceLanguage)
{
    // The dialogs are built anew in each round, after the language has been set, so that the
    // captions belong to that language.
    for (int language : {1, 0}) {
        GetMessageCatalog().SetLanguage(language);
        CJpnMainDlg main(Data());
        CJpnEditDlg edit(context);
        CJpnEvalDlg evaluation(context);
        EXPECT_EQ(main.windowTitle(),
                  language ? QStringLiteral("日本語処理") : QStringLiteral("Japanese processing"));
        EXPECT_EQ(Control<QPushButton>(&main, MainIds::Convert)->text(),
                  language ? QStringLiteral("変換") : QStringLiteral("Convert"));
        auto *upper = Control<QLabel>(&edit, EditIds::UpperLabel);
        // This label is rewritten when the view changes, so the click checks a caption set at run
        // time and not only those set on construction.
        Control<QRadioButton>(&edit, EditIds::EditAndGuide)->click();
        EXPECT_EQ(upper->text(), language ? QStringLiteral("ガイド文書") : QStringLiteral("Guide document"));
        // The caller owns the menu that CreateMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(Control<CJpnEditCtrl>(&edit, EditIds::Edit)->CreateMenu());
        // The search for leftover Japanese captions makes sense only in the English round,
        // language 0.
        if (language)
            continue;
        for (const QDialog *shown : {static_cast<QDialog *>(&main), static_cast<QDialog *>(&edit),
                                     static_cast<QDialog *>(&evaluation)})
            ExpectNoJapaneseCaption(*shown);
        ExpectNoJapaneseCaption(*menu);
    }
}

TEST_F(JpnDialogsTest, TheEditDialogsMessagesAreInTheInterfaceLanguage)
{
    GetMessageCatalog().SetLanguage(0);
    context.InputFilePath = dir.filePath(QStringLiteral("missing.txt"));
    // This template names only the analyser, and the input path leads to no file. The constructor
    // therefore raises three messages in a fixed order: guide, edit file, input.
    WriteBytes(context.TemplateFilePath, Cp932Lines({CJpnTemplate::kAnalyzerTag, ZupStubAnalyser()}));
    CJpnEditDlg dialog(context);
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("The template names no guide file."));
    EXPECT_EQ(messages[1], QStringLiteral("The template names no edit file."));
    // Only the first line is compared; what follows the line break is left open.
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("The input file could not be opened.\n")));
}

TEST_F(JpnDialogsTest, EditFileOutsideTheTemplateFolderIsRefusedAndOkStaysOpen)
{
    // The folder has to exist before WriteTemplate puts the template and guide into it. From conv,
    // "../x" leads to the test folder, which exists, so a missing refusal could really create a
    // file there.
    QDir(dir.path()).mkpath(QStringLiteral("conv"));
    context.TemplateFilePath = dir.filePath(QStringLiteral("conv/template.txt"));
    for (const QString &name : {QStringLiteral("../x"), dir.filePath(QStringLiteral("abs.txt"))}) {
        // Clears the previous round's messages, so that the count of one below belongs to this
        // name alone.
        services.messages.clear();
        WriteTemplate(name);
        CJpnEditDlg dialog(context);
        EXPECT_TRUE(dialog.EditFilePath().isEmpty());
        ASSERT_EQ(services.messages.size(), 1) << name.toStdString();
        EXPECT_TRUE(services.messages[0].text.contains(name));
        dialog.show();
        Control<QPushButton>(&dialog, StandardControl::Ok)->click();
        EXPECT_TRUE(dialog.isVisible()) << name.toStdString();
        // Rejected is 0, which is also the result of a dialog that has not been finished, so this
        // together with isVisible shows that OK did not accept.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(services.messages.last().text, QStringLiteral("編集ファイルのオープンに失敗しました。"));
    }
    // These are the places the two refused names lead to; neither the constructor nor the OK click
    // may have created a file there.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("abs.txt"))));
}

// The edit file is CP932: characters it lacks would become "?" without a word.
TEST_F(JpnDialogsTest, CharactersTheEditFileCannotHoldAreCountedAndPlacedBeforeWriting)
{
    CJpnEditDlg dialog(context);
    dialog.show();
    const QString edit = dir.filePath(QStringLiteral("edit.txt"));
    Control<CJpnEditCtrl>(&dialog, EditIds::Edit)
        ->setPlainText(QStringLiteral("温度\n①は可、🌡と♨は不可\n湿度\n🌡"));
    // The answer must be in place before the click, because the question is asked and answered
    // while the click is handled.
    services.answers = {CCoreServices::Answer::No};
    Control<QPushButton>(&dialog, StandardControl::Ok)->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              CJpnEditDlg::kOutsideCp932Question.arg(3).arg(QStringLiteral("2, 4")));
    EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::YesNo);
    EXPECT_TRUE(dialog.isVisible()) << "No lets the user mend the text";
    EXPECT_FALSE(QFile::exists(edit));

    services.answers = {CCoreServices::Answer::Yes};
    Control<QPushButton>(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // After Yes each character that does not fit becomes a single "?", line breaks are written as
    // CRLF, and the last line gets one too.
    EXPECT_EQ(CodePage::FromCp932(ReadBytes(edit)),
              QStringLiteral("温度\r\n①は可、?と?は不可\r\n湿度\r\n?\r\n"));
}

// The guide is a file the template names: one that is no regular file is refused, not waited on.
TEST_F(JpnDialogsTest, AGuideThatIsNoRegularFileIsRefusedByName)
{
    const QDir folder(dir.path());
    // SetUp has already written a real guide under this name, and a FIFO cannot be created while
    // it exists.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("guide.rtf"))));
    const QString fifo = MakeFifo(folder, QStringLiteral("guide.rtf"));
    ASSERT_FALSE(fifo.isEmpty());
    // Opening a FIFO for reading blocks until a writer appears, and there is none here, so a
    // constructor that opened it would never return.
    CJpnEditDlg dialog(context);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains(GetMessageCatalog().NotRegularFile(fifo)))
        << services.messages[0].text.toStdString();
}

TEST_F(JpnDialogsTest, EditDialogShowsItsDocumentsAndKeepsEnterAndEscape)
{
    CJpnEditDlg dialog(context);
    EXPECT_TRUE(services.messages.isEmpty()) << Messages().join(u'\n').toStdString();
    // isVisible is false for children of a dialog that is not shown, so the visibility checks
    // below depend on this call.
    dialog.show();
    auto *input = Control<CJpnEditCtrl>(&dialog, EditIds::Input);
    auto *guide = Control<CJpnEditCtrl>(&dialog, EditIds::Guide);
    auto *edit = Control<CJpnEditCtrl>(&dialog, EditIds::Edit);
    auto *upper = Control<QLabel>(&dialog, EditIds::UpperLabel);
    EXPECT_EQ(input->toPlainText(), QStringLiteral("温度が高い場合、冷却する。\n"));
    // The RTF is shown as rendered text: the bold group and the plain run join into "Guide text"
    // without control words.
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("Guide text")));
    EXPECT_EQ(upper->text(), "入力文書");
    EXPECT_TRUE(input->isVisible() && !guide->isVisible());

    // Edit only hides the input, the guide and the lower label, and the upper label then names the
    // edited document. Edit and guide brings the guide back in place of the input.
    Control<QRadioButton>(&dialog, EditIds::EditOnly)->click();
    EXPECT_EQ(upper->text(), "編集文書");
    EXPECT_FALSE(input->isVisible() || guide->isVisible() ||
                 Control<QLabel>(&dialog, EditIds::LowerLabel)->isVisible());
    Control<QRadioButton>(&dialog, EditIds::EditAndGuide)->click();
    EXPECT_EQ(upper->text(), "ガイド文書");
    EXPECT_TRUE(guide->isVisible() && !input->isVisible());

    edit->setFocus();
    // Return has to add a line break instead of pressing OK, and Escape must close nothing,
    // whether it reaches the editor or the dialog itself.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(edit->toPlainText(), "ab\n");

    // The read-only input offers copying, and only with a selection.
    std::unique_ptr<QMenu> menu(input->CreateMenu());
    // Looks the command up in whichever menu the pointer holds at the time of the call, so it also
    // serves after the reset below. A command missing from the menu gives false, just like a
    // disabled one.
    auto enabled = [&](int id) {
        for (QAction *action : menu->actions()) {
            if (CommandId(action) == id)
                return action->isEnabled();
        }
        return false;
    };
    namespace Commands = JpnEditCtrlCommands;
    EXPECT_FALSE(enabled(Commands::Copy) || enabled(Commands::Cut) || enabled(Commands::Paste) ||
                 enabled(Commands::Delete));
    EXPECT_TRUE(enabled(Commands::SelectAll) && enabled(Commands::Font));
    input->selectAll();
    // The first menu was built without a selection, so a new one is needed to see Copy enabled.
    // Cut and Delete stay off because the input is read-only.
    menu.reset(input->CreateMenu());
    EXPECT_TRUE(enabled(Commands::Copy));
    EXPECT_FALSE(enabled(Commands::Cut) || enabled(Commands::Delete));
}

TEST_F(JpnDialogsTest, UnreadableInputOrTemplateIsReportedAndTheDialogStaysUsable)
{
    context.InputFilePath = dir.filePath(QStringLiteral("missing.txt"));
    // 0x81 opens a two-byte CP932 character but 0x20 cannot complete it, so the template cannot be
    // decoded. That gives one message for the template and one for the missing input, with no
    // further complaints about guide or edit file names.
    WriteBytes(context.TemplateFilePath, QByteArray("\x81\x20\r\n"));
    CJpnEditDlg dialog(context);
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(CJpnTemplate::kOpenMessage));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("入力ファイルのオープンに失敗しました。")));
    EXPECT_TRUE(dialog.EditFilePath().isEmpty());
    EXPECT_TRUE(dialog.AnalyzerCommand().isEmpty());
}

TEST_F(JpnDialogsTest, EvaluationShowsTheReportAndTheCloseBoxRemovesTheWorkFile)
{
    // The two ways out differ: the close box deletes the work file, while the cancel button keeps
    // it.
    for (bool closeBox : {true, false}) {
        CJpnEvalDlg dialog(context);
        dialog.show();
        auto *text = Control<CJpnEditCtrl>(&dialog, JpnEvalDlgIds::Text);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("湿度が低い場合、加湿する。\n"));
        ASSERT_TRUE(dialog.OnRunEvaluation()) << Messages().join(u'\n').toStdString();
        EXPECT_TRUE(Control<QTextBrowser>(&dialog, JpnEvalDlgIds::Report)
                        ->toPlainText()
                        .contains(QStringLiteral("評価結果: 良好")));
        const QString work = dialog.Evaluation().WorkFilePath();
        ASSERT_TRUE(QFile::exists(work));
        if (closeBox)
            dialog.close();
        else
            Control<QPushButton>(&dialog, JpnEvalDlgIds::Cancel)->click();
        EXPECT_EQ(QFile::exists(work), !closeBox);
        // Clears away the file that the cancel round leaves. The work file's folder must not be
        // the test folder, since the evaluation file in there is still read below.
        QFileInfo(work).dir().removeRecursively();
    }
    // "保存" writes the edited text elsewhere; the evaluation file stays as it was.
    CJpnEvalDlg dialog(context);
    Control<CJpnEditCtrl>(&dialog, JpnEvalDlgIds::Text)->setPlainText(QStringLiteral("変更"));
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    ASSERT_TRUE(dialog.SaveTo(saved));
    EXPECT_EQ(ReadBytes(saved), Cp932Lines({QStringLiteral("変更")}));
    EXPECT_EQ(ReadBytes(context.EvaluationFilePath),
              Cp932Lines({QStringLiteral("湿度が低い場合、加湿する。")}));
    dialog.close();
}

// The report comes from another program: a picture or a background it names is never opened by
// the text control itself, so a FIFO there neither hangs the dialog nor is read.
TEST_F(JpnDialogsTest, AReportNamingAFifoAsAPictureIsShownWithoutOpeningIt)
{
    // Nobody ever writes to this pipe, so any attempt to open it for reading would hang the test.
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    WriteBytes(context.EvaluationFilePath, Cp932Lines({QStringLiteral("PICTURE:") + fifo}));
    CJpnEvalDlg dialog(context);
    dialog.show();
    ASSERT_TRUE(dialog.OnRunEvaluation()) << Messages().join(u'\n').toStdString();
    auto *report = Control<QTextBrowser>(&dialog, JpnEvalDlgIds::Report);
    EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("wall")))
        << report->toPlainText().toStdString();
    // grab renders the control, so painting the report must also finish without loading the
    // picture.
    EXPECT_FALSE(report->grab().isNull());
    dialog.close();
}

} // namespace
