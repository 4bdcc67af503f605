/*
 * Lists the names held in the name tables, registers names starting from the active window's
 * function, and can empty the tables. The radio buttons hold the state: the target chooses the
 * kinds that are listed and, together with the range, what OnRegister enters. Registering and
 * deleting both end in RefreshList, which reads the tables again instead of patching the list.
 */
#include "importers/widgets/CSmdlDbregDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CDictionaryTranslation.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/dictionary/DictionaryMessages.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "platform/ui/DialogControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace RegIds = SmdlDbregDlgIds;

// The document is kept by reference, so it must outlive the dialog; OnRegister reads its
// functionHolder.
CSmdlDbregDlg::CSmdlDbregDlg(CDocumentData &document, QWidget *parent)
    : CDictionaryDialog(parent), m_document(document)
{
    SetDialogId(this, RegIds::Dialog);
    BuildControls();
    OnInitDialog();
}

void CSmdlDbregDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_list = MakeDictionaryList(this);
    layout->addWidget(m_list, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(MakeRangeGroup(this, DictionaryIds::RangeGroup, QStringLiteral("登録範囲")));
    choices->addWidget(MakeTargetGroup(this, QStringLiteral("登録対象")));
    layout->addLayout(choices);

    auto *buttons = new QHBoxLayout;
    m_register = MakeButton(this, RegIds::Register, QStringLiteral("登録"));
    QPushButton *deleteAll = MakeButton(this, RegIds::DeleteAll, QStringLiteral("全削除"));
    QPushButton *cancel = MakeButton(this, DictionaryIds::Cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(m_register);
    buttons->addWidget(deleteAll);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Keeps Enter from pressing one of these, above all the one that deletes everything.
    for (QPushButton *button : {m_register, deleteAll, cancel})
        button->setAutoDefault(false);

    connect(m_register, &QPushButton::clicked, this, &CSmdlDbregDlg::OnRegister);
    connect(deleteAll, &QPushButton::clicked, this, &CSmdlDbregDlg::OnDeleteAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes only from the button the user picks, not also from the one losing its check as
    // toggled would, so the list is read once per choice. The range buttons are left out because
    // RefreshList does not use the range.
    for (int id : {DictionaryIds::MemberNames, DictionaryIds::StateNames, DictionaryIds::MemberAndStateNames,
                   DictionaryIds::FunctionNames})
        connect(FindControl<QRadioButton>(this, id), &QRadioButton::clicked, this,
                &CSmdlDbregDlg::RefreshList);
}

void CSmdlDbregDlg::OnInitDialog()
{
    if (!OpenDictionary())
        return;
    // Both choices are set before RefreshList, which asks ShownKinds what to list.
    CheckRadio(this, DictionaryIds::AllFunctions);
    CheckRadio(this, DictionaryIds::MemberAndStateNames);
    RefreshList();
    const CMessageCatalog &catalogue = GetMessageCatalog();
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(catalogue.RegisterParallelTranslation());
    FindControl<QGroupBox>(this, DictionaryIds::RangeGroup)->setTitle(catalogue.RegistrationRange());
    FindControl<QGroupBox>(this, DictionaryIds::TargetGroup)->setTitle(catalogue.RegistrationTarget());
    TranslateRangeButtons(this);
    TranslateTargetButtons(this);
    m_register->setText(catalogue.Registration());
    FindControl<QPushButton>(this, RegIds::DeleteAll)->setText(LanguageText(u"全削除", u"delete all"));
}

void CSmdlDbregDlg::RefreshList()
{
    m_list->clear();
    // Local, unlike m_rows in the editor dialogs, because nothing here reads a row back after the
    // list is filled.
    CTranslationDictionary::Rows rows;
    CNameTables tables(m_dictionary);
    if (!tables.List(ShownKinds(this), rows))
        ShowWarningBox(DictionaryFailureText(m_dictionary));
    FillDictionaryList(m_list, rows, true);
}

void CSmdlDbregDlg::OnRegister()
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    // Without an active window that has a function the click does nothing.
    if (!window || !window->function)
        return;
    // Disabled until Register returns, so that a second click cannot start another run meanwhile.
    m_register->setEnabled(false);
    const bool registered = CDictionaryTranslation(m_dictionary, m_document.functionHolder)
                                .Register(*window->function, RangeOf(this), TargetsOf(this));
    m_register->setEnabled(true);
    if (registered)
        RefreshList();
}

void CSmdlDbregDlg::OnDeleteAll()
{
    CNameTables tables(m_dictionary);
    // The kinds are emptied one after another, whatever target is checked. If State fails and
    // TellFailure returns false, Member has already been handled, Function is left alone and the
    // list is not read again.
    for (int kind : {NameKind::Member, NameKind::State, NameKind::Function}) {
        if (!tables.DeleteAll(kind) && !TellFailure())
            return;
    }
    RefreshList();
}
