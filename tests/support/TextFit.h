#pragma once

// Finds the texts of a window that a user cannot read whole: a label, check
// box, radio button, group title, header section or list entry whose text is
// wider than the room its widget has, and so is cut off or elided.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace TextFit {

inline QString Describe(const QWidget *widget, const QString &text, int needed, int room)
{
    const QWidget *window = widget->window();
    return QStringLiteral("%1 in \"%2\" (%3): \"%4\" needs %5 px, has %6")
        .arg(QString::fromLatin1(widget->metaObject()->className()), window->windowTitle(),
             QString::fromLatin1(window->metaObject()->className()), text)
        .arg(needed)
        .arg(room);
}

// A text shown on one line, mnemonic marks removed.
inline QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

inline void CheckLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty() || label->pixmap().isNull() == false)
        return;
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            problems.append(Describe(label, label->text(), needed, label->height()) +
                            QStringLiteral(" (height)"));
        return;
    }
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        problems.append(Describe(label, label->text(), needed, label->width()));
}

inline void CheckButton(const QAbstractButton *button, QStringList &problems)
{
    if (button->text().isEmpty())
        return;
    const int needed = button->sizeHint().width();
    if (needed > button->width())
        problems.append(Describe(button, Shown(button->text()), needed, button->width()));
}

inline void CheckGroupTitle(const QGroupBox *group, QStringList &problems)
{
    if (group->title().isEmpty())
        return;
    const int needed = group->minimumSizeHint().width();
    if (needed > group->width())
        problems.append(Describe(group, Shown(group->title()), needed, group->width()));
}

inline void CheckHeader(const QHeaderView *header, QStringList &problems)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const int needed = header->sectionSizeHint(section);
        // The room a heading has: its section, as far as the view shows it.
        const int start = header->sectionViewportPosition(section);
        const int room = std::min(header->sectionSize(section), header->viewport()->width() - start);
        if (start < header->viewport()->width() && needed > room)
            problems.append(Describe(header, text, needed, room));
    }
}

// The entries of a list, or of a tree's first column: each must fit the
// view's visible width from where it starts.
inline void CheckEntries(const QAbstractItemView *view, QStringList &problems)
{
    const auto *list = qobject_cast<const QListView *>(view);
    const auto *tree = qobject_cast<const QTreeView *>(view);
    if ((!list && !tree) || !view->model() || (list && list->viewMode() != QListView::ListMode))
        return;
    const QAbstractItemModel *model = view->model();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QRect rect = view->visualRect(index);
            if (rect.isEmpty())
                continue;
            const QString text = index.data().toString();
            const int needed = view->sizeHintForIndex(index).width();
            const int room = std::min(rect.right(), view->viewport()->width() - 1) - rect.left() + 1;
            if (!text.isEmpty() && needed > room)
                problems.append(Describe(view, text, needed, room));
            if (tree && tree->isExpanded(index))
                walk(index);
        }
    };
    walk(view->rootIndex());
}

// Every cut-off text among the widgets the window shows now.
inline QStringList ShownProblems(QWidget *window)
{
    QStringList problems;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            CheckLabel(label, problems);
        else if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget))
            CheckButton(static_cast<QAbstractButton *>(widget), problems);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            CheckGroupTitle(group, problems);
        else if (auto *header = qobject_cast<QHeaderView *>(widget))
            CheckHeader(header, problems);
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            CheckEntries(view, problems);
    }
    return problems;
}

// The same for every page of every stacked widget or tab widget of the window,
// each page shown in turn; the pages shown first are shown again at the end.
inline QStringList Problems(QWidget *window, const std::function<void()> &settle)
{
    QStringList problems = ShownProblems(window);
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (!stack->isVisibleTo(window))
            continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == shown)
                continue;
            stack->setCurrentIndex(page);
            settle();
            problems.append(ShownProblems(window));
        }
        stack->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace TextFit
