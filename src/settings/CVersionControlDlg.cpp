/*
 * Edits the document's three version flags: whether versions are used on saving, and whether the
 * major or the minor number is counted up. The constructor shows the stored flags, and accept()
 * builds a fresh set from the controls and writes it back only when it differs, so pressing OK
 * without a change does not mark the document as modified.
 */
#include "settings/CVersionControlDlg.h"

#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "settings/CEnvironmentPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CVersionControlDlg::CVersionControlDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, kDialogId);
    auto *layout = new QVBoxLayout(this);
    m_useVersions = WithControlId(new QCheckBox(QStringLiteral("ファイル保存時に、版の管理を利用する"), this),
                                  UseVersions);
    layout->addWidget(m_useVersions);
    auto *group =
        WithControlId(new QGroupBox(QStringLiteral("保存時のバージョン更新方法"), this), NumberGroup);
    auto *groupLayout = new QVBoxLayout(group);
    m_remain = WithControlId(new QRadioButton(group), Remain);
    m_major = WithControlId(new QRadioButton(group), Major);
    m_minor = WithControlId(new QRadioButton(group), Minor);
    // Not exclusive: a file may hold both update flags, and OK keeps what it shows.
    for (QRadioButton *radio : {m_remain, m_major, m_minor}) {
        radio->setAutoExclusive(false);
        groupLayout->addWidget(radio);
        // Replaces the automatic exclusion, but only on a user's click. A document with both flags
        // set opens with Major and Minor checked; a click on Minor then leaves Minor alone.
        // Clicking a checked button would switch it off, and this sets it again. setChecked() does
        // not emit clicked, so the handler does not call itself.
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            for (QRadioButton *other : {m_remain, m_major, m_minor})
                other->setChecked(other == radio);
        });
    }
    layout->addWidget(group);
    AddOkCancelRow(this, layout);

    const stVersionControlSettings &settings = m_data.versionControl;
    m_useVersions->setChecked(settings.IsAutoVersion != 0);
    // No flag is stored for this choice: it stands for both update flags being zero.
    m_remain->setChecked(!settings.IsUpdateMajor && !settings.IsUpdateMinor);
    m_major->setChecked(settings.IsUpdateMajor != 0);
    m_minor->setChecked(settings.IsUpdateMinor != 0);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.FileVersionSettingsPlural());
    CEnvironmentPage::SetControlTexts(
        this,
        {{UseVersions, catalog.ApplyVersionMethodOnSave()},
         {NumberGroup, catalog.VersionNumbers()},
         {Remain, LanguageText(u"バージョン番号を自動カウントアップしない", u"keep the version number")},
         {Major, LanguageText(u"メジャーバージョン番号を自動カウントアップする", u"count up the major version number")},
         {Minor,
          LanguageText(u"マイナーバージョン番号を自動カウントアップする", u"count up the minor version number")}});
}

void CVersionControlDlg::accept()
{
    stVersionControlSettings &settings = m_data.versionControl;
    // The values are given by position: use of versions, major, minor. m_remain is not read, since
    // both update flags come out as 0 when neither of the other buttons is checked.
    const stVersionControlSettings chosen{m_useVersions->isChecked() ? 1 : 0, m_major->isChecked() ? 1 : 0,
                                          m_minor->isChecked() ? 1 : 0};
    if (!(chosen == settings)) {
        settings = chosen;
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    QDialog::accept();
}
