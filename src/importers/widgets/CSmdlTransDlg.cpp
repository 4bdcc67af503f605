/*
 * Lets the user pick a range, a kind of name and a language, then hands these choices to a
 * CDictionaryTranslation working with the inherited dictionary. The constructor creates the
 * controls with Japanese texts first, because OnInitDialog looks them up by id to set the defaults
 * and captions. The radio buttons are the only store of the choices: OnRun reads them at each
 * click and leaves the dialog open for another run.
 */
#include "importers/widgets/CSmdlTransDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CDictionaryTranslation.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "platform/ui/DialogControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace TransIds = SmdlTransDlgIds;

CSmdlTransDlg::CSmdlTransDlg(CDocumentData &document, QWidget *parent)
    : CDictionaryDialog(parent), m_document(document)
{
    SetDialogId(this, TransIds::Dialog);
    BuildControls();
    OnInitDialog();
}

void CSmdlTransDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeRangeGroup(this, DictionaryIds::RangeGroup, QStringLiteral("範囲")));
    layout->addWidget(MakeTargetGroup(this, QStringLiteral("対象")));
    layout->addWidget(MakeRadioGroup(
        this, TransIds::LanguageGroup, QStringLiteral("言語"),
        {{TransIds::Japanese, QStringLiteral("日本語")}, {TransIds::English, QStringLiteral("英語")}}));

    auto *buttons = new QHBoxLayout;
    m_run = MakeButton(this, TransIds::Run, QStringLiteral("対訳実行"));
    QPushButton *cancel = MakeButton(this, DictionaryIds::Cancel, QStringLiteral("キャンセル"));
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could start a
    // translation without this.
    m_run->setAutoDefault(false);
    cancel->setAutoDefault(false);

    connect(m_run, &QPushButton::clicked, this, &CSmdlTransDlg::OnRun);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSmdlTransDlg::OnInitDialog()
{
    // A failed open ends the setup here, before the defaults and the captions of the interface
    // language are set.
    if (!OpenDictionary())
        return;
    // With these defaults an untouched dialog gives RangeOf = All and TargetsOf = {true, true,
    // false}: members and states, but not unit functions.
    CheckRadio(this, DictionaryIds::AllFunctions);
    CheckRadio(this, DictionaryIds::MemberAndStateNames);
    CheckRadio(this, TransIds::Japanese);
    const CMessageCatalog &catalogue = GetMessageCatalog();
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(catalogue.ExecuteParallelTranslation());
    FindControl<QGroupBox>(this, DictionaryIds::RangeGroup)->setTitle(LanguageText(u"範囲", u"range"));
    FindControl<QGroupBox>(this, DictionaryIds::TargetGroup)->setTitle(LanguageText(u"対象", u"target"));
    FindControl<QGroupBox>(this, TransIds::LanguageGroup)->setTitle(LanguageText(u"言語", u"language"));
    FindControl<QRadioButton>(this, TransIds::Japanese)->setText(LanguageText(u"日本語", u"Japanese"));
    FindControl<QRadioButton>(this, TransIds::English)->setText(LanguageText(u"英語", u"English"));
    TranslateRangeButtons(this);
    TranslateTargetButtons(this);
    m_run->setText(LanguageText(u"変換", u"convert"));
}

void CSmdlTransDlg::OnRun()
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    if (!window || !window->function)
        return;
    // The button is off while Translate runs, so a click handled in the meantime cannot start a
    // second run.
    m_run->setEnabled(false);
    CDictionaryTranslation(m_dictionary, m_document.functionHolder)
        .Translate(*window->function, RangeOf(this), TargetsOf(this),
                   IsRadioChecked(this, TransIds::English));
    m_run->setEnabled(true);
}
