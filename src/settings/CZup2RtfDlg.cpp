/*
 * Exports the document to an RTF file with the chosen items and range. accept() checks the path,
 * lets ExportUnderProgress() build the output in memory and write it, and turns the result into a
 * message. Only a written file stores the settings in the document and closes the dialog; a
 * stopped, failed or too large export leaves it open for another try.
 */
#include "settings/CZup2RtfDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "output/DocumentRtfExport.h"
#include "panes/CPacedRunProgress.h"
#include "panes/PacedFileWrite.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportDialogSupport.h"
#include "settings/ExportIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CZup2RtfDlg::CZup2RtfDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, ExportDialog::DocumentRtf);
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    auto *itemGroup =
        WithControlId(new QGroupBox(QStringLiteral("項目"), this), DocumentRtfControl::ItemGroup);
    auto *itemLayout = new QVBoxLayout(itemGroup);
    const std::pair<int, QString> items[] = {
        {DocumentRtfControl::TableOfContents, LanguageTerm(u"OutlineNumberOrderdTableOfContents_UI")},
        {DocumentRtfControl::Header, catalog.HeaderOfFunction()},
        {DocumentRtfControl::Content, catalog.ExplanationUI()},
        {DocumentRtfControl::Logic, catalog.LogicUI()}};
    // The order of the items is the bit order of the stored Item value, and CheckedItems() relies
    // on the same order. An Item of 5, binary 0101, checks the table of contents and the content.
    for (int bit = 0; bit < 4; ++bit) {
        m_items[bit] = WithControlId(new QCheckBox(items[bit].second, itemGroup), items[bit].first);
        m_items[bit]->setChecked((m_data.rtfExport.Item >> bit) & 1);
        itemLayout->addWidget(m_items[bit]);
    }
    groups->addWidget(itemGroup);
    auto *rangeGroup =
        WithControlId(new QGroupBox(QStringLiteral("範囲"), this), DocumentRtfControl::RangeGroup);
    auto *rangeLayout = new QVBoxLayout(rangeGroup);
    m_range = new QButtonGroup(this);
    const std::pair<int, QString> radios[] = {
        {DocumentRtfControl::Current, catalog.CurrentFunction()},
        {DocumentRtfControl::CurrentAndDescendants, catalog.CurrentFunctionAndDescendants()},
        {DocumentRtfControl::All, catalog.AllFunctions()}};
    // The button ids 0 to 2 are stored as Domain and cast to ExportRange in accept(), so their
    // order must match that enumeration.
    for (int code = 0; code < 3; ++code) {
        auto *radio =
            WithControlId(new QRadioButton(Capitalize(radios[code].second), rangeGroup), radios[code].first);
        m_range->addButton(radio, code);
        rangeLayout->addWidget(radio);
    }
    const int domain = m_data.rtfExport.Domain;
    // Any stored value other than 0 and 1 selects the whole document.
    m_range->button(domain == 0 || domain == 1 ? domain : 2)->setChecked(true);
    groups->addWidget(rangeGroup);
    layout->addLayout(groups);
    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, DocumentRtfControl::PathLabel, QStringLiteral("ファイル名")));
    m_path = MakeLineEdit(this, DocumentRtfControl::Path, ExportDialogs::kPathFieldLength);
    m_path->setMinimumWidth(380);
    QPushButton *browse = MakeButton(this, DocumentRtfControl::Browse, QStringLiteral("参照"));
    row->addWidget(m_path);
    row->addWidget(browse);
    layout->addLayout(row);
    AddOkCancelRow(this, layout);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = ExportDialogs::ChooseSaveFile(
            this, GetMessageCatalog().RtfFileFilter(), GetMessageCatalog().RtfExtension(), m_path->text());
        // An empty result keeps the path already in the field.
        if (!path.isEmpty())
            m_path->setText(path);
    });

    const QString stored = m_data.rtfExport.FileName;
    m_path->setText(stored.isEmpty()
                        ? ExportDialogs::InDocumentsFolder(ExportDialogs::DocumentBaseName() + u".rtf")
                        : stored);
    catalog.TranslateDialogCaptions(this);
    itemGroup->setTitle(LanguageText(u"項目", u"item"));
    rangeGroup->setTitle(LanguageText(u"範囲", u"range"));
    setWindowTitle(LanguageText(u"Zup文書をRTFファイルにエクスポート", u"export the Zup document as an RTF file"));
}

// Works in two stages under one progress display: first the collector is filled from the document,
// then its text is written to the path. The target file is not touched if the first stage stops or
// fails. The failure text is meant for the Failed result only.
CZup2RtfDlg::RtfExportEnd CZup2RtfDlg::ExportUnderProgress(ExportRange range, CZupFunction *current,
                                                           const QString &path, QString *failure) const
{
    // Every other window stays disabled while the export reads the document and writes the file.
    CPacedRunProgress progress(GetMessageCatalog().ExportDocumentToRtfFile());
    CZup2RtfExport exporter(m_data, GetMessageCatalog().GetLanguage());
    // The value Report() returns is handed back to the exporter, which learns from it whether to
    // go on.
    exporter.SetProgress([&progress](qint64 done, qint64 total) { return progress.Report(done, total); });
    CRtfTableCollector document;
    const bool built = exporter.Build(CheckedItems(), range, current, document);
    // Asked before the build result, so that a run the user stopped is not reported as too many
    // functions.
    if (exporter.Stopped())
        return RtfExportEnd::Stopped;
    if (!built)
        return RtfExportEnd::TooMany;
    const auto write = [&document](QIODevice &file) {
        const QByteArray text = document.FileText();
        // A short write counts as a failure, not only an error result.
        return file.write(text) == text.size();
    };
    switch (WriteFileUnderProgress(path, write, progress, failure)) {
    case PacedFileWrite::Written:
        return RtfExportEnd::Written;
    case PacedFileWrite::Stopped:
        return RtfExportEnd::Stopped;
    case PacedFileWrite::Failed:
        break;
    }
    return RtfExportEnd::Failed;
}

// The reverse of the loop in the constructor: with the first and third boxes checked, 1 | 4 gives
// 5.
int32_t CZup2RtfDlg::CheckedItems() const
{
    int32_t items = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (m_items[bit]->isChecked())
            items |= 1 << bit;
    }
    return items;
}

void CZup2RtfDlg::accept()
{
    const QString path = m_path->text();
    // The length is tested first, so the user is not asked about replacing a file whose path is
    // refused anyway.
    if (RefuseTooLongPath(path) || !ConfirmReplacingFile(path))
        return;
    // Stays null when there are no services or no active function window.
    CZupFunction *current = nullptr;
    if (const CCoreServices *services = CCoreServices::Instance()) {
        if (const auto active = services->ActiveFunctionWindow())
            current = active->function;
    }
    // With no button checked the id is -1, and the whole document is taken, the same fallback as
    // in the constructor.
    const int range = m_range->checkedId() < 0 ? 2 : m_range->checkedId();
    QString failure;
    switch (ExportUnderProgress(static_cast<ExportRange>(range), current, path, &failure)) {
    case RtfExportEnd::Written:
        break;
    case RtfExportEnd::TooMany: {
        // A unit function called from several places is exported once per call.
        CZupFunction *top = range == int(ExportRange::All) ? m_data.functionHolder.GetRoot() : current;
        // English number formatting groups the digits with commas in both languages, as in 12,345.
        const QLocale numbers(QLocale::English);
        const uint64_t entries = CountCallTreeEntries(m_data.functionHolder, top, UINT64_MAX);
        ExchangeDialogs::Warn(
            LanguageText(
                u"範囲の呼び出しの木をたどると単位機能が%1回現れ、一度に出力できる%2回を超えています。"
                u"範囲を狭めてください。",
                u"the call tree of the range reaches unit functions %1 times, more than the %2 one "
                u"export takes; choose a smaller range.")
                .arg(numbers.toString(qulonglong(entries)),
                     numbers.toString(qulonglong(CZup2RtfExport::kMaxFunctions))));
        return;
    }
    case RtfExportEnd::Stopped:
        ExchangeDialogs::Inform(GetMessageCatalog().TableMakerCancelled());
        return;
    case RtfExportEnd::Failed:
        ExchangeDialogs::Warn(failure);
        return;
    }
    // Built from the controls only after the file was written, so the document remembers the last
    // export that succeeded, and it is marked as modified only if path, items or range differ.
    const stRtfExportSettings settings{path, CheckedItems(), range};
    if (!(settings == m_data.rtfExport)) {
        m_data.rtfExport = settings;
        ExportDialogs::MarkDocumentModified();
    }
    ExchangeDialogs::Inform(
        GetMessageCatalog().ExportedToFile(path, LanguageText(u"Zup文書", u"the Zup document")));
    QDialog::accept();
}
