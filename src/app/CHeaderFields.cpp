/*
 * Moves the header's text values between the form's widgets and the unit function that the view
 * returns, which is fetched anew on every call and may be null; then nothing is stored. The
 * refreshers write the function's values into the widgets, while the handlers compare the widget
 * with the function before they mark the document modified. The reason and its omission depend on
 * each other, as a reason that is not empty rules the omission out. One flag mutes the reason
 * field's change handler during a refresh, and another keeps a shortened text from replacing the
 * stored reason.
 */
#include "app/CHeaderFields.h"

#include "app/CEditEx.h"
#include "app/CHeaderFormControls.h"
#include "app/CHeaderOutlinePosition.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/CReasoningDlg.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("...");

} // namespace

CHeaderFields::CHeaderFields(CZUPView &view, CHeaderFormControls &controls, CHeaderOutlinePosition &outline)
    : m_view(view), m_controls(controls), m_outline(outline)
{
}

void CHeaderFields::LeaveNameField()
{
    // The focus also passes through the field while a window is set up or
    // activated; only a name the user typed is taken over, so a mere visit
    // does not mark the document modified.
    CEditEx *name = m_controls.Name();
    if (!name->isModified())
        return;
    // Cleared before the name is taken over, so losing the focus again without typing does not
    // commit a second time.
    name->setModified(false);
    OnEnKillfocusEditName();
}

void CHeaderFields::OnEnKillfocusEditName()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    CEditEx *name = m_controls.Name();
    const QString text = name->text();
    // Passing through the field changes nothing: no rename, no refresh of every view
    // while the keyboard moves on, and the document stays as saved.
    if (CleanFunctionName(text) == function->Name) {
        // Text that differs from the stored name only in what the cleaning changes is put back in
        // its stored form.
        if (text != function->Name)
            name->setText(function->Name);
        return;
    }
    CDocumentData &data = GetDocumentData();
    // A refused name never reaches the function: the field gets the stored name back and the
    // keyboard returns to it.
    if (!AcceptFunctionName(data, text, function)) {
        name->setText(function->Name);
        name->setFocus();
        return;
    }
    RenameFunction(data, *function, text);
    m_outline.UpdateFrameTitle();
}

void CHeaderFields::RefreshAttributeCombo()
{
    const CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    QStringList codes;
    for (const stFunctionType &type : GetDocumentData().functionTypes)
        codes.append(type.mark);
    std::sort(codes.begin(), codes.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Added after the sort, so the blank entry for no attribute stays first.
    codes.prepend(QString());
    QComboBox *combo = m_controls.Attribute();
    combo->clear();
    combo->addItems(codes);
    // The exact-match search of the list ignores case.
    combo->setCurrentIndex(combo->findText(function->WorkNum.Type, Qt::MatchFixedString));
}

void CHeaderFields::OnCbnSelchangeAttribute()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    const QString text = m_controls.Attribute()->currentText();
    if (text == function->WorkNum.Type)
        return;
    MarkDocumentModified();
    if (text.isEmpty()) {
        function->WorkNum.TypeNo = 0;
    } else {
        const std::vector<stFunctionType> &types = GetDocumentData().functionTypes;
        // The whole mark is looked up for its ID; only the copy stored below is cut to TypeLength
        // characters.
        const auto found = std::find_if(types.begin(), types.end(),
                                        [&text](const stFunctionType &type) { return type.mark == text; });
        if (found != types.end())
            function->WorkNum.TypeNo = found->ID;
    }
    function->WorkNum.Type = text.left(FunctionDefaults::TypeLength);
}

void CHeaderFields::OnEnChangeCodeSymbol()
{
    CZupFunction *function = m_view.GetFunction();
    const QString text = m_controls.CodeSymbol()->text();
    if (!function || text == function->CodeSymbol)
        return;
    function->CodeSymbol = text;
    // A changed code symbol is a change of the document: closing must ask to save it.
    MarkDocumentModified();
}

void CHeaderFields::OnEnChangeReason()
{
    CZupFunction *function = m_view.GetFunction();
    // The flag is 0 while RefreshReason fills the field, so that its setText does not change the
    // omission box or flag through here.
    if (!m_bReasonNotify || !function)
        return;
    // The shortened first line of a reason of several lines is not the reason;
    // anything typed, "..." included, is.
    const QString text = m_controls.Reason()->text();
    if (!m_bReasonShortened && text != function->Reasoning) {
        function->Reasoning = text;
        MarkDocumentModified();
    }
    // With text stored the box is disabled and the flag 0; with the reason empty the box is
    // enabled and the flag 1.
    const bool empty = function->Reasoning.isEmpty();
    m_controls.OmitReason()->setEnabled(empty);
    function->UnNecessaryReasoning = empty ? 1 : 0;
}

void CHeaderFields::RefreshReason()
{
    const CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    const QString &reason = function->Reasoning;
    // A reason "first\nsecond" has its line feed at 5, so the field shows "first..." and is
    // read-only. A line feed at 0 counts too and leaves "..." alone. Without one the index is -1
    // and the field stays editable.
    const qsizetype lineFeed = reason.indexOf(u'\n');
    m_bReasonNotify = 0;
    m_bReasonShortened = lineFeed >= 0;
    QLineEdit *field = m_controls.Reason();
    field->setReadOnly(m_bReasonShortened);
    field->setText(m_bReasonShortened ? reason.left(lineFeed) + kEllipsis : reason);
    m_bReasonNotify = 1;
}

void CHeaderFields::RefreshOmitReason()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    QCheckBox *omitBox = m_controls.OmitReason();
    // A stored reason overrides an omission flag that is still set.
    if (!function->Reasoning.isEmpty()) {
        omitBox->setEnabled(false);
        omitBox->setChecked(false);
        function->UnNecessaryReasoning = 0;
        return;
    }
    const bool omit = function->UnNecessaryReasoning != 0;
    omitBox->setEnabled(true);
    omitBox->setChecked(omit);
    function->UnNecessaryReasoning = omit ? 1 : 0;
    m_controls.Reason()->setEnabled(!omit);
    m_controls.Control(HeaderForm::ReasonDetail)->setEnabled(!omit);
}

void CHeaderFields::OnBnClickedOmitReason()
{
    const bool omit = m_controls.OmitReason()->isChecked();
    m_controls.Reason()->setEnabled(!omit);
    m_controls.Control(HeaderForm::ReasonDetail)->setEnabled(!omit);
    if (CZupFunction *function = m_view.GetFunction()) {
        const uint8_t flag = omit ? 1 : 0;
        if (function->UnNecessaryReasoning != flag)
            MarkDocumentModified();
        function->UnNecessaryReasoning = flag;
    }
}

void CHeaderFields::OnBnClickedReasonDetail()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    // The dialog gets the function itself, so only a copy taken beforehand can tell whether the
    // reason changed.
    const QString before = function->Reasoning;
    CReasoningDlg dialog(*function, &m_view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (function->Reasoning != before)
        MarkDocumentModified();
    // RefreshReason mutes the change handler, so the omission box and flag are brought in line by
    // a call of their own, after the new reason is stored.
    RefreshReason();
    RefreshOmitReason();
}
