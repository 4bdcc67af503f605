#include "importers/widgets/CDictionaryEditorDialog.h"

#include "platform/ui/DialogControls.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace Ids = DictionaryIds;

void CDictionaryEditorDialog::OnSearch()
{
    m_lastFound = SearchDictionaryList(m_list, m_lastFound, m_searchText->text());
}

QHBoxLayout *CDictionaryEditorDialog::MakeSearchRow(int maxLength)
{
    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, Ids::SearchLabel, QStringLiteral("検索")));
    m_searchText = MakeLineEdit(this, Ids::SearchText, maxLength);
    row->addWidget(m_searchText, 1);
    return row;
}

void CDictionaryEditorDialog::ConnectEditorControls()
{
    const auto button = [this](int id) { return FindControl<QPushButton>(this, id); };
    for (int id : {Ids::Search, Ids::Add, Ids::Delete, Ids::Replace, Ids::Cancel})
        button(id)->setAutoDefault(false);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDictionaryEditorDialog::OnItemChanged);
    connect(button(Ids::Search), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnSearch);
    connect(button(Ids::Add), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnAdd);
    connect(button(Ids::Delete), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnDelete);
    connect(button(Ids::Replace), &QPushButton::clicked, this, &CDictionaryEditorDialog::OnReplace);
    connect(button(Ids::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

void CDictionaryEditorDialog::TranslateEditorCaptions()
{
    FindControl<QLabel>(this, Ids::SourceLabel)->setText(LanguageText(u"原文", u"original"));
    FindControl<QLabel>(this, Ids::SearchLabel)->setText(LanguageText(u"検索", u"search"));
    const std::pair<int, QString> buttons[] = {{Ids::Search, LanguageText(u"検索", u"search")},
                                               {Ids::Replace, LanguageText(u"置換", u"replace")},
                                               {Ids::Delete, LanguageText(u"削除", u"delete")},
                                               {Ids::Add, LanguageText(u"追加", u"add")}};
    for (const auto &[id, caption] : buttons)
        FindControl<QPushButton>(this, id)->setText(caption);
}
