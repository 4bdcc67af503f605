/*
 * Imports the environment settings of another Zup file into the open document. Fill offers the
 * remembered path, OnOpen lets the user pick a file, and ReadSettings imports as soon as its
 * button is clicked, not when the sheet is stored. After a success it refreshes the views, reports
 * and rejects the enclosing dialog; after a cancel or failure it leaves the sheet open.
 */
#include "settings/CEnvironmentalSettingsInputPage.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/EnvironmentImport.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CEnvironmentalSettingsInputPage::CEnvironmentalSettingsInputPage(CDocumentData &data,
                                                                 std::function<void()> applyViewSettings,
                                                                 QWidget *parent)
    : CEnvironmentPage(LanguageTerm(u"LoadEnvironmentalSetting"), kDialogId, parent), m_data(data),
      m_applyViewSettings(std::move(applyViewSettings))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(
        MakeLabel(this, Explanation, QStringLiteral("他のZupファイルから環境設定を読み取ります。")), 0, 0, 1,
        2);
    m_path = MakeLineEdit(this, Path, 32767);
    QPushButton *open = MakeButton(this, Open, QStringLiteral("開く"));
    QPushButton *read = MakeButton(this, Read, QStringLiteral("読み取り"));
    grid->addWidget(m_path, 1, 0);
    grid->addWidget(open, 1, 1);
    grid->addWidget(read, 2, 1);
    grid->setRowStretch(3, 1);
    connect(open, &QPushButton::clicked, this, &CEnvironmentalSettingsInputPage::OnOpen);
    connect(read, &QPushButton::clicked, this, &CEnvironmentalSettingsInputPage::ReadSettings);
}

void CEnvironmentalSettingsInputPage::Fill()
{
    m_path->setText(m_data.environment.ImportEnvironmentalSettings);
    GetMessageCatalog().TranslateDialogCaptions(this);
    SetControlTexts(this, {{Explanation, GetMessageCatalog().ReadSettingsFromOtherFiles()}});
}

void CEnvironmentalSettingsInputPage::OnOpen()
{
    const QString chosen = QFileDialog::getOpenFileName(this, LanguageText(u"ファイルを開く", u"open"),
                                                        m_path->text(), QStringLiteral("Zup (*.zup)"));
    // An empty name means the file dialog was cancelled; the path in the edit then stays.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

bool CEnvironmentalSettingsInputPage::ReadSettings()
{
    const QString path = m_path->text();
    // Neither this assignment nor the one after the import waits for the outcome, so the path is
    // remembered after a cancel or a failure too.
    m_data.environment.ImportEnvironmentalSettings = path;
    const stEnvironmentImport imported = ImportEnvironmentFromFile(m_data, path);
    // The settings read bring the other document's remembered path along.
    m_data.environment.ImportEnvironmentalSettings = path;
    CCoreServices *services = CCoreServices::Instance();
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Tested before the general failure, so that a cancel ends without an error message.
    if (imported.cancelled)
        return false;
    if (!imported) {
        QString message = catalog.LoadEnvironmentalSettingsFailed();
        if (!imported.reason.isEmpty())
            message += u'\n' + imported.reason;
        if (services)
            services->MessageBox(message, CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
        return false;
    }
    // The callback may be empty, and calling an empty std::function throws. It runs before
    // UpdateAllPanes, so the panes are refreshed with the new view settings already handed over.
    if (m_applyViewSettings)
        m_applyViewSettings();
    if (services) {
        // The import marked the document modified itself, as the one step Undo takes back.
        services->UpdateAllPanes();
        QString message = catalog.EnvironmentalSettingsLoaded();
        if (!imported.carriedAttributes.isEmpty())
            message += u'\n' + catalog.FunctionAttributesCarriedOver(
                                   imported.carriedAttributes.join(QStringLiteral(", ")));
        services->MessageBox(message, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
    }
    // The cast gives null when the page doesn't stand in a QDialog; nothing is closed then, and
    // the read still counts as a success. Closing comes last, after the user has answered the
    // message box.
    if (auto *sheet = qobject_cast<QDialog *>(window()))
        sheet->reject();
    return true;
}
