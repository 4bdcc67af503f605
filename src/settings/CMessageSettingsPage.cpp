/*
 * Edits the program's terms in a list with one row per key and three edit fields for the selected
 * row. Typing, defaults and imports change only the working copy m_terms, while m_stored keeps the
 * terms as they were last loaded or saved; comparing the two tells whether there is anything to
 * check or write. Fill loads both copies, Check deals with percent signs, and Apply writes the
 * working copy to the registry, to be shown after a restart. Export writes the working copy too,
 * so edits not yet applied go into the file.
 */
#include "settings/CMessageSettingsPage.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/FileRefusal.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "platform/core/Registry.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/CWrappingItemDelegate.h"
#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "ui/SingleLineField.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The last files of this run, proposed again.
QString &LastExported()
{
    // The static lives until the program ends, so a page opened later in the same run proposes the
    // same path. Callers store a new path through the returned reference.
    static QString path;
    return path;
}

QString &LastImported()
{
    static QString path;
    return path;
}

void Inform(const QString &text, CCoreServices::Icon icon)
{
    // Without the services object the message is dropped; the callers' results do not depend on
    // it.
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

QString FileFilter()
{
    return CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage())
               ? QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)")
               : QStringLiteral("Text files (*.txt);;All files (*)");
}

// The texts of a file report: the path goes in as an argument, never as a format.
QString FileReport(const char16_t *japaneseBefore, const char16_t *japaneseAfter,
                   const char16_t *englishBefore, const char16_t *englishAfter, const QString &path)
{
    // The text parts bring their own spaces and full stop, so the path a.txt gives: Messages are
    // exported to the file "a.txt".
    const QString quoted = u'"' + path + u'"';
    if (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()))
        return QString::fromUtf16(japaneseBefore) + quoted + QString::fromUtf16(japaneseAfter);
    return QString::fromUtf16(englishBefore) + quoted + QString::fromUtf16(englishAfter);
}

// A terms file holds some 600 short lines.
constexpr int64_t kMaxTermsFileBytes = 1024 * 1024;

// The terms as they are stored now: the texts in force, with what an apply of this
// run stored over them, which the running program shows only after a restart.
CMessageSettings StoredTerms()
{
    // The registry values are laid over a copy, which leaves the terms the running program shows
    // as they are.
    CMessageSettings terms = GetMessageCatalog().GetTerms();
    terms.LoadTermsFromRegistry();
    return terms;
}

// Read in step with kLanguages: index 0 is Japanese without a number, 1 the English singular, 2
// the English plural. The same index picks the edit field, and the list column is one higher, so
// the order must stay the same in all of them.
constexpr const char16_t *kNumbers[3] = {u"", kNumberSingular, kNumberPlural};
constexpr int kLanguages[3] = {kLanguageJapanese, kLanguageEnglish, kLanguageEnglish};

} // namespace

CMessageSettingsPage::CMessageSettingsPage(QWidget *parent)
    : CEnvironmentPage(LanguageText(u"文言設定", u"terms"), kDialogId, parent)
{
    // Only the last key collected is compared, so this relies on the entries of one key standing
    // next to each other. Entries A, A, A, B give the keys A and B; the sequence A, B, A would
    // give A two rows. The index in m_keys is the row number everywhere else in the page.
    for (const auto &[key, text] : m_terms) {
        if (m_keys.isEmpty() || m_keys.last() != key.key)
            m_keys.append(key.key);
    }
    auto *grid = new QGridLayout(this);
    m_list = WithControlId(new QTreeWidget(this), List);
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(5);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The three terms share the room and wrap where they are longer; the number and
    // the notes take what their texts need.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    // The view does not take ownership of a delegate; having the list as its parent is what gets
    // it deleted.
    m_list->setItemDelegate(new CWrappingItemDelegate(m_list));
    QHeaderView *header = m_list->header();
    // Otherwise the last column, the notes, would be stretched in spite of its resize mode.
    header->setStretchLastSection(false);
    for (int column = 0; column < 5; ++column)
        header->setSectionResizeMode(column, column == 0 || column == 4 ? QHeaderView::ResizeToContents
                                                                        : QHeaderView::Stretch);
    grid->addWidget(m_list, 0, 0, 1, 4);
    const int labelIds[3] = {JapaneseLabel, SingularLabel, PluralLabel};
    const int editIds[3] = {Japanese, Singular, Plural};
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = MakeSingleLineEdit(this, editIds[i], 32767);
        grid->addWidget(MakeLabel(this, labelIds[i], QString()), 1 + i, 0);
        grid->addWidget(m_edits[i], 1 + i, 1, 1, 3);
        // textEdited comes from the user's typing and not from setText, so filling the fields does
        // not count as an edit.
        connect(m_edits[i], &QLineEdit::textEdited, this, &CMessageSettingsPage::AbstractOnChange);
    }
    QPushButton *defaults = MakeButton(this, Default, QStringLiteral("デフォルト"));
    QPushButton *allDefaults = MakeButton(this, AllDefault, QStringLiteral("すべてデフォルト"));
    QPushButton *import = MakeButton(this, Import, QStringLiteral("インポート"));
    QPushButton *exportButton = MakeButton(this, Export, QStringLiteral("エクスポート"));
    int column = 0;
    for (QPushButton *button : {defaults, allDefaults, import, exportButton})
        grid->addWidget(button, 4, column++);
    QLabel *explanation = MakeLabel(this, Explanation, QString());
    explanation->setWordWrap(true);
    grid->addWidget(explanation, 5, 0, 1, 4);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedTerm(); });
    connect(defaults, &QPushButton::clicked, this, &CMessageSettingsPage::OnDefault);
    connect(allDefaults, &QPushButton::clicked, this, &CMessageSettingsPage::OnAllDefault);
    connect(import, &QPushButton::clicked, this, &CMessageSettingsPage::OnImport);
    connect(exportButton, &QPushButton::clicked, this, &CMessageSettingsPage::OnExport);
}

// Three keys are matched whole and the colour names by their prefix; for other keys the result is
// empty and the notes column stays blank.
QString CMessageSettingsPage::GetTermNote(const QString &key)
{
    if (key == u"Help_MainMenu")
        return LanguageText(u"メインメニュー", u"Main menu");
    if (key == u"Help_OpenHtmlHelp")
        return LanguageText(u"サブメニュー", u"Sub menu");
    if (key == u"None_FunctionAttribute")
        return LanguageText(u"単位機能属性", u"Function attribute");
    if (key.startsWith(u"~Color_"))
        return LanguageText(u"色の名称", u"Color names");
    return QString();
}

void CMessageSettingsPage::Fill()
{
    m_list->setHeaderLabels({LanguageText(u"番号", u"Number"), LanguageText(u"日本語", u"Japanese"),
                             LanguageText(u"英語の単数形", u"English (singular)"),
                             LanguageText(u"英語の複数形", u"English (plural)"),
                             LanguageText(u"備考", u"Notes")});
    GetMessageCatalog().TranslateDialogCaptions(this);
    SetControlTexts(this, {{JapaneseLabel, LanguageText(u"日本語", u"Japanese")},
                           {SingularLabel, LanguageText(u"英語の単数形", u"English (singular)")},
                           {PluralLabel, LanguageText(u"英語の複数形", u"English (plural)")},
                           {Explanation, LanguageText(u"Zupで使用する用語を自由に設定できます。",
                                                      u"Set the terms that Zup uses as you like.")}});
    // Both copies start out equal, so Check and Apply have nothing to do until a term changes.
    // Edits not yet applied are lost here.
    m_stored = StoredTerms();
    m_terms = m_stored;
    RefillList();
}

// Searches the entries one by one. A missing entry gives the same empty string as a term whose
// text is empty.
QString CMessageSettingsPage::Text(const QString &key, int language, const char16_t *number) const
{
    for (auto it = m_terms.begin(); it != m_terms.end(); ++it) {
        if (it->first.key == key && it->first.language == language && it->first.number == number)
            return it->second;
    }
    return QString();
}

void CMessageSettingsPage::SetRowTexts(int row)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    for (int i = 0; i < 3; ++i)
        item->setText(1 + i, Text(m_keys[row], kLanguages[i], kNumbers[i]));
}

void CMessageSettingsPage::RefillList()
{
    // Read before the clearing, which takes the current item away.
    const int selected = Selected();
    {
        // Clearing and selecting would otherwise run ShowSelectedTerm in the middle of the
        // rebuilding. It is called once at the end instead.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (int row = 0; row < m_keys.size(); ++row) {
            auto *item = new QTreeWidgetItem(QStringList{QString::number(row + 1)});
            item->setText(4, GetTermNote(m_keys[row]));
            // The item must be in the list before SetRowTexts, which looks it up by its row.
            m_list->addTopLevelItem(item);
            SetRowTexts(row);
        }
        m_list->setCurrentItem(m_list->topLevelItem(selected >= 0 ? selected : 0));
    }
    if (selected >= 0)
        m_list->scrollToItem(m_list->currentItem());
    ShowSelectedTerm();
}

int CMessageSettingsPage::Selected() const
{
    QTreeWidgetItem *current = m_list->currentItem();
    return current ? m_list->indexOfTopLevelItem(current) : -1;
}

void CMessageSettingsPage::ShowSelectedTerm()
{
    const int row = Selected();
    if (row < 0)
        return;
    // AbstractOnChange stores all three fields at once. The flag keeps it from writing to the new
    // row a field that still holds the previous row's text.
    m_showing = true;
    for (int i = 0; i < 3; ++i)
        m_edits[i]->setText(Text(m_keys[row], kLanguages[i], kNumbers[i]));
    m_showing = false;
}

void CMessageSettingsPage::AbstractOnChange()
{
    const int row = Selected();
    if (m_showing || row < 0)
        return;
    // All three texts are written whichever field changed; the other two still hold what the row
    // already has.
    for (int i = 0; i < 3; ++i)
        m_terms.SetText({m_keys[row], kLanguages[i], QString::fromUtf16(kNumbers[i])}, m_edits[i]->text());
    SetRowTexts(row);
}

void CMessageSettingsPage::OnDefault()
{
    const int row = Selected();
    if (row < 0)
        return;
    // A freshly constructed set is the source of the defaults. A key it does not hold keeps its
    // present text.
    const CMessageSettings defaults;
    for (int i = 0; i < 3; ++i) {
        const stMessageKey key{m_keys[row], kLanguages[i], QString::fromUtf16(kNumbers[i])};
        const auto found = std::find_if(defaults.begin(), defaults.end(),
                                        [&key](const auto &entry) { return entry.first == key; });
        if (found != defaults.end())
            m_terms.SetText(key, found->second);
    }
    SetRowTexts(row);
    ShowSelectedTerm();
}

void CMessageSettingsPage::OnAllDefault()
{
    m_terms.LoadDefaultTerms();
    RefillList();
}

bool CMessageSettingsPage::ExportTo(const QString &path)
{
    // A failure is told by the writing, with the file's name and the reason.
    if (!WriteWholeFile(path, [this](QIODevice &file) { return m_terms.ExportTerms(file); }))
        return false;
    // Remembered only after a successful write, so a path that failed is not proposed again.
    LastExported() = path;
    Inform(FileReport(u"ファイル ", u" に文言設定をエクスポートしました。",
                      u"Messages are exported to the file ", u".", path),
           CCoreServices::Icon::Information);
    return true;
}

bool CMessageSettingsPage::ImportFrom(const QString &path)
{
    const stFileContents contents = ReadRegularFile(path, kMaxTermsFileBytes);
    if (contents.status != FileReadStatus::Read) {
        // An empty refusal means there is no particular text for this status, and the general
        // message takes its place.
        const QString refusal = FileRefusalMessage(path, contents.status, kMaxTermsFileBytes);
        Inform(refusal.isEmpty() ? FileReport(u"ファイル ", u" から読み込めませんでした。", u"File ",
                                              u" cannot be read.", path)
                                 : refusal,
               CCoreServices::Icon::Warning);
        return false;
    }
    // On a count of zero the list is not refilled and the path is not remembered.
    if (m_terms.ImportTerms(contents.bytes) == 0) {
        Inform(FileReport(u"ファイル ", u" には読み込める文言設定がないため、何もインポートしませんでした。",
                          u"The file ", u" holds no message this program knows; nothing was imported.", path),
               CCoreServices::Icon::Warning);
        return false;
    }
    // Refilled before the report, so the list already shows the imported terms when the message
    // appears.
    RefillList();
    LastImported() = path;
    Inform(FileReport(u"ファイル ", u" から文言設定をインポートしました。",
                      u"Messages are imported from the file ", u".", path),
           CCoreServices::Icon::Information);
    return true;
}

void CMessageSettingsPage::OnExport()
{
    QString proposal = LastExported();
    if (proposal.isEmpty())
        proposal = QDir(GetDocumentsFolder()).filePath(QStringLiteral("zup-messages.txt"));
    // A cancelled dialog returns an empty path, and nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, QString(), proposal, FileFilter());
    if (!path.isEmpty())
        ExportTo(path);
}

void CMessageSettingsPage::OnImport()
{
    QString proposal = LastImported();
    if (proposal.isEmpty())
        proposal = GetDocumentsFolder();
    const QString path = QFileDialog::getOpenFileName(this, QString(), proposal, FileFilter());
    if (!path.isEmpty())
        ImportFrom(path);
}

bool CMessageSettingsPage::Check()
{
    // Unchanged terms pass even if they contain percent signs; the question is only for changes
    // made here.
    if (m_terms == m_stored || m_terms.HasNoPercentSign())
        return true;
    CCoreServices *services = CCoreServices::Instance();
    const QString question =
        LanguageText(u"文言に % 記号が含まれています。\n% 記号を除去してもよろしいですか？",
                     u"The text contains % signs.\nRemove them?");
    if (services && services->MessageBox(question, CCoreServices::Icon::Warning,
                                         CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok) {
        m_terms.RemovePercentSigns();
        RefillList();
    }
    // False after either answer: on OK the user first sees the list without the signs, otherwise
    // the texts stay for editing. Without the services object nothing is asked or removed, and the
    // result is false as well.
    return false;
}

// Does not look for percent signs itself, so Check has to come first. Unchanged terms cause
// neither a write nor the restart message.
bool CMessageSettingsPage::Apply()
{
    if (m_terms == m_stored)
        return true;
    // A failed write is told with its reason by the settings store; the sheet stays open.
    if (!m_terms.SaveTermsToRegistry())
        return false;
    // Updated only after a successful write. After a failure the copies still differ, so the next
    // Apply tries again.
    m_stored = m_terms;
    // The saved window layout holds menus and bars with the old captions.
    SetRegistryDword(QStringLiteral("ClearRegistryStateInNextExecution"), 1);
    Inform(LanguageText(u"Zupを再起動すると新しい文言で表示されます。", u"Restart Zup to show new messages."),
           CCoreServices::Icon::Information);
    return true;
}
