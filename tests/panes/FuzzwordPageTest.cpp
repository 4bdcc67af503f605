/*
 * Drives the word-list dialog through its own buttons, edits and list, then compares what reaches
 * the list, the files, the document data and the recorded messages. The dialog edits its own copy
 * of the words, and an OK stores that copy and starts the search only once empty and duplicate
 * words are gone. The search runs on a QThread that is a child of the dialog. The later tests
 * therefore wait for SearchFinished, or abort, replace or close a running search, and check that
 * no timer is left paused.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/dialogs/CFuzzwordPage.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "support/CListResultSink.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

namespace Id = FuzzwordPage;
using Answer = CCoreServices::Answer;

// Milliseconds for QSignalSpy::wait, which returns as soon as the signal arrives; the whole minute
// passes only when a search does not finish.
constexpr int kRunTimeout = 60000;

// Japanese arrives as an input method commits it.
void Type(QLineEdit *edit, const QString &text)
{
    // sendEvent delivers before it returns, so the event can live on the stack and the edit has
    // handled the text when the caller goes on. The edit needs no keyboard focus for this.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with bytes that are not empty.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FuzzwordPageTest : public DocumentFixture
{
  protected:
    template <class T = QPushButton> static T *Control(CFuzzwordPage &dialog, int id)
    {
        return FindControl<T>(&dialog, id);
    }
    // Control looks for a QPushButton unless told otherwise, so this works for push buttons only.
    // click() runs directly connected slots before it returns, and does nothing on a disabled
    // button.
    static void Click(CFuzzwordPage &dialog, int id) { Control(dialog, id)->click(); }
    // Reads the rows the user sees rather than dialog.Words(), so a word changed in the data but
    // not in the list widget would show up as a difference.
    static QStringList Listed(CFuzzwordPage &dialog)
    {
        QStringList texts;
        auto *list = Control<QListWidget>(dialog, Id::WordList);
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    QString File(const QString &name) const { return m_dir.filePath(name); }

    // A document long enough to search that a stop request finds it running.
    void AddLongSearch()
    {
        // 3000 lines and 400 words give 1,200,000 pairs to compare. Call it before the dialog is
        // built, because the dialog takes its words from the data.
        CZupFunction &f = Create(QStringLiteral("F"));
        for (int i = 0; i < 3000; ++i)
            AppendLine(f, LineKind::Do, {QStringLiteral("member%1").arg(i), "を", "state", ""});
        for (int i = 0; i < 400; ++i)
            Data().fuzzwords.words.append(QStringLiteral("word%1").arg(i));
    }

    CRecordingServices services;
    QTemporaryDir m_dir;
};

TEST_F(FuzzwordPageTest, NewStopsAtTheLimit)
{
    // The words are numbers, so they are distinct and none is empty.
    for (int i = 0; i < int(CFuzzwordPage::kWordLimit); ++i)
        Data().fuzzwords.words.append(QString::number(i));
    CFuzzwordPage dialog(Data());
    Click(dialog, Id::New);
    // The limit is tested against the count before adding: with kWordLimit words New still adds
    // one silently, and with kWordLimit + 1 it adds nothing and shows the message.
    EXPECT_EQ(dialog.Words().Count(), CFuzzwordPage::kWordLimit + 1);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_FALSE(Control<QLineEdit>(dialog, Id::WordEdit)->isReadOnly());
    Click(dialog, Id::New);
    EXPECT_EQ(dialog.Words().Count(), CFuzzwordPage::kWordLimit + 1);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().TooManyObscureWords());
}

TEST_F(FuzzwordPageTest, TypingEditsTheSelectedWordUpToTheLimit)
{
    Data().fuzzwords.words = {QStringLiteral("fast")};
    CFuzzwordPage dialog(Data());
    auto *edit = Control<QLineEdit>(dialog, Id::WordEdit);
    EXPECT_TRUE(edit->isReadOnly());
    Control<QListWidget>(dialog, Id::WordList)->setCurrentRow(0);
    EXPECT_EQ(edit->text(), QStringLiteral("fast"));
    // Moves the cursor to the end and selects nothing, so the keys extend "fast" instead of
    // replacing it.
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("er") + QString(30, u'x'));
    // "fast" and the 32 typed characters would make 36, but the word stops at 24: "faster" is 6
    // characters and 18 of the 30 x's fit.
    EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("faster") + QString(18, u'x')});
    Click(dialog, Id::Delete);
    EXPECT_TRUE(Listed(dialog).isEmpty());
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(FuzzwordPageTest, ExportAndImportRoundTripByteExact)
{
    const QStringList words{QStringLiteral("適宜"), QStringLiteral("say \"hi\""), QStringLiteral("a,b")};
    Data().fuzzwords.words = words;
    const QString path = File(QStringLiteral("words.csv"));
    {
        CFuzzwordPage dialog(Data());
        Control<QLineEdit>(dialog, Id::ExportPath)->setText(path);
        Click(dialog, Id::Export);
    }
    // The format is one quoted field per line, each followed by a comma and CRLF. The first line
    // is a header with the plural name, and quotes inside a word are doubled. The bytes are CP932,
    // so the comparison covers the encoding too.
    const QByteArray expected =
        CodePage::ToCp932(QStringLiteral("\"%1\",\r\n\"適宜\",\r\n\"say \"\"hi\"\"\",\r\n\"a,b\",\r\n")
                              .arg(GetMessageCatalog().ObscureWordPlural()))
            .bytes;
    EXPECT_EQ(FileBytes(path), expected);
    // Export alone stores the path in the environment; OK was not clicked.
    EXPECT_EQ(Data().environment.FuzzwordExportFileName, path);
    EXPECT_EQ(services.messages.last().text,
              GetMessageCatalog().ExportedToFile(path, GetMessageCatalog().ObscureWordPlural()));

    Data().fuzzwords.words = {QStringLiteral("kept")};
    CFuzzwordPage dialog(Data());
    Control<QLineEdit>(dialog, Id::ImportPath)->setText(path);
    Click(dialog, Id::Import);
    // Import appends after the words already listed and drops the header line, which would
    // otherwise appear as a fourth new word.
    EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("kept")} + words);
    // Exported again, the list gives the same bytes after its own first word.
    services.answers = {Answer::Yes};
    // Row 0 is "kept", so deleting it leaves the three imported words. The queued Yes is for the
    // overwrite question, since the file of the first export still exists.
    Control<QListWidget>(dialog, Id::WordList)->setCurrentRow(0);
    Click(dialog, Id::Delete);
    Control<QLineEdit>(dialog, Id::ExportPath)->setText(path);
    Click(dialog, Id::Export);
    EXPECT_EQ(FileBytes(path), expected);
}

TEST_F(FuzzwordPageTest, ImportOfHeaderOnlyOrBlankRowsAddsNothingAndReports)
{
    const QString path = File(QStringLiteral("header.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first field of a row counts as its word: the second row has an empty first field,
    // so "second" is not imported either. The import still reports success.
    file.write(CodePage::ToCp932(u"\"曖昧語\",\r\n\"\",\"second\",\r\n").bytes);
    file.close();
    CFuzzwordPage dialog(Data());
    Control<QLineEdit>(dialog, Id::ImportPath)->setText(path);
    Click(dialog, Id::Import);
    EXPECT_EQ(dialog.Words().Count(), 0U);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().ImportedFromFile(path, GetMessageCatalog().ObscureWordPlural()));
}

// A list saved by a spreadsheet as UTF-8 without a mark is read as UTF-8, not as CP932
// ("貂ｩ蠎ｦ"); one in an encoding the program does not read is refused by name and line.
TEST_F(FuzzwordPageTest, ImportReadsUtf8WithoutAMarkAndRefusesOtherEncodingsByLine)
{
    const QString utf8 = File(QStringLiteral("utf8.csv"));
    QFile file(utf8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(u"\"曖昧語\",\r\n\"温度\",\r\n\"速度\",\r\n").toUtf8());
    file.close();
    CFuzzwordPage dialog(Data());
    Control<QLineEdit>(dialog, Id::ImportPath)->setText(utf8);
    Click(dialog, Id::Import);
    EXPECT_EQ(Listed(dialog), (QStringList{QStringLiteral("温度"), QStringLiteral("速度")}));

    const QString latin1 = File(QStringLiteral("latin1.csv"));
    QFile other(latin1);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The byte E9 followed by a quote is neither valid UTF-8 nor a valid CP932 pair, so both
    // readings fail. It stands on the second line, which is the line number the message must give.
    other.write("\"words\",\r\n\"caf\xE9\",\r\n");
    other.close();
    services.messages.clear();
    Control<QLineEdit>(dialog, Id::ImportPath)->setText(latin1);
    Click(dialog, Id::Import);
    // The two words of the earlier import stay, and "words" and the bad line add nothing.
    EXPECT_EQ(dialog.Words().Count(), 2U);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().TextInForeignEncoding(
                                             latin1, 2, QStringLiteral("ISO-8859-1 (windows-1252)")));
}

TEST_F(FuzzwordPageTest, FilesThatCannotBeUsedAreReportedAndChangeNothing)
{
    CFuzzwordPage dialog(Data());
    const QString missing = File(QStringLiteral("missing.csv"));
    Control<QLineEdit>(dialog, Id::ImportPath)->setText(missing);
    Click(dialog, Id::Import);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().FileCannotOpen(missing));

    // A directory in the file's place cannot be replaced, whatever the user's rights.
    const QString blocked = File(QStringLiteral("blocked.csv"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    // Questions are recorded among the messages as well, so an overwrite question answered by this
    // Yes would raise the count below to three.
    services.answers = {Answer::Yes};
    Control<QLineEdit>(dialog, Id::ExportPath)->setText(blocked);
    Click(dialog, Id::Export);
    ASSERT_EQ(services.messages.size(), 2) << "a folder's name is refused without an overwrite question";
    EXPECT_EQ(services.messages[1].text, GetMessageCatalog().NameIsAFolder(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // A failed export must not store its path, nor leave a partly written file beside the folder.
    EXPECT_TRUE(Data().environment.FuzzwordExportFileName.isEmpty());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"blocked.csv"});
}

TEST_F(FuzzwordPageTest, OkPutsEmptyAndDuplicateWordsRightFirst)
{
    Data().fuzzwords.words = {QStringLiteral("same"), QString(), QStringLiteral("other"),
                              QStringLiteral("same")};
    CFuzzwordPage dialog(Data());
    // Each OK stops at the first problem it finds: the first click removes the empty word, the
    // second the repeated "same". The earlier copy stays, as "same" is still listed before
    // "other". Neither click stores the list or starts a search, so the document keeps its four
    // words.
    Click(dialog, StandardControl::Ok);
    Click(dialog, StandardControl::Ok);
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().ConfirmDeleteEmptyItems(QStringLiteral("曖昧語")));
    EXPECT_EQ(services.messages[1].text, GetMessageCatalog().ConfirmDeleteDuplicateItem(
                                             QStringLiteral("曖昧語"), QStringLiteral("same")));
    EXPECT_EQ(Listed(dialog), (QStringList{QStringLiteral("same"), QStringLiteral("other")}));
    EXPECT_FALSE(dialog.IsSearching());
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(Data().fuzzwords.words.size(), 4);
}

TEST_F(FuzzwordPageTest, OkStoresTheSettingsAndSearchesOnAWorker)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Do, {QStringLiteral("適宜の値"), "を", "s", ""});
    Data().fuzzwords = {{}, 1, 1};
    CFuzzwordPage dialog(Data());
    Click(dialog, Id::New);
    Type(Control<QLineEdit>(dialog, Id::WordEdit), QStringLiteral("適宜"));
    Control<QCheckBox>(dialog, Id::ContentTarget)->setChecked(false);
    // The spy has to exist before OK is clicked, or a search that ends quickly would emit its
    // signal unseen.
    QSignalSpy finished(&dialog, &CFuzzwordPage::SearchFinished);
    Click(dialog, StandardControl::Ok);
    EXPECT_EQ(Data().fuzzwords, (stFuzzwordSettings{{QStringLiteral("適宜")}, 0, 1}));
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(services.showResultsCount, 1);
    // Covers both timings: wait while the search still runs, otherwise require that the signal has
    // already come once.
    ASSERT_TRUE(dialog.IsSearching() ? finished.wait(kRunTimeout) : finished.count() == 1);
    EXPECT_EQ(services.pausedTimers, 0);

    CListResultSink expected;
    // Runs the engine on this thread with the stored words. The arguments match the stored
    // settings 0 and 1, so false goes with the cleared check box.
    CTextSearchEngine(Data(), &expected).ReportWordUsage(false, true);
    QStringList written;
    for (const auto &line : services.results)
        written.append(line.text);
    EXPECT_EQ(written, expected.Texts());
}

TEST_F(FuzzwordPageTest, AbortStopsTheSearch)
{
    AddLongSearch();
    CFuzzwordPage dialog(Data());
    QSignalSpy finished(&dialog, &CFuzzwordPage::SearchFinished);
    Click(dialog, StandardControl::Ok);
    // If the search had already ended here, Abort would have nothing to stop and the test would
    // prove nothing.
    ASSERT_TRUE(dialog.IsSearching());
    Click(dialog, Id::Abort);
    ASSERT_TRUE(finished.wait(kRunTimeout));
    EXPECT_FALSE(dialog.IsSearching());
    EXPECT_EQ(services.pausedTimers, 0);
}

TEST_F(FuzzwordPageTest, OkDuringASearchLeavesOneSearchWriting)
{
    AddLongSearch();
    CFuzzwordPage dialog(Data());
    QSignalSpy finished(&dialog, &CFuzzwordPage::SearchFinished);
    Click(dialog, StandardControl::Ok);
    ASSERT_TRUE(dialog.IsSearching());
    QThread *first = dialog.findChild<QThread *>();
    // QPointer becomes null when the thread object is deleted. The second OK must therefore have
    // stopped and deleted the first worker before click() returns.
    QPointer<QThread> watched(first);
    Click(dialog, StandardControl::Ok);
    EXPECT_TRUE(watched.isNull());
    ASSERT_TRUE(finished.wait(kRunTimeout));
    // The replaced search emits no signal of its own, though both searches paused the timers and
    // both pauses are undone.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(services.timerPauses, 2);
    EXPECT_EQ(services.pausedTimers, 0);

    // The result count must equal that of one full run, so lines written by the first search may
    // not remain beside those of the second.
    CListResultSink expected;
    CTextSearchEngine(Data(), &expected).ReportWordUsage(true, true);
    EXPECT_EQ(services.results.size(), expected.lines.size());
}

TEST_F(FuzzwordPageTest, ClosingDuringASearchWaitsAndNothingIsWrittenAfter)
{
    AddLongSearch();
    QPointer<QThread> worker;
    {
        CFuzzwordPage dialog(Data());
        dialog.show();
        Click(dialog, StandardControl::Ok);
        ASSERT_TRUE(dialog.IsSearching());
        worker = dialog.findChild<QThread *>();
        dialog.close();
        // Checked inside the block, so it is close() that waits for the worker and deletes it, not
        // the destructor.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.IsSearching());
        EXPECT_TRUE(worker.isNull());
    }
    const qsizetype written = services.results.size();
    // qWait runs the event loop, so a line still queued by the worker would be delivered now and
    // change the count.
    QTest::qWait(100);
    EXPECT_EQ(services.results.size(), written);
    EXPECT_EQ(services.pausedTimers, 0);
}

} // namespace
