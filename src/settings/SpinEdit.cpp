/*
 * Pairs a digits field with a narrow scroll bar that serves as its up and down arrows. Two
 * connections keep them in step, each blocking the signals of the control it writes to. The text
 * is what counts as the value: SpinEditValue reads it alone, and it may hold a number outside the
 * bar's range.
 */
#include "settings/SpinEdit.h"

#include "platform/ui/DialogControls.h"
#include "model/TextUtilities.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr int kSpinWidth = 16;

} // namespace

stSpinEdit MakeSpinEdit(QWidget *parent, int editId, int spinId, int minimum, int maximum, int maxDigits)
{
    stSpinEdit spinEdit;
    spinEdit.edit = MakeDigitsEdit(parent, editId, maxDigits);
    spinEdit.spin = WithControlId(new QScrollBar(Qt::Vertical, parent), spinId);
    spinEdit.spin->setRange(minimum, maximum);
    // The upper arrow raises the number, as an up-down control does.
    spinEdit.spin->setInvertedControls(true);
    spinEdit.spin->setInvertedAppearance(true);
    spinEdit.spin->setFixedWidth(kSpinWidth);
    spinEdit.spin->setFixedHeight(spinEdit.edit->sizeHint().height());
    spinEdit.row = new QHBoxLayout;
    spinEdit.row->setSpacing(0);
    spinEdit.row->addWidget(spinEdit.edit);
    spinEdit.row->addWidget(spinEdit.spin);
    QLineEdit *edit = spinEdit.edit;
    QScrollBar *spin = spinEdit.spin;
    // Connected after setRange, so a bar that moves to its minimum there writes nothing into the
    // field.
    QObject::connect(spin, &QScrollBar::valueChanged, edit, [edit](int value) {
        const QSignalBlocker blocker(edit);
        edit->setText(QString::number(value));
    });
    QObject::connect(edit, &QLineEdit::textEdited, spin, [spin, spinEdit](const QString &) {
        const int value = SpinEditValue(spinEdit);
        // A number outside the range leaves the bar where it was. The blocker keeps the bar from
        // writing back while the user types, which would turn "007" into "7".
        if (value >= spin->minimum() && value <= spin->maximum()) {
            const QSignalBlocker blocker(spin);
            spin->setValue(value);
        }
    });
    return spinEdit;
}

int SpinEditValue(const stSpinEdit &spinEdit)
{
    return int(ParseLenientInt(spinEdit.edit->text()));
}

// The bar clamps the value but the text does not: with a range of 1 to 60, setting 75 puts the bar
// at 60 and shows "75".
void SetSpinEditValue(const stSpinEdit &spinEdit, int value)
{
    {
        const QSignalBlocker blocker(spinEdit.spin);
        spinEdit.spin->setValue(value);
    }
    spinEdit.edit->setText(QString::number(value));
}
