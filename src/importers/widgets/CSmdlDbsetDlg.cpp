/*
 * Edits the rows of the name tables one at a time through CNameTables. The target buttons choose
 * which kinds are listed, but the number in the kind edit decides which table Add, Replace and
 * Delete work on. Selecting a row fills that edit along with the others from m_rows. The list and
 * m_rows must be refilled together, because a list row number serves as an index into m_rows.
 */
#include "importers/widgets/CSmdlDbsetDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/dictionary/DictionaryMessages.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "model/CoreServiceCalls.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"
#include "ui/SingleLineField.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace SetIds = SmdlDbsetDlgIds;

namespace {

// The text edits stop at the length of a table column.
constexpr int kDbsetTextLength = CNameTables::kColumnLength;
// Limits only how much can be typed; whether the number names a table is checked with TableOf at
// each change.
constexpr int kKindDigits = 10;

} // namespace

CSmdlDbsetDlg::CSmdlDbsetDlg(CDocumentData &, QWidget *parent) : CDictionaryEditorDialog(parent)
{
    SetDialogId(this, SetIds::Dialog);
    // OnInitDialog checks radio buttons, fills m_list and looks labels up by id, so the controls
    // have to be there already.
    BuildControls();
    OnInitDialog();
}

void CSmdlDbsetDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_list = MakeDictionaryList(this);
    layout->addWidget(m_list, 1);

    auto *fields = new QGridLayout;
    // Puts the label in the given cell and the edit in the next column: row 3, column 0 gives the
    // kind label at (3, 0) and its edit at (3, 1).
    const auto addEdit = [this, fields](int row, int column, int id, int labelId, const QString &label,
                                        int maxLength) {
        fields->addWidget(MakeLabel(this, labelId, label), row, column);
        QLineEdit *edit = MakeSingleLineEdit(this, id, maxLength);
        fields->addWidget(edit, row, column + 1);
        return edit;
    };
    m_source = addEdit(0, 0, DictionaryIds::Source, DictionaryIds::SourceLabel, QStringLiteral("原文"),
                       kDbsetTextLength);
    m_japanese =
        addEdit(1, 0, SetIds::Japanese, SetIds::JapaneseLabel, QStringLiteral("日本語"), kDbsetTextLength);
    m_english =
        addEdit(2, 0, SetIds::English, SetIds::EnglishLabel, QStringLiteral("英語"), kDbsetTextLength);
    m_kind = addEdit(3, 0, SetIds::Kind, SetIds::KindLabel, QStringLiteral("種別"), kKindDigits);
    fields->addWidget(
        MakeLabel(this, SetIds::Legend, QStringLiteral("(1:メンバー名、2:状態名、3:単位機能名)")), 4, 1);
    // Spans rows 0 to 4 of column 2, beside the four edits and the legend in row 4.
    fields->addWidget(MakeTargetGroup(this, QStringLiteral("表示対象")), 0, 2, 5, 1);
    // Column 1 holds the edits, so they take up the spare width.
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    layout->addLayout(MakeSearchRow(kDbsetTextLength));

    auto *buttons = new QHBoxLayout;
    QPushButton *search = MakeButton(this, DictionaryIds::Search, QStringLiteral("検索"));
    QPushButton *replace = MakeButton(this, DictionaryIds::Replace, QStringLiteral("置換"));
    QPushButton *remove = MakeButton(this, DictionaryIds::Delete, QStringLiteral("削除"));
    QPushButton *add = MakeButton(this, DictionaryIds::Add, QStringLiteral("追加"));
    QPushButton *cancel = MakeButton(this, DictionaryIds::Cancel, QStringLiteral("キャンセル"));
    for (QPushButton *button : {search, replace, remove, add})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Needs m_list and all five buttons, so it follows the layout work.
    ConnectEditorControls();
    // Choosing another target reads the list again, as the listed kinds depend on it.
    for (int id : {DictionaryIds::MemberNames, DictionaryIds::StateNames, DictionaryIds::MemberAndStateNames,
                   DictionaryIds::FunctionNames})
        connect(FindControl<QRadioButton>(this, id), &QRadioButton::clicked, this,
                &CSmdlDbsetDlg::RefreshList);
}

void CSmdlDbsetDlg::OnInitDialog()
{
    if (!OpenDictionary())
        return;
    // RefreshList asks ShownKinds for the kinds to list, so a target must be checked first.
    CheckRadio(this, DictionaryIds::MemberAndStateNames);
    RefreshList();
    const CMessageCatalog &catalogue = GetMessageCatalog();
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(catalogue.SetParallelTranslation());
    const std::pair<int, QString> labels[] = {
        {SetIds::JapaneseLabel, LanguageText(u"日本語", u"Japanese")},
        {SetIds::EnglishLabel, LanguageText(u"英語", u"English")},
        {SetIds::KindLabel, LanguageText(u"種別", u"kind")},
        {SetIds::Legend, Capitalize(catalogue.MemberStateNameLegend())},
    };
    for (const auto &[id, caption] : labels)
        FindControl<QLabel>(this, id)->setText(caption);
    // Replaces the title 表示対象 that the group was built with.
    FindControl<QGroupBox>(this, DictionaryIds::TargetGroup)->setTitle(LanguageText(u"種別", u"kind"));
    TranslateTargetButtons(this);
    TranslateEditorCaptions();
}

void CSmdlDbsetDlg::RefreshList()
{
    m_list->clear();
    CNameTables tables(m_dictionary);
    if (!tables.List(ShownKinds(this), m_rows))
        ShowWarningBox(DictionaryFailureText(m_dictionary));
    FillDictionaryList(m_list, m_rows, true);
}

void CSmdlDbsetDlg::OnItemChanged()
{
    const qsizetype row = SelectedRow(m_list);
    // An emptied selection leaves the edits as they are, so their texts can still be used for an
    // add.
    if (row < 0 || row >= m_rows.rows.size())
        return;
    const auto text = [this, row](const QString &column) {
        const QVariant value = m_rows.rows.at(row).value(m_rows.ColumnIndex(column));
        // Text and a missing value go through toString, so a missing value shows as empty and not
        // as 0. Other types are written as whole numbers: a kind read as 2.0 becomes 2.
        return value.typeId() == QMetaType::QString || !value.isValid() ? value.toString()
                                                                        : QString::number(value.toLongLong());
    };
    m_source->setText(text(QStringLiteral("原文")));
    m_japanese->setText(text(QStringLiteral("日本語")));
    m_english->setText(text(QStringLiteral("英語")));
    m_kind->setText(text(QStringLiteral("種別")));
}

std::optional<QString> CSmdlDbsetDlg::SelectedSource() const
{
    const qsizetype row = SelectedRow(m_list);
    // Nothing means that no usable row is selected. An empty 原文 is still returned as a value, so
    // callers must test the optional and not the text.
    if (row < 0 || row >= m_rows.rows.size())
        return std::nullopt;
    return m_rows.rows.at(row).value(m_rows.ColumnIndex(QStringLiteral("原文"))).toString();
}

void CSmdlDbsetDlg::OnAdd()
{
    const int kind = ParseLenientInt(m_kind->text());
    // A number for which TableOf gives no table ends the add without a message.
    if (CNameTables::TableOf(kind).isEmpty())
        return;
    // Noted now because RefreshList clears the list and with it the selection.
    const bool noSelection = SelectedRow(m_list) < 0;
    CNameTables tables(m_dictionary);
    if (!tables.Add(kind, m_source->text(), m_japanese->text(), m_english->text())) {
        ShowWarningBox(DictionaryFailureText(m_dictionary));
        return;
    }
    RefreshList();
    // Items count from 0, so with 12 rows this scrolls to item 11. If a row was selected before
    // the add, this step is skipped.
    if (noSelection && m_list->topLevelItemCount() > 0)
        m_list->scrollToItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
}

void CSmdlDbsetDlg::OnReplace()
{
    const int kind = ParseLenientInt(m_kind->text());
    const std::optional<QString> selected = SelectedSource();
    if (CNameTables::TableOf(kind).isEmpty() || !selected)
        return;
    CNameTables tables(m_dictionary);
    // The selected 原文 names the row as it was read and m_source gives the new one, so the 原文
    // itself can be changed. The kind comes from the edit: typing 2 over a row's 1 sends the
    // request to the table of kind 2.
    if (!tables.Replace(kind, *selected, m_source->text(), m_japanese->text(), m_english->text())) {
        ShowWarningBox(DictionaryFailureText(m_dictionary));
        return;
    }
    RefreshList();
}

void CSmdlDbsetDlg::OnDelete()
{
    const int kind = ParseLenientInt(m_kind->text());
    // Only the kind edit and the selected row's 原文 count here; what the other edits hold is
    // ignored.
    const std::optional<QString> selected = SelectedSource();
    if (CNameTables::TableOf(kind).isEmpty() || !selected)
        return;
    CNameTables tables(m_dictionary);
    if (!tables.Delete(kind, *selected)) {
        ShowWarningBox(DictionaryFailureText(m_dictionary));
        return;
    }
    // Reached only after a successful delete; a failure leaves the list and its selection in
    // place.
    RefreshList();
}
