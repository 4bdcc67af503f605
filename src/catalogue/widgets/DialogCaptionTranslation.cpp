#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <array>
#include <utility>

namespace {

using Caption = std::pair<QStringView, QString>;

// The standard captions of the dialogs as designed, with their texts in the
// catalogue's language; the first equal caption wins.
std::array<Caption, 17> StandardCaptions(const CMessageCatalog &catalog)
{
    return {{
        {u"OK", QStringLiteral("OK")},
        {u"キャンセル", catalog.Cancel()},
        {u"閉じる", catalog.Close()},
        {u"新規", catalog.New()},
        {u"追加", catalog.Add()},
        {u"変更", catalog.Change()},
        {u"削除", catalog.DeleteItem()},
        {u"デフォルト", catalog.Default()},
        {u"すべてデフォルト", catalog.DefaultAll()},
        {u"クリア", catalog.Clear()},
        {u"元に戻す", catalog.Undo()},
        {u"ファイル名", catalog.FileName()},
        {u"参照", catalog.Refer()},
        {u"開く", catalog.Open()},
        {u"インポート", catalog.Import()},
        {u"エクスポート", catalog.Export()},
        {u"読み取り", catalog.Read()},
    }};
}

const QString *Replacement(const std::array<Caption, 17> &captions, const QString &text)
{
    for (const Caption &caption : captions) {
        if (caption.first == text)
            return &caption.second;
    }
    return nullptr;
}

void TranslateControl(QWidget *widget, const std::array<Caption, 17> &captions)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (const QString *text = Replacement(captions, button->text()))
            button->setText(*text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (const QString *text = Replacement(captions, label->text()))
            label->setText(*text);
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        if (const QString *text = Replacement(captions, group->title()))
            group->setTitle(*text);
    }
}

// Visits the controls that the dialog's own design holds: Qt layouts nest them in
// container widgets, but a page with a dialog id of its own is another dialog.
void TranslateChildren(QWidget *parent, const std::array<Caption, 17> &captions)
{
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (DialogId(child) != 0)
            continue;
        TranslateControl(child, captions);
        TranslateChildren(child, captions);
    }
}

} // namespace

void CMessageCatalog::TranslateDialogCaptions(QWidget *dialog) const
{
    TranslateChildren(dialog, StandardCaptions(*this));
}
