/*
 * Edits the glossary one row at a time through CGlossaryTable, on the m_dictionary that
 * OpenDictionary must have opened. Selecting a row copies it from m_rows into the edits; Add and
 * Replace send the edits' texts to the table, while Replace and Delete name the old row by its
 * pieces in m_rows. After a change the list and m_rows are read again together, because a list row
 * number serves as an index into m_rows.
 */
#include "importers/widgets/CSmdlDbmeanDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CGlossaryTable.h"
#include "importers/dictionary/DictionaryMessages.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "model/CoreServiceCalls.h"
#include "platform/ui/DialogControls.h"
#include "ui/SingleLineField.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace MeanIds = SmdlDbmeanDlgIds;

namespace {

// The meaning, function and memo edits take at most one piece; the source edit has its own limit
// and its text is cut up by Split.
constexpr int kTextLength = CGlossaryTable::kPieceLength;

// The pieces of the edit's source text, or nothing after saying that it is too long.
std::optional<CGlossaryTable::Pieces> SourcePieces(const QLineEdit *edit)
{
    std::optional<CGlossaryTable::Pieces> pieces = CGlossaryTable::Split(edit->text());
    if (!pieces)
        ShowWarningBox(LanguageText(u"原文が長すぎます。", u"The original text is too long."));
    return pieces;
}

} // namespace

CSmdlDbmeanDlg::CSmdlDbmeanDlg(CDocumentData &, QWidget *parent) : CDictionaryEditorDialog(parent)
{
    SetDialogId(this, MeanIds::Dialog);
    // The controls must exist first, since OnInitDialog fills m_list and sets captions on labels
    // found by id.
    BuildControls();
    OnInitDialog();
}

QLineEdit *CSmdlDbmeanDlg::AddEdit(QFormLayout *form, int id, int labelId, const QString &label,
                                   int maxLength)
{
    QLineEdit *edit = MakeSingleLineEdit(this, id, maxLength);
    // The label gets an id of its own so that its caption can be replaced later.
    form->addRow(MakeLabel(this, labelId, label), edit);
    return edit;
}

void CSmdlDbmeanDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_list = MakeDictionaryList(this);
    layout->addWidget(m_list, 1);

    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_source = AddEdit(form, DictionaryIds::Source, DictionaryIds::SourceLabel, QStringLiteral("原文"),
                       CGlossaryTable::kSourceLength);
    m_meaningJa =
        AddEdit(form, MeanIds::MeaningJa, MeanIds::MeaningJaLabel, QStringLiteral("意味(日)"), kTextLength);
    m_meaningEn =
        AddEdit(form, MeanIds::MeaningEn, MeanIds::MeaningEnLabel, QStringLiteral("意味(英)"), kTextLength);
    m_functionJa =
        AddEdit(form, MeanIds::FunctionJa, MeanIds::FunctionJaLabel, QStringLiteral("機能(日)"), kTextLength);
    m_functionEn =
        AddEdit(form, MeanIds::FunctionEn, MeanIds::FunctionEnLabel, QStringLiteral("機能(英)"), kTextLength);
    AddEdit(form, MeanIds::Memo, MeanIds::MemoLabel, QStringLiteral("メモ"), kTextLength);

    QHBoxLayout *searchRow = MakeSearchRow(CGlossaryTable::kSourceLength);
    searchRow->addWidget(MakeButton(this, DictionaryIds::Search, QStringLiteral("検索")));
    layout->addLayout(searchRow);

    auto *buttons = new QHBoxLayout;
    QPushButton *add = MakeButton(this, DictionaryIds::Add, QStringLiteral("追加"));
    QPushButton *remove = MakeButton(this, DictionaryIds::Delete, QStringLiteral("削除"));
    QPushButton *replace = MakeButton(this, DictionaryIds::Replace, QStringLiteral("置換"));
    QPushButton *cancel = MakeButton(this, DictionaryIds::Cancel, QStringLiteral("キャンセル"));
    for (QPushButton *button : {add, remove, replace})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Comes last because it connects m_list and looks the five buttons up by id, whichever layout
    // they sit in.
    ConnectEditorControls();
}

void CSmdlDbmeanDlg::OnInitDialog()
{
    // Without a connection the list stays empty and the captions keep the texts given in
    // BuildControls.
    if (!OpenDictionary())
        return;
    RefreshList();
    const CMessageCatalog &catalogue = GetMessageCatalog();
    // The general pass runs first so that the captions set below have the last word.
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(catalogue.SetMeaning());
    const std::pair<int, QString> captions[] = {
        {MeanIds::MeaningJaLabel, LanguageText(u"意味(日)", u"meaning(JP)")},
        {MeanIds::MeaningEnLabel, LanguageText(u"意味(英)", u"meaning(EN)")},
        {MeanIds::FunctionJaLabel, LanguageText(u"機能(日)", u"function(JP)")},
        {MeanIds::FunctionEnLabel, LanguageText(u"機能(英)", u"function(EN)")},
        {MeanIds::MemoLabel, LanguageText(u"メモ", u"memo")},
    };
    for (const auto &[id, caption] : captions)
        FindControl<QLabel>(this, id)->setText(caption);
    TranslateEditorCaptions();
}

void CSmdlDbmeanDlg::RefreshList()
{
    m_list->clear();
    CGlossaryTable glossary(m_dictionary);
    if (!glossary.List(m_rows))
        ShowWarningBox(DictionaryFailureText(m_dictionary));
    FillDictionaryList(m_list, m_rows, false);
}

// Scrolls to the row without selecting it. A row that is gone is skipped: after deleting row 39 of
// 40, counted from 0, the count is 39 and 39 < 39 fails. So is -1, which stands for no selection.
void CSmdlDbmeanDlg::RefreshKeepingPosition(qsizetype row)
{
    RefreshList();
    if (row >= 0 && row < m_list->topLevelItemCount())
        m_list->scrollToItem(m_list->topLevelItem(static_cast<int>(row)));
}

void CSmdlDbmeanDlg::OnItemChanged()
{
    const qsizetype row = SelectedRow(m_list);
    // The signal also comes when the selection is emptied; the edits then keep their texts.
    if (row < 0 || row >= m_rows.rows.size())
        return;
    const auto text = [this, row](const QString &column) {
        return m_rows.rows.at(row).value(m_rows.ColumnIndex(column)).toString();
    };
    // The source is put together again from the row's pieces, while the other texts each come from
    // one column.
    m_source->setText(CGlossaryTable::SourceTextOfRow(m_rows, row));
    m_meaningJa->setText(text(QStringLiteral("意味_日本語")));
    m_meaningEn->setText(text(QStringLiteral("意味_英語")));
    m_functionJa->setText(text(QStringLiteral("機能_日本語")));
    m_functionEn->setText(text(QStringLiteral("機能_英語")));
}

void CSmdlDbmeanDlg::OnAdd()
{
    const std::optional<CGlossaryTable::Pieces> pieces = SourcePieces(m_source);
    if (!pieces)
        return;
    // Read before the refresh, which clears the list and its selection.
    const qsizetype selected = SelectedRow(m_list);
    CGlossaryTable glossary(m_dictionary);
    bool exists = false;
    // The return value tells whether the query worked and exists carries the answer, so Add is
    // reached only after true with exists still false.
    if (!glossary.Exists(*pieces, exists)) {
        ShowWarningBox(DictionaryFailureText(m_dictionary));
        return;
    }
    if (exists) {
        ShowWarningBox(QStringLiteral("原文が既に存在します。置換してください。"));
        return;
    }
    if (!glossary.Add(*pieces, {m_meaningJa->text(), m_meaningEn->text(), m_functionJa->text(),
                                m_functionEn->text()})) {
        ShowWarningBox(DictionaryFailureText(m_dictionary));
        return;
    }
    RefreshKeepingPosition(selected);
}

void CSmdlDbmeanDlg::OnReplace()
{
    const qsizetype selected = SelectedRow(m_list);
    // Runs before the selection test, so a source that is too long is reported even when no row is
    // selected.
    const std::optional<CGlossaryTable::Pieces> pieces = SourcePieces(m_source);
    if (selected < 0 || !pieces)
        return;
    CGlossaryTable glossary(m_dictionary);
    // The first pieces identify the row as it was read and the second are its new source, so a
    // replacement may change the source itself. On failure TellFailure decides: false ends here,
    // true still reads the list again.
    if (!glossary.Replace(
            CGlossaryTable::PiecesOfRow(m_rows, selected), *pieces,
            {m_meaningJa->text(), m_meaningEn->text(), m_functionJa->text(), m_functionEn->text()}) &&
        !TellFailure())
        return;
    RefreshKeepingPosition(selected);
}

void CSmdlDbmeanDlg::OnDelete()
{
    const qsizetype selected = SelectedRow(m_list);
    if (selected < 0)
        return;
    CGlossaryTable glossary(m_dictionary);
    // The row is identified from m_rows, so text typed into the source edit does not affect what
    // is deleted.
    if (!glossary.Delete(CGlossaryTable::PiecesOfRow(m_rows, selected)) && !TellFailure())
        return;
    RefreshKeepingPosition(selected);
}
