#pragma once

#include "settings/SpinEdit.h"

#include <QString>

#include <initializer_list>
#include <span>

class QGroupBox;
class QRadioButton;
class QWidget;

// Pieces the diagram settings pages share: labelled groups of number fields,
// radio triples and the range checks that refuse the first bad entry.

struct stSpinRow
{
    int labelId;
    QString label;
    const stSpinEdit &field;
};
QGroupBox *MakeSpinGroup(QWidget *parent, int groupId, const QString &title,
                         std::initializer_list<stSpinRow> rows);

// Three radio buttons in a group, stored into buttons.
QGroupBox *MakeRadioGroup(QWidget *parent, int groupId, const QString &title, const int (&ids)[3],
                          const QString (&texts)[3], QRadioButton *(&buttons)[3]);

struct stRangeCheck
{
    const stSpinEdit *field;
    int minimum;
    int maximum;
    QString message;
};
// The first field whose text is no number in its range shows its message as a
// warning and takes the focus; false then.
bool PassRangeChecks(std::span<const stRangeCheck> checks);
