/*
 * Checks how the export dialogs propose a path, ask before overwriting, write or refuse, and what
 * they keep afterwards. A test opens a dialog, sets its path and options and calls accept(), then
 * looks at the result, the recorded messages, the file and the document's settings. The dialogs
 * keep their choices in different places: some in static memory that outlives the dialog, which
 * SetUp therefore clears, others in the document, where a change also raises modifiedCount. An
 * answer put into services.answers has to be there before accept(), since the question is asked
 * inside it.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "output/ExportFixture.h"
#include "output/SourceCodeTemplate.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportContentDialog.h"
#include "settings/CExportIndentDlg.h"
#include "settings/CNaturalSentencePage.h"
#include "settings/COutputSourceCodeWindow.h"
#include "settings/CZup2RtfDlg.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportIds.h"
#include "support/CRecordingServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Adds the recorder, a folder on disk and expected texts to the export fixture, whose tree holds
// the root, init, check and shared.
class ExportDialogsTest : public ExportFixture
{
  protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // The remembered choice and the last path are static, so one test's path would otherwise
        // turn up as the proposal in the next. Both are emptied before any dialog is opened.
        CExportContentDialog::Memory() = {};
        CExportIndentDlg::LastPath().clear();
        ASSERT_TRUE(folder.isValid());
    }
    template <class T = QWidget> static T *Control(QWidget *dialog, int id)
    {
        return FindControl<T>(dialog, id);
    }
    static QPushButton *Ok(QWidget *dialog) { return Control<QPushButton>(dialog, StandardControl::Ok); }
    // Writes the file anew at each call and returns the same path, so calling it just for the path
    // also puts the old content back. The local QFile flushes and closes when the method returns.
    QString Existing(const QByteArray &bytes = "old") const
    {
        const QString path = folder.filePath(u"existing.out"_qs);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // method that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString CannotWrite() const
    {
        return GetMessageCatalog().CannotWriteToFile(Unwritable(), GetMessageCatalog().NoSuchFileOrFolder());
    }
    // The folder "missing" is not created, so a write here fails with the reason that
    // CannotWrite() puts into the expected message.
    QString Unwritable() const { return folder.filePath(u"missing/out.txt"_qs); }

    CRecordingServices services;
    QTemporaryDir folder;
};

TEST_F(ExportDialogsTest, ContentDialogProposesTheDocumentNameAndRemembersTheChoice)
{
    // Only the base name "spec" goes into the proposal. The folder is the user's documents folder
    // and not the one the document lies in.
    services.documentPath = u"/somewhere/spec.zup"_qs;
    {
        CExportContentDialog dialog;
        const QString expected = ExchangeDialogs::DocumentsFolder() + u"/spec_"_qs +
                                 GetMessageCatalog().ExplanationUI() + u".rtf"_qs;
        EXPECT_EQ(Control<QLineEdit>(&dialog, ExportContentControl::Path)->text(), expected);
        EXPECT_TRUE(Control<QRadioButton>(&dialog, ExportContentControl::Current)->isChecked());
        auto *path = Control<QLineEdit>(&dialog, ExportContentControl::Path);
        path->clear();
        // An empty path disables OK, and one typed character is enough to enable it again.
        EXPECT_FALSE(Ok(&dialog)->isEnabled());
        QTest::keyClicks(path, "x");
        EXPECT_TRUE(Ok(&dialog)->isEnabled());

        path->setText(Existing());
        Control<QRadioButton>(&dialog, ExportContentControl::All)->setChecked(true);
        // One No is queued for one question. The second accept() finds no refusal waiting and goes
        // through with the same path.
        services.answers = {CCoreServices::Answer::No};
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "No to the overwrite question keeps the dialog open";
        // The refused attempt leaves the memory untouched; the choice is kept only when the dialog
        // is really accepted.
        EXPECT_TRUE(CExportContentDialog::Memory().path.isEmpty());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // A second dialog, with nothing but the static memory to connect it with the first, has to
    // open with the same path and range.
    CExportContentDialog again;
    EXPECT_EQ(Control<QLineEdit>(&again, ExportContentControl::Path)->text(), Existing());
    EXPECT_TRUE(Control<QRadioButton>(&again, ExportContentControl::All)->isChecked());
    EXPECT_EQ(ReadFile(Existing()), "old");
}

TEST_F(ExportDialogsTest, IndentDialogWritesTheTextOnlyAfterTheOverwriteQuestion)
{
    CExportIndentDlg dialog(Data());
    EXPECT_EQ(Control<QSpinBox>(&dialog, ExportIndentControl::IndentSpin)->value(), 4);
    // Only the end is compared, because the folder and the base name in front of it depend on the
    // surroundings.
    EXPECT_TRUE(Control<QLineEdit>(&dialog, ExportIndentControl::Path)
                    ->text()
                    .endsWith(u"_"_qs + GetMessageCatalog().IndentTocTextFileName()));
    const QString path = Existing();
    Control<QLineEdit>(&dialog, ExportIndentControl::Path)->setText(path);
    services.answers = {CCoreServices::Answer::No};
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ReadFile(path), "old");
    dialog.accept();
    // The file starts with the UTF-8 byte order mark, which the old content did not have, so this
    // also shows that the file was replaced.
    EXPECT_TRUE(ReadFile(path).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(
        services.messages.back().text,
        GetMessageCatalog().ExportedToFile(path, GetMessageCatalog().OutlineNumberOrderedTableOfContents()));
    EXPECT_EQ(CExportIndentDlg::LastPath(), path);

    // A fresh dialog for the failing path, so that the finished export above has no part in the
    // result.
    CExportIndentDlg failing(Data());
    Control<QLineEdit>(&failing, ExportIndentControl::Path)->setText(Unwritable());
    failing.accept();
    EXPECT_EQ(services.messages.back().text, CannotWrite());
}

TEST_F(ExportDialogsTest, SourceCodeDialogChecksTheTemplateWritesAndKeepsItsSettings)
{
    services.documentPath = u"/somewhere/spec.zup"_qs;
    // Starts from the default text, so that the later change to another template can be told from
    // the stored setting.
    Data().environment.OutputSourceCodeFormat = DefaultSourceCodeTemplate(GetMessageCatalog());
    COutputSourceCodeWindow dialog(Data());
    auto *path = Control<QLineEdit>(&dialog, SourceCodeControl::Path);
    EXPECT_EQ(path->text(), ExchangeDialogs::DocumentsFolder() + u"/spec.c"_qs)
        << "the base name, without \".zup\" or a mode mark";
    auto *templateEdit = Control<QPlainTextEdit>(&dialog, SourceCodeControl::Template);
    EXPECT_TRUE(Ok(&dialog)->isEnabled());
    // The second closing bracket has no opening one. A template that cannot be parsed disables OK
    // while it is being typed, and the Default button brings back one that can.
    templateEdit->setPlainText(u"<n>>"_qs);
    EXPECT_FALSE(Ok(&dialog)->isEnabled());
    QTest::mouseClick(Control<QPushButton>(&dialog, SourceCodeControl::Default), Qt::LeftButton);
    EXPECT_TRUE(Ok(&dialog)->isEnabled());

    // Gives one line with the name for each function, as the four lines of the written file show
    // at the end.
    templateEdit->setPlainText(u"<n><N>"_qs);
    path->setText(Unwritable());
    dialog.accept();
    EXPECT_EQ(services.messages.back().text, CannotWrite());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The template is stored although the file could not be written, so a typing effort is not
    // lost to a bad path. The RTF dialog below differs: it stores its settings only after a
    // written file.
    EXPECT_EQ(Data().environment.OutputSourceCodeFormat, u"<n><N>"_qs);
    EXPECT_EQ(services.modifiedCount, 1) << "changed settings mark the document";

    const QString written = folder.filePath(u"out.c"_qs);
    path->setText(written);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(written), "システム\r\n初期化\r\n共有\r\nCheck\r\n");
}

TEST_F(ExportDialogsTest, SourceCodeDialogStartsFromTheDefaultAndWritesNoEmptyFile)
{
    Data().environment.OutputSourceCodeFormat.clear();
    COutputSourceCodeWindow dialog(Data());
    auto *templateEdit = Control<QPlainTextEdit>(&dialog, SourceCodeControl::Template);
    // The edit field returns its text with plain line feeds, so the template's line ends are
    // brought to the same form before the comparison.
    EXPECT_EQ(templateEdit->toPlainText(),
              QString(DefaultSourceCodeTemplate(GetMessageCatalog())).replace(u"\r\n"_qs, u"\n"_qs));
    const QString path = folder.filePath(u"empty.c"_qs);
    Control<QLineEdit>(&dialog, SourceCodeControl::Path)->setText(path);
    // Two ways to an empty output: no template at all, and a valid one whose expansion leaves
    // nothing for any function. Both have to be refused with one message and without creating the
    // file.
    for (const QString &empty : {QString(), u"<E=<n>;;>"_qs}) {
        templateEdit->setPlainText(empty);
        services.messages.clear();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << empty.toStdString();
        ASSERT_EQ(services.messages.size(), 1) << empty.toStdString();
        EXPECT_TRUE(services.messages[0].text.startsWith(u"出力する内容がない"_qs));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(ExportDialogsTest, SourceCodeDialogStopsAGrowingReplacementWithTheCapMessage)
{
    COutputSourceCodeWindow dialog(Data());
    const QString path = folder.filePath(u"bomb.c"_qs);
    Control<QLineEdit>(&dialog, SourceCodeControl::Path)->setText(path);
    // Searches for a and puts back aa, so what is replaced holds the searched text again and the
    // matches do not run out. Only the cap on the size ends it.
    Control<QPlainTextEdit>(&dialog, SourceCodeControl::Template)->setPlainText(u"<R=a;a;aa>"_qs);
    services.answers = {CCoreServices::Answer::Ok};
    dialog.accept();
    EXPECT_TRUE(services.messages.back().text.contains(u"16 MiB"_qs));
    EXPECT_TRUE(services.messages.back().text.endsWith(GetMessageCatalog().CommentSourceOutputInterrupted()));
    EXPECT_FALSE(QFile::exists(path));

    // Gives the command E two arguments, which it does not accept; the message has to name the
    // command and the count. Neither Ok above nor Cancel here leads to a file.
    Control<QPlainTextEdit>(&dialog, SourceCodeControl::Template)->setPlainText(u"<E=a;b>"_qs);
    services.answers = {CCoreServices::Answer::Cancel};
    dialog.accept();
    EXPECT_TRUE(services.messages.back().text.startsWith(u"コマンド <E> には 2 個の引数"_qs));
    EXPECT_FALSE(QFile::exists(path));
}

// A template without any replacement whose output passes the cap: the message names
// the output's length and the cap, not a replacement.
TEST_F(ExportDialogsTest, SourceCodeDialogNamesTheLengthOfAnOutputPastTheCap)
{
    // Gives all four functions a name of the same length, so that the length of the output can be
    // worked out.
    for (CZupFunction *function : {&Root(), init, check, shared})
        function->Name = QString(250, u'名');
    COutputSourceCodeWindow dialog(Data());
    const QString path = folder.filePath(u"large.c"_qs);
    Control<QLineEdit>(&dialog, SourceCodeControl::Path)->setText(path);
    Control<QPlainTextEdit>(&dialog, SourceCodeControl::Template)
        ->setPlainText(u"<n><N>\n"_qs.repeated(9000));
    dialog.accept();
    ASSERT_FALSE(services.messages.isEmpty());
    const QString message = services.messages.back().text;
    // 4 functions times 9000 lines times 251 characters make 9,036,000. The 251 are the 250 of the
    // name and one for the line end, so <N> and the template's own line feed do not both count.
    EXPECT_TRUE(message.startsWith(
        GetMessageCatalog().SourceOutputTooLarge(4 * 9000 * 251, CTemplateExpander::kMaxExpansion)))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"置換"_qs));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportDialogsTest, DocumentRtfDialogStoresItsSettingsAfterAWrittenFileOnly)
{
    // No file name, the option bits 2 and 8 together (10), and range 1. The dialog has to show
    // them as header on, table of contents off, and the current function with its descendants.
    Data().rtfExport = {QString(), 2 | 8, 1};
    // Names the function that counts as current, from which the range starts.
    services.activeWindow = CCoreServices::ActiveWindow{init, false, {}};
    CZup2RtfDlg dialog(Data());
    EXPECT_FALSE(Control<QCheckBox>(&dialog, DocumentRtfControl::TableOfContents)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(&dialog, DocumentRtfControl::Header)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&dialog, DocumentRtfControl::CurrentAndDescendants)->isChecked());
    const QString path = Existing();
    Control<QLineEdit>(&dialog, DocumentRtfControl::Path)->setText(path);
    services.answers = {CCoreServices::Answer::No};
    dialog.accept();
    EXPECT_EQ(ReadFile(path), "old");
    // The declined overwrite stores nothing and marks nothing. The settings follow on the next
    // accept, once the file is written.
    EXPECT_TRUE(Data().rtfExport.FileName.isEmpty());
    EXPECT_EQ(services.modifiedCount, 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ReadFile(path).startsWith("{\\rtf1"));
    EXPECT_EQ(Data().rtfExport.FileName, path);
    EXPECT_EQ(services.modifiedCount, 1);
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().ExportedToFile(path, u"Zup文書"_qs))
        << "the user is told where the document went";
}

// A call tree that repeats shared callees past what one export takes is refused with the
// number of entries it has and the limit, and nothing is written.
TEST_F(ExportDialogsTest, DocumentRtfDialogNamesTheEntriesOfATreeTooLargeToExport)
{
    // Each calls the next twice: 2^18 - 1 entries, and the one of the callee init had.
    CZupFunction *caller = init;
    // Calling each function twice doubles the entries at every level: 1, 2, 4 and so on up to
    // 131,072 for the last of the 17. Few functions exist, but each place where one is called
    // counts as an entry of its own.
    for (int i = 0; i < 17; ++i) {
        CZupFunction &callee = Create(QStringLiteral("chain%1").arg(i));
        Call(*caller, callee);
        Call(*caller, callee);
        caller = &callee;
    }
    // Brings the holder up to date with the new calls before the dialog reads the tree.
    Holder().Update();
    // The count starts at init; with the root as the current function there would be more entries
    // than the expected 262,144.
    services.activeWindow = CCoreServices::ActiveWindow{init, false, {}};
    CZup2RtfDlg dialog(Data());
    Control<QRadioButton>(&dialog, DocumentRtfControl::CurrentAndDescendants)->setChecked(true);
    const QString path = folder.filePath(u"tree.rtf"_qs);
    Control<QLineEdit>(&dialog, DocumentRtfControl::Path)->setText(path);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_FALSE(services.messages.empty());
    const QString told = services.messages.back().text;
    EXPECT_TRUE(told.contains(u"262,144"_qs)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"100,000"_qs)) << told.toStdString();
}

// A path past the old fields' 260 characters is kept whole and written as chosen, also with
// a name that leaves no room for a temporary name beside it; a name longer than the file
// system takes is refused with a message, and nothing is written at a shortened path.
TEST_F(ExportDialogsTest, LongPathsAreWrittenAsChosenOrRefusedNeverCut)
{
    // The two folder names and the separator add 241 characters to the temporary folder, so with a
    // long file name the path is far past 260.
    const QString deep = folder.filePath(QString(120, u'd') + u'/' + QString(120, u'e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString longPath = deep + u'/' + QString(250, u'n');
    // Common file systems take 255 characters for one name. 250 fits but leaves little room for a
    // suffix, and 256 is one too many.
    const QString tooLong = deep + u'/' + QString(256, u'n');
    services.activeWindow = CCoreServices::ActiveWindow{init, false, {}};
    CZup2RtfDlg rtf(Data());
    CExportIndentDlg indent(Data());
    COutputSourceCodeWindow source(Data());
    CExportContentDialog content;
    // The flag marks the dialogs that are then given the path that fits and have to write a file
    // there. The content dialog only hands its path on, so its memory is checked after the loop.
    const struct
    {
        QDialog *dialog;
        int path;
        bool writes;
    } dialogs[] = {{&rtf, DocumentRtfControl::Path, true},
                   {&indent, ExportIndentControl::Path, true},
                   {&source, SourceCodeControl::Path, false},
                   {&content, ExportContentControl::Path, false}};
    for (const auto &d : dialogs) {
        auto *edit = Control<QLineEdit>(d.dialog, d.path);
        edit->setText(tooLong);
        EXPECT_EQ(edit->text(), tooLong) << "the field keeps the path whole";
        services.messages.clear();
        d.dialog->accept();
        EXPECT_NE(d.dialog->result(), QDialog::Accepted);
        ASSERT_EQ(services.messages.size(), 1) << d.path;
        EXPECT_TRUE(services.messages[0].text.contains(tooLong));
        EXPECT_TRUE(QDir(deep).isEmpty()) << "nothing is written at another path";
        if (!d.writes)
            continue;
        edit->setText(longPath);
        d.dialog->accept();
        EXPECT_EQ(d.dialog->result(), QDialog::Accepted);
        // Compares the whole listing: one file with the full name, and no shortened or temporary
        // one beside it.
        EXPECT_EQ(QDir(deep).entryList(QDir::Files), QStringList{QString(250, u'n')});
        // The next dialog expects an empty folder, and a file left here would also raise its
        // overwrite question.
        QFile::remove(longPath);
    }
    Control<QLineEdit>(&content, ExportContentControl::Path)->setText(longPath);
    content.accept();
    EXPECT_EQ(CExportContentDialog::Memory().path, longPath);

    // This page is the exception: it stores its path in the document, which limits the length, so
    // it refuses the path the others took and keeps the former name.
    CNaturalSentencePage sentences(Data());
    const QString before = Data().naturalSentence.Filename;
    Control<QLineEdit>(&sentences, NaturalSentenceControl::FileName)->setText(longPath);
    services.messages.clear();
    sentences.accept();
    EXPECT_NE(sentences.result(), QDialog::Accepted)
        << "the document keeps no more of a path than 259 characters";
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(Data().naturalSentence.Filename, before);
}

TEST_F(ExportDialogsTest, NaturalSentenceDialogEditsGroupsAndStoresEveryPhraseOnOk)
{
    using Id = int;
    namespace C = NaturalSentenceControl;
    // A copy taken before the page opens, so that the comparison after Cancel covers every setting
    // and not only those edited.
    const stNaturalSentenceSettings before = Data().naturalSentence;
    {
        CNaturalSentencePage dialog(Data());
        auto *groups = Control<QListWidget>(&dialog, C::Groups);
        ASSERT_EQ(groups->count(), 12);
        const Id edits[] = {C::Phrase1, C::Phrase2, C::Phrase3, C::Phrase4};
        // Group 3 has a single phrase and group 2 has four, and the fields without a phrase are
        // disabled.
        groups->setCurrentRow(3);
        EXPECT_TRUE(Control<QLineEdit>(&dialog, edits[0])->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(&dialog, edits[1])->isEnabled());
        groups->setCurrentRow(2);
        for (const Id id : edits)
            EXPECT_TRUE(Control<QLineEdit>(&dialog, id)->isEnabled());
        // The same four fields serve all groups, so changing the row has to put the edit away
        // first. Coming back to row 1 shows whether it was kept.
        groups->setCurrentRow(1);
        Control<QLineEdit>(&dialog, edits[2])->setText(u"してから"_qs);
        groups->setCurrentRow(0);
        Control<QLineEdit>(&dialog, edits[1])->setText(u"を行ってから"_qs);
        groups->setCurrentRow(1);
        EXPECT_EQ(Control<QLineEdit>(&dialog, edits[2])->text(), u"してから"_qs);
        dialog.reject();
    }
    EXPECT_EQ(Data().naturalSentence, before) << "Cancel forgets the edits";

    CNaturalSentencePage dialog(Data());
    auto *groups = Control<QListWidget>(&dialog, C::Groups);
    Control<QCheckBox>(&dialog, C::Nest)->setChecked(true);
    // Index 0 is English, so the defaults fetched by the next click are the English phrases, such
    // as "If ".
    Control<QComboBox>(&dialog, C::Language)->setCurrentIndex(0);
    QTest::mouseClick(Control<QPushButton>(&dialog, C::AllDefault), Qt::LeftButton);
    EXPECT_EQ(dialog.Working().BeginConditionalSequence, u"If "_qs);
    EXPECT_TRUE(Control<QCheckBox>(&dialog, C::Nest)->isChecked()) << "the defaults leave the switches";
    groups->setCurrentRow(1);
    Control<QLineEdit>(&dialog, C::Phrase3)->setText(u"then"_qs);
    // Leaves the first edit behind in another group, while the second is still in the fields when
    // OK comes. Accept has to collect both.
    groups->setCurrentRow(0);
    Control<QLineEdit>(&dialog, C::Phrase2)->setText(u"and"_qs);
    dialog.accept();
    EXPECT_EQ(Data().naturalSentence.FirstJoiningPhrase, u"then"_qs);
    EXPECT_EQ(Data().naturalSentence.SecondJoiningPhrase, u"and"_qs);
    EXPECT_EQ(Data().naturalSentence.NestUse, 1);
    EXPECT_EQ(Data().naturalSentence.Language, 0);
    // Two phrases, a switch and the language changed, but one accept marks the document once.
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(ExportDialogsTest, EnglishTextsOfTheDialogs)
{
    // Set before the dialogs are built, so that they fill their titles and labels in English.
    GetMessageCatalog().SetLanguage(0);
    CExportContentDialog content;
    EXPECT_EQ(Control<QGroupBox>(&content, ExportContentControl::RangeGroup)->title(), u"Range"_qs);
    EXPECT_EQ(Control<QRadioButton>(&content, ExportContentControl::All)->text(),
              Capitalize(GetMessageCatalog().AllFunctions()));
    CZup2RtfDlg rtf(Data());
    EXPECT_EQ(rtf.windowTitle(), u"Export the Zup document as an RTF file"_qs);
    EXPECT_EQ(Control<QCheckBox>(&rtf, DocumentRtfControl::TableOfContents)->text(),
              u"Outline number ordered table of contents"_qs);
    CNaturalSentencePage sentences(Data());
    EXPECT_EQ(Control<QComboBox>(&sentences, NaturalSentenceControl::Language)->itemText(1), u"Japanese"_qs);
    EXPECT_EQ(Control<QListWidget>(&sentences, NaturalSentenceControl::Groups)->item(9)->text(),
              u"Total negation"_qs);
    // No empty explanation line at the top; the phrase numbers are mnemonics, not text.
    EXPECT_TRUE(Control<QLabel>(&sentences, NaturalSentenceControl::Help)->isHidden());
    // The buddy is the widget a label's mnemonic moves to, so the number in the label has to lead
    // to the phrase field beside it.
    EXPECT_EQ(Control<QLabel>(&sentences, NaturalSentenceControl::PhraseLabel1)->buddy(),
              Control<QLineEdit>(&sentences, NaturalSentenceControl::Phrase1));
}

} // namespace
