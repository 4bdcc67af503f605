/*
 * Builds the grouped controls of settings pages and checks their number fields before the values
 * are used. The builders give each control its id and hand ownership to the Qt parent.
 * PassRangeChecks reads the fields through SpinEditValue and stops at the first one that fails.
 */
#include "settings/SettingsPageSupport.h"

#include "platform/ui/DialogControls.h"
#include "model/CCoreServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

QGroupBox *MakeSpinGroup(QWidget *parent, int groupId, const QString &title,
                         std::initializer_list<stSpinRow> rows)
{
    auto *group = WithControlId(new QGroupBox(title, parent), groupId);
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const stSpinRow &spinRow : rows) {
        grid->addWidget(MakeLabel(group, spinRow.labelId, spinRow.label), row, 0);
        // The grid takes over the field's row layout, so a field made by MakeSpinEdit can be
        // placed in one group only.
        grid->addLayout(spinRow.field.row, row, 1);
        ++row;
    }
    return group;
}

QGroupBox *MakeRadioGroup(QWidget *parent, int groupId, const QString &title, const int (&ids)[3],
                          const QString (&texts)[3], QRadioButton *(&buttons)[3])
{
    auto *group = WithControlId(new QGroupBox(title, parent), groupId);
    auto *row = new QHBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = WithControlId(new QRadioButton(texts[i], group), ids[i]);
        row->addWidget(buttons[i]);
    }
    return group;
}

bool PassRangeChecks(std::span<const stRangeCheck> checks)
{
    // SpinEditValue returns an int for whatever text it gets and cannot report a blank field, so
    // the text itself must be seen to begin with digits, after optional spaces and a sign.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?[0-9]+"));
    for (const stRangeCheck &check : checks) {
        const int value = SpinEditValue(*check.field);
        const bool isNumber = number.match(check.field->edit->text()).hasMatch();
        if (isNumber && value >= check.minimum && value <= check.maximum)
            continue;
        // Without core services the message is skipped, but the check still fails and the field
        // still takes the focus.
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(check.message, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
        check.field->edit->setFocus();
        return false;
    }
    return true;
}

namespace {

// The wrapped text of a check box: a click on it ticks the box.
class CCheckText : public QLabel
{
  public:
    CCheckText(const QString &text, QCheckBox *check, QWidget *parent) : QLabel(text, parent), m_check(check)
    {
        setWordWrap(true);
    }

  protected:
    // click() acts as a click on the box itself: it toggles, emits clicked and does nothing while
    // the box is disabled.
    void mouseReleaseEvent(QMouseEvent *) override { m_check->click(); }

  private:
    QCheckBox *m_check;
};

} // namespace

QCheckBox *AddWrappedCheck(QWidget *parent, QVBoxLayout *layout, int id, const QString &text)
{
    // The box is made without text because QCheckBox does not wrap its own; the label shows the
    // text instead, which is why the accessible name has to be set separately.
    auto *check = WithControlId(new QCheckBox(parent), id);
    auto *label = new CCheckText(text, check, parent);
    auto *row = new QHBoxLayout;
    row->addWidget(check, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    layout->addLayout(row);
    check->setAccessibleName(text);
    return check;
}
