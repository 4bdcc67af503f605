/*
 * Lets the user pick several print targets, keeping them as bits of PSPrintedObjects. Each target
 * also has a hidden radio button that holds the single choice PSPrintedObject between construction
 * and Apply. The position in the names array is the bit number, the single-choice value and the
 * offset of both control ids, so its order must not change.
 */
#include "settings/CPrintedObjectPage.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stPrintSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString TargetTitle()
{
    return CPrintSettingsPage::Text(QStringLiteral("印刷対象"), QStringLiteral("print target"));
}

} // namespace

CPrintedObjectPage::CPrintedObjectPage(stPrintTargetChoice &choice, QWidget *parent)
    : CPrintSettingsPage(TargetTitle(), kDialogId, QStringLiteral("CPrintedObjectPage"), parent),
      m_choice(choice)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString names[kTargetCount] = {catalog.OutlineNumberOrderedTableOfContents(),
                                         catalog.HierarchicalTableOfContents(),
                                         catalog.FunctionPluralLabel(),
                                         catalog.Title(),
                                         catalog.MessagesDockingWindowPlural(),
                                         catalog.NotesPlural()};
    auto *column = new QVBoxLayout(this);
    auto *group = WithControlId(new QGroupBox(TargetTitle(), this), 1712);
    auto *boxes = new QVBoxLayout(group);
    for (int i = 0; i < kTargetCount; ++i) {
        m_radios[i] = WithControlId(new QRadioButton(Capitalize(names[i]), group), kFirstRadio + i);
        m_radios[i]->setVisible(false);
        // A stored value outside 0 to 5 checks no button, and Apply then stores 0.
        m_radios[i]->setChecked(choice.PSPrintedObject == i);
        m_checks[i] = WithControlId(new QCheckBox(Capitalize(names[i]), group), kFirstCheck + i);
        // A value of 5 has bits 0 and 2 set and so checks the first and third boxes.
        m_checks[i]->setChecked((choice.PSPrintedObjects & (1 << i)) != 0);
        boxes->addWidget(m_checks[i]);
    }
    column->addWidget(group);
    column->addStretch();
}

bool CPrintedObjectPage::Apply()
{
    m_choice.PSPrintedObject = 0;
    // The mask is rebuilt from the boxes alone, so bits above bit 5 are not kept.
    m_choice.PSPrintedObjects = 0;
    for (int i = 0; i < kTargetCount; ++i) {
        if (m_radios[i]->isChecked())
            m_choice.PSPrintedObject = i;
        if (m_checks[i]->isChecked())
            m_choice.PSPrintedObjects |= 1 << i;
    }
    return true;
}
