/*
 * Turns typed text into a manual address and lets OK through only while that succeeds. Each edit
 * runs the same conversion that Address() uses, so an enabled OK means that Address() has
 * something to return. The conversion depends on its argument alone and answers a refused entry
 * with an empty string.
 */
#include "app/CManualAddressDlg.h"

#include "catalogue/CMessageCatalog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kEntryWidth = 420;

} // namespace

CManualAddressDlg::CManualAddressDlg(QWidget *parent) : QDialog(parent)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    setWindowTitle(catalog.UserManual());
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(catalog.ManualAddressNotSet(), this);
    question->setWordWrap(true);
    layout->addWidget(question);
    m_entry = new QLineEdit(this);
    m_entry->setMinimumWidth(kEntryWidth);
    layout->addWidget(m_entry);
    m_problem = new QLabel(catalog.ManualAddressInvalid(), this);
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_problem);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(catalog.OK(), QDialogButtonBox::AcceptRole);
    buttons->addButton(catalog.Cancel(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_entry, &QLineEdit::textChanged, this, &CManualAddressDlg::OnEdited);
    // The entry starts empty and textChanged fires only on a change, so this first call is what
    // disables OK.
    OnEdited();
}

QString CManualAddressDlg::AddressOf(const QString &entry)
{
    const QString text = entry.trimmed();
    if (QDir::isAbsolutePath(text) && !text.startsWith(QStringLiteral("//")))
        return QUrl::fromLocalFile(QDir::cleanPath(text)).toString();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    const bool web =
        (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !url.host().isEmpty();
    const bool file =
        scheme == QStringLiteral("file") && url.path().startsWith(u'/') && url.path().size() > 1;
    return web || file ? url.toString() : QString();
}

QString CManualAddressDlg::Address() const
{
    return AddressOf(m_entry->text());
}

void CManualAddressDlg::OnEdited()
{
    const bool valid = !AddressOf(m_entry->text()).isEmpty();
    m_ok->setEnabled(valid);
    // The problem is named once there is something to name it for.
    const bool named = !valid && !m_entry->text().trimmed().isEmpty();
    // isVisibleTo tells the label's own state even before the dialog is shown, when isVisible
    // would be false. The dialog is resized only when the label comes or goes.
    if (m_problem->isVisibleTo(this) == named)
        return;
    m_problem->setVisible(named);
    adjustSize();
}
