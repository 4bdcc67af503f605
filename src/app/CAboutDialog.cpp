/*
 * Builds the About box and handles its product page link and its connection test button. Both
 * addresses come from the registry settings and are trimmed, so a blank value counts as none. The
 * page address is read once during construction, the test address at each click of the button.
 */
#include "app/CAboutDialog.h"

#include "app/ConnectionTest.h"
#include "platform/ui/DialogControls.h"
#include "ui/LinkOpening.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/core/Registry.h"
#include "platform/ui/ResourcePicture.h"
#include "platform/ui/WidgetIds.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Both addresses are settings, never parts of a document: the box contacts
// nothing its user has not configured.
constexpr auto kProductPageValue = "ProductPageAddress";
constexpr auto kConnectionTestValue = "ConnectionTestAddress";

} // namespace

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, kDialogId);
    auto *grid = new QGridLayout(this);
    QLabel *icon = MakeLabel(this, kIcon, QString());
    icon->setPixmap(LoadResourcePicture(kIconId));
    icon->setAlignment(Qt::AlignTop);
    QLabel *title = MakeLabel(this, kTitle, QGuiApplication::applicationDisplayName() + u'\n');
    QLabel *copyright = MakeLabel(this, kCopyright, CopyrightText());
    const QString page = GetRegistryString(QString::fromLatin1(kProductPageValue), QString()).trimmed();
    QLabel *link = MakeLabel(this, kLink, QString());
    // Without a configured page the label stays empty and gets no click handler.
    if (!page.isEmpty()) {
        // The setting is plain text but the label shows HTML: escaping keeps a quote or angle
        // bracket in it from ending the attribute or starting a tag. The single arg call fills
        // both places.
        link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(page.toHtmlEscaped()));
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // The label does not open links by itself here, so each click passes through this scheme
        // test. An "http" or "mailto" address is shown as a link, yet clicking it does nothing.
        // QUrl lowercases the scheme, so "HTTPS" passes too.
        connect(link, &QLabel::linkActivated, this, [](const QString &address) {
            const QUrl url(address);
            if (url.scheme() == QLatin1String("https"))
                OpenLinkSafely(url);
        });
    }
    QPushButton *option = MakeButton(this, kOptionButton, QString());
    option->hide();
    QPushButton *ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    ok->setDefault(true);
    // The icon spans the three text rows in the first column; the button row below spans both
    // columns.
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1);
    grid->addWidget(copyright, 1, 1);
    grid->addWidget(link, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(option);
    buttons->addStretch();
    buttons->addWidget(ok);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(option, &QPushButton::clicked, this, &CAboutDialog::OnBnClickedOptionButton);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Comes after the controls are made, so that they are already children of the dialog passed
    // in.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.VersionOfZupProgram());
}

QString CAboutDialog::CopyrightText()
{
    return QStringLiteral(ZUP_COPYRIGHT);
}

void CAboutDialog::OnBnClickedOptionButton()
{
    // An empty address skips the test, but the box closes as accepted either way.
    const QString address = GetRegistryString(QString::fromLatin1(kConnectionTestValue), QString()).trimmed();
    if (!address.isEmpty())
        RunConnectionTest(address);
    accept();
}
