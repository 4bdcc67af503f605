/*
 * Edits a list of words and searches the document's text for them. The words are copied from the
 * document into m_words, and New, Delete, typing and import change only that copy, whose order
 * matches the rows of the list widget. OK first has empty and duplicate words put right, then
 * stops a running search, writes words and targets to the document and starts a new search on a
 * worker. The list widget is rebuilt with its signals blocked, so code that changes the selection
 * must refresh the word field itself.
 */
#include "panes/dialogs/CFuzzwordPage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/CsvUtilities.h"
#include "panes/CDialogSearchRun.h"
#include "panes/CTextSearchEngine.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "settings/ExchangeDialogs.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Typing stops here; an imported word may be longer and is searched whole.
constexpr int kWordLength = 24;

QPushButton *Button(QWidget *dialog, int id, const char16_t *text)
{
    QPushButton *button = MakeButton(dialog, id, QString::fromUtf16(text));
    // Qt makes a focused auto-default button the one that Enter presses. Switching this off keeps
    // Enter on OK wherever the focus is.
    button->setAutoDefault(false);
    return button;
}

void Warn(const QString &text)
{
    ExchangeDialogs::Warn(text);
}

} // namespace

CFuzzwordPage::CFuzzwordPage(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_run(new CDialogSearchRun(this))
{
    SetDialogId(this, FuzzwordPage::Dialog);
    setWindowTitle(QStringLiteral("曖昧語検索"));
    // The controls must exist before OnInitDialog fills them from the document.
    BuildControls();
    OnInitDialog();
    connect(m_run, &CDialogSearchRun::Finished, this, &CFuzzwordPage::SearchFinished);
}

CFuzzwordPage::~CFuzzwordPage() = default;

bool CFuzzwordPage::IsSearching() const
{
    return m_run->IsRunning();
}

void CFuzzwordPage::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    QLabel *help =
        MakeLabel(this, FuzzwordPage::Help,
                  QStringLiteral("以下の一覧にある用語を検索します。使用を禁止または制限したい用語を登録"
                                 "して、それらの用語が使われていないか確認してください。"));
    help->setWordWrap(true);
    layout->addWidget(help);

    layout->addWidget(MakeLabel(this, FuzzwordPage::ListLabel, QStringLiteral("曖昧語一覧:")));
    m_list = WithControlId(new QListWidget, FuzzwordPage::WordList);
    layout->addWidget(m_list);
    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(MakeLabel(this, FuzzwordPage::WordLabel, QStringLiteral("曖昧語:")));
    // The field's own limit is far above kWordLength so that a long imported word is shown whole.
    // OnEnChangeWord applies the typing limit instead.
    m_word = MakeLineEdit(this, FuzzwordPage::WordEdit, 32767);
    wordRow->addWidget(m_word, 1);
    wordRow->addWidget(Button(this, FuzzwordPage::New, u"新規"));
    m_delete = Button(this, FuzzwordPage::Delete, u"削除");
    wordRow->addWidget(m_delete);
    layout->addLayout(wordRow);

    auto *targets = WithControlId(new QGroupBox(QStringLiteral("検索対象")), FuzzwordPage::TargetGroup);
    auto *targetRow = new QHBoxLayout(targets);
    m_content = WithControlId(new QCheckBox(QStringLiteral("機能内容欄")), FuzzwordPage::ContentTarget);
    m_logic = WithControlId(new QCheckBox(QStringLiteral("論理記述欄")), FuzzwordPage::LogicTarget);
    targetRow->addWidget(m_content);
    targetRow->addWidget(m_logic);
    targetRow->addStretch();
    layout->addWidget(targets);

    auto *files = WithControlId(new QGroupBox(QStringLiteral("曖昧語のエクスポートとインポート")),
                                FuzzwordPage::FileGroup);
    auto *grid = new QGridLayout(files);
    m_exportPath = MakeLineEdit(this, FuzzwordPage::ExportPath, 32767);
    m_importPath = MakeLineEdit(this, FuzzwordPage::ImportPath, 32767);
    grid->addWidget(m_exportPath, 0, 0);
    grid->addWidget(Button(this, FuzzwordPage::ExportBrowse, u"参照"), 0, 1);
    grid->addWidget(Button(this, FuzzwordPage::Export, u"エクスポート"), 0, 2);
    grid->addWidget(m_importPath, 1, 0);
    grid->addWidget(Button(this, FuzzwordPage::ImportBrowse, u"参照"), 1, 1);
    grid->addWidget(Button(this, FuzzwordPage::Import, u"インポート"), 1, 2);
    grid->setColumnStretch(0, 1);
    layout->addWidget(files);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *abort = Button(this, FuzzwordPage::Abort, u"中止");
    QPushButton *ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *cancel = Button(this, StandardControl::Cancel, u"キャンセル");
    for (QPushButton *button : {abort, ok, cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(sizeHint().width() * 5 / 4, sizeHint().height());

    // The buttons were created without keeping pointers to them, so they are found again by
    // control id. Each id listed here must belong to a button made above, as the result of
    // FindControl is used directly.
    const std::pair<int, void (CFuzzwordPage::*)()> handlers[] = {
        {FuzzwordPage::New, &CFuzzwordPage::OnBnClickedNew},
        {FuzzwordPage::Delete, &CFuzzwordPage::OnBnClickedDelete},
        {FuzzwordPage::ExportBrowse, &CFuzzwordPage::OnBnClickedExportBrowse},
        {FuzzwordPage::ImportBrowse, &CFuzzwordPage::OnBnClickedImportBrowse},
        {FuzzwordPage::Export, &CFuzzwordPage::OnBnClickedExport},
        {FuzzwordPage::Import, &CFuzzwordPage::OnBnClickedImport},
        {StandardControl::Ok, &CFuzzwordPage::accept},
        {StandardControl::Cancel, &CFuzzwordPage::reject},
    };
    for (const auto &[id, handler] : handlers)
        connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    // Abort only asks the search to stop; unlike Cancel it neither waits for the worker nor closes
    // the dialog.
    connect(abort, &QPushButton::clicked, m_run, &CDialogSearchRun::Abort);
    // textEdited reports the user's changes only. The setText calls in RefreshWordEdit and
    // OnEnChangeWord therefore do not come back as edits.
    connect(m_word, &QLineEdit::textEdited, this, &CFuzzwordPage::OnEnChangeWord);
    connect(m_list, &QListWidget::currentRowChanged, this, &CFuzzwordPage::RefreshWordEdit);
}

void CFuzzwordPage::OnInitDialog()
{
    // From here on the dialog works on its own copy; the document's words stay unchanged until OK.
    for (const QString &word : m_data.fuzzwords.words)
        m_words.Append(std::make_unique<CListedSettingsItem>(word));
    RefreshWordList();
    RefreshWordEdit();
    m_content->setChecked(m_data.fuzzwords.CKFunction != 0);
    m_logic->setChecked(m_data.fuzzwords.CKLogic != 0);
    // The path of the last successful export is offered again; a document without one gets a
    // default path built from the list's name.
    const QString &stored = m_data.environment.FuzzwordExportFileName;
    m_exportPath->setText(stored.isEmpty()
                              ? ExchangeDialogs::DefaultExportPath(GetMessageCatalog().ObscureWordPlural())
                              : stored);
    SetTexts();
}

void CFuzzwordPage::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general caption pass runs first, and the texts particular to this dialog are then set
    // over it.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.DetectObscureWords());
    FindControl<QLabel>(this, FuzzwordPage::Help)->setText(catalog.ObscureWordSearchHelp());
    FindControl<QLabel>(this, FuzzwordPage::ListLabel)->setText(catalog.ObscureWordPlural());
    FindControl<QLabel>(this, FuzzwordPage::WordLabel)->setText(catalog.ObscureWord());
    FindControl<QGroupBox>(this, FuzzwordPage::TargetGroup)->setTitle(LanguageText(u"検索対象", u"target"));
    m_content->setText(catalog.ExplanationUI());
    m_logic->setText(catalog.LogicUI());
    FindControl<QPushButton>(this, FuzzwordPage::Abort)->setText(LanguageText(u"中止", u"abort"));
    FindControl<QGroupBox>(this, FuzzwordPage::FileGroup)->setTitle(catalog.ImportExportObscureWords());
}

int CFuzzwordPage::SelectedItem() const
{
    // Gives -1 when no row is current or the row has no word behind it. The latter happens between
    // removing a word and rebuilding the list: with three words and the last removed, row 2 is
    // still current while only indexes 0 and 1 exist.
    const int row = m_list->currentRow();
    return row >= 0 && size_t(row) < m_words.Count() ? row : -1;
}

void CFuzzwordPage::RefreshWordList()
{
    // Clearing the widget changes its current row, which would run RefreshWordEdit and empty the
    // field while the user is typing in it. With signals blocked, callers decide whether the field
    // is refreshed.
    const QSignalBlocker blocker(m_list);
    const int selected = m_list->currentRow();
    m_list->clear();
    for (size_t i = 0; i < m_words.Count(); ++i)
        m_list->addItem(m_words.At(i).text);
    // The selection is kept by position, not by word. After row 0 is deleted, row 0 is selected
    // again and holds the following word; after the last row is deleted, nothing is selected.
    m_list->setCurrentRow(selected >= 0 && size_t(selected) < m_words.Count() ? selected : -1);
}

void CFuzzwordPage::RefreshWordEdit()
{
    const int item = SelectedItem();
    m_word->setText(item >= 0 ? m_words.At(size_t(item)).text : QString());
    // Without a selected word there is nowhere to store typing, so the field is locked until a row
    // is chosen or New adds one.
    m_word->setReadOnly(item < 0);
    m_delete->setEnabled(item >= 0);
}

void CFuzzwordPage::OnBnClickedNew()
{
    // The test is made before adding, so a list of exactly 1000 words takes one more and New is
    // refused from 1001 on.
    if (m_words.Count() > kWordLimit) {
        Warn(GetMessageCatalog().TooManyObscureWords());
        return;
    }
    // The new entry is empty until the user types. If it is left empty, OK asks about removing it.
    m_words.Append(std::make_unique<CListedSettingsItem>());
    RefreshWordList();
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(int(m_words.Count()) - 1);
    }
    // The row was selected with signals blocked, so the field is emptied and unlocked here, before
    // it gets the focus.
    RefreshWordEdit();
    m_word->setFocus();
}

void CFuzzwordPage::OnBnClickedDelete()
{
    const int item = SelectedItem();
    if (item >= 0)
        m_words.RemoveAt(size_t(item));
    // The list goes first, because the field and the Delete button follow the row it ends up
    // selecting.
    RefreshWordList();
    RefreshWordEdit();
}

void CFuzzwordPage::OnEnChangeWord(const QString &text)
{
    const int item = SelectedItem();
    if (item < 0)
        return;
    // A reference into m_words: the assignment at the end changes the stored word itself, and
    // until then it still holds the text from before this edit.
    QString &word = m_words.At(size_t(item)).text;
    // The typing limit; a longer word from a file can only be shortened.
    if (text.size() > kWordLength && text.size() > word.size()) {
        // The whole edit is undone and the cursor moved back by the growth. Pasting 10 characters
        // into a 20-character word gives 30, above both 24 and 20, so the word returns to 20
        // characters and the cursor steps back 10. Shortening an imported word from 30 to 29
        // passes, since 29 is not above 30.
        const int cursor = m_word->cursorPosition() - int(text.size() - word.size());
        m_word->setText(word);
        m_word->setCursorPosition(std::max(0, cursor));
        return;
    }
    word = text;
    // Only the list is rebuilt. Refreshing the field as well would set its text again and move the
    // cursor to the end at every keystroke.
    RefreshWordList();
}

void CFuzzwordPage::OnBnClickedExportBrowse()
{
    const QString path = ExchangeDialogs::ChooseCsvFile(this, false, m_exportPath->text());
    // An empty path means that no file was chosen; the path already in the field then stays.
    if (!path.isEmpty())
        m_exportPath->setText(path);
}

void CFuzzwordPage::OnBnClickedImportBrowse()
{
    const QString path = ExchangeDialogs::ChooseCsvFile(this, true, m_importPath->text());
    if (!path.isEmpty())
        m_importPath->setText(path);
}

void CFuzzwordPage::OnBnClickedExport()
{
    const QString path = m_exportPath->text();
    // Asked before any row is built, so a refusal ends the export with nothing written and the
    // stored path unchanged.
    if (!ConfirmReplacingFile(path))
        return;
    const QString name = GetMessageCatalog().ObscureWordPlural();
    CCp932CsvWriter out;
    // The first row is a heading, which import passes over. The rows after it come from the
    // dialog's copy, so words not yet confirmed with OK are exported too.
    out.AddRow({name});
    for (size_t i = 0; i < m_words.Count(); ++i)
        out.AddRow({m_words.At(i).text});
    // The writer goes through a temporary file: a failure leaves an existing file as it was.
    if (ExchangeDialogs::WriteCsv(out, path, name))
        ExchangeDialogs::StoreFileName(m_data.environment.FuzzwordExportFileName, path);
}

void CFuzzwordPage::OnBnClickedImport()
{
    // The result is cut at the first line break, so of several lines only the first is used as the
    // path: "a.csv\nb.csv" gives "a.csv".
    const QString path = ExchangeDialogs::PathOrChosenFile(
                             m_importPath, FindControl<QPushButton>(this, FuzzwordPage::ImportBrowse))
                             .section(u'\n', 0, 0);
    QString text;
    if (path.isEmpty() || !ExchangeDialogs::ReadCsv(path, text))
        return;
    const QList<QStringList> rows = ParseCsvText(text);
    // Starts at 1 because row 0 is the heading. Imported words are added after the present ones
    // and replace nothing; duplicates are let in and dealt with on OK.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        // Checked for each row, so an import that reaches the limit keeps the words added so far
        // and leaves out the rest.
        if (m_words.Count() > kWordLimit) {
            Warn(GetMessageCatalog().TooManyObscureWords());
            break;
        }
        // Only the first column counts, and value(0) gives an empty string for a row without
        // columns. Line breaks are removed because the word is edited in a single-line field; a
        // row left empty by this is skipped.
        QString word = rows[row].value(0);
        word.remove(u'\r');
        word.remove(u'\n');
        if (!word.isEmpty())
            m_words.Append(std::make_unique<CListedSettingsItem>(word));
    }
    RefreshWordList();
    RefreshWordEdit();
    ExchangeDialogs::Inform(
        GetMessageCatalog().ImportedFromFile(path, GetMessageCatalog().ObscureWordPlural()));
}

QString CFuzzwordPage::KindText() const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    // Outside Japanese the plural form of the term is requested, as it is put into questions about
    // list items.
    return catalog.GetTerms().GetEntry(u"ObscureWord", catalog.GetLanguage(),
                                       japanese ? QStringView() : QStringView(kNumberPlural));
}

// Empty and duplicated words are put right one question at a time; the
// search starts only from a clean list.
bool CFuzzwordPage::ResolveListProblems()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Empty words are handled before duplicates, so several empty entries are met by this question
    // and not reported as duplicates of each other.
    if (m_words.HasEmptyItem()) {
        if (ConfirmOkCancel(catalog.ConfirmDeleteEmptyItems(KindText()), CCoreServices::Icon::Question)) {
            m_words.RemoveEmptyItems();
            RefreshWordList();
            RefreshWordEdit();
        }
        // False even after the words were removed: the user sees the shortened list and presses OK
        // again to start the search.
        return false;
    }
    QString duplicate;
    // One duplicated word is reported at a time. With "a, a, b, b" the user confirms once for each
    // word and then needs a further OK to search.
    if (m_words.FindDuplicate(duplicate)) {
        if (ConfirmOkCancel(catalog.ConfirmDeleteDuplicateItem(KindText(), duplicate),
                            CCoreServices::Icon::Question)) {
            m_words.RemoveDuplicatesOf(duplicate);
            RefreshWordList();
            RefreshWordEdit();
        }
        return false;
    }
    return true;
}

void CFuzzwordPage::accept()
{
    // Nothing has been stored and a running search has not been touched at this point, so an
    // unresolved list leaves both as they were.
    if (!ResolveListProblems())
        return;
    // The running search reads the words and targets: it ends before they change.
    m_run->StopAndWait();
    stFuzzwordSettings &settings = m_data.fuzzwords;
    settings.CKFunction = m_content->isChecked() ? 1 : 0;
    settings.CKLogic = m_logic->isChecked() ? 1 : 0;
    // The stored list is replaced as a whole, so deletions and the order shown in the dialog reach
    // the document too.
    settings.words.clear();
    for (size_t i = 0; i < m_words.Count(); ++i)
        settings.words.append(m_words.At(i).text);
    MarkDocumentModified();
    // QDialog::accept is not called: the dialog stays open for further searches. StartSearch must
    // come after the settings are stored, since it reads the targets from the document.
    StartSearch();
}

void CFuzzwordPage::StartSearch()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowResults();
    // The worker gets the document by reference and the two targets by value. The document must
    // therefore outlive the search, and its word list may be changed only after StopAndWait.
    const CDocumentData &data = m_data;
    const bool content = m_data.fuzzwords.CKFunction != 0;
    const bool logic = m_data.fuzzwords.CKLogic != 0;
    m_run->Start([&data, content, logic](CResultLineSink *sink, const std::atomic<int32_t> &stop) {
        CTextSearchEngine(data, sink, &stop).ReportWordUsage(content, logic);
    });
}

void CFuzzwordPage::reject()
{
    // Qt also sends Escape and the window's close button here, so each of these ways out waits for
    // the worker. Edits made since the last OK are dropped with the dialog's copy.
    m_run->StopAndWait();
    QDialog::reject();
}
