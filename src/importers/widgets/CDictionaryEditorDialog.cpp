/*
 * Supplies what the row-by-row dictionary editors have in common: the search row, the signal
 * wiring and the shared captions. A subclass first builds m_list, the search row and its buttons,
 * then calls ConnectEditorControls, and translates the captions once the dictionary is open.
 * Controls are looked up by their ids, so a subclass may place them where it likes.
 */
#include "importers/widgets/CDictionaryEditorDialog.h"

#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "platform/ui/DialogControls.h"
#include "ui/SingleLineField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

void CDictionaryEditorDialog::OnSearch()
{
    // The result goes back in at the next click, so the search position carries over from one
    // click to the next; it starts at -1.
    m_lastFound = SearchDictionaryList(m_list, m_lastFound, m_searchText->text());
}

QHBoxLayout *CDictionaryEditorDialog::MakeSearchRow(int maxLength)
{
    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, DictionaryIds::SearchLabel, QStringLiteral("検索")));
    m_searchText = MakeSingleLineEdit(this, DictionaryIds::SearchText, maxLength);
    row->addWidget(m_searchText, 1);
    return row;
}

void CDictionaryEditorDialog::ConnectEditorControls()
{
    const auto button = [this](int id) { return FindControl<QPushButton>(this, id); };
    // Push buttons in a QDialog are auto-default, so without this Enter in one of the edits could
    // click Add or Delete.
    for (int id : {DictionaryIds::Search, DictionaryIds::Add, DictionaryIds::Delete, DictionaryIds::Replace,
                   DictionaryIds::Cancel})
        button(id)->setAutoDefault(false);

    // OnItemChanged, OnAdd, OnDelete and OnReplace are virtual, so these connections reach the
    // subclass's overrides.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDictionaryEditorDialog::OnItemChanged);
    connect(button(DictionaryIds::Search), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnSearch);
    connect(button(DictionaryIds::Add), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnAdd);
    connect(button(DictionaryIds::Delete), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnDelete);
    connect(button(DictionaryIds::Replace), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnReplace);
    connect(button(DictionaryIds::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

void CDictionaryEditorDialog::TranslateEditorCaptions()
{
    FindControl<QLabel>(this, DictionaryIds::SourceLabel)->setText(LanguageText(u"原文", u"original"));
    FindControl<QLabel>(this, DictionaryIds::SearchLabel)->setText(LanguageText(u"検索", u"search"));
    const std::pair<int, QString> buttons[] = {{DictionaryIds::Search, LanguageText(u"検索", u"search")},
                                               {DictionaryIds::Replace, LanguageText(u"置換", u"replace")},
                                               {DictionaryIds::Delete, LanguageText(u"削除", u"delete")},
                                               {DictionaryIds::Add, LanguageText(u"追加", u"add")}};
    for (const auto &[id, caption] : buttons)
        FindControl<QPushButton>(this, id)->setText(caption);
}
