/*
 * Replaces the Japanese texts of a dialog by table lookup. Translate passes the window title and
 * the child captions through TranslateText, which asks Caption and writes back only a changed
 * text.
 */
#include "nlp/widgets/CDialogCaptions.h"

#include "catalogue/CMessageCatalog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

QString CDialogCaptions::Caption(const QString &japanese) const
{
    if (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()))
        return japanese;
    for (const stCaption &caption : m_captions) {
        // The whole text must match, and the first match wins.
        if (japanese == QStringView(caption.japanese))
            return QString::fromUtf16(caption.english);
    }
    return japanese;
}

template <typename Get, typename Set> void CDialogCaptions::TranslateText(Get get, Set set) const
{
    const QString text = get();
    const QString caption = Caption(text);
    // The Japanese text is overwritten, so a later call under Japanese does not bring it back.
    if (caption != text)
        set(caption);
}

void CDialogCaptions::Translate(QWidget *dialog) const
{
    TranslateText([dialog] { return dialog->windowTitle(); },
                  [dialog](const QString &text) { dialog->setWindowTitle(text); });
    // findChildren searches recursively, so widgets nested in group boxes are reached too; types
    // not tested below keep their texts.
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            TranslateText([button] { return button->text(); },
                          [button](const QString &text) { button->setText(text); });
        else if (auto *label = qobject_cast<QLabel *>(child))
            TranslateText([label] { return label->text(); },
                          [label](const QString &text) { label->setText(text); });
        else if (auto *group = qobject_cast<QGroupBox *>(child))
            TranslateText([group] { return group->title(); },
                          [group](const QString &text) { group->setTitle(text); });
    }
}
