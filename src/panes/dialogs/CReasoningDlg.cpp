/*
 * Lets the user edit the reasoning text of one function in a plain-text field. The constructor
 * loads the text from the function, and accept trims it and writes it back. The function is held
 * by reference, so it must outlive the dialog; Cancel leaves it untouched.
 */
#include "panes/dialogs/CReasoningDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr qreal kReasonPointSize = 10.5;

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Strips only CR and LF, at both ends; spaces and inner breaks stay, so "\n a\nb\n" becomes "
// a\nb". Text of nothing but breaks gives an empty string, because the second loop stops at begin.
QString TrimLineBreaks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsLineBreak(text[begin]))
        ++begin;
    while (end > begin && IsLineBreak(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

CReasoningDlg::CReasoningDlg(CZupFunction &function, QWidget *parent) : QDialog(parent), m_function(function)
{
    SetDialogId(this, PaneDialog::Reasoning);
    setWindowTitle(QStringLiteral("理由"));
    auto *layout = new QVBoxLayout(this);
    m_reasonField = new QPlainTextEdit(this);
    SetControlId(m_reasonField, PaneControl::ReasonField);
    layout->addWidget(m_reasonField);
    AddOkCancelRow(this, layout);

    QFont font(DisplayFontFamily(GetDefaultFontFace()));
    font.setPointSizeF(kReasonPointSize);
    m_reasonField->setFont(font);
    m_reasonField->setPlainText(function.Reasoning);
    m_reasonField->setFocus();
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.Reason());
}

void CReasoningDlg::accept()
{
    m_function.Reasoning = TrimLineBreaks(m_reasonField->toPlainText());
    QDialog::accept();
}
