/*
 * Builds, fills and reads the widgets that several dialogs have in common. The radio helpers keep
 * no state of their own: the Make functions give each button an id, and the Translate functions,
 * TargetsOf and RangeOf find it again by that id within the dialog passed in. A dialog must
 * therefore create its groups before it checks, translates or reads them. The list helpers use the
 * row index as the link between a QTreeWidget and the data it was filled from.
 */
#include "importers/widgets/DictionaryWidgets.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/widgets/DictionaryIds.h"
#include "platform/ui/DialogControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNumberWidth = 40;
constexpr int kFieldWidth = 180;
constexpr int kKindWidth = 40;
// Counted with the number column as 0, so this is the fourth field of a row.
constexpr int kKindColumn = 4;

// Gives an invalid value as an empty cell and a string unchanged; a value of another type is
// converted to a whole number, so 7 becomes "7".
QString CellText(const QVariant &value)
{
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QString::number(value.toLongLong());
}

} // namespace

int NumberColumnWidth(const QTreeWidget *list)
{
    // The design's width, widened where the font would cut the five digits.
    constexpr int kMargin = 16;
    // If five zeros measure 35 pixels, the result is max(40, 35 + 16) = 51; at 20 pixels it stays
    // 40.
    return std::max(kNumberWidth, list->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + kMargin);
}

QTreeWidget *MakeDictionaryList(QWidget *parent)
{
    auto *list = WithControlId(new QTreeWidget(parent), DictionaryIds::List);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels({QStringLiteral("番号")});
    list->setColumnWidth(0, NumberColumnWidth(list));
    list->setMinimumSize(640, 240);
    return list;
}

void FillDictionaryList(QTreeWidget *list, const CTranslationDictionary::Rows &rows, bool nameTable)
{
    list->clear();
    // Headings and widths are set only when the number of columns differs, so a refill with the
    // same number keeps widths the user has dragged. Three fields need four columns because of the
    // number in front. Rows without column names leave the header alone.
    if (!rows.columns.isEmpty() && list->columnCount() != rows.columns.size() + 1) {
        list->setHeaderLabels(QStringList{QStringLiteral("番号")} + rows.columns);
        list->setColumnWidth(0, NumberColumnWidth(list));
        for (int column = 1; column < list->columnCount(); ++column)
            list->setColumnWidth(column, nameTable && column == kKindColumn ? kKindWidth : kFieldWidth);
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.rows.size());
    for (qsizetype row = 0; row < rows.rows.size(); ++row) {
        QStringList cells{QStringLiteral("%1").arg(row + 1, 5, 10, QLatin1Char('0'))};
        for (const QVariant &value : rows.rows.at(row))
            cells.append(CellText(value));
        items.append(new QTreeWidgetItem(cells));
    }
    // The items are made without a parent and added in one call, which spares the view an update
    // per row; from here the list owns them.
    list->addTopLevelItems(items);
}

// Only the first selected item counts, which is enough for a list in single-selection mode such as
// MakeDictionaryList makes.
qsizetype SelectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

qsizetype SearchDictionaryList(QTreeWidget *list, qsizetype lastFound, const QString &text)
{
    if (text.isEmpty())
        return lastFound;
    // The column is found by its heading because its position depends on the fields shown. A list
    // without that heading gives -1, like a search with no match.
    int sourceColumn = -1;
    for (int column = 0; column < list->columnCount(); ++column) {
        if (list->headerItem()->text(column) == u"原文")
            sourceColumn = column;
    }
    if (sourceColumn < 0)
        return -1;
    // Starting one past the last hit makes repeated calls step through the matches: with matches
    // in rows 2 and 5, passing -1 gives 2, passing 2 gives 5 and passing 5 gives -1. Passing that
    // -1 back starts again at the top. The comparison is case-sensitive.
    for (qsizetype row = lastFound + 1; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(static_cast<int>(row));
        if (!item->text(sourceColumn).contains(text))
            continue;
        list->setCurrentItem(item);
        item->setSelected(true);
        list->scrollToItem(item);
        list->setFocus();
        return row;
    }
    return -1;
}

QGroupBox *MakeRadioGroup(QWidget *parent, int groupId, const QString &title,
                          std::initializer_list<std::pair<int, QString>> buttons)
{
    auto *group = WithControlId(new QGroupBox(title, parent), groupId);
    auto *layout = new QVBoxLayout(group);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the others. As a
    // child of the group box it is deleted with it. No button is checked at first; the dialog does
    // that with CheckRadio.
    auto *exclusive = new QButtonGroup(group);
    for (const auto &[id, text] : buttons) {
        auto *radio = WithControlId(new QRadioButton(text, group), id);
        exclusive->addButton(radio);
        layout->addWidget(radio);
    }
    return group;
}

bool IsRadioChecked(const QWidget *dialog, int id)
{
    const auto *radio = FindControl<QRadioButton>(dialog, id);
    // A button the dialog does not have counts as unchecked, which lets TargetsOf and RangeOf work
    // on dialogs without those groups.
    return radio && radio->isChecked();
}

void CheckRadio(QWidget *dialog, int id)
{
    if (auto *radio = FindControl<QRadioButton>(dialog, id))
        radio->setChecked(true);
}

QGroupBox *MakeTargetGroup(QWidget *parent, const QString &title)
{
    return MakeRadioGroup(parent, DictionaryIds::TargetGroup, title,
                          {{DictionaryIds::MemberNames, QStringLiteral("メンバー名")},
                           {DictionaryIds::StateNames, QStringLiteral("状態名")},
                           {DictionaryIds::MemberAndStateNames, QStringLiteral("メンバー名、状態名")},
                           {DictionaryIds::FunctionNames, QStringLiteral("単位機能名")}});
}

QGroupBox *MakeRangeGroup(QWidget *parent, int groupId, const QString &title)
{
    return MakeRadioGroup(parent, groupId, title,
                          {{DictionaryIds::CurrentFunction, QStringLiteral("現在の単位機能")},
                           {DictionaryIds::CurrentAndDescendants, QStringLiteral("現在の単位機能とその子孫")},
                           {DictionaryIds::AllFunctions, QStringLiteral("すべての単位機能")}});
}

void TranslateTargetButtons(QWidget *dialog)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const std::pair<int, QString> captions[] = {
        {DictionaryIds::MemberNames, catalogue.MemberNamePlural()},
        {DictionaryIds::StateNames, catalogue.StateNamePlural()},
        {DictionaryIds::MemberAndStateNames, catalogue.MemberAndStateNames()},
        {DictionaryIds::FunctionNames, catalogue.FunctionNamePlural()}};
    for (const auto &[id, caption] : captions) {
        // Buttons missing from the dialog are skipped, so this may be called whichever of them it
        // has.
        if (auto *radio = FindControl<QRadioButton>(dialog, id))
            radio->setText(Capitalize(caption));
    }
}

void TranslateRangeButtons(QWidget *dialog)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const std::pair<int, QString> captions[] = {
        {DictionaryIds::CurrentFunction, catalogue.CurrentFunction()},
        {DictionaryIds::CurrentAndDescendants, catalogue.CurrentFunctionAndDescendants()},
        {DictionaryIds::AllFunctions, catalogue.AllFunctions()}};
    for (const auto &[id, caption] : captions) {
        if (auto *radio = FindControl<QRadioButton>(dialog, id))
            radio->setText(Capitalize(caption));
    }
}

stNameTargets TargetsOf(const QWidget *dialog)
{
    // The combined button stands for two targets: checking it gives {true, true, false}, while the
    // state button alone gives {false, true, false}.
    const bool both = IsRadioChecked(dialog, DictionaryIds::MemberAndStateNames);
    return {IsRadioChecked(dialog, DictionaryIds::MemberNames) || both,
            IsRadioChecked(dialog, DictionaryIds::StateNames) || both,
            IsRadioChecked(dialog, DictionaryIds::FunctionNames)};
}

QList<int> ShownKinds(const QWidget *dialog)
{
    // Kinds are appended in the fixed order member, state, function, so the combined button gives
    // {Member, State}. The list is empty when no target button is checked.
    const stNameTargets targets = TargetsOf(dialog);
    QList<int> kinds;
    if (targets.members)
        kinds.append(NameKind::Member);
    if (targets.states)
        kinds.append(NameKind::State);
    if (targets.functions)
        kinds.append(NameKind::Function);
    return kinds;
}

FunctionRange RangeOf(const QWidget *dialog)
{
    if (IsRadioChecked(dialog, DictionaryIds::CurrentFunction))
        return FunctionRange::Current;
    if (IsRadioChecked(dialog, DictionaryIds::CurrentAndDescendants))
        return FunctionRange::CurrentAndDescendants;
    // Also the answer when no range button is checked or the dialog has none.
    return FunctionRange::All;
}

QString LanguageText(const char16_t *japanese, const char16_t *english)
{
    // The language is asked for at each call, so a text already set on a widget stays in its
    // language until it is set again. Both arguments must end with a null character, as u""
    // literals do.
    const bool isJapanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    return Capitalize(QString::fromUtf16(isJapanese ? japanese : english));
}
