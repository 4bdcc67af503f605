/*
 * Gives, changes or takes away the unique label of one unit function and keeps the set of extinct
 * labels. The chosen method decides which fields can be edited and which label is proposed;
 * Assign() then asks its questions and SetLabel() writes to the function at once, so cancelling
 * the dialog does not take an assignment back. The extinct labels are edited in a working copy,
 * m_extinct, which StoreExtinct() writes to the document on OK or when an assignment retires or
 * revives a label. The method and prefix for new functions are stored only by accept().
 */
#include "settings/CUniqueLabelDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/UniqueLabels.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/DialogTexts.h"
#include "ui/SingleLineField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

using namespace ExchangeDialogs;

namespace {

void MarkModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// Without the services nobody can be asked, and that counts as a refusal, so the caller changes
// nothing.
bool AskWarning(const QString &text)
{
    CCoreServices *services = CCoreServices::Instance();
    return services && services->MessageBox(text, CCoreServices::Icon::Warning,
                                            CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
}

} // namespace

CUniqueLabelDialog::CUniqueLabelDialog(CDocumentData &data, CZupFunction &function,
                                       std::function<void()> labelShown, QWidget *parent)
    : QDialog(parent), m_data(data), m_function(function), m_labelShown(std::move(labelShown)),
      m_extinct(data.uniqueLabels.extinctLabels)
{
    SetDialogId(this, VocabularyDialog::UniqueLabel);
    auto *grid = new QGridLayout(this);
    auto *methodBox = WithControlId(new QGroupBox(this), UniqueLabelControl::MethodGroup);
    auto *methodRow = new QHBoxLayout(methodBox);
    m_methods = new QButtonGroup(this);
    // Each radio button is registered under its Method value, so the group's checked id can be
    // used as a Method directly.
    const std::pair<int, int> radios[] = {{UniqueLabelControl::Numeric, Numeric},
                                          {UniqueLabelControl::TimeStamp, TimeStamp},
                                          {UniqueLabelControl::DirectInput, DirectInput},
                                          {UniqueLabelControl::NotAssigned, NotAssigned}};
    for (const auto &[id, method] : radios) {
        auto *radio = WithControlId(new QRadioButton(methodBox), id);
        m_methods->addButton(radio, method);
        methodRow->addWidget(radio);
    }
    grid->addWidget(methodBox, 0, 0, 1, 3);
    m_prefix = MakeSingleLineEdit(this, UniqueLabelControl::Prefix, 256);
    m_label = MakeSingleLineEdit(this, UniqueLabelControl::Label, 256);
    m_assign = MakeButton(this, UniqueLabelControl::Assign, QString());
    grid->addWidget(MakeLabel(this, UniqueLabelControl::PrefixLabel, QString()), 1, 0);
    grid->addWidget(m_prefix, 1, 1);
    grid->addWidget(MakeLabel(this, UniqueLabelControl::LabelLabel, QString()), 2, 0);
    grid->addWidget(m_label, 2, 1);
    grid->addWidget(m_assign, 2, 2);
    m_assignOnCreate = WithControlId(new QCheckBox(this), UniqueLabelControl::AssignOnCreate);
    grid->addWidget(m_assignOnCreate, 3, 0, 1, 3);
    grid->addWidget(MakeLabel(this, UniqueLabelControl::ExtinctLabel, QString()), 4, 0, 1, 3);
    m_extinctList = WithControlId(new QListWidget(this), UniqueLabelControl::ExtinctList);
    grid->addWidget(m_extinctList, 5, 0, 1, 3);
    m_extinctText = MakeSingleLineEdit(this, UniqueLabelControl::ExtinctText, 256);
    m_addExtinct = MakeButton(this, UniqueLabelControl::AddExtinct, QStringLiteral("追加"));
    m_deleteExtinct = MakeButton(this, UniqueLabelControl::DeleteExtinct, QStringLiteral("削除"));
    grid->addWidget(m_extinctText, 6, 0, 1, 2);
    auto *extinctButtons = new QHBoxLayout;
    extinctButtons->addWidget(m_addExtinct);
    extinctButtons->addWidget(m_deleteExtinct);
    grid->addLayout(extinctButtons, 6, 2);
    auto *buttons = new QVBoxLayout;
    AddOkCancelRow(this, buttons);
    grid->addLayout(buttons, 7, 0, 1, 3);

    // idClicked and textEdited report only the user's actions, so the setup below does not run
    // MethodChosen() or PrefixEdited() and has to set the fields and buttons itself. textChanged
    // also reports setText(), so LabelEdited() does run whenever the label field is filled from
    // code.
    connect(m_methods, &QButtonGroup::idClicked, this, &CUniqueLabelDialog::MethodChosen);
    connect(m_prefix, &QLineEdit::textEdited, this, &CUniqueLabelDialog::PrefixEdited);
    connect(m_label, &QLineEdit::textChanged, this, &CUniqueLabelDialog::LabelEdited);
    connect(m_assign, &QPushButton::clicked, this, &CUniqueLabelDialog::Assign);
    connect(m_addExtinct, &QPushButton::clicked, this, &CUniqueLabelDialog::AddExtinct);
    connect(m_deleteExtinct, &QPushButton::clicked, this, &CUniqueLabelDialog::DeleteExtinct);
    // Only a text that is not empty and not yet in the working set can be added.
    connect(m_extinctText, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_addExtinct->setEnabled(!text.isEmpty() && !m_extinct.contains(text));
    });
    connect(m_extinctList, &QListWidget::currentRowChanged, this,
            [this](int row) { m_deleteExtinct->setEnabled(row >= 0); });

    const stUniqueLabelSettings &settings = m_data.uniqueLabels;
    m_prefix->setText(settings.prefix);
    m_label->setReadOnly(true);
    m_prefix->setReadOnly(true);
    // A function that already has a label opens under direct input with that label in the field.
    // Assign stays disabled until the text differs or another method is chosen.
    if (!m_function.UniqueLabel.isEmpty()) {
        m_methods->button(DirectInput)->setChecked(true);
        m_label->setReadOnly(false);
        m_label->setText(m_function.UniqueLabel);
        m_assign->setEnabled(false);
        m_assignOnCreate->setEnabled(false);
    } else {
        // A document whose stored method is none of these starts with nothing assigned.
        const int method = settings.method == stUniqueLabelSettings::PrefixAndNumber ? Numeric
                           : settings.method == stUniqueLabelSettings::TimeStamp     ? TimeStamp
                                                                                     : NotAssigned;
        m_methods->button(method)->setChecked(true);
        m_prefix->setReadOnly(method != Numeric);
        // Only a proposal in the field; the function gets it when Assign is pressed.
        m_label->setText(method == NotAssigned ? QString()
                                               : MakeUniqueLabel(m_data.functionHolder, settings));
        m_assign->setEnabled(method != NotAssigned);
        m_assignOnCreate->setEnabled(true);
    }
    m_assignOnCreate->setChecked(false);
    FillExtinctList();
    m_addExtinct->setEnabled(false);
    m_deleteExtinct->setEnabled(false);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.UniqueLabel());
    methodBox->setTitle(LanguageText(u"採番方法", u"numbering method"));
    const std::pair<int, QString> texts[] = {
        {UniqueLabelControl::Numeric, LanguageText(u"算用数字", u"Arabic numerals")},
        {UniqueLabelControl::TimeStamp, LanguageText(u"日付と時刻", u"date and time")},
        {UniqueLabelControl::DirectInput, LanguageText(u"直接入力", u"direct input")},
        {UniqueLabelControl::NotAssigned, LanguageText(u"割り当てない", u"do not assign")},
        {UniqueLabelControl::PrefixLabel, LanguageText(u"接頭語", u"prefix")},
        {UniqueLabelControl::LabelLabel, catalog.UniqueLabel()},
        {UniqueLabelControl::Assign, LanguageText(u"割り当て", u"assign")},
        {UniqueLabelControl::AssignOnCreate, catalog.AssignUniqueLabelOnCreate()},
        {UniqueLabelControl::ExtinctLabel, catalog.ExtinctUniqueLabelsPlural()},
    };
    for (const auto &[id, text] : texts) {
        // QAbstractButton covers the radio buttons, the check box and the push button in one
        // lookup.
        if (auto *label = FindControl<QLabel>(this, id))
            label->setText(text);
        else if (auto *button = FindControl<QAbstractButton>(this, id))
            button->setText(text);
    }
}

// Gives -1 when no radio button is checked, which the switch in Assign() ignores.
int CUniqueLabelDialog::CheckedMethod() const
{
    return m_methods->checkedId();
}

// Searches by walking through the functions and leaves out the dialog's own by address, not by
// name. The label should not be empty, since an empty one would match the first other function
// that has no label.
CZupFunction *CUniqueLabelDialog::Holder(const QString &label) const
{
    for (auto &[id, function] : m_data.functionHolder.Functions()) {
        if (&function != &m_function && function.UniqueLabel == label)
            return &function;
    }
    return nullptr;
}

void CUniqueLabelDialog::MethodChosen(int method)
{
    const bool hasLabel = !m_function.UniqueLabel.isEmpty();
    m_prefix->setReadOnly(method != Numeric);
    m_label->setReadOnly(method != DirectInput);
    // A directly typed text is no rule for labelling new functions, and accept() stores no method
    // for it.
    m_assignOnCreate->setEnabled(method != DirectInput);
    switch (method) {
    case Numeric:
        m_assign->setEnabled(true);
        // The group already reports the new method when this runs, so PrefixEdited() passes its
        // own test and proposes a number.
        PrefixEdited();
        break;
    case TimeStamp:
        m_assign->setEnabled(true);
        // The time is that of the click on the method, not that of the later assignment.
        m_label->setText(FormatUniqueLabelTimestamp(QDateTime::currentDateTime()));
        break;
    case DirectInput:
        // The text left by the former method stays as a starting point; only the state of the
        // Assign button is worked out anew.
        LabelEdited();
        break;
    case NotAssigned:
        // Here Assign means taking the label away, which needs a label to take.
        m_assign->setEnabled(hasLabel);
        break;
    default:
        break;
    }
}

// Proposes the lowest free number for the prefix. Starting at 1, it passes over labels that are
// extinct, held by another function or already this function's own: if 1 is extinct and 2 is in
// use, the field gets the label with 3. The working set is consulted, so extinct labels added in
// this dialog count before OK.
void CUniqueLabelDialog::PrefixEdited()
{
    if (CheckedMethod() != Numeric)
        return;
    for (int number = 1; number < std::numeric_limits<int>::max(); ++number) {
        const QString label = NumberedUniqueLabel(m_prefix->text(), number);
        if (m_extinct.contains(label) || Holder(label) || m_function.UniqueLabel == label)
            continue;
        m_label->setText(label);
        return;
    }
}

// Matters under direct input only; the other methods set the button in MethodChosen(). If the
// function holds "X1", typing "X1" keeps Assign disabled and "X12" enables it.
void CUniqueLabelDialog::LabelEdited()
{
    if (CheckedMethod() == DirectInput)
        m_assign->setEnabled(!m_label->text().isEmpty() && m_label->text() != m_function.UniqueLabel);
}

void CUniqueLabelDialog::FillExtinctList(const QString &select)
{
    // Signals are blocked while the list is rebuilt, so the row handler does not run and the
    // delete button has to be set at the end.
    const QSignalBlocker block(m_extinctList);
    m_extinctList->clear();
    for (const QString &label : m_extinct) {
        m_extinctList->addItem(label);
        if (label == select)
            m_extinctList->setCurrentRow(m_extinctList->count() - 1);
    }
    m_deleteExtinct->setEnabled(m_extinctList->currentRow() >= 0);
}

// Comparing first keeps the document unmodified when the working copy ends up as it began.
// Otherwise the whole set is written, including additions and deletions made earlier in the
// dialog.
void CUniqueLabelDialog::StoreExtinct()
{
    if (m_data.uniqueLabels.extinctLabels == m_extinct)
        return;
    m_data.uniqueLabels.extinctLabels = m_extinct;
    MarkModified();
}

void CUniqueLabelDialog::GiveUp(const QString &oldLabel)
{
    // A first assignment has no old label to retire, so the extinct labels are neither changed nor
    // stored here.
    if (oldLabel.isEmpty())
        return;
    m_extinct.insert(oldLabel);
    FillExtinctList(oldLabel);
    StoreExtinct();
}

// The one place that writes the function's label; an empty text takes it away. The steps are
// ordered: the old label is copied before it is overwritten, the holder is told after the new one
// is in place, and the callback comes last, when label and extinct set are both up to date.
void CUniqueLabelDialog::SetLabel(const QString &label)
{
    const QString old = m_function.UniqueLabel;
    m_function.UniqueLabel = label;
    m_data.functionHolder.NoteLabelsChanged();
    if (old != label)
        MarkModified();
    GiveUp(old);
    if (m_labelShown)
        m_labelShown();
    // The text is now the function's label, so there is nothing to assign until the user changes
    // the text or method.
    m_assign->setEnabled(false);
}

// Every question is asked before the first change, so a refusal at any point leaves the function,
// the set and the document as they were.
void CUniqueLabelDialog::Assign()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString old = m_function.UniqueLabel;
    const QString text = m_label->text();
    switch (CheckedMethod()) {
    // The label field is read-only under this method, so its text is a generated proposal; only
    // replacing an existing label needs a confirmation.
    case Numeric:
        if (!old.isEmpty() && !AskWarning(catalog.ConfirmChangeUniqueLabel(old)))
            return;
        SetLabel(text);
        return;
    case TimeStamp:
    case DirectInput:
        // An extinct label can be revived, but only after its own confirmation and, if the
        // function already has a label, a second one for the change.
        if (m_extinct.contains(text)) {
            if (!AskWarning(catalog.ConfirmReuseExtinctUniqueLabel(text)))
                return;
            if (!old.isEmpty() && !AskWarning(catalog.ConfirmChangeUniqueLabel(old)))
                return;
            // The revived label leaves the set before SetLabel() adds the old one. With old label
            // A, new label B and extinct {B, C}, the set becomes {C} and then {A, C}. It is stored
            // here because SetLabel() stores nothing when there was no old label.
            m_extinct.erase(text);
            FillExtinctList();
            StoreExtinct();
            SetLabel(text);
            return;
        }
        // Two functions must not share a label, so one in use elsewhere is refused outright and
        // the message names its holder.
        if (const CZupFunction *holder = Holder(text)) {
            Warn(catalog.UniqueLabelCannotAssignInUse(text, holder->Name));
            return;
        }
        if (!old.isEmpty() && !AskWarning(catalog.ConfirmChangeUniqueLabel(old)))
            return;
        SetLabel(text);
        return;
    case NotAssigned:
        // The label taken away joins the extinct labels through SetLabel(), like one that is
        // replaced.
        if (old.isEmpty() || !AskWarning(catalog.ConfirmUnassignUniqueLabel(old)))
            return;
        m_label->clear();
        SetLabel(QString());
        return;
    default:
        return;
    }
}

void CUniqueLabelDialog::AddExtinct()
{
    const QString text = m_extinctText->text();
    // A label still in use cannot be extinct. Holder() leaves out this function, so its own label
    // is compared separately, and a null holder in the message means this function's name.
    if (const CZupFunction *holder = Holder(text); holder || m_function.UniqueLabel == text) {
        Warn(GetMessageCatalog().UniqueLabelCannotAddToExtinctInUse(text,
                                                                    holder ? holder->Name : m_function.Name));
        return;
    }
    // Changes the working copy only; cancelling drops the addition unless StoreExtinct() has run
    // in between.
    m_extinct.insert(text);
    FillExtinctList(text);
    m_extinctText->clear();
    m_addExtinct->setEnabled(false);
}

void CUniqueLabelDialog::DeleteExtinct()
{
    const int row = m_extinctList->currentRow();
    if (row < 0)
        return;
    m_extinct.erase(m_extinctList->item(row)->text());
    FillExtinctList();
    // Keeps the same row selected, which now shows the next label. Deleting row 1 of A, B, C
    // selects C; deleting the last row leaves nothing selected and the delete button disabled.
    if (row < m_extinctList->count())
        m_extinctList->setCurrentRow(row);
    m_deleteExtinct->setEnabled(m_extinctList->currentRow() >= 0);
}

void CUniqueLabelDialog::accept()
{
    stUniqueLabelSettings &settings = m_data.uniqueLabels;
    const stUniqueLabelSettings before = settings;
    const int method = CheckedMethod();
    // The box may still be ticked, though disabled, after a switch to direct input, so the method
    // is tested as well. Not assigned is stored as NoLabel.
    if (m_assignOnCreate->isChecked() && method != DirectInput) {
        settings.method = method == Numeric     ? stUniqueLabelSettings::PrefixAndNumber
                          : method == TimeStamp ? stUniqueLabelSettings::TimeStamp
                                                : UniqueLabelMethod::NoLabel;
        // The stored prefix is replaced only when numbering is chosen, so the other methods keep
        // it for later.
        if (method == Numeric)
            settings.prefix = m_prefix->text();
    }
    if (settings.method != before.method || settings.prefix != before.prefix)
        MarkModified();
    // Runs whether or not the box is ticked: the extinct labels do not depend on the method for
    // new functions.
    StoreExtinct();
    QDialog::accept();
}
