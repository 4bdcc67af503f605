/*
 * Lets the user choose whether new documents start from a template file, and which one. Fill reads
 * the switch and the path from the stored settings, Check refuses an empty path after putting in
 * the default, and Apply writes both values back. The path may also come from the file dialog or
 * from the current document, which is saved through a callback if it has no path yet.
 */
#include "settings/CTemplatePage.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/settings/ValueRanges.h"
#include "model/CCoreServices.h"
#include "platform/core/Registry.h"
#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fill reads this setting through a literal of the same name, so the two must be changed together.
const QString kUseTemplate = QStringLiteral("UseTemplate");
const QString kTemplateFilename = QStringLiteral("TemplateFilename");

} // namespace

CTemplatePage::CTemplatePage(std::function<QString()> saveCurrentDocument, QWidget *parent)
    : CEnvironmentPage(GetMessageCatalog().SelectDocumentTemplate(), kDialogId, parent),
      m_saveCurrentDocument(std::move(saveCurrentDocument))
{
    auto *grid = new QGridLayout(this);
    m_use = WithControlId(
        new QCheckBox(QStringLiteral("Zup文書を新規作成するとき以下のファイルを使う"), this), UseTemplate);
    m_path = MakeLineEdit(this, Path, 32767);
    m_browse = MakeButton(this, Browse, QStringLiteral("参照"));
    QPushButton *current = MakeButton(this, UseCurrent, QStringLiteral("現在のファイルを使う"));
    grid->addWidget(m_use, 0, 0, 1, 2);
    grid->addWidget(m_path, 1, 0);
    grid->addWidget(m_browse, 1, 1);
    grid->addWidget(current, 2, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    connect(m_use, &QCheckBox::toggled, this, &CTemplatePage::UpdateEnabled);
    connect(m_browse, &QPushButton::clicked, this, &CTemplatePage::OnBrowse);
    connect(current, &QPushButton::clicked, this, &CTemplatePage::OnUseCurrent);
}

QString CTemplatePage::GetDefaultTemplatePath()
{
    // Falls back to the home directory if no documents folder is known.
    const QString folder = GetDocumentsFolder();
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("template.zup"));
}

void CTemplatePage::UpdateEnabled()
{
    m_path->setEnabled(m_use->isChecked());
    m_browse->setEnabled(m_use->isChecked());
}

void CTemplatePage::Fill()
{
    m_use->setChecked(GetRangedSetting("UseTemplate") != 0);
    const QString path = GetRegistryString(kTemplateFilename, QString());
    m_path->setText(path.isEmpty() ? GetDefaultTemplatePath() : path);
    // toggled fires just when the state changes. A stored 0 leaves the new box unchecked without a
    // signal, so the path and the button are disabled by this call.
    UpdateEnabled();
    GetMessageCatalog().TranslateDialogCaptions(this);
    SetControlTexts(this, {{UseTemplate, LanguageText(u"Zup文書を新規作成するとき以下のファイルを使う",
                                                      u"when a new Zup document is created, use this file")},
                           {UseCurrent, LanguageText(u"現在のファイルを使う",
                                                     u"use the current file")}});
}

bool CTemplatePage::Check()
{
    // Applies even when the box is unchecked. The check fails after filling in the default, so the
    // user sees the path before it is stored.
    if (m_path->text().isEmpty()) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(GetMessageCatalog().TemplateFileNameFilledWithDefault(),
                                 CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
        m_path->setText(GetDefaultTemplatePath());
        m_path->setFocus();
        return false;
    }
    return true;
}

bool CTemplatePage::Apply()
{
    const QString path = m_path->text();
    SetRegistryDword(kUseTemplate, m_use->isChecked() ? 1 : 0);
    // The path is stored with the switch off too, so it is there again when the user turns it on.
    SetRegistryString(kTemplateFilename, path);
    return true;
}

void CTemplatePage::OnBrowse()
{
    QString start = m_path->text();
    if (start.isEmpty())
        start = GetDocumentsFolder();
    const QString filter = LanguageText(u"Zup文書 (*.zup)", u"Zup Document (*.zup)");
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), start, filter);
    // A cancelled dialog returns an empty string, and the old path stays.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

void CTemplatePage::OnUseCurrent()
{
    CCoreServices *services = CCoreServices::Instance();
    QString path = services ? services->DocumentPath() : QString();
    // An empty std::function throws when called, so it is tested first. The callback is used just
    // for a document without a path.
    if (path.isEmpty() && m_saveCurrentDocument)
        path = m_saveCurrentDocument();
    // Still no path, for example with no callback: the page is left as it was.
    if (path.isEmpty())
        return;
    m_use->setChecked(true);
    m_path->setText(path);
    UpdateEnabled();
}
