/*
 * Builds message boxes, runs them and turns the chosen button into the core's answer. Ask
 * translates the core's icon and buttons and calls Show; Show picks the owner window, has Create
 * build the box and blocks until it is answered. Create can also be used alone when the caller
 * wants to run the box itself. The language passes through all three and decides the button
 * captions. No state is kept between calls.
 */
#include "app/CZupMessageBox.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/MessageBoxText.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

// The set must match exactly: Yes with Cancel but without No, for example, gets no icon.
bool TakesExclamationIcon(QMessageBox::StandardButtons buttons)
{
    using B = QMessageBox;
    return buttons == B::Ok || buttons == (B::Ok | B::Cancel) || buttons == (B::Yes | B::No) ||
           buttons == (B::Yes | B::No | B::Cancel);
}

// An empty result means that the button has no caption here, and Create then leaves Qt's own text
// on it. The ampersand marks the shortcut letter.
QString ButtonText(QMessageBox::StandardButton button, bool japanese)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
        return japanese ? QStringLiteral("キャンセル") : QStringLiteral("Cancel");
    case QMessageBox::Yes:
        return japanese ? QStringLiteral("はい(&Y)") : QStringLiteral("&Yes");
    case QMessageBox::No:
        return japanese ? QStringLiteral("いいえ(&N)") : QStringLiteral("&No");
    default:
        return QString();
    }
}

QMessageBox::Icon BoxIcon(CCoreServices::Icon icon)
{
    using Icon = CCoreServices::Icon;
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return QMessageBox::Information;
}

QMessageBox::StandardButtons BoxButtons(CCoreServices::Buttons buttons)
{
    using Buttons = CCoreServices::Buttons;
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

// The caller owns the box and must release it before the parent is destroyed, because Qt deletes
// children with their parent.
std::unique_ptr<QMessageBox> CZupMessageBox::Create(const QString &text, QMessageBox::Icon icon,
                                                    QMessageBox::StandardButtons buttons, int language,
                                                    QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // A box over a window that a run keeps disabled must still be answered.
    box->setEnabled(true);
    box->setWindowTitle(QStringLiteral("Zup"));
    // Messages carry outside text (server replies, file and function names):
    // never markup that could show pictures or open links.
    box->setTextFormat(Qt::PlainText);
    // The whole text and the buttons in sight on a small screen.
    SetMessageBoxText(*box, text);
    // The buttons exist only after this call, so the caption loop has to follow it.
    box->setStandardButtons(buttons);
    // An icon the caller chose is kept; NoIcon with Yes and No becomes Warning.
    if (icon == QMessageBox::NoIcon && TakesExclamationIcon(buttons))
        icon = QMessageBox::Warning;
    box->setIcon(icon);
    const bool japanese = CMessageCatalog::IsJapanese(language);
    for (QAbstractButton *button : box->buttons()) {
        const QString caption = ButtonText(box->standardButton(button), japanese);
        if (!caption.isEmpty())
            button->setText(caption);
    }
    return box;
}

QMessageBox::StandardButton CZupMessageBox::Show(const QString &text, QMessageBox::Icon icon,
                                                 QMessageBox::StandardButtons buttons, int language)
{
    // A modal window blocks input to the others, so it is preferred as owner. With neither window
    // the owner stays null and the box stands alone.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> box = Create(text, icon, buttons, language, owner);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

CCoreServices::Answer CZupMessageBox::Ask(const QString &text, CCoreServices::Icon icon,
                                          CCoreServices::Buttons buttons, int language)
{
    using Answer = CCoreServices::Answer;
    switch (Show(text, BoxIcon(icon), BoxButtons(buttons), language)) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Every result other than Ok, Yes and No counts as Cancel, so an unexpected one is not taken
    // for consent.
    default:
        return Answer::Cancel;
    }
}
