/*
 * Builds a grid of feature buttons that start disabled and become usable as callers register
 * actions by control id. Two hashes share that id as key: m_buttons is filled while the controls
 * are built, m_actions by SetAction, and a click looks up its action at that moment. The controls
 * are created with Japanese captions, which are then replaced through the ids by texts in the
 * catalogue's language.
 */
#include "app/COptionalFeaturesDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/DialogControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWideButtonHeight = 64;

QGroupBox *MakeGroup(QWidget *parent, int id, const QString &caption)
{
    auto *group = WithControlId(new QGroupBox(caption, parent), id);
    // The layout installs itself on the group, where callers reach it again through
    // group->layout().
    new QVBoxLayout(group);
    return group;
}

} // namespace

COptionalFeaturesDlg::COptionalFeaturesDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, OptionalFeaturesIds::Dialog);
    // Must run before OnInitDialog, which uses the entries of m_buttons without testing them for
    // null.
    BuildControls();
    OnInitDialog();
}

QPushButton *COptionalFeaturesDlg::AddButton(int id, const QString &caption)
{
    QPushButton *button = MakeButton(this, id, caption);
    button->setEnabled(false);
    // The id is captured, not an action: none exists yet at this point, and a later SetAction for
    // the same id takes effect without a new connection.
    connect(button, &QPushButton::clicked, this, [this, id] {
        // value() returns a copy, so the running action stays intact even if it registers another
        // one for its own button.
        if (const auto action = m_actions.value(id))
            action();
    });
    m_buttons.insert(id, button);
    return button;
}

void COptionalFeaturesDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Rows 0 and 1 of the grid take the single buttons; the two groups share row 2.
    const auto wide = [this, grid](int id, const QString &caption, int row, int column) {
        QPushButton *button = AddButton(id, caption);
        button->setMinimumHeight(kWideButtonHeight);
        grid->addWidget(button, row, column);
    };
    wide(OptionalFeaturesIds::CSourceImport, QStringLiteral("C/C++ソースの読み込み"), 0, 0);
    wide(OptionalFeaturesIds::JapaneseProcessing, QStringLiteral("日本語処理"), 0, 1);
    wide(OptionalFeaturesIds::SpecConversion, QStringLiteral("要求仕様書の変換"), 0, 2);
    wide(OptionalFeaturesIds::JamaLink, QStringLiteral("Jama連携"), 1, 0);

    QGroupBox *simulink = MakeGroup(this, OptionalFeaturesIds::SimulinkGroup, QStringLiteral("Simulink"));
    // The other elements take their type from the written-out std::pair, so one such element must
    // remain when the list is changed.
    for (const auto &[id, caption] :
         {std::pair{OptionalFeaturesIds::SimulinkImport, u"Simulinkモデルの読み込み"},
          {OptionalFeaturesIds::RunTranslation, u"対訳実行"},
          {OptionalFeaturesIds::TranslationSettings, u"対訳設定"},
          {OptionalFeaturesIds::TranslationRegistration, u"対訳登録"},
          {OptionalFeaturesIds::MeaningSettings, u"意味設定"},
          {OptionalFeaturesIds::SignalSelection, u"信号名選択と検査式生成"}})
        simulink->layout()->addWidget(AddButton(id, QString::fromUtf16(caption)));
    grid->addWidget(simulink, 2, 0, Qt::AlignTop);

    QGroupBox *stateTable =
        MakeGroup(this, OptionalFeaturesIds::StateTableGroup, QStringLiteral("状態遷移表"));
    for (const auto &[id, caption] :
         {std::pair{OptionalFeaturesIds::UpdateStateTable, u"状態遷移表を更新"},
          {OptionalFeaturesIds::UpdateStateTableWithChildren, u"状態遷移表を更新(子機能含む)"},
          {OptionalFeaturesIds::ImportZipcText, u"テキスト形式からのインポート"},
          {OptionalFeaturesIds::ExportZipcText, u"テキスト形式へのエクスポート"}})
        stateTable->layout()->addWidget(AddButton(id, QString::fromUtf16(caption)));
    // Top alignment lets this group of four buttons keep its own height beside the Simulink group
    // with six, instead of being stretched to match.
    grid->addWidget(stateTable, 2, 1, Qt::AlignTop);
    layout->addLayout(grid);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    // Close is made without AddButton, so it is enabled at once and is not in m_buttons: Button()
    // gives null for its id and SetAction ignores it.
    QPushButton *close = MakeButton(this, OptionalFeaturesIds::Close, QStringLiteral("閉じる"));
    // The launcher opens with the focus on Close, which Enter presses: Enter runs a feature only
    // once the user has moved the focus to its button. Tab goes from Close to the first feature.
    close->setDefault(true);
    close->setFocus();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
}

void COptionalFeaturesDlg::OnInitDialog()
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    // Comes before the texts below, which are the final ones for the feature buttons and the state
    // table group. Close and the Simulink group get no further text after this call.
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(catalogue.OptionalFeatures());
    const bool japanese = CMessageCatalog::IsJapanese(catalogue.GetLanguage());
    // Serves the captions that are given here in both languages; the others come from the
    // catalogue.
    const auto pick = [japanese](const char16_t *ja, const char16_t *en) {
        return QString::fromUtf16(japanese ? ja : en);
    };
    const std::pair<int, QString> captions[] = {
        {OptionalFeaturesIds::CSourceImport, pick(u"C/C++ソースの読み込み", u"read C/C++ source code")},
        {OptionalFeaturesIds::JapaneseProcessing, pick(u"日本語処理", u"Japanese processing")},
        {OptionalFeaturesIds::SpecConversion,
         pick(u"要求仕様書の変換", u"convert requirement specification")},
        {OptionalFeaturesIds::JamaLink, catalogue.JamaLink()},
        {OptionalFeaturesIds::SimulinkImport, catalogue.ReadSimulinkModel()},
        {OptionalFeaturesIds::RunTranslation, catalogue.ExecuteParallelTranslation()},
        {OptionalFeaturesIds::TranslationSettings, catalogue.SetParallelTranslation()},
        {OptionalFeaturesIds::TranslationRegistration, catalogue.RegisterParallelTranslation()},
        {OptionalFeaturesIds::MeaningSettings, catalogue.SetMeaning()},
        {OptionalFeaturesIds::SignalSelection,
         pick(u"信号名選択と検査式生成", u"generate inspection expression")},
        {OptionalFeaturesIds::UpdateStateTable, catalogue.UpdateStateTransitTable()},
        {OptionalFeaturesIds::UpdateStateTableWithChildren,
         catalogue.UpdateStateTransitTableWithDescendants()},
        {OptionalFeaturesIds::ImportZipcText, pick(u"テキスト形式からのインポート", u"import from text")},
        {OptionalFeaturesIds::ExportZipcText, pick(u"テキスト形式へのエクスポート", u"export to text")},
    };
    // An id listed above must have gone through AddButton, since value() gives null for an unknown
    // one. A new feature button needs an entry in both places, or it keeps its Japanese caption.
    for (const auto &[id, caption] : captions)
        m_buttons.value(id)->setText(Capitalize(caption));
    // Groups are not in m_buttons, so this one is looked up by its control id.
    FindControl<QGroupBox>(this, OptionalFeaturesIds::StateTableGroup)
        ->setTitle(Capitalize(catalogue.StateTransitTable()));
}

void COptionalFeaturesDlg::SetAction(int buttonId, std::function<void()> action)
{
    // An id without a button drops the action. Registering again replaces the earlier action. An
    // empty function enables the button too, but the test in AddButton makes its click do nothing.
    QPushButton *button = m_buttons.value(buttonId);
    if (!button)
        return;
    m_actions.insert(buttonId, std::move(action));
    button->setEnabled(true);
}
