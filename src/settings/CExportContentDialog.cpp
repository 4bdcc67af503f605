/*
 * Asks for a range of unit functions and a target path, then writes their contents as one RTF
 * file. RunContentExport runs the dialog; accept checks the path and puts both choices into the
 * process-wide Memory, which the command reads back and the next dialog starts from. The range
 * codes serve as button ids, remembered values and ExportRange values alike, so their order must
 * agree in all three places.
 */
#include "settings/CExportContentDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "output/ContentRtfExport.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportDialogSupport.h"
#include "settings/ExportIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CExportContentDialog::stMemory &CExportContentDialog::Memory()
{
    // Built at the first call with an empty path and range 0, so the first dialog proposes a
    // default path and the current function.
    static stMemory memory;
    return memory;
}

CExportContentDialog::CExportContentDialog(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, ExportDialog::Content);
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    auto *group = WithControlId(new QGroupBox(QStringLiteral("エクスポートする単位機能"), this),
                                ExportContentControl::RangeGroup);
    auto *groupLayout = new QVBoxLayout(group);
    m_range = new QButtonGroup(this);
    const std::pair<int, QString> radios[] = {
        {ExportContentControl::Current, catalog.CurrentFunction()},
        {ExportContentControl::CurrentAndDescendants, catalog.CurrentFunctionAndDescendants()},
        {ExportContentControl::All, catalog.AllFunctions()}};
    // The loop index becomes the button id, so checkedId() can be stored as the range without a
    // conversion table.
    for (int code = 0; code < 3; ++code) {
        auto *radio =
            WithControlId(new QRadioButton(Capitalize(radios[code].second), group), radios[code].first);
        m_range->addButton(radio, code);
        groupLayout->addWidget(radio);
    }
    layout->addWidget(group);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("ファイル名"), this));
    m_path = MakeLineEdit(this, ExportContentControl::Path, ExportDialogs::kPathFieldLength);
    m_path->setMinimumWidth(380);
    row->addWidget(m_path);
    QPushButton *browse = MakeButton(this, ExportContentControl::Browse, QStringLiteral("参照"));
    row->addWidget(browse);
    layout->addLayout(row);
    AddOkCancelRow(this, layout);
    m_ok = FindControl<QPushButton>(this, StandardControl::Ok);

    const stMemory &memory = Memory();
    // With a base name of plan and an ExplanationUI() text of Notes, the proposal is
    // plan_Notes.rtf in the documents folder.
    m_path->setText(memory.path.isEmpty()
                        ? ExportDialogs::InDocumentsFolder(ExportDialogs::DocumentBaseName() + u'_' +
                                                           catalog.ExplanationUI() + u".rtf")
                        : memory.path);
    // button() returns null for an id that isn't in the group; no range is checked then.
    if (QAbstractButton *chosen = m_range->button(memory.range))
        chosen->setChecked(true);
    const auto enableOk = [this] { m_ok->setEnabled(!m_path->text().isEmpty()); };
    connect(m_path, &QLineEdit::textChanged, this, enableOk);
    // The path was set before textChanged was connected, so the first state of the OK button has
    // to be worked out by hand.
    enableOk();
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = ExportDialogs::ChooseSaveFile(
            this, GetMessageCatalog().RtfFileFilter(), GetMessageCatalog().RtfExtension(), m_path->text());
        if (!path.isEmpty())
            m_path->setText(path);
    });
    catalog.TranslateDialogCaptions(this);
    group->setTitle(LanguageText(u"範囲", u"range"));
    setWindowTitle(catalog.ExportExplanations());
}

void CExportContentDialog::accept()
{
    const QString path = m_path->text();
    // Both checks come before anything is remembered: a refused path or a declined replacement
    // keeps the dialog open and Memory as it was. A path that is too long is refused without the
    // question about replacing.
    if (RefuseTooLongPath(path) || !ConfirmReplacingFile(path))
        return;
    stMemory &memory = Memory();
    memory.path = path;
    // checkedId() is -1 when no button is checked; that is stored as 2, all functions.
    memory.range = m_range->checkedId() < 0 ? 2 : m_range->checkedId();
    QDialog::accept();
}

void RunContentExport(QWidget *parent)
{
    CExportContentDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CExportContentDialog::stMemory &memory = CExportContentDialog::Memory();
    // Stays null without services or an active function window, and is handed to the collector
    // like that whatever the range.
    CZupFunction *current = nullptr;
    if (const CCoreServices *services = CCoreServices::Instance()) {
        if (const auto active = services->ActiveFunctionWindow())
            current = active->function;
    }
    const auto functions = CollectContentExportFunctions(GetDocumentData().functionHolder, current,
                                                         static_cast<ExportRange>(memory.range));
    const CMessageCatalog &catalog = GetMessageCatalog();
    // A failure is told by the writing.
    if (!BuildContentRtf(functions).WriteFile(memory.path))
        return;
    ExchangeDialogs::Inform(catalog.ExportedToFile(memory.path, catalog.ExplanationUI()));
}
