/*
 * Makes dialog controls that carry an id, and ties fields, buttons and tree views together in
 * small ways. The Make functions create a child of the given parent and set its id, by which
 * SetControlText finds a control again. Two event filters link a field to a button, one on focus
 * and one on Enter; each is a child of its field and goes with it.
 */
#include "platform/ui/DialogControls.h"

#include "platform/ui/WidgetIds.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTreeView>

QGroupBox *MakeGroupBox(QWidget *parent, int id, const QString &title)
{
    auto *group = new QGroupBox(title, parent);
    SetControlId(group, id);
    return group;
}

QLabel *MakeLabel(QWidget *parent, int id, const QString &text)
{
    auto *label = new QLabel(text, parent);
    SetControlId(label, id);
    return label;
}

QLineEdit *MakeLineEdit(QWidget *parent, int id, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    SetControlId(edit, id);
    return edit;
}

QPushButton *MakeButton(QWidget *parent, int id, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    SetControlId(button, id);
    return button;
}

void SetControlText(const QWidget *dialog, int id, const QString &text)
{
    QWidget *control = FindControl(dialog, id);
    // A null control fails every cast, as does one of another kind such as a line edit, and the
    // call then changes nothing.
    if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
}

void AddOkCancelRow(QDialog *dialog, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = MakeButton(dialog, StandardControl::Ok, QStringLiteral("OK"));
    QPushButton *cancel = MakeButton(dialog, StandardControl::Cancel, QStringLiteral("キャンセル"));
    // Enter in a field that leaves the key to the dialog presses this button, unless another has
    // become the default since.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
}

namespace {

// Acts on focus in alone: the button stays the default after the field loses focus, until another
// takes over.
class CDefaultOnFocusIn : public QObject
{
  public:
    CDefaultOnFocusIn(QWidget *field, QPushButton *button) : QObject(field), m_button(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_button->setDefault(true);
        return QObject::eventFilter(watched, event);
    }

  private:
    // Not owned: the button must live as long as the field can still get the focus.
    QPushButton *m_button;
};

class CClickOnEnterFilter : public QObject
{
  public:
    CClickOnEnterFilter(QWidget *field, QAbstractButton *button) : QObject(field), m_button(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (m_button->isEnabled())
            m_button->click();
        // The key is swallowed even when the button is disabled, so Enter never goes on to the
        // dialog's default button and closes it by surprise.
        return true;
    }

  private:
    QAbstractButton *m_button;
};

} // namespace

void DefaultWhileFocused(QWidget *field, QPushButton *button)
{
    field->installEventFilter(new CDefaultOnFocusIn(field, button));
}

void ClickOnEnter(QWidget *field, QAbstractButton *button)
{
    field->installEventFilter(new CClickOnEnterFilter(field, button));
}

// Takes the widths as they are now, so call it once the columns are sized. Columns of 100 and 150,
// a frame of 1 and a scroll bar of 16 give 250 + 2 + 16 = 268; the bar's room is kept even while
// it is hidden.
void WidenToColumns(QTreeView *view)
{
    const QHeaderView *header = view->header();
    int columns = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (!header->isSectionHidden(section))
            columns += header->sectionSize(section);
    }
    view->setMinimumWidth(columns + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width());
}

// Only widens: a section of 40 whose heading needs 62 becomes 62, one of 120 stays. Where
// WidenToColumns is used too, it has to come after this, or it adds up the old widths.
void FitColumnsToHeadings(QHeaderView *header)
{
    for (int section = 0; section < header->count(); ++section) {
        if (!header->isSectionHidden(section) &&
            header->sectionSize(section) < header->sectionSizeHint(section))
            header->resizeSection(section, header->sectionSizeHint(section));
    }
}

QLineEdit *MakeReadOnlyEdit(QWidget *parent, int id, const QString &text)
{
    auto *edit = WithControlId(new QLineEdit(text, parent), id);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit *MakeDigitsEdit(QWidget *parent, int id, int maxDigits)
{
    QLineEdit *edit = MakeLineEdit(parent, id, maxDigits);
    // The pattern must match the whole text, so signs, spaces and full-width digits are refused.
    // An empty field passes, and callers have to expect one. The edit is made the validator's
    // parent because setValidator takes no ownership.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
