/*
 * Gathers the messages, file choosers and checked CSV transfers that exchange dialogs need, along
 * with the controls for them. Messages run through Ask, which hands them to the core services. An
 * import typically takes its path from PathOrChosenFile, its text from ReadCsv and ends in
 * InformImported or one of the refusals; an export starts from DefaultExportPath and ends in
 * WriteCsv. AddExchangeRows builds the controls and wires the browse buttons, while the export,
 * import and list buttons are returned for the caller to connect.
 */
#include "settings/ExchangeDialogs.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CsvFileWriting.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"
#include "settings/CSettingsFrame.h"
#include "ui/DialogTexts.h"
#include "ui/FileDialogFilter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ExchangeDialogs {
namespace {

// Without core services nothing is shown and the answer is Cancel, so AskOkCancel and AskYesNo
// both give false and a question nobody saw is never taken as consent.
CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon, CCoreServices::Buttons buttons)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return CCoreServices::Answer::Cancel;
    return services->MessageBox(text, icon, buttons);
}

// The dialog is the context of the connection, which therefore ends with it; the path field is
// captured as a bare pointer and must live as long as the dialog. A cancelled chooser returns an
// empty string and leaves the field as it was.
void BrowseOnClick(QDialog *dialog, QPushButton *browse, QLineEdit *path, bool open)
{
    QObject::connect(browse, &QPushButton::clicked, dialog, [dialog, path, open] {
        const QString chosen = ChooseCsvFile(dialog, open, path->text());
        if (!chosen.isEmpty())
            path->setText(chosen);
    });
}

// A refusal that names the file and the line: the Japanese text names the file first, the
// English text the line.
void RefuseAtLine(const QString &path, int line, QStringView japanese, QStringView english)
{
    // The placeholders are filled in order, so the list has to follow the word order of the text
    // chosen: path then line for Japanese, line then path for English. A changed wording needs its
    // list changed with it.
    Warn(FillPlaceholders(LanguageText(japanese, english),
                          CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage())
                              ? QStringList{path, QString::number(line)}
                              : QStringList{QString::number(line), path}));
}

} // namespace

void Inform(const QString &text)
{
    Ask(text, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
}

void Warn(const QString &text)
{
    Ask(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

bool AskOkCancel(const QString &text)
{
    return Ask(text, CCoreServices::Icon::Question, CCoreServices::Buttons::OkCancel) ==
           CCoreServices::Answer::Ok;
}

// Anything but Yes counts as no. The warning flag changes only the icon, not the buttons or the
// meaning of the result.
bool AskYesNo(const QString &text, bool warning)
{
    const auto icon = warning ? CCoreServices::Icon::Warning : CCoreServices::Icon::Question;
    return Ask(text, icon, CCoreServices::Buttons::YesNo) == CCoreServices::Answer::Yes;
}

// Native separators become "/", which lets the callers append "/" and a name on every platform.
QString DocumentsFolder()
{
    return QDir::fromNativeSeparators(CSettingsFrame::Instance().DocumentsFolder());
}

QString DocumentTitle()
{
    const QString title = CSettingsFrame::Instance().DocumentTitle();
    return title.isEmpty() ? GetMessageCatalog().New() : title;
}

// Only the name part goes through MakeSafeFileName, so the separators of the folder are left
// alone. With the folder "C:/Docs", the title "Plan" and the name "terms" the result is
// "C:/Docs/Plan_terms.csv".
QString DefaultExportPath(const QString &name)
{
    return DocumentsFolder() + u'/' +
           MakeSafeFileName(DocumentTitle() + u'_' + name + QStringLiteral(".csv"));
}

QString ChooseCsvFile(QWidget *parent, bool open, const QString &initial)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A name typed without an extension gets ".csv" from the dialog.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilters(NameFiltersFromFilter(GetMessageCatalog().CsvFileFilter()));
    // The starting point may be a folder or a file. A folder is opened with no name selected;
    // anything else, including a file that does not exist yet, is split, so "C:/Docs/a.csv" opens
    // "C:/Docs" with "a.csv" filled in.
    const QString start = initial.isEmpty() ? DocumentsFolder() : initial;
    const QFileInfo info(start);
    dialog.setDirectory(info.isDir() ? start : info.absolutePath());
    if (!info.isDir())
        dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

// Relies on click() running the connected chooser to its end before it returns, so the field can
// be read again right after. Trimming serves only the test for blank; a path that is not blank is
// returned exactly as it stands in the field.
QString PathOrChosenFile(QLineEdit *field, QAbstractButton *browse)
{
    if (field->text().trimmed().isEmpty())
        browse->click();
    return field->text().trimmed().isEmpty() ? QString() : field->text();
}

// An equal name returns early, so using the same file again does not mark the document as changed.
void StoreFileName(QString &stored, const QString &name)
{
    if (stored == name)
        return;
    stored = name;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// True means the file was written, even if characters were lost on the way; the loss is only
// reported.
bool WriteCsv(const CCp932CsvWriter &writer, const QString &path, const QString &exported,
              CCp932CsvWriter::Encoding encoding)
{
    // A failure is told by the writing.
    const CCp932CsvWriter::stWriteResult result = WriteCsvFile(writer, path, encoding);
    if (!result.written)
        return false;
    // The message has two optional parts, joined by a line break only when both exist. An empty
    // exported name with no loss leaves the text empty, and the success then passes silently.
    QString text = exported.isEmpty() ? QString() : GetMessageCatalog().ExportedToFile(path, exported);
    if (!result.lossWarning.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + result.lossWarning;
    if (!text.isEmpty())
        Inform(text);
    return true;
}

// The caller's text is assigned only on success; after a refusal it still holds its former
// content. Each refusal has already been shown, so the caller just stops on false.
bool ReadCsv(const QString &path, QString &text)
{
    const stExchangeCsvText read = ReadExchangeCsvText(path);
    switch (read.status) {
    case ExchangeCsvStatus::Read:
        // A quote left open would take every later row into one cell: the file is refused whole.
        if (const qsizetype line = UnclosedQuoteLine(read.text)) {
            RefuseAtLine(
                path, int(line),
                u"ファイル \"%s\" の %d 行目で開いた引用符 (\") "
                u"が閉じていないため、ファイルを読み込めません。",
                u"line %d of the file \"%s\" opens a quote (\") that is never closed; the file was not "
                u"read.");
            return false;
        }
        text = read.text;
        return true;
    case ExchangeCsvStatus::CannotOpen:
        Warn(GetMessageCatalog().FileCannotOpen(path));
        return false;
    case ExchangeCsvStatus::TooLarge:
        Warn(FillPlaceholders(LanguageText(u"ファイル \"%s\" は 16 MiB を超えるため読み込めません。",
                                           u"The file \"%s\" is larger than 16 MiB and was not read."),
                              {path}));
        return false;
    // The reader supplies the wording of this refusal itself, so it is shown unchanged.
    case ExchangeCsvStatus::BadEncoding:
        Warn(read.refusal);
        return false;
    }
    // Reached only by a status outside the cases above; it counts as not read.
    return false;
}

void InformImported(const QString &what, const QString &path)
{
    Inform(FillPlaceholders(
        LanguageText(u"%sを \"%s\" から読み込みました。", u"%s are imported from the file \"%s\"."),
        {Capitalize(what), path}));
}

// Both languages name the path before the kind, so one argument list serves them, unlike in
// RefuseAtLine.
void RefuseLayout(const QString &path, const QString &kind)
{
    Warn(FillPlaceholders(LanguageText(u"ファイル \"%s\" は%sのファイルではないため読み込めません。",
                                       u"The file \"%s\" is not a file of %s and was not read."),
                          {path, kind}));
}

void RefuseRaggedLine(const QString &path, int line)
{
    RefuseAtLine(path, line, u"ファイル \"%s\" の %d 行目は列の数が違うため、ファイルを読み込めません。",
                 u"line %d of the file \"%s\" has a wrong number of cells; the file was not read.");
}

// The controls become children of the dialog, and the returned pointers do not own them. The help
// label and the list button are made without text, so the caller has to set it through the
// returned rows.
stExchangeRows AddExchangeRows(QDialog *dialog, QGridLayout *grid, const stExchangeControlIds &ids)
{
    stExchangeRows rows{};
    rows.help = MakeLabel(dialog, ids.help, QString());
    rows.help->setWordWrap(true);
    grid->addWidget(rows.help, 0, 0, 1, 3);
    // Made row by row, the order Tab takes them in.
    rows.exportPath = MakeLineEdit(dialog, ids.exportPath, 32767);
    // Both path fields share column 0, so this width holds for the import field too.
    rows.exportPath->setMinimumWidth(360);
    QPushButton *browseExport = MakeButton(dialog, ids.browseExport, QStringLiteral("参照"));
    rows.exportButton = MakeButton(dialog, ids.exportButton, QStringLiteral("エクスポート"));
    rows.importPath = MakeLineEdit(dialog, ids.importPath, 32767);
    QPushButton *browseImport = MakeButton(dialog, ids.browseImport, QStringLiteral("参照"));
    rows.importButton = MakeButton(dialog, ids.importButton, QStringLiteral("インポート"));
    rows.list = MakeButton(dialog, ids.list, QString());
    grid->addWidget(rows.exportPath, 1, 0);
    grid->addWidget(browseExport, 1, 1);
    grid->addWidget(rows.exportButton, 1, 2);
    grid->addWidget(rows.importPath, 2, 0);
    grid->addWidget(browseImport, 2, 1);
    grid->addWidget(rows.importButton, 2, 2);
    grid->addWidget(rows.list, 3, 2);
    // The last argument picks the chooser: false saves, for the export path, and true opens an
    // existing file, for the import path.
    BrowseOnClick(dialog, browseExport, rows.exportPath, false);
    BrowseOnClick(dialog, browseImport, rows.importPath, true);
    // Enter exports or imports, as the row being typed in says; browsing is a click away.
    browseExport->setAutoDefault(false);
    browseImport->setAutoDefault(false);
    // Export is the default button until one of the path fields takes the focus.
    rows.exportButton->setDefault(true);
    DefaultWhileFocused(rows.exportPath, rows.exportButton);
    DefaultWhileFocused(rows.importPath, rows.importButton);
    return rows;
}

// AddExchangeRows fills rows 0 to 3, so a dialog that uses both passes row 4 or higher here.
void AddCloseButton(QDialog *dialog, QGridLayout *grid, int row)
{
    QPushButton *close = MakeButton(dialog, StandardControl::Cancel, QStringLiteral("閉じる"));
    grid->addWidget(close, row, 2);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace ExchangeDialogs
