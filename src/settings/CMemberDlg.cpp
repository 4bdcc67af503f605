/*
 * Edits the document's vocabulary of member names and their states, and exchanges it through CSV
 * files and other documents. The dialog works on m_members, whose order matches the rows of
 * m_memberList, while m_stateList shows the states of the selected member. Typing goes straight
 * into these items; CommitList checks them and writes them to the document on OK and before
 * several of the exchanges. Readings change the document first, and TakeUpReading then merges the
 * result into the list. Two live flags keep the edit handlers quiet while the code itself fills
 * the fields.
 */
#include "settings/CMemberDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CsvUtilities.h"
#include "model/VocabularyCsv.h"
#include "model/VocabularyList.h"
#include "model/stLiteral.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"
#include "ui/SingleLineField.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <algorithm>

using namespace ExchangeDialogs;

namespace {

// NewMember stops at this count: with 1024 members in the list, it adds no further one.
constexpr int kMaxMembers = 1024;
constexpr int kDefinitionLimit = 128;

// Makes a definition field about three lines high. Tab moves on to the next control instead of
// entering a tab character into the definition.
QPlainTextEdit *MakeDefinitionEdit(QWidget *parent, int id)
{
    auto *edit = WithControlId(new QPlainTextEdit(parent), id);
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
    return edit;
}

// A multi-line edit has no length limit of its own: what the user types or pastes past
// the limit is taken off again, as a limited edit refuses it. A definition that came in
// longer (from a document or another tool) stays whole and may shrink, never grow.
QString LimitDefinitionEdit(QPlainTextEdit *edit, const QString &stored)
{
    const QString text = edit->toPlainText();
    // The stored length raises the limit: a definition that came in with 200 characters may keep
    // 200. Once it is cut to 190, 190 is stored and becomes the new limit, until 128 applies.
    const qsizetype allowed = std::max<qsizetype>(kDefinitionLimit, stored.size());
    if (text.size() <= allowed)
        return text;
    const qsizetype excess = text.size() - allowed;
    // The excess is taken off just before the caret, where typed or pasted text ends. With 135
    // characters, a limit of 128 and the caret at 50, characters 43 to 49 go and the caret moves
    // to 43. The lower bound keeps caret - excess from going negative.
    const qsizetype caret = std::max<qsizetype>(edit->textCursor().position(), excess);
    const QString kept = text.left(caret - excess) + text.mid(caret);
    // setPlainText would otherwise emit textChanged and call the edit handler again from inside
    // itself.
    const QSignalBlocker block(edit);
    edit->setPlainText(kept);
    // setPlainText puts the caret at the start, so it is set back to where the removed text began.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(int(caret - excess));
    edit->setTextCursor(cursor);
    return kept;
}

// QWidget itself has no read-only state, so both editor types are tried; a widget of another type
// is left as it is. A read-only field, unlike a disabled one, still lets its text be selected.
void SetEditable(QWidget *edit, bool editable)
{
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->setReadOnly(!editable);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        plain->setReadOnly(!editable);
}

// Opens and empties the results pane before the first line is added; clearing it later would wipe
// the banner and the path.
void StartResults(const QString &banner, const QString &path)
{
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->ShowResults();
        services->ClearResults();
    }
    CCoreServices::AddResult(banner);
    CCoreServices::AddResult(path);
}

void MarkModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

} // namespace

// The controls must all exist before ConnectControls and SetTexts, which find them by id. The
// vocabulary is loaded into m_members before FillLists shows it, and from then on edits stay in
// m_members until CommitList.
CMemberDlg::CMemberDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::Member);
    setWindowTitle(QStringLiteral("記述支援設定"));
    auto *columns = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    BuildLeftHalf(left);
    BuildRightHalf(right);
    // OK and Cancel end the left half and, made last, the Tab order, after the right half.
    auto *okCancel = new QVBoxLayout;
    AddOkCancelRow(this, okCancel);
    left->addLayout(okCancel, 3, 0, 1, 2);
    ConnectControls();

    AppendDocumentVocabulary(m_members, m_data.memberNames);
    m_halfWidth->setChecked(true);
    FillPaths();
    FillLists();
    SetTexts();
}

void CMemberDlg::BuildLeftHalf(QGridLayout *layout)
{
    layout->addWidget(MakeLabel(this, MemberControl::Help, QString()), 0, 0, 1, 2);
    qobject_cast<QLabel *>(FindControl(this, MemberControl::Help))->setWordWrap(true);

    auto *members = WithControlId(new QGroupBox(this), MemberControl::MemberGroup);
    auto *memberGrid = new QGridLayout(members);
    m_memberList = WithControlId(new QListWidget(members), MemberControl::MemberList);
    m_memberName = MakeSingleLineEdit(members, MemberControl::MemberName, LineLimits::PartLength);
    m_memberDefinition = MakeDefinitionEdit(members, MemberControl::MemberDefinition);
    m_deleteMember = MakeButton(members, MemberControl::DeleteMember, QStringLiteral("削除"));
    auto *memberButtons = new QHBoxLayout;
    memberButtons->addWidget(MakeButton(members, MemberControl::NewMember, QStringLiteral("新規")));
    memberButtons->addWidget(m_deleteMember);
    memberButtons->addWidget(
        MakeButton(members, MemberControl::DeleteAllMembers, QStringLiteral("すべて削除")));
    memberGrid->addWidget(m_memberList, 0, 0, 1, 2);
    memberGrid->addWidget(MakeLabel(members, MemberControl::MemberNameLabel, QString()), 1, 0);
    memberGrid->addWidget(m_memberName, 1, 1);
    memberGrid->addWidget(MakeLabel(members, MemberControl::MemberDefinitionLabel, QString()), 2, 0);
    memberGrid->addWidget(m_memberDefinition, 2, 1);
    memberGrid->addLayout(memberButtons, 3, 0, 1, 2);

    auto *states = WithControlId(new QGroupBox(this), MemberControl::StateGroup);
    auto *stateGrid = new QGridLayout(states);
    m_stateList = WithControlId(new QListWidget(states), MemberControl::StateList);
    m_stateName = MakeSingleLineEdit(states, MemberControl::StateName, LineLimits::PartLength);
    m_stateDefinition = MakeDefinitionEdit(states, MemberControl::StateDefinition);
    m_newState = MakeButton(states, MemberControl::NewState, QStringLiteral("新規"));
    m_deleteState = MakeButton(states, MemberControl::DeleteState, QStringLiteral("削除"));
    m_insertNegation = MakeButton(states, MemberControl::InsertNegation, QString());
    auto *negation = WithControlId(new QGroupBox(states), MemberControl::NegationGroup);
    auto *negationRow = new QHBoxLayout(negation);
    m_halfWidth = WithControlId(new QRadioButton(negation), MemberControl::HalfWidth);
    negationRow->addWidget(m_halfWidth);
    negationRow->addWidget(WithControlId(new QRadioButton(negation), MemberControl::FullWidth));
    auto *stateButtons = new QHBoxLayout;
    stateButtons->addWidget(m_newState);
    stateButtons->addWidget(m_deleteState);
    stateButtons->addWidget(m_insertNegation);
    stateGrid->addWidget(m_stateList, 0, 0, 1, 2);
    stateGrid->addWidget(MakeLabel(states, MemberControl::StateNameLabel, QString()), 1, 0);
    stateGrid->addWidget(m_stateName, 1, 1);
    stateGrid->addWidget(MakeLabel(states, MemberControl::StateDefinitionLabel, QString()), 2, 0);
    stateGrid->addWidget(m_stateDefinition, 2, 1);
    stateGrid->addLayout(stateButtons, 3, 0, 1, 2);
    stateGrid->addWidget(negation, 4, 0, 1, 2);

    // Builds one search box and hands its two line edits back through the reference parameters, so
    // that the member search and the state search share one layout.
    const auto findGroup = [this](int group, int nameLabel, int name, int definitionLabel, int definition,
                                  int find, int next, QLineEdit *&nameEdit, QLineEdit *&definitionEdit) {
        auto *box = WithControlId(new QGroupBox(this), group);
        auto *grid = new QGridLayout(box);
        nameEdit = MakeSingleLineEdit(box, name, LineLimits::PartLength);
        definitionEdit = MakeLineEdit(box, definition, kDefinitionLimit);
        grid->addWidget(MakeLabel(box, nameLabel, QString()), 0, 0);
        grid->addWidget(nameEdit, 0, 1);
        grid->addWidget(MakeLabel(box, definitionLabel, QString()), 1, 0);
        grid->addWidget(definitionEdit, 1, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(MakeButton(box, find, QStringLiteral("検索")));
        buttons->addWidget(MakeButton(box, next, QStringLiteral("次")));
        grid->addLayout(buttons, 2, 0, 1, 2);
        return box;
    };
    layout->addWidget(members, 1, 0);
    layout->addWidget(states, 1, 1);
    layout->addWidget(findGroup(MemberControl::MemberFindGroup, MemberControl::MemberFindNameLabel,
                                MemberControl::MemberFindName, MemberControl::MemberFindDefinitionLabel,
                                MemberControl::MemberFindDefinition, MemberControl::MemberFind,
                                MemberControl::MemberFindNext, m_findMemberName, m_findMemberDefinition),
                      2, 0);
    layout->addWidget(findGroup(MemberControl::StateFindGroup, MemberControl::StateFindNameLabel,
                                MemberControl::StateFindName, MemberControl::StateFindDefinitionLabel,
                                MemberControl::StateFindDefinition, MemberControl::StateFind,
                                MemberControl::StateFindNext, m_findStateName, m_findStateDefinition),
                      2, 1);
}

void CMemberDlg::BuildRightHalf(QVBoxLayout *layout)
{
    for (int id : {MemberControl::Purpose, MemberControl::DataFlow}) {
        QLabel *label = MakeLabel(this, id, QString());
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Lays out one row of path field, browse button and action button, and hands the field back
    // through edit.
    const auto pathRow = [](QWidget *box, QGridLayout *grid, int row, QLineEdit *&edit, int editId,
                            int browseId, const QString &browse, int actionId, const QString &action) {
        edit = MakeLineEdit(box, editId, 32767);
        grid->addWidget(edit, row, 0);
        grid->addWidget(MakeButton(box, browseId, browse), row, 1);
        grid->addWidget(MakeButton(box, actionId, action), row, 2);
    };
    // Puts an export row above an import row in one group; the ids tell the two uses of it apart.
    const auto fileGroup = [&](int group, int text, QLineEdit *&exportEdit, int exportId, int browseId,
                               int exportButton, QLineEdit *&importEdit, int importId, int openId,
                               int importButton) {
        auto *box = WithControlId(new QGroupBox(this), group);
        auto *grid = new QGridLayout(box);
        QLabel *label = MakeLabel(box, text, QString());
        label->setWordWrap(true);
        grid->addWidget(label, 0, 0, 1, 3);
        pathRow(box, grid, 1, exportEdit, exportId, browseId, QStringLiteral("参照"), exportButton,
                QStringLiteral("エクスポート"));
        pathRow(box, grid, 2, importEdit, importId, openId, QStringLiteral("開く"), importButton,
                QStringLiteral("インポート"));
        layout->addWidget(box);
    };
    fileGroup(MemberControl::GroupA, MemberControl::TextA, m_supportExportPath,
              MemberControl::SupportListExportPath, MemberControl::BrowseSupportListExport,
              MemberControl::ExportSupportList, m_supportImportPath, MemberControl::SupportListImportPath,
              MemberControl::OpenSupportListImport, MemberControl::ImportSupportList);
    fileGroup(MemberControl::GroupB, MemberControl::TextB, m_logicExportPath,
              MemberControl::LogicVocabularyExportPath, MemberControl::BrowseLogicVocabularyExport,
              MemberControl::ExportLogicVocabulary, m_logicImportPath,
              MemberControl::LogicVocabularyImportPath, MemberControl::OpenLogicVocabularyImport,
              MemberControl::ImportLogicVocabulary);
    auto *other = WithControlId(new QGroupBox(this), MemberControl::GroupC);
    auto *grid = new QGridLayout(other);
    QLabel *label = MakeLabel(other, MemberControl::TextC, QString());
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 3);
    pathRow(other, grid, 1, m_otherDocumentPath, MemberControl::OtherDocumentPath,
            MemberControl::OpenOtherDocument, QStringLiteral("開く"), MemberControl::ReadOtherDocument,
            QStringLiteral("読み取り"));
    layout->addWidget(other);
    layout->addStretch();
}

// Buttons are looked up by id because most of them have no member variable. It can therefore run
// only after both halves of the dialog are built.
void CMemberDlg::ConnectControls()
{
    const auto click = [this](int id, void (CMemberDlg::*handler)()) {
        connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    click(MemberControl::NewMember, &CMemberDlg::NewMember);
    click(MemberControl::DeleteMember, &CMemberDlg::DeleteMember);
    click(MemberControl::DeleteAllMembers, &CMemberDlg::DeleteAllMembers);
    click(MemberControl::NewState, &CMemberDlg::NewState);
    click(MemberControl::DeleteState, &CMemberDlg::DeleteState);
    click(MemberControl::InsertNegation, &CMemberDlg::InsertNegation);
    click(MemberControl::MemberFindNext, &CMemberDlg::FindNextMember);
    click(MemberControl::StateFindNext, &CMemberDlg::FindNextState);
    click(MemberControl::ExportSupportList, &CMemberDlg::ExportSupportList);
    click(MemberControl::ImportSupportList, &CMemberDlg::ImportSupportList);
    click(MemberControl::ExportLogicVocabulary, &CMemberDlg::ExportLogicVocabulary);
    click(MemberControl::ImportLogicVocabulary, &CMemberDlg::ImportLogicVocabulary);
    click(MemberControl::ReadOtherDocument, &CMemberDlg::ReadOtherDocument);
    connect(FindControl<QPushButton>(this, MemberControl::MemberFind), &QPushButton::clicked, this, [this] {
        // Dropping the current row makes FindNextMember start at the first member; the next button
        // skips this step and goes on from the selection.
        m_memberList->setCurrentRow(-1);
        FindNextMember();
    });
    connect(FindControl<QPushButton>(this, MemberControl::StateFind), &QPushButton::clicked, this, [this] {
        // Both rows are dropped, so the search starts with the first state of the first member and
        // not inside the selected one.
        m_memberList->setCurrentRow(-1);
        m_stateList->setCurrentRow(-1);
        FindNextState();
    });
    // Enter in a search field searches, as its find button does.
    for (QLineEdit *field : {m_findMemberName, m_findMemberDefinition})
        ClickOnEnter(field, FindControl<QPushButton>(this, MemberControl::MemberFind));
    for (QLineEdit *field : {m_findStateName, m_findStateDefinition})
        ClickOnEnter(field, FindControl<QPushButton>(this, MemberControl::StateFind));
    const auto browse = [this](int id, QLineEdit *edit, bool open) {
        connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, [this, edit, open] {
            // An empty path means that no file was chosen; the field then keeps its former text.
            const QString path = ChooseCsvFile(this, open, edit->text());
            if (!path.isEmpty())
                edit->setText(path);
        });
    };
    browse(MemberControl::BrowseSupportListExport, m_supportExportPath, false);
    browse(MemberControl::OpenSupportListImport, m_supportImportPath, true);
    browse(MemberControl::BrowseLogicVocabularyExport, m_logicExportPath, false);
    browse(MemberControl::OpenLogicVocabularyImport, m_logicImportPath, true);
    connect(FindControl<QPushButton>(this, MemberControl::OpenOtherDocument), &QPushButton::clicked, this,
            [this] {
                const QString path = QFileDialog::getOpenFileName(
                    this, GetMessageCatalog().OpenFileDialogTitle(), m_otherDocumentPath->text(),
                    QStringLiteral("*.zup"), nullptr, QFileDialog::DontUseNativeDialog);
                if (!path.isEmpty())
                    m_otherDocumentPath->setText(path);
            });
    // A click makes the row current before it selects it: the selection change shows it.
    const auto showMember = [this] {
        ShowSelectedMember();
        ShowSelectedState();
    };
    connect(m_memberList, &QListWidget::currentRowChanged, this, showMember);
    connect(m_memberList, &QListWidget::itemSelectionChanged, this, showMember);
    const auto showState = [this] {
        if (SelectedState() < 0)
            ClearStateEdits();
        else
            ShowSelectedState();
    };
    connect(m_stateList, &QListWidget::currentRowChanged, this, showState);
    connect(m_stateList, &QListWidget::itemSelectionChanged, this, showState);
    // textChanged also fires when the code sets or clears the text. InsertNegation relies on that,
    // and it is the reason why the fill methods switch the live flags off.
    connect(m_memberName, &QLineEdit::textChanged, this, &CMemberDlg::MemberEdited);
    connect(m_memberDefinition, &QPlainTextEdit::textChanged, this, &CMemberDlg::MemberEdited);
    connect(m_stateName, &QLineEdit::textChanged, this, [this] {
        StateEdited();
        UpdateNegationButton();
    });
    connect(m_stateDefinition, &QPlainTextEdit::textChanged, this, &CMemberDlg::StateEdited);
}

void CMemberDlg::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation comes first, so that the title and the texts below replace what it
    // set on the same controls.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.DescriptionSupportSettingsPlural());
    const QString definition = LanguageText(u"定義等:", u"definition etc.:");
    const QString find = LanguageText(u"検索", u"find");
    const std::pair<int, QString> texts[] = {
        {MemberControl::Help, catalog.DescriptionSupportListHelp()},
        {MemberControl::MemberGroup, catalog.MemberNamePlural()},
        {MemberControl::MemberNameLabel, catalog.MemberNameColon()},
        {MemberControl::MemberDefinitionLabel, definition},
        {MemberControl::DeleteAllMembers, LanguageText(u"すべて削除", u"delete all")},
        {MemberControl::StateGroup, catalog.StateNamePlural()},
        {MemberControl::StateNameLabel, catalog.StateNameColon()},
        {MemberControl::StateDefinitionLabel, definition},
        {MemberControl::InsertNegation, catalog.InsertNegation()},
        {MemberControl::NegationGroup, LanguageTerm(u"Negation")},
        {MemberControl::HalfWidth, LanguageText(u"半角", u"half-width")},
        {MemberControl::FullWidth, LanguageText(u"全角", u"full-width")},
        {MemberControl::MemberFindGroup, find},
        {MemberControl::MemberFindNameLabel, catalog.MemberNameColon()},
        {MemberControl::MemberFindDefinitionLabel, definition},
        {MemberControl::MemberFind, find},
        {MemberControl::MemberFindNext, LanguageText(u"次", u"next")},
        {MemberControl::StateFindGroup, find},
        {MemberControl::StateFindNameLabel, catalog.StateNameColon()},
        {MemberControl::StateFindDefinitionLabel, definition},
        {MemberControl::StateFind, find},
        {MemberControl::StateFindNext, LanguageText(u"次", u"next")},
        {MemberControl::Purpose, catalog.VocabularyCollectionPurpose()},
        {MemberControl::DataFlow, catalog.SupportListDataFlowHelp()},
        {MemberControl::TextA, catalog.SupportListDataFlowA()},
        {MemberControl::TextB, catalog.SupportListDataFlowB()},
        {MemberControl::TextC, catalog.SupportListDataFlowC()},
    };
    for (const auto &[id, text] : texts)
        SetControlText(this, id, text);
}

// Export paths fall back to a default built from the list's name when the document has none. The
// two CSV import fields are not filled, since no stored path is read for them.
void CMemberDlg::FillPaths()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stVocabularyPaths &paths = m_data.vocabularyPaths;
    m_supportExportPath->setText(paths.supportListExport.isEmpty()
                                     ? DefaultExportPath(catalog.ReferenceDictionaryPlural())
                                     : paths.supportListExport);
    m_otherDocumentPath->setText(paths.otherDocument);
    m_logicExportPath->setText(paths.logicVocabularyExport.isEmpty()
                                   ? DefaultExportPath(catalog.SentenceElementPlural())
                                   : paths.logicVocabularyExport);
}

// Counts the current row only while it is also selected: clearSelection leaves a current row
// behind, which must not be taken as the user's choice.
int CMemberDlg::SelectedMember() const
{
    return m_memberList->currentItem() && m_memberList->currentItem()->isSelected()
               ? m_memberList->currentRow()
               : -1;
}

int CMemberDlg::SelectedState() const
{
    return m_stateList->currentItem() && m_stateList->currentItem()->isSelected() ? m_stateList->currentRow()
                                                                                  : -1;
}

// Goes by m_currentMember, the member shown last, and not by the selection. The index can be out
// of date after members were removed, so it is checked against the count; null means that there is
// no such member.
CListedSettings *CMemberDlg::CurrentStates() const
{
    if (m_currentMember < 0 || size_t(m_currentMember) >= m_members.Count())
        return nullptr;
    return &m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(size_t(m_currentMember)).States();
}

// Redraws the lists from m_members after the whole list may have changed, and leaves nothing
// selected. The list signals are blocked while rows come and go; the two show methods then run
// once on the finished lists.
void CMemberDlg::FillLists()
{
    const QSignalBlocker blockMembers(m_memberList);
    const QSignalBlocker blockStates(m_stateList);
    m_memberList->clear();
    m_stateList->clear();
    for (size_t i = 0; i < m_members.Count(); ++i)
        m_memberList->addItem(m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(i).name);
    m_memberList->setCurrentRow(-1);
    ShowSelectedMember();
    ShowSelectedState();
}

// Shows the selected member and refills m_stateList with its states, none of them selected. The
// state fields are not touched here, so ShowSelectedState has to follow, as it does at each call.
void CMemberDlg::ShowSelectedMember()
{
    // setText on the name fires MemberEdited while the definition field still holds the previous
    // member's text. With the flag on, that text would be stored in the newly selected member.
    m_memberEditsLive = false;
    const int selected = SelectedMember();
    const QSignalBlocker blockStates(m_stateList);
    m_stateList->clear();
    if (selected >= 0) {
        // Remembered for CurrentStates and not reset when the selection goes away.
        m_currentMember = selected;
        const auto &member = m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(size_t(selected));
        m_memberName->setText(member.name);
        m_memberDefinition->setPlainText(member.definition);
        for (size_t i = 0; i < member.States().Count(); ++i)
            m_stateList->addItem(member.States().ItemAt<CMemberDlgStateListedSettingsItem>(i).name);
        m_stateList->setCurrentRow(-1);
    } else {
        m_memberName->clear();
        m_memberDefinition->clear();
    }
    SetEditable(m_memberName, selected >= 0);
    SetEditable(m_memberDefinition, selected >= 0);
    m_deleteMember->setEnabled(selected >= 0);
    m_memberEditsLive = true;
}

// Shows the selected state, with three outcomes: without a member even New is disabled, with a
// member but no state only New is available, and with a state the fields open for editing. Both
// early returns go through ClearStateEdits, which turns m_stateEditsLive on again.
void CMemberDlg::ShowSelectedState()
{
    m_stateEditsLive = false;
    CListedSettings *states = SelectedMember() >= 0 ? CurrentStates() : nullptr;
    const int selected = SelectedState();
    if (!states) {
        m_newState->setEnabled(false);
        ClearStateEdits();
        return;
    }
    m_newState->setEnabled(true);
    if (selected < 0 || size_t(selected) >= states->Count()) {
        ClearStateEdits();
        return;
    }
    const auto &state = states->ItemAt<CMemberDlgStateListedSettingsItem>(size_t(selected));
    m_stateName->setText(state.name);
    m_stateDefinition->setPlainText(state.definition);
    SetEditable(m_stateName, true);
    SetEditable(m_stateDefinition, true);
    m_deleteState->setEnabled(true);
    // Called explicitly because setText above may have run while the field was still read-only, or
    // may have changed nothing and so sent no signal.
    UpdateNegationButton();
    m_stateEditsLive = true;
}

// Empties and locks the state fields without touching the stored state: the flag is off while
// clear() fires textChanged.
void CMemberDlg::ClearStateEdits()
{
    m_stateEditsLive = false;
    m_stateName->clear();
    m_stateDefinition->clear();
    SetEditable(m_stateName, false);
    SetEditable(m_stateDefinition, false);
    m_deleteState->setEnabled(false);
    // This comes after the name is cleared, because clearing can enable the button through
    // UpdateNegationButton while the field is still editable.
    m_insertNegation->setEnabled(false);
    m_stateEditsLive = true;
}

// Offers the negation sign only for an editable name on which ParseNegationPrefix counts no
// negation yet.
void CMemberDlg::UpdateNegationButton()
{
    m_insertNegation->setEnabled(!m_stateName->isReadOnly() &&
                                 ParseNegationPrefix(m_stateName->text()).count == 0);
}

// Copies both fields into the selected member on a change of either, and repeats the name in its
// row. It leaves at once while ShowSelectedMember is filling the fields.
void CMemberDlg::MemberEdited()
{
    const int selected = SelectedMember();
    if (!m_memberEditsLive || selected < 0)
        return;
    auto &member = m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(size_t(selected));
    member.name = m_memberName->text();
    // The former definition is passed in before it is overwritten, because its length decides how
    // much text is allowed.
    member.definition = LimitDefinitionEdit(m_memberDefinition, member.definition);
    m_memberList->item(selected)->setText(member.name);
}

// Works like MemberEdited for the selected state, but the states belong to m_currentMember, so the
// row is also checked against that member's state count.
void CMemberDlg::StateEdited()
{
    CListedSettings *states = CurrentStates();
    const int selected = SelectedState();
    if (!m_stateEditsLive || !states || selected < 0 || size_t(selected) >= states->Count())
        return;
    auto &state = states->ItemAt<CMemberDlgStateListedSettingsItem>(size_t(selected));
    state.name = m_stateName->text();
    state.definition = LimitDefinitionEdit(m_stateDefinition, state.definition);
    m_stateList->item(selected)->setText(state.name);
}

void CMemberDlg::NewMember()
{
    if (m_members.Count() >= size_t(kMaxMembers)) {
        Warn(GetMessageCatalog().TooManyMemberNames());
        return;
    }
    // The item is appended before its row becomes current, since the row change at once reads the
    // item of that index from m_members.
    m_members.Append(std::make_unique<CMemberDlgMemberListedSettingsItem>(QString(), QString()));
    m_memberList->addItem(QString());
    m_memberList->setCurrentRow(m_memberList->count() - 1);
    ShowSelectedMember();
    ShowSelectedState();
}

// Removes the member from the list and from m_members and selects the one that moves up into its
// row. If the last row was deleted, nothing is selected.
void CMemberDlg::DeleteMember()
{
    const int selected = SelectedMember();
    if (selected < 0)
        return;
    {
        // Between the two removals the rows and the items do not match, so a signal sent then
        // would show the wrong member.
        const QSignalBlocker block(m_memberList);
        // takeItem hands the row over to the caller, who has to delete it.
        delete m_memberList->takeItem(selected);
        m_members.RemoveAt(size_t(selected));
        m_memberList->setCurrentRow(selected < m_memberList->count() ? selected : -1);
    }
    ShowSelectedMember();
    ShowSelectedState();
}

// Empties only the working list; the document keeps its members until CommitList.
void CMemberDlg::DeleteAllMembers()
{
    m_members.Clear();
    FillLists();
}

// Adds an empty state to the shown member, but only if the member list has no problem. A repair
// redraws both lists and drops the selection, so after any problem the user has to choose a member
// and press New again.
void CMemberDlg::NewState()
{
    if (CheckMembers())
        return;
    CListedSettings *states = CurrentStates();
    if (!states)
        return;
    states->Append(std::make_unique<CMemberDlgStateListedSettingsItem>(QString(), QString()));
    m_stateList->addItem(QString());
    m_stateList->setCurrentRow(m_stateList->count() - 1);
    ShowSelectedState();
}

// Unlike DeleteMember, this leaves nothing selected afterwards, so the state fields are emptied
// and locked.
void CMemberDlg::DeleteState()
{
    CListedSettings *states = CurrentStates();
    const int selected = SelectedState();
    if (!states || selected < 0)
        return;
    {
        // Keeps the state handlers from running while the row is gone but the item still exists.
        const QSignalBlocker block(m_stateList);
        delete m_stateList->takeItem(selected);
        states->RemoveAt(size_t(selected));
        m_stateList->setCurrentRow(-1);
    }
    ShowSelectedState();
}

// Puts the sign in front of the name in the chosen width. The textChanged that follows carries the
// new name into the state and its row and sets the button anew.
void CMemberDlg::InsertNegation()
{
    m_stateName->setText((m_halfWidth->isChecked() ? QStringLiteral("¬") : QStringLiteral("￢")) +
                         m_stateName->text());
}

// Selects the next member after the selection whose name and definition both contain the search
// texts. An empty field matches everything, but with both empty nothing is searched and the
// selection is dropped.
void CMemberDlg::FindNextMember()
{
    const QString name = m_findMemberName->text();
    const QString definition = m_findMemberDefinition->text();
    int found = -1;
    if (!name.isEmpty() || !definition.isEmpty()) {
        // With row 4 selected the search starts at 5; without a selection, -1 + 1 gives 0. A
        // search without a hit clears the selection, so the next press begins at the top again.
        for (size_t i = size_t(SelectedMember() + 1); i < m_members.Count(); ++i) {
            const auto &member = m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(i);
            if (member.name.contains(name) && member.definition.contains(definition)) {
                found = int(i);
                break;
            }
        }
    }
    m_memberList->setCurrentRow(found);
    if (found < 0)
        m_memberList->clearSelection();
    ShowSelectedMember();
    ShowSelectedState();
}

// Searches the states of all members from the selected state on, and selects both the member and
// the state found. Without a hit both selections are dropped, so that the next press starts from
// the first member.
void CMemberDlg::FindNextState()
{
    const QString name = m_findStateName->text();
    const QString definition = m_findStateDefinition->text();
    int foundMember = -1;
    int foundState = -1;
    if (!name.isEmpty() || !definition.isEmpty()) {
        const int startMember = std::max(SelectedMember(), 0);
        // With state 3 of member 2 selected, member 2 is searched from state 4 on. Later members
        // start at 0, because the loop resets startState after its first round.
        int startState = SelectedMember() >= 0 ? SelectedState() + 1 : 0;
        for (size_t m = size_t(startMember); m < m_members.Count() && foundMember < 0; ++m, startState = 0) {
            const CListedSettings &states = m_members.ItemAt<CMemberDlgMemberListedSettingsItem>(m).States();
            for (size_t s = size_t(startState); s < states.Count(); ++s) {
                const auto &state = states.ItemAt<CMemberDlgStateListedSettingsItem>(s);
                if (state.name.contains(name) && state.definition.contains(definition)) {
                    foundMember = int(m);
                    foundState = int(s);
                    break;
                }
            }
        }
    }
    m_memberList->setCurrentRow(foundMember);
    if (foundMember < 0)
        m_memberList->clearSelection();
    ShowSelectedMember();
    // Set only now, because ShowSelectedMember refills the state list with the found member's
    // states and selects none of them.
    m_stateList->setCurrentRow(foundState);
    ShowSelectedState();
}

// Returns true whether or not the user agreed to the repair: a problem was found, so the caller
// must stop. After a repair the lists are redrawn and rows or indexes read earlier no longer hold.
bool CMemberDlg::AskAndRepair(const stVocabularyProblem &problem)
{
    if (AskOkCancel(VocabularyProblemQuestion(m_members, problem))) {
        RepairVocabularyProblem(m_members, problem);
        FillLists();
    }
    return true;
}

// True means that a problem was found and the caller has to give up, not that the members are in
// order. CheckStates follows the same rule for the states of one member.
bool CMemberDlg::CheckMembers()
{
    const stVocabularyProblem problem = FindMemberProblem(m_members);
    return problem && AskAndRepair(problem);
}

bool CMemberDlg::CheckStates(size_t member)
{
    const stVocabularyProblem problem = FindStateProblem(m_members, member);
    return problem && AskAndRepair(problem);
}

// Checks the members, then the states of each one, and writes the list to the document only if no
// problem turned up. The first problem ends the attempt, even when it was repaired, so several
// problems take several attempts. Exports and readings call this too, so the document can change
// before OK is pressed.
bool CMemberDlg::CommitList()
{
    if (CheckMembers())
        return false;
    for (size_t i = 0; i < m_members.Count(); ++i) {
        if (CheckStates(i))
            return false;
    }
    std::vector<stMemberEntry> vocabulary = VocabularyFromList(m_members);
    // Only a change makes the document need saving.
    const bool changed = !SameVocabulary(vocabulary, m_data.memberNames);
    m_data.memberNames = std::move(vocabulary);
    m_data.vocabularyPaths.supportListExport = m_supportExportPath->text();
    m_data.vocabularyPaths.otherDocument = m_otherDocumentPath->text();
    if (changed)
        MarkModified();
    return true;
}

// Closes the dialog only when the list was committed; otherwise it stays open with the list as it
// is or as repaired.
void CMemberDlg::accept()
{
    if (CommitList())
        QDialog::accept();
}

void CMemberDlg::TakeUpReading()
{
    // What the reading added to members the list holds is shown too, so that OK keeps it.
    MergeVocabularyIntoList(m_members, m_data.memberNames);
    FillLists();
}

// Commits first, so that the exported file and the document hold the same checked list; a list
// with a problem is not exported.
void CMemberDlg::ExportSupportList()
{
    if (!CommitList())
        return;
    const QString path = m_supportExportPath->text();
    if (!ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    BuildSupportListCsv(m_members, writer);
    WriteCsv(writer, path, GetMessageCatalog().ReferenceDictionaryPlural());
}

// Reads a CSV file into the document's vocabulary, not into m_members, so after true the caller
// has to run TakeUpReading. False means that the file could not be read, has the wrong layout or
// has a ragged row; the vocabulary is untouched then, since these checks come before the import.
bool CMemberDlg::ImportFile(const QString &path, bool supportList)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    QString text;
    if (!ReadCsv(path, text))
        return false;
    const QList<QStringList> rows = ParseCsvText(text);
    const VocabularyLayout layout = DetectVocabularyLayout(rows);
    // A logic-vocabulary file with definitions has the four cells of the list first; other layouts misread.
    const bool fits = supportList ? layout == VocabularyLayout::SupportList ||
                                        layout == VocabularyLayout::LogicVocabularyWithDefinitions
                                  : layout == VocabularyLayout::LogicVocabulary ||
                                        layout == VocabularyLayout::LogicVocabularyWithDefinitions;
    // A support list is refused by the logic import, and a logic vocabulary without definitions by
    // the support list import. The layout with definitions passes in both.
    if (!fits) {
        RefuseLayout(path,
                     supportList ? catalog.ReferenceDictionaryPlural() : catalog.SentenceElementPlural());
        return false;
    }
    // Any result but 0 refuses the file. CsvRowFirstLine turns the row into a line of the text for
    // the message, since a quoted cell may spread one row over several lines.
    if (const int line = FindRaggedVocabularyRow(rows, layout)) {
        RefuseRaggedLine(path, int(CsvRowFirstLine(text, line)));
        return false;
    }
    // The results pane is cleared only once the file has been accepted, so a refused file leaves
    // the earlier results in place.
    StartResults(supportList ? catalog.ImportDefinitionsStartBanner()
                             : catalog.ImportMemberStateNamesStartBanner(),
                 path);
    // A full copy, because the import changes the vocabulary in place; the document is marked as
    // modified only if something really differs afterwards.
    const std::vector<stMemberEntry> before = m_data.memberNames;
    if (supportList)
        ImportSupportListRows(m_data, rows, CCoreServices::AddResult);
    else
        ImportVocabularyRows(m_data, rows, CCoreServices::AddResult);
    CCoreServices::AddResult(supportList ? catalog.ImportDefinitionsEndBanner()
                                         : catalog.ImportMemberStateNamesEndBanner());
    if (!SameVocabulary(m_data.memberNames, before))
        MarkModified();
    return true;
}

// The list is committed first because the import works on the document's vocabulary and has to
// find the user's latest edits there.
void CMemberDlg::ImportSupportList()
{
    if (!CommitList())
        return;
    const QString path = PathOrChosenFile(
        m_supportImportPath, FindControl<QPushButton>(this, MemberControl::OpenSupportListImport));
    if (path.isEmpty() || !ImportFile(path, true))
        return;
    TakeUpReading();
    InformImported(GetMessageCatalog().ReferenceDictionaryPlural(), path);
}

// Builds the file from the document and not from m_members, so edits that were not committed yet
// do not reach it. If the builder reports failure, the user is warned and no file is written.
void CMemberDlg::ExportLogicVocabulary()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString path = m_logicExportPath->text();
    if (!ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    if (!BuildLogicVocabularyCsv(m_data, true, writer)) {
        Warn(catalog.TooManyLinesOver10000());
        return;
    }
    // The path is remembered only after the file was written. CommitList does not store this one,
    // unlike the support list path.
    if (WriteCsv(writer, path, catalog.SentenceElementPlural()))
        m_data.vocabularyPaths.logicVocabularyExport = path;
}

// Imports without committing the list first. The names go into the document's vocabulary, and
// TakeUpReading merges them into a list that may still hold uncommitted edits.
void CMemberDlg::ImportLogicVocabulary()
{
    const QString path = PathOrChosenFile(
        m_logicImportPath, FindControl<QPushButton>(this, MemberControl::OpenLogicVocabularyImport));
    if (path.isEmpty() || !ImportFile(path, false))
        return;
    TakeUpReading();
    InformImported(GetMessageCatalog().SentenceElementPlural(), path);
}

// Takes over the member and state names of another document. The list is committed first, as for
// the support list import, so that the reading adds to the current state of the vocabulary.
void CMemberDlg::ReadOtherDocument()
{
    if (!CommitList())
        return;
    QString path = PathOrChosenFile(m_otherDocumentPath,
                                    FindControl<QPushButton>(this, MemberControl::OpenOtherDocument));
    if (path.isEmpty())
        return;
    // A path pasted with quotation marks around it is accepted: "names.zup" in quotes becomes
    // names.zup.
    while (path.startsWith(u'"'))
        path.remove(0, 1);
    while (path.endsWith(u'"'))
        path.chop(1);
    const std::vector<stMemberEntry> before = m_data.memberNames;
    // Any result other than Read counts as a failure, and the list is then left as it is.
    if (CXmlSerializer(m_data).ReadMemberNamesFromFile(path) != CXmlSerializer::Read) {
        ExchangeDialogs::Warn(GetMessageCatalog().LoadMemberAndStateNamesFailed());
        return;
    }
    if (!SameVocabulary(m_data.memberNames, before))
        MarkModified();
    TakeUpReading();
    InformImported(GetMessageCatalog().ReferenceDictionaryPlural(), m_otherDocumentPath->text());
}
