/*
 * Checks the settings sheets for syntax keywords, auxiliary verbs, quantifiers and message terms,
 * from typing in a control to what ends up in the document or the user's settings. A repair
 * follows one pattern: OK asks a question whose answer is queued in services.answers, the repair
 * is made while the sheet stays open, and a further OK is needed to take the values over. The
 * terms tests also write real user settings and change the program-wide catalogue, so their
 * fixture removes the stored terms and resets the catalogue after each test.
 */
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CMessageSettingsPage.h"
#include "settings/CQuantifierDialog.h"
#include "settings/CSyntaxSymbolDialog.h"
#include "support/CIndexTreeFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestPaths.h"
#include "ui/DialogTexts.h"
#include "ui/EnvironmentRefresh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

class SymbolQuantifierTermsTest : public CIndexTreeFixture
{
  protected:
    template <class T> static T *Control(QWidget &page, int id)
    {
        // A missing control is reported with its id through EXPECT_NE, because an ASSERT macro
        // cannot be used in a function that returns a value.
        T *control = FindControl<T>(&page, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(QWidget &page, int id) { Control<QPushButton>(page, id)->click(); }
    // Types into an edit as a user does, so that its edit handlers run.
    static void TypeInto(QWidget &page, int id, const QString &text)
    {
        QLineEdit *edit = Control<QLineEdit>(page, id);
        edit->setText(text);
        // setText emits textChanged but not textEdited, so the signal a real keystroke would send
        // is emitted by hand.
        Q_EMIT edit->textEdited(text);
    }
    static QStringList Rows(QListWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text());
        return rows;
    }
    static QStringList Words(const QList<stQuantifier> &quantifiers)
    {
        QStringList words;
        for (const stQuantifier &quantifier : quantifiers)
            words.append(quantifier.word);
        return words;
    }
};

} // namespace

TEST_F(SymbolQuantifierTermsTest, SurroundingBlanksAreRepairedOnOkAndRefusedOnce)
{
    CSyntaxSymbolDialog page(Document());
    page.show();
    auto *constructs = Control<QListWidget>(page, CSyntaxSymbolDialog::Constructs);
    constructs->setCurrentRow(1);
    TypeInto(page, CSyntaxSymbolDialog::Keyword, " if ");
    EXPECT_EQ(constructs->item(1)->text(), " if ");
    services.answers = {CCoreServices::Answer::Ok};
    // The answer Ok accepts the repair of " if " to "if", yet OnOK still returns false so that the
    // user can look at the result first. The second OnOK finds nothing to repair and asks nothing,
    // which is why the message count stays at 1.
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Question);
    EXPECT_EQ(constructs->item(1)->text(), "if");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(page.ChangeMask(), 0) << "the repaired keyword is the stored one";
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(SymbolQuantifierTermsTest, GroupLeaderColoursItsMembersAndDefaultRestoresThem)
{
    CSyntaxSymbolDialog page(Document());
    page.show();
    auto *constructs = Control<QListWidget>(page, CSyntaxSymbolDialog::Constructs);
    auto *color = Control<QComboBox>(page, CSyntaxSymbolDialog::KeywordColor);
    constructs->setCurrentRow(5);
    color->setCurrentIndex(3);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so it is sent here for the page to take the colour over.
    Q_EMIT color->activated(3);
    constructs->setCurrentRow(7);
    EXPECT_EQ(color->currentIndex(), 3);
    EXPECT_FALSE(color->isEnabled()) << "a member's colour follows its leader";
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.ChangeMask(), EnvironmentChange::Documents);
    for (int kind : {LineKind::Switch, LineKind::Case, LineKind::Elsw, LineKind::EndSw})
        EXPECT_EQ(Document().constructionTable.GetFormat(kind).ColorNo, 3) << kind;
    // The if keyword lies outside the switch group and must keep its own colour, 12, when the
    // leader changes to 3.
    EXPECT_EQ(Document().constructionTable.GetFormat(LineKind::If).ColorNo, 12);

    constructs->setCurrentRow(5);
    // Default is pressed on the leader alone, and the group's last kind, EndSw, is back at 13:
    // restoring goes to the members just as colouring does.
    Click(page, CSyntaxSymbolDialog::KeywordDefault);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Document().constructionTable.GetFormat(LineKind::EndSw).ColorNo, 13);
}

// A line end pasted into a keyword, a particle, an auxiliary verb, a quantifier word or a
// term is gone before any check sees it: a keyword "i⏎f" for if is stored as one line.
TEST_F(SymbolQuantifierTermsTest, APastedLineEndNeverReachesAKeywordParticleVerbQuantifierOrTerm)
{
    CSyntaxSymbolDialog page(Document());
    page.show();
    auto *constructs = Control<QListWidget>(page, CSyntaxSymbolDialog::Constructs);
    constructs->setCurrentRow(1);
    Control<QLineEdit>(page, CSyntaxSymbolDialog::Keyword)->selectAll();
    // The selection is replaced by the insert, as in a paste. The pair \r\n inside the text
    // becomes one blank, giving "i f", while the line end after the particle below is dropped
    // altogether.
    Control<QLineEdit>(page, CSyntaxSymbolDialog::Keyword)->insert(QStringLiteral("i\r\nf"));
    EXPECT_EQ(constructs->item(1)->text(), QStringLiteral("i f"));
    Control<QLineEdit>(page, CSyntaxSymbolDialog::IfParticle)->selectAll();
    Control<QLineEdit>(page, CSyntaxSymbolDialog::IfParticle)->insert(QStringLiteral("が\n"));
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Document().constructionTable.GetKeyword(LineKind::If), QStringLiteral("i f"));
    EXPECT_EQ(Document().particles.If, QStringLiteral("が"));

    CQuantifierDialog quantifiers;
    CMessageSettingsPage terms;
    // One field for each kind of text, taken from three different dialogs, so that a field that
    // misses the clean-up shows up by its id in the trace.
    const std::pair<QWidget *, int> fields[] = {{&page, CSyntaxSymbolDialog::VerbText},
                                                {&quantifiers, CQuantifierDialog::Word},
                                                {&quantifiers, CQuantifierDialog::Dual},
                                                {&terms, CMessageSettingsPage::Japanese},
                                                {&terms, CMessageSettingsPage::Singular},
                                                {&terms, CMessageSettingsPage::Plural}};
    for (const auto &[dialog, id] : fields) {
        SCOPED_TRACE(id);
        auto *field = Control<QLineEdit>(*dialog, id);
        field->clear();
        // Covers both ends and the middle at once: the leading line separator and the trailing tab
        // vanish, and the \r\n between the words turns into a single blank.
        field->insert(QStringLiteral("\u2028word\r\nword\t"));
        EXPECT_EQ(field->text(), QStringLiteral("word word"));
    }
}

TEST_F(SymbolQuantifierTermsTest, EmptyVerbIsOfferedForDeletionThenTheListApplies)
{
    CSyntaxSymbolDialog page(Document());
    page.show();
    auto *verbs = Control<QListWidget>(page, CSyntaxSymbolDialog::Verbs);
    const QStringList before = Rows(verbs);
    Click(page, CSyntaxSymbolDialog::NewVerb);
    EXPECT_EQ(verbs->count(), before.size() + 1);
    services.answers = {CCoreServices::Answer::Ok};
    // The new verb is still empty. Ok to the question deletes it, so the rows equal the earlier
    // ones, but the sheet stays open until the second OnOK.
    EXPECT_FALSE(page.OnOK());
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().ConfirmDeleteEmptyAuxiliaryVerbs());
    EXPECT_EQ(Rows(verbs), before);
    EXPECT_TRUE(page.OnOK());
}

TEST_F(SymbolQuantifierTermsTest, RenamedAndDefaultVerbsRelinkTheLines)
{
    CZupFunction *child = AddChild(Root(), "child");
    stLogicLine line;
    line.ConstNo = LineKind::If;
    // Verb ids count from 1 while list rows count from 0, so id 2 is the verb in row 1, the one
    // renamed below.
    line.AuVerbID = 2;
    line.Parts[3].Text = QStringLiteral("になった");
    AppendLine(child, line);
    // The text of the verb sits in a different part for each kind of line: Parts[3] for if,
    // Parts[1] for case. Renaming has to find the right one, so both kinds are tried.
    line.ConstNo = LineKind::Case;
    line.Parts[3].Text.clear();
    line.Parts[1].Text = QStringLiteral("になった");
    AppendLine(child, line);
    {
        CSyntaxSymbolDialog page(Document());
        page.show();
        Control<QListWidget>(page, CSyntaxSymbolDialog::Verbs)->setCurrentRow(1);
        TypeInto(page, CSyntaxSymbolDialog::VerbText, "X");
        EXPECT_TRUE(page.OnOK());
    }
    EXPECT_EQ(child->Lines[child->Lines.size() - 2].Parts[3].Text, "X");
    EXPECT_EQ(child->Lines.last().Parts[1].Text, "X");
    EXPECT_EQ(child->Lines.last().AuVerbID, 2);

    // Built after the rename was applied, so this page starts from a document whose second verb is
    // already "X".
    CSyntaxSymbolDialog page(Document());
    page.show();
    Click(page, CSyntaxSymbolDialog::DefaultVerbs);
    EXPECT_TRUE(page.OnOK());
    ASSERT_EQ(Document().auxiliaryVerbs.size(), 5u);
    EXPECT_EQ(Document().auxiliaryVerbs[2].text, QStringLiteral("に変わった"));
    EXPECT_EQ(child->Lines.last().Parts[1].Text, "X") << "the user's verb keeps its text";
    // "X" is not among the default verbs, so the line can no longer point to an entry: its id
    // drops to 0, and the text stays as plain text.
    EXPECT_EQ(child->Lines.last().AuVerbID, 0);
}

TEST_F(SymbolQuantifierTermsTest, QuantifierSymbolsStayFixedAndDefaultRestoresElevenRows)
{
    CQuantifierDialog dialog;
    dialog.quantifiers = {{"∀", "∃", 0, 0}, {"∃", "∀", 1, 0}, {"some", "every", 1, 0}};
    dialog.Select(0);
    EXPECT_FALSE(Control<QPushButton>(dialog, CQuantifierDialog::Delete)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, CQuantifierDialog::Up)->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, CQuantifierDialog::Word)->isReadOnly());
    EXPECT_FALSE(Control<QRadioButton>(dialog, CQuantifierDialog::Existential)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(dialog, CQuantifierDialog::Infix)->isEnabled());
    // Of the settings of a symbol row, infix may still be changed; the click turns the 0 of row 0
    // into the 1 checked after accept.
    Control<QCheckBox>(dialog, CQuantifierDialog::Infix)->click();

    // With row 0 selected the new row still lands at index 2, below both symbols, and pushes
    // "some" to index 3. Up is off there because one step higher would be a symbol's place.
    Click(dialog, CQuantifierDialog::New);
    EXPECT_EQ(dialog.GetSelectedIndex(), 2) << "a new row never goes above the symbols";
    EXPECT_FALSE(Control<QPushButton>(dialog, CQuantifierDialog::Up)->isEnabled());
    dialog.Select(3);
    EXPECT_FALSE(Control<QPushButton>(dialog, CQuantifierDialog::Down)->isEnabled());

    services.answers = {CCoreServices::Answer::Ok};
    // The new row is still empty, so the first accept asks and, after Ok, removes it without
    // closing the dialog; the second accept closes it with three rows left.
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0) << "the empty row is removed and the dialog stays open";
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Words(dialog.quantifiers), QStringList({"∀", "∃", "some"}));
    EXPECT_EQ(dialog.quantifiers[0].infix, 1);

    CQuantifierDialog defaults;
    defaults.quantifiers = dialog.quantifiers;
    defaults.Select(-1);
    Click(defaults, CQuantifierDialog::Default);
    defaults.accept();
    QList<stQuantifier> eleven;
    // The expected rows come from the loader itself, so a change to the default list needs no edit
    // here.
    LoadDefaultQuantifiers(eleven);
    EXPECT_EQ(defaults.quantifiers, eleven);
}

TEST_F(SymbolQuantifierTermsTest, QuantifierRowsStandEquallyHighWhateverTheirScript)
{
    CQuantifierDialog dialog;
    dialog.quantifiers = {{"∀", "∃", 0, 0}, {"some", "every", 1, 0}, {"すべての", "ある", 0, 0}};
    dialog.show();
    // Row rectangles are meaningful once the window is laid out, so the test waits for it to be
    // exposed before measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto *list = Control<QTreeWidget>(dialog, CQuantifierDialog::List);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The symbol row gives the reference height. Latin and Japanese text may be drawn with other
    // fonts of other heights, and the rows must still match it.
    const int height = list->visualItemRect(list->topLevelItem(0)).height();
    for (int row = 1; row < 3; ++row)
        EXPECT_EQ(list->visualItemRect(list->topLevelItem(row)).height(), height) << row;
}

TEST_F(SymbolQuantifierTermsTest, QuantifierRepairsAskFirst)
{
    CQuantifierDialog dialog;
    dialog.quantifiers = {
        {"∀", "∃", 0, 0}, {"∃", "∀", 1, 0}, {"ある", "", 1, 0}, {"ある", "x", 0, 0}, {"all", "", 0, 0}};
    dialog.Select(-1);
    // One answer for each of the first three accepts. Cancel leaves the duplicate in place, so the
    // same question comes again; Ok then deletes it, and the last Ok fills the empty opposites.
    // The fourth accept has nothing to ask and closes the dialog.
    services.answers = {CCoreServices::Answer::Cancel, CCoreServices::Answer::Ok, CCoreServices::Answer::Ok};
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    dialog.accept();
    dialog.accept();
    EXPECT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().ConfirmDeleteDuplicateQuantifier("ある"));
    EXPECT_EQ(services.messages[2].text, GetMessageCatalog().FillEmptyOppositeQuantifiers());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Five rows became four. The second "ある" went, since the one left had an empty opposite and
    // not "x".
    ASSERT_EQ(dialog.quantifiers.size(), 4);
    // The opposite filled in follows the third value of the row: 1, as for ∃, gives "∀", and 0, as
    // for ∀, gives "∃".
    EXPECT_EQ(dialog.quantifiers[2].dual, "∀");
    EXPECT_EQ(dialog.quantifiers[3].dual, "∃");
}

namespace {

// Adds to the base fixture a temporary folder for import and export files and the clean-up of
// stored terms. Without that clean-up, a term stored by one test would be the starting point of
// the page in the next.
class TermsPageTest : public SymbolQuantifierTermsTest
{
  protected:
    static QString Golden() { return ZupTestData("/terms/default-terms.txt"); }
    static QStringList StoredTermNames()
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
        return settings.childKeys().filter(QStringLiteral("Message-"));
    }
    void TearDown() override
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
        // The names are collected into a list before the loop starts, so removing keys does not
        // disturb the iteration.
        for (const QString &name : StoredTermNames())
            settings.remove(name);
        settings.remove(QStringLiteral("ClearRegistryStateInNextExecution"));
        // The catalogue is shared by the whole test program, so its terms go back to the defaults
        // here.
        GetMessageCatalog().GetTerms() = CMessageSettings();
        SymbolQuantifierTermsTest::TearDown();
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(TermsPageTest, ExportOfTheDefaultsIsTheGoldenFileAndItsImportChangesNothing)
{
    GetMessageCatalog().GetTerms() = CMessageSettings();
    CMessageSettingsPage page;
    page.show();
    const QString path = folder.filePath("zup-messages.txt");
    ASSERT_TRUE(page.ExportTo(path));
    QFile written(path);
    QFile golden(Golden());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, golden.readAll());
    // 618 is 206 terms with three texts each: Japanese, English singular and English plural. Equal
    // counts of \r\n and \n mean that no line ends in a bare \n.
    EXPECT_EQ(bytes.count("\r\n"), 618);
    EXPECT_EQ(bytes.count('\n'), 618);

    ASSERT_TRUE(page.ImportFrom(Golden()));
    EXPECT_EQ(page.Terms(), CMessageSettings());
    EXPECT_TRUE(page.OnOK());
    EXPECT_TRUE(StoredTermNames().isEmpty()) << "an unchanged OK writes nothing";
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(TermsPageTest, ImportTakesALastLineWithoutBreakAndApplyRefusesPercentOnce)
{
    CMessageSettingsPage page;
    page.show();
    const QString path = folder.filePath("terms.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second line has no line break at its end and must still be read. Its percent sign is
    // what OK objects to; the repair takes out the sign alone, so "50% parent" becomes "50
    // parent".
    file.write("Message-Child-en-Singular=kid\r\nMessage-Parent-en-Singular=50% parent");
    file.close();
    ASSERT_TRUE(page.ImportFrom(path));
    services.answers = {CCoreServices::Answer::Ok};
    EXPECT_FALSE(page.OnOK());
    // Nothing is stored while a repair is pending, not even the faultless "kid" from the other
    // line.
    EXPECT_TRUE(StoredTermNames().isEmpty());
    EXPECT_TRUE(page.OnOK());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
    EXPECT_EQ(settings.value("Message-Child-en-Singular").toString(), "kid");
    EXPECT_EQ(settings.value("Message-Parent-en-Singular").toString(), "50 parent");
    // Terms belong to the user's settings and not to the document, so neither the change mask nor
    // the modified count moves.
    EXPECT_EQ(page.ChangeMask(), 0);
    EXPECT_EQ(services.modifiedCount, 0);

    EXPECT_FALSE(page.ImportFrom(folder.filePath("missing.txt")));
    EXPECT_TRUE(services.messages.last().text.contains(folder.filePath("missing.txt")));
}

// OK on a disk without room for the settings stores nothing, keeps the sheet open and does
// not say that a restart shows the new term; OK once there is room stores it and says so.
TEST_F(TermsPageTest, ATermThatCannotBeStoredKeepsTheSheetOpenWithoutTheRestartMessage)
{
    CMessageSettingsPage page;
    page.show();
    const QString path = folder.filePath("terms.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Message-Child-en-Singular=kid\r\n");
    file.close();
    ASSERT_TRUE(page.ImportFrom(path));
    const qsizetype told = services.messages.size();
    const QString restart =
        LanguageText(u"Zupを再起動すると新しい文言で表示されます。", u"Restart Zup to show new messages.");
    {
        // The limit has to end with this block, because the OnOK after it is expected to find room
        // and succeed.
        const FileSizeLimit full(2048);
        EXPECT_FALSE(page.OnOK());
    }
    // GoogleTest evaluates the streamed text when the check fails, so last() is not called on an
    // empty list in a passing run.
    EXPECT_EQ(services.messages.size(), told) << services.messages.last().text.toStdString();
    EXPECT_TRUE(StoredTermNames().isEmpty());
    EXPECT_TRUE(page.OnOK());
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().text, restart);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
    EXPECT_EQ(settings.value("Message-Child-en-Singular").toString(), "kid");
}

TEST_F(TermsPageTest, AFileInWhichNothingMatchesSaysNothingWasImported)
{
    CMessageSettingsPage page;
    page.show();
    const QString path = folder.filePath("other.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three ways to miss: a term name that is unknown, a Japanese key without the dash that ends
    // it (the full key is "Message-Function-ja-"), and a line that is no assignment at all.
    file.write("Message-NoSuchTerm-en-Singular=x\r\nMessage-Function-ja=no final dash\r\nplain text\r\n");
    file.close();
    const int language = GetMessageCatalog().GetLanguage();
    const std::pair<int, QString> expected[] = {
        {kLanguageJapanese,
         "ファイル \"" + path + "\" には読み込める文言設定がないため、何もインポートしませんでした。"},
        {kLanguageEnglish,
         "The file \"" + path + "\" holds no message this program knows; nothing was imported."},
    };
    for (const auto &[inLanguage, message] : expected) {
        GetMessageCatalog().SetLanguage(inLanguage);
        EXPECT_FALSE(page.ImportFrom(path));
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().text, message);
    }
    // The loop leaves the catalogue in English, so the language found at the start is put back.
    GetMessageCatalog().SetLanguage(language);
    EXPECT_EQ(page.Terms(), GetMessageCatalog().GetTerms());
}

TEST_F(TermsPageTest, ASecondSheetOfTheRunStartsFromWhatTheFirstStoredAndKeepsIt)
{
    // The lambda returns nothing, which the ASSERT macros need; a failed one leaves the lambda and
    // not the whole test.
    const auto applyFile = [this](CMessageSettingsPage &page, const QByteArray &line) {
        const QString path = folder.filePath("terms.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line);
        // Closing writes the buffered line to disk, which has to happen before the page reads the
        // file by its path.
        file.close();
        ASSERT_TRUE(page.ImportFrom(path));
        EXPECT_TRUE(page.OnOK());
    };
    {
        CMessageSettingsPage first;
        first.show();
        applyFile(first, "Message-Function-ja-=機能X\r\n");
    }
    CMessageSettingsPage second;
    second.show();
    // The new page reads the stored settings and not the catalogue, which still holds the old
    // text. Starting from the catalogue would let the second OK lose what the first one stored.
    EXPECT_EQ(second.Terms().GetEntry(u"Function", kLanguageJapanese, u""), "機能X");
    EXPECT_EQ(GetMessageCatalog().GetTerms().GetEntry(u"Function", kLanguageJapanese, u""), "単位機能")
        << "the running program keeps its texts until it starts again";
    applyFile(second, "Message-Condition-ja-=条件Y\r\n");
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmar", "Zup");
    EXPECT_EQ(settings.value("Message-Function-ja-").toString(), "機能X");
    EXPECT_EQ(settings.value("Message-Condition-ja-").toString(), "条件Y");
}

TEST_F(TermsPageTest, TheImportReadsOnlyARegularFileWithinItsCap)
{
    CMessageSettingsPage page;
    page.show();
    // Opening a FIFO for reading normally blocks until something opens it for writing, so an
    // import that did not look at the file type could hang here.
    const QString fifo = folder.filePath("fifo.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = folder.filePath("large.txt");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte more than 1 MiB, that is 1048577 bytes.
    file.write(QByteArray(1024 * 1024 + 1, 'x'));
    file.close();
    for (const QString &path : {fifo, large, folder.path()}) {
        EXPECT_FALSE(page.ImportFrom(path)) << path.toStdString();
        EXPECT_TRUE(services.messages.last().text.contains(path)) << path.toStdString();
    }
    EXPECT_EQ(page.Terms(), GetMessageCatalog().GetTerms());
}

TEST_F(TermsPageTest, NotesTellLookAlikeTermsApart)
{
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    CMessageSettingsPage page;
    page.show();
    auto *list = Control<QTreeWidget>(page, CMessageSettingsPage::List);
    ASSERT_EQ(list->topLevelItemCount(), 206);
    EXPECT_EQ(list->headerItem()->text(2), "English (singular)");
    QStringList notes;
    int mainMenu = -1;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // Column 0 holds the row number, columns 1 to 3 the three texts and column 4 the note.
        notes.append(list->topLevelItem(row)->text(4));
        if (notes.last() == "Main menu")
            mainMenu = row;
    }
    EXPECT_EQ(notes.count("Main menu"), 1);
    EXPECT_EQ(notes.count("Sub menu"), 1);
    EXPECT_EQ(notes.count("Function attribute"), 1);
    // mid(190) takes everything from row 190 on, so with 206 rows this checks both that the last
    // 16 notes are colour names and that nothing follows them.
    EXPECT_EQ(notes.mid(190), QStringList(16, "Color names")) << "the colour names come last";
    // mainMenu stays -1 when the note is not found, and topLevelItem would then return null for
    // the lines below.
    ASSERT_GE(mainMenu, 0);
    EXPECT_EQ(list->topLevelItem(mainMenu + 1)->text(4), "Sub menu");
    EXPECT_EQ(list->topLevelItem(mainMenu)->text(0), QString::number(mainMenu + 1));
    list->setCurrentItem(list->topLevelItem(mainMenu));
    EXPECT_EQ(Control<QLineEdit>(page, CMessageSettingsPage::Japanese)->text(), QStringLiteral("ヘルプ"));
    EXPECT_EQ(Control<QLineEdit>(page, CMessageSettingsPage::Plural)->text(), "help");
    // Typing in the singular edit stores the Japanese and plural texts along with it, so those
    // edits must hold the selected term's texts by then; the plural "help" surviving shows that
    // they do.
    TypeInto(page, CMessageSettingsPage::Singular, "aid");
    EXPECT_EQ(list->topLevelItem(mainMenu)->text(2), "aid");
    EXPECT_EQ(page.Terms().GetEntry(u"Help_MainMenu", kLanguageEnglish, kNumberSingular), "aid");
    EXPECT_EQ(page.Terms().GetEntry(u"Help_MainMenu", kLanguageEnglish, kNumberPlural), "help")
        << "typing in one edit stores all three texts";
}
