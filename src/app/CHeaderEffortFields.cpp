/*
 * Shows and edits the effort values of the function in the header form. The function keeps its
 * effort in hours, and the unit boxes only decide how the hours are displayed and how typed text
 * is read. A typed value is stored when the field loses the focus, after which the function holder
 * is updated and the fields are filled again. One earlier effort is remembered, so that an edit
 * already stored can still be undone.
 */
#include "app/CHeaderEffortFields.h"

#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "app/CHeaderFormControls.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DocumentUtilities.h"

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr int kOwnEffortLimit = 5;
// Serves both as the mark for no remembered effort and as the result for an unknown unit.
constexpr float kNoEffort = -1.0f;
const QStringList kUnitTexts = {QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("M"),
                                QStringLiteral("Y")};

// A decimal number at the start of the text; 0 when there is none.
double ParseLeadingNumber(const QString &text)
{
    // Reading stops at the first character that does not fit: "12.5abc" gives 12.5, "3,5" gives 3
    // and "abc" gives 0. The C locale keeps the point as decimal sign whatever the system uses.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

QString FormatEffort(float value)
{
    return QString::asprintf("%.2f", value);
}

float EffortToHours(float value, int unit)
{
    const stWorkTable &work = GetDocumentData().workTable;
    switch (unit) {
    case EffortUnit::Hours:
        return value;
    case EffortUnit::Days:
        return value * work.UnitDayToHour;
    case EffortUnit::Months:
        return value * work.UnitDayToHour * work.UnitMonthToDay;
    case EffortUnit::Years:
        return value * work.UnitDayToHour * work.UnitMonthToDay * work.UnitYearToMonth;
    default:
        return kNoEffort;
    }
}

// The unit 1192 starts with: the document's effort-unit setting counts months, days, hours.
int TotalUnitFromSetting(int setting)
{
    switch (setting) {
    case 0:
        return EffortUnit::Months;
    case 2:
        return EffortUnit::Hours;
    default:
        return EffortUnit::Days;
    }
}

} // namespace

CHeaderEffortFields::CHeaderEffortFields(CZUPView &view, CHeaderFormControls &controls)
    : m_view(view), m_controls(controls)
{
}

void CHeaderEffortFields::SetUp()
{
    QComboBox *ownUnit = m_controls.OwnEffortUnit();
    QComboBox *totalUnit = m_controls.TotalUnit();
    for (QComboBox *combo : {ownUnit, totalUnit}) {
        combo->clear();
        combo->addItems(kUnitTexts);
    }
    // The items must be in the box before an index can be set. A stored unit beyond the four texts
    // selects none.
    if (const CZupFunction *function = m_view.GetFunction())
        ownUnit->setCurrentIndex(function->WorkNum.Unit < kUnitTexts.size() ? function->WorkNum.Unit : -1);
    totalUnit->setCurrentIndex(TotalUnitFromSetting(GetDocumentData().workTable.ImportUnit));
    m_controls.OwnEffort()->setMaxLength(kOwnEffortLimit);
    // An effort remembered from before the set-up must not be offered for undo.
    m_fPrevOwnEffort = kNoEffort;
    RefreshEffortFields();
}

void CHeaderEffortFields::ShowOwnEffort()
{
    const CZupFunction *function = m_view.GetFunction();
    m_controls.OwnEffort()->setText(FormatEffort(
        function ? ConvertEffortHours(function->WorkNum.Work, m_controls.OwnEffortUnit()->currentIndex())
                 : 0.0f));
}

void CHeaderEffortFields::ShowTotals()
{
    const CZupFunction *function = m_view.GetFunction();
    const int unit = m_controls.TotalUnit()->currentIndex();
    m_controls.Subtotal()->setText(
        FormatEffort(function ? ConvertEffortHours(function->WorkNum.Child, unit) : 0.0f));
    m_controls.Total()->setText(
        FormatEffort(function ? ConvertEffortHours(function->WorkNum.Total, unit) : 0.0f));
}

void CHeaderEffortFields::RefreshEffortFields()
{
    ShowOwnEffort();
    ShowTotals();
}

void CHeaderEffortFields::OnEnKillfocusEditOwnEffort()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    const int unit = m_controls.OwnEffortUnit()->currentIndex();
    // Without a unit the text cannot be read as hours: the effort stays as it is.
    if (unit >= 0 && unit < kUnitTexts.size()) {
        // Formatting and reading back rounds the input to the two decimals the field shows, so
        // "2.456" counts as 2.46.
        const float typed = QLocale::c().toFloat(
            FormatEffort(static_cast<float>(ParseLeadingNumber(m_controls.OwnEffort()->text()))));
        // With 8 hours to a day, 1.5 typed in days is stored as 12 hours.
        const float hours = EffortToHours(typed, unit);
        if (hours != function->WorkNum.Work) {
            // Taken before the overwrite and kept in hours, so a later change of unit does not
            // falsify the undo.
            m_fPrevOwnEffort = function->WorkNum.Work;
            function->WorkNum.Work = hours;
            MarkDocumentModified();
        }
    }
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    // Runs even when the effort did not change. The holder is updated before the fields are read
    // from the function again, and the views follow last.
    holder.Update();
    ShowOwnEffort();
    ShowTotals();
    holder.UpdateViews();
}

void CHeaderEffortFields::OnCbnSelchangeOwnEffortUnit()
{
    CZupFunction *function = m_view.GetFunction();
    if (!function)
        return;
    const int unit = m_controls.OwnEffortUnit()->currentIndex();
    // The hours stay as they are and only their display changes: 12 hours read 12.00 in H and 1.50
    // in D at 8 hours to a day.
    if (unit != function->WorkNum.Unit) {
        function->WorkNum.Unit = static_cast<uint8_t>(unit);
        ShowOwnEffort();
        MarkDocumentModified();
    }
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    holder.Update();
    holder.UpdateViews();
}

void CHeaderEffortFields::OnCbnSelchangeTotalUnit()
{
    if (m_view.GetFunction())
        ShowTotals();
}

bool CHeaderEffortFields::CanUndoOwnEffort() const
{
    // An undo step of the edit itself wins and, although this is a query, discards the remembered
    // effort. Filling the field with setText clears the edit's own steps, so after an edit is
    // stored the remembered effort takes over.
    if (m_controls.OwnEffort()->isUndoAvailable()) {
        m_fPrevOwnEffort = kNoEffort;
        return true;
    }
    return m_fPrevOwnEffort != kNoEffort;
}

void CHeaderEffortFields::UndoOwnEffort()
{
    // Relies on CanUndoOwnEffort having run before: that call drops the remembered effort when the
    // edit has typing of its own to undo.
    if (m_fPrevOwnEffort == kNoEffort) {
        m_controls.OwnEffort()->undo();
        return;
    }
    m_controls.OwnEffort()->setText(
        FormatEffort(ConvertEffortHours(m_fPrevOwnEffort, m_controls.OwnEffortUnit()->currentIndex())));
    // Stores the restored text like typed input, which remembers the effort it replaces. After a
    // change from 12 to 8 hours, one undo gives 12 and the next gives 8 again.
    OnEnKillfocusEditOwnEffort();
}
