/*
 * Lets the user edit a template and a target path, then expands the template for the document's
 * unit functions and writes the result to one file. The constructor loads both texts from the
 * environment settings or falls back to defaults, and CheckTemplate follows the typing to enable
 * OK only for a well-formed template. Confirming runs accept, which stores the settings, checks
 * path and template, expands, and writes last. An early return on the way leaves the dialog open
 * and the target file unwritten.
 */
#include "settings/COutputSourceCodeWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "output/SourceCodeTemplate.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportDialogSupport.h"
#include "settings/ExportIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Without a services instance nobody can be asked, so the answer is Cancel. Questions below go on
// only after Ok, which makes a missing instance stop the output.
CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon, CCoreServices::Buttons buttons)
{
    CCoreServices *services = CCoreServices::Instance();
    return services ? services->MessageBox(text, icon, buttons) : CCoreServices::Answer::Cancel;
}

void ShowError(const QString &text)
{
    Ask(text, CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
}

// The template as the edit shows it: stored line feeds as line breaks.
QString ForEdit(QString stored)
{
    // The pair has to be replaced before the single carriage return, or each stored pair would
    // turn into two line breaks. In this order "a\r\nb\rc" becomes "a\nb\nc".
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\r', u'\n');
    return stored;
}

QString ForStorage(QString edited)
{
    return WithCrLf(edited);
}

} // namespace

COutputSourceCodeWindow::COutputSourceCodeWindow(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    SetDialogId(this, ExportDialog::SourceCode);
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_path = MakeLineEdit(this, SourceCodeControl::Path, ExportDialogs::kPathFieldLength);
    QPushButton *browse = MakeButton(this, SourceCodeControl::Browse, QStringLiteral("参照"));
    row->addWidget(m_path);
    row->addWidget(browse);
    layout->addLayout(row);
    auto *editors = new QHBoxLayout;
    m_template = WithControlId(new QPlainTextEdit(this), SourceCodeControl::Template);
    m_template->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_template->setMinimumSize(520, 300);
    auto *help = WithControlId(new QPlainTextEdit(this), SourceCodeControl::Help);
    help->setReadOnly(true);
    help->setMinimumWidth(260);
    editors->addWidget(m_template, 2);
    editors->addWidget(help, 1);
    layout->addLayout(editors);
    auto *buttons = new QHBoxLayout;
    QPushButton *defaults = MakeButton(this, SourceCodeControl::Default, QStringLiteral("デフォルト"));
    buttons->addWidget(defaults);
    buttons->addStretch();
    layout->addLayout(buttons);
    AddOkCancelRow(this, layout);
    // CheckTemplate dereferences this pointer, and setting the template text below already fires
    // textChanged. The lookup therefore has to come after the button row is built and before the
    // first text is set.
    m_ok = FindControl<QPushButton>(this, StandardControl::Ok);
    connect(browse, &QPushButton::clicked, this, &COutputSourceCodeWindow::OnBrowse);
    connect(defaults, &QPushButton::clicked, this, &COutputSourceCodeWindow::OnDefault);
    connect(m_template, &QPlainTextEdit::textChanged, this, &COutputSourceCodeWindow::CheckTemplate);

    const QString stored = m_data.environment.OutputSourceCodeFileName;
    m_path->setText(stored.isEmpty()
                        ? ExportDialogs::InDocumentsFolder(ExportDialogs::DocumentBaseName() + u".c")
                        : stored);
    // A document that never stored a template starts from the default one, as a new document does.
    const QString format = m_data.environment.OutputSourceCodeFormat;
    m_template->setPlainText(ForEdit(format.isEmpty() ? DefaultSourceCodeTemplate(catalog) : format));
    CheckTemplate();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.CommentSourceWindowTitle());
    help->setPlainText(catalog.CommentSourcePlaceholderHelp());
}

void COutputSourceCodeWindow::CheckTemplate()
{
    m_ok->setEnabled(ParseSourceTemplate(m_template->toPlainText()).wellFormed);
}

void COutputSourceCodeWindow::OnDefault()
{
    m_template->setPlainText(ForEdit(DefaultSourceCodeTemplate(GetMessageCatalog())));
    CheckTemplate();
}

void COutputSourceCodeWindow::OnBrowse()
{
    const QString filter =
        Capitalize(LanguageText(u"ソースコード", u"source code")) + QStringLiteral(" (*.*)|*.*||");
    const QString path = ExportDialogs::ChooseSaveFile(this, filter, QString(), m_path->text());
    // An empty answer means no file was chosen and keeps the path already typed.
    if (!path.isEmpty())
        m_path->setText(path);
}

void COutputSourceCodeWindow::StoreSettings()
{
    stEnvironmentSettings &environment = m_data.environment;
    const QString path = m_path->text();
    // The comparison is made in the stored line-break form, because the edit holds plain line
    // feeds. Comparing the edit's text directly would report a change for every template of more
    // than one line.
    const QString format = ForStorage(m_template->toPlainText());
    if (environment.OutputSourceCodeFileName == path && environment.OutputSourceCodeFormat == format)
        return;
    environment.OutputSourceCodeFileName = path;
    environment.OutputSourceCodeFormat = format;
    ExportDialogs::MarkDocumentModified();
}

void COutputSourceCodeWindow::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Stored before any check, so path and template stay in the document even when the output is
    // refused, interrupted or fails. Cancelling the dialog never comes here and stores nothing.
    StoreSettings();
    const QString path = m_path->text();
    // Both path questions come before the expansion, so the user does not wait for a text that
    // then has nowhere to go.
    if (RefuseTooLongPath(path) || !ConfirmReplacingFile(path))
        return;
    const stTemplateParse parse = ParseSourceTemplate(m_template->toPlainText());
    QString messages;
    // Findings of Validate are not final: the user sees them all in one question and may continue
    // with the template as it is.
    if (!parse.items.Validate(messages)) {
        const QString question = messages + u'\n' + LanguageText(u"続行しますか？", u"continue?");
        if (Ask(question, CCoreServices::Icon::Warning, CCoreServices::Buttons::OkCancel) !=
            CCoreServices::Answer::Ok)
            return;
    }
    CFunctionHolder::FunctionSet all;
    m_data.functionHolder.CollectAllFunctions(all);
    std::vector<CZupFunction *> functions(all.begin(), all.end());
    // Outline order is set here rather than taken from the collected set. Functions of which
    // neither precedes the other keep the order the set gave them.
    std::stable_sort(functions.begin(), functions.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    const CCoreServices *services = CCoreServices::Instance();
    // The callback lets the user end a replacement that may never finish; it returns true only for
    // Ok.
    CTemplateExpander expander({m_data, services ? services->DocumentPath() : QString(), [] {
                                    return Ask(QStringLiteral("置換が無限ループしている可能性があります。\n\n"
                                                              "続行してもよろしいですか？"),
                                               CCoreServices::Icon::Warning,
                                               CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
                                }});
    const QString text = ExpandForFunctions(expander, parse.items, functions);
    // The stop reason is examined before anything is written, so a partly expanded text never
    // replaces the target file. Each limit has its own message, and only None goes on.
    switch (expander.Stopped()) {
    case CTemplateExpander::Stop::Cancelled:
        ShowError(catalog.CommentSourceOutputInterrupted());
        return;
    case CTemplateExpander::Stop::ReplacementTooLarge:
        ShowError(
            LanguageText(u"置換の結果が 16 MiB を超えました。", u"the replaced text grew beyond 16 MiB.") +
            u'\n' + catalog.CommentSourceOutputInterrupted());
        return;
    case CTemplateExpander::Stop::OutputTooLarge:
        ShowError(catalog.SourceOutputTooLarge(expander.OutputReached(), CTemplateExpander::kMaxExpansion) +
                  u'\n' + catalog.CommentSourceOutputInterrupted());
        return;
    case CTemplateExpander::Stop::None:
        break;
    }
    // Without this test an existing file, whose replacement was already confirmed, would be
    // overwritten with nothing.
    if (text.isEmpty()) {
        ExchangeDialogs::Warn(LanguageText(
            u"出力する内容がないため、ファイルを書き出しませんでした。"
            u"テンプレートが空か、どの単位機能についても空の文字列になります。",
            u"nothing was written: the template is empty or gives an empty text for every unit function."));
        return;
    }
    // A failure is told by the writing.
    if (!WriteWholeFile(path, SourceCodeFileBytes(text)))
        return;
    // The base accept closes the dialog, so it is reached only once the file has been written.
    QDialog::accept();
}
