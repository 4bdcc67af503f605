/*
 * Searches caption texts for characters of one Unicode range and records a test failure for each
 * hit, going on to the next caption so that one run reports them all.
 */
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Checks that a dialog shows no Japanese text in its title, buttons, labels
// and group boxes: what the English interface must not show.
inline bool HasJapanese(const QString &text)
{
    // Spans hiragana, katakana and the common kanji; punctuation such as U+3001 lies below it and
    // does not count.
    static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{9fff}]"));
    return text.contains(japanese);
}

inline void ExpectNoJapaneseCaption(const QDialog &dialog)
{
    EXPECT_FALSE(HasJapanese(dialog.windowTitle())) << dialog.windowTitle().toStdString();
    // The search is recursive and includes hidden controls. Other kinds of widget yield an empty
    // text, which passes.
    for (const QWidget *control : dialog.findChildren<QWidget *>()) {
        const auto *button = qobject_cast<const QAbstractButton *>(control);
        const auto *group = qobject_cast<const QGroupBox *>(control);
        const auto *label = qobject_cast<const QLabel *>(control);
        const QString text = button  ? button->text()
                             : group ? group->title()
                             : label ? label->text()
                                     : QString();
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
    }
}

inline void ExpectNoJapaneseCaption(const QMenu &menu)
{
    // A submenu is checked by its title alone; its own entries need a separate call.
    for (const QAction *action : menu.actions())
        EXPECT_FALSE(HasJapanese(action->text())) << action->text().toStdString();
}
