/*
 * Binds one checkbox to an integer in the document's specSettings: the constructor reads it and
 * only accept() writes it back, so closing the dialog any other way keeps the old value.
 */
#include "nlp/widgets/CSpecSettingDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "nlp/widgets/SpecDlgCaptions.h"
#include "nlp/widgets/SpecDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

CSpecSettingDlg::CSpecSettingDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, SpecSettingDlgIds::Dialog);
    setWindowTitle(QStringLiteral("設定"));
    auto *layout = new QVBoxLayout(this);
    auto *group = WithControlId(new QGroupBox(QStringLiteral("設定内容"), this), SpecSettingDlgIds::Group);
    auto *groupLayout = new QVBoxLayout(group);
    m_deleteBlanks = WithControlId(
        new QCheckBox(QStringLiteral("目次のタイトルの先頭にあるスペースとタブを削除する"), group),
        SpecSettingDlgIds::DeleteTitleBlanks);
    groupLayout->addWidget(m_deleteBlanks);
    layout->addWidget(group);
    AddOkCancelRow(this, layout);
    // Only the value 1 ticks the box; a stored 5, say, shows as unticked and becomes 0 if the
    // dialog is accepted that way.
    m_deleteBlanks->setChecked(m_data.specSettings.nCbOption == 1);
    GetMessageCatalog().TranslateDialogCaptions(this);
    SpecDlgCaptions().Translate(this);
}

void CSpecSettingDlg::accept()
{
    m_data.specSettings.nCbOption = m_deleteBlanks->isChecked() ? 1 : 0;
    QDialog::accept();
}
