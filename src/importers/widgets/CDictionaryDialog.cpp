#include "importers/widgets/CDictionaryDialog.h"

#include "app/DialogControls.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"

#include <QLabel>
#include <QPushButton>

namespace Ids = DictionaryIds;

bool CDictionaryDialog::OpenDictionary()
{
    if (m_dictionary.Open())
        return true;
    WarnDictionaryError(m_dictionary.ErrorText());
    return false;
}

void CDictionaryDialog::TranslateEditorCaptions()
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
