#pragma once

#include "settings/SpinEdit.h"

#include <QString>

#include <initializer_list>
#include <span>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// Pieces the settings pages share: labelled groups of number fields, wrapped
// check boxes, radio triples and the range checks that refuse the first bad entry.

struct stSpinRow
{
    int labelId;
    QString label;
    const stSpinEdit &field;
};
QGroupBox *MakeSpinGroup(QWidget *parent, int groupId, const QString &title,
                         std::initializer_list<stSpinRow> rows);

// A check box whose long text wraps beside it; a click on the text ticks the box,
// and the box carries the text as its accessible name.
QCheckBox *AddWrappedCheck(QWidget *parent, QVBoxLayout *layout, int id, const QString &text);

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
