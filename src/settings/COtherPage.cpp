/*
 * Edits the automatic saving of the document: a switch and an interval in minutes. Fill loads both
 * from the document data, Check refuses an unusable interval when saving is being switched on, and
 * Apply stores them and runs the restart callback. Check has to come before Apply, which refuses
 * nothing itself.
 */
#include "settings/COtherPage.h"

#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

COtherPage::COtherPage(CDocumentData &data, std::function<void()> restartAutoSave, QWidget *parent)
    : CEnvironmentPage(GetMessageCatalog().OthersEnvironmentalSettingsPlural(), kDialogId, parent),
      m_data(data), m_restartAutoSave(std::move(restartAutoSave))
{
    m_interval = MakeSpinEdit(this, IntervalEdit, IntervalSpin, kMinInterval, kMaxInterval, 2);
    auto *grid = new QGridLayout(this);
    m_autoSave = WithControlId(new QCheckBox(QStringLiteral("ファイル自動セーブ (1-60):"), this), AutoSave);
    grid->addWidget(m_autoSave, 0, 0);
    grid->addLayout(m_interval.row, 0, 1);
    grid->addWidget(MakeLabel(this, MinutesLabel, QStringLiteral("分")), 0, 2);
    auto *duplicates =
        WithControlId(new QCheckBox(QStringLiteral("単位機能名の重複を許す"), this), DuplicateNames);
    auto *primary = WithControlId(new QCheckBox(QStringLiteral("再利用元と再利用先を区別する"), this),
                                  DistinguishPrimary);
    grid->addWidget(duplicates, 1, 0, 1, 3);
    grid->addWidget(primary, 2, 0, 1, 3);
    duplicates->hide();
    primary->hide();
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    connect(m_autoSave, &QCheckBox::toggled, this, &COtherPage::UpdateInterval);
}

void COtherPage::UpdateInterval()
{
    m_interval.edit->setEnabled(m_autoSave->isChecked());
    m_interval.spin->setEnabled(m_autoSave->isChecked());
}

void COtherPage::Fill()
{
    m_autoSave->setChecked(m_data.AutoSaveOnOff != 0);
    // A stored value outside the limits shows as the nearest limit, and Apply then takes that as a
    // new interval.
    SetSpinEditValue(m_interval, std::clamp(m_data.AutoSaveInterval, kMinInterval, kMaxInterval));
    // setChecked sends toggled only when the state changes, so a box that already matched would
    // leave the interval fields as they were.
    UpdateInterval();
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    SetControlTexts(this, {{AutoSave, catalog.AutomaticFileSaving()},
                           {MinutesLabel, LanguageText(u"分", u"minutes")},
                           {DuplicateNames, catalog.AllowDuplicateFunctionNames()},
                           {DistinguishPrimary, catalog.DistinguishReuseSourcesAndDestinations()}});
}

// The text is tested on its own so that an empty field fails whatever number it is read as.
bool COtherPage::IntervalIsValid() const
{
    const int interval = SpinEditValue(m_interval);
    return !m_interval.edit->text().isEmpty() && interval >= kMinInterval && interval <= kMaxInterval;
}

bool COtherPage::Check()
{
    // Only switching saving on needs a valid interval.
    if (!m_autoSave->isChecked() || m_data.AutoSaveOnOff != 0 || IntervalIsValid())
        return true;
    return Refuse(GetMessageCatalog().AutoSaveSettingOutOfRange(), m_interval.edit);
}

bool COtherPage::Apply()
{
    const bool wasOn = m_data.AutoSaveOnOff != 0;
    const bool on = m_autoSave->isChecked();
    const int interval = SpinEditValue(m_interval);
    const bool valid = IntervalIsValid();
    // An invalid interval while saving was already on keeps the stored one.
    const int newInterval = valid ? interval : m_data.AutoSaveInterval;
    // An interval changed while saving stays off counts as a change too. With no change at all the
    // callback is not run, so OK on an untouched page restarts nothing.
    if (on == wasOn && newInterval == m_data.AutoSaveInterval)
        return true;
    // Both values are written before the callback runs, so that it finds the new ones if it reads
    // them from the document data.
    m_data.AutoSaveOnOff = on ? 1 : 0;
    m_data.AutoSaveInterval = newInterval;
    // The auto-save settings are the user's working habit, not a change of the document.
    if (m_restartAutoSave)
        m_restartAutoSave();
    return true;
}
