/*
 * Lets the user enter a search text and choose where to look, and turns the state of the controls
 * into search options; the search itself is left to whoever receives FindRequested. The
 * constructor builds the controls first, then sets defaults and catalogue captions. UpdateControls
 * derives which controls are enabled from the text, the ticked targets and m_searchRunning, and
 * OnFind goes by the enabled state of the Find button, so whatever changes one of these must be
 * followed by UpdateControls.
 */
#include "panes/CAdvancedSearchDlg.h"

#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace AdvancedSearchDlg;

// Created without a parent; the dialog takes the group over when the grid that holds it is added
// to the dialog's layout.
QGroupBox *MakeGroup(int id, const QString &text)
{
    return WithControlId(new QGroupBox(text), id);
}

// The layout belongs to a group box, so the control becomes a child of that group.
template <class T> T *AddControl(QLayout *layout, int id, const QString &text)
{
    auto *control = WithControlId(new T(text), id);
    layout->addWidget(control);
    return control;
}

int32_t Ticked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

CAdvancedSearchDlg::CAdvancedSearchDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, Dialog);
    setWindowTitle(QStringLiteral("検索"));
    BuildControls();
    OnInitDialog();
}

// Creates the controls and connects them. The captions given here are placeholders in the sense
// that OnInitDialog sets them again from the message catalogue.
void CAdvancedSearchDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(MakeLabel(this, FindWhatLabel, QStringLiteral("検索する文字列")));
    m_findText = MakeLineEdit(this, FindText, stSearchOptions::kMaxSearchText);
    m_findText->setMinimumWidth(260);
    findRow->addWidget(m_findText, 1);
    m_find = MakeButton(this, Find, QStringLiteral("検索"));
    m_find->setDefault(true);
    findRow->addWidget(m_find);
    auto *close = MakeButton(this, Close, QStringLiteral("閉じる"));
    findRow->addWidget(close);
    layout->addLayout(findRow);

    auto *grid = new QGridLayout;
    auto *targets = MakeGroup(TargetGroup, QStringLiteral("検索対象"));
    auto *targetLayout = new QVBoxLayout(targets);
    m_header = AddControl<QCheckBox>(targetLayout, HeaderTarget, QStringLiteral("単位機能"));
    m_content = AddControl<QCheckBox>(targetLayout, ContentTarget, QStringLiteral("機能内容欄"));
    m_logic = AddControl<QCheckBox>(targetLayout, LogicTarget, QStringLiteral("論理記述欄"));
    grid->addWidget(targets, 0, 0);

    auto *range = MakeGroup(RangeGroup, QStringLiteral("検索範囲"));
    // The three radio buttons share this group as their parent, and Qt keeps sibling radio buttons
    // exclusive, so ticking one clears the others.
    auto *rangeLayout = new QVBoxLayout(range);
    m_allFunctions = AddControl<QRadioButton>(rangeLayout, AllFunctions, QStringLiteral("すべての単位機能"));
    m_currentAndDescendants = AddControl<QRadioButton>(rangeLayout, CurrentAndDescendants,
                                                       QStringLiteral("現在の単位機能とその子孫"));
    m_currentOnly = AddControl<QRadioButton>(rangeLayout, CurrentOnly, QStringLiteral("現在の単位機能"));
    grid->addWidget(range, 0, 1);

    auto *header = MakeGroup(HeaderGroup, QStringLiteral("単位機能の詳細な検索対象"));
    auto *headerLayout = new QVBoxLayout(header);
    // The order fixes the indexes of m_headerDetails: OnInitDialog's captions, OnFind's options
    // and the index 3 in UpdateControls rely on it and must change with it.
    const std::pair<int, const char16_t *> headerBoxes[] = {{OutlineLabel, u"アウトライン番号"},
                                                            {Name, u"単位機能名"},
                                                            {UniqueLabel, u"ユニークラベル"},
                                                            {Requirements, u"原要求項目"},
                                                            {CodeSymbol, u"コードシンボル"}};
    for (int i = 0; i < 5; ++i) {
        m_headerDetails[i] = AddControl<QCheckBox>(headerLayout, headerBoxes[i].first,
                                                   QString::fromUtf16(headerBoxes[i].second));
    }
    grid->addWidget(header, 1, 0);

    auto *logic = MakeGroup(LogicGroup, QStringLiteral("論理記述欄の詳細な検索対象"));
    auto *logicLayout = new QVBoxLayout(logic);
    // The same holds for m_logicDetails: captions and options are matched to these boxes by index
    // alone.
    const std::pair<int, const char16_t *> logicBoxes[] = {{MemberNames, u"メンバー名"},
                                                           {StateNames, u"状態名"},
                                                           {FunctionNames, u"単位機能名"},
                                                           {ParticlesAndComments, u"助詞と助動詞とコメント"}};
    for (int i = 0; i < 4; ++i) {
        m_logicDetails[i] =
            AddControl<QCheckBox>(logicLayout, logicBoxes[i].first, QString::fromUtf16(logicBoxes[i].second));
    }
    logicLayout->addStretch();
    grid->addWidget(logic, 1, 1);
    layout->addLayout(grid);

    // textChanged also reports text set by code, while clicked reports only the user's clicks;
    // code that ticks a target must call UpdateControls itself.
    connect(m_findText, &QLineEdit::textChanged, this, &CAdvancedSearchDlg::UpdateControls);
    for (QCheckBox *target : {m_header, m_content, m_logic})
        connect(target, &QCheckBox::clicked, this, &CAdvancedSearchDlg::UpdateControls);
    connect(m_find, &QPushButton::clicked, this, &CAdvancedSearchDlg::OnFind);
    connect(close, &QPushButton::clicked, this, &CAdvancedSearchDlg::reject);
}

// Needs the controls of BuildControls. It starts with the widest search: all functions, with every
// target and detail ticked.
void CAdvancedSearchDlg::OnInitDialog()
{
    m_findText->setMaxLength(stSearchOptions::kMaxSearchText);
    m_allFunctions->setChecked(true);
    for (QCheckBox *box : {m_header, m_content, m_logic})
        box->setChecked(true);
    for (QCheckBox *box : m_headerDetails)
        box->setChecked(true);
    for (QCheckBox *box : m_logicDetails)
        box->setChecked(true);
    UpdateControls();

    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation comes first, so the captions set one by one below win where both
    // give one.
    catalog.TranslateDialogCaptions(this);
    FindControl<QLabel>(this, FindWhatLabel)->setText(catalog.FindWhat());
    FindControl<QGroupBox>(this, TargetGroup)->setTitle(catalog.TargetLabel());
    m_header->setText(catalog.FunctionPluralLabel());
    m_content->setText(catalog.ExplanationUI());
    m_logic->setText(catalog.LogicUI());
    FindControl<QGroupBox>(this, RangeGroup)->setTitle(catalog.Range());
    m_allFunctions->setText(catalog.AllFunctionsCapitalized());
    m_currentAndDescendants->setText(catalog.CurrentFunctionAndDescendantsCapitalized());
    m_currentOnly->setText(catalog.CurrentFunctionCapitalized());
    FindControl<QGroupBox>(this, HeaderGroup)->setTitle(catalog.TargetInFunction());
    // Same order as headerBoxes in BuildControls.
    const QString headerTexts[] = {catalog.OutlineNumberPlural(), catalog.FunctionNamePlural(),
                                   catalog.UniqueLabelPlural(), catalog.RequirementPlural(),
                                   catalog.CodeSymbol()};
    for (int i = 0; i < 5; ++i)
        m_headerDetails[i]->setText(headerTexts[i]);
    FindControl<QGroupBox>(this, LogicGroup)->setTitle(catalog.TargetInLogic());
    const QString logicTexts[] = {catalog.MemberNamePlural(), catalog.StateNamePlural(),
                                  catalog.FunctionNamePlural(), catalog.AuxVerbsParticlesAndComments()};
    for (int i = 0; i < 4; ++i)
        m_logicDetails[i]->setText(logicTexts[i]);
    m_find->setText(catalog.Find());
    setWindowTitle(catalog.Find());
}

// Find needs a text, at least one target and no running search. With a text entered and only the
// header target ticked it is enabled; clearing that tick disables it.
void CAdvancedSearchDlg::UpdateControls()
{
    const bool anyTarget = m_header->isChecked() || m_content->isChecked() || m_logic->isChecked();
    m_find->setEnabled(!m_searchRunning && !m_findText->text().isEmpty() && anyTarget);
    // Disabled boxes keep their ticks, so the user's choice is back when the target is ticked
    // again. OnFind still copies those ticks, so a detail option counts only together with its
    // target's option.
    for (QCheckBox *box : m_headerDetails)
        box->setEnabled(m_header->isChecked());
    for (QCheckBox *box : m_logicDetails)
        box->setEnabled(m_logic->isChecked());
    // Read from the catalogue on each update, so a changed caption shows up here; an empty one
    // leaves the present caption in place.
    const QString requirements = GetMessageCatalog().RequirementPlural();
    if (!requirements.isEmpty())
        m_headerDetails[3]->setText(requirements);
}

// Keeps a second search from being started from this dialog while one runs. The caller must pass
// false when the search ends, or Find stays disabled.
void CAdvancedSearchDlg::SetSearchRunning(bool running)
{
    m_searchRunning = running;
    UpdateControls();
}

void CAdvancedSearchDlg::SetFindText(const QString &text)
{
    // Qt sends no textChanged when the text stays the same, so the controls are updated explicitly
    // as well.
    m_findText->setText(text.left(stSearchOptions::kMaxSearchText));
    UpdateControls();
}

void CAdvancedSearchDlg::FocusFindText()
{
    m_findText->setFocus();
    m_findText->selectAll();
}

// Returns whether a request was sent. The options are filled completely before the signal goes
// out, because a directly connected slot runs inside the emit.
bool CAdvancedSearchDlg::OnFind()
{
    if (!m_find->isEnabled())
        return false;
    m_options.searchText = m_findText->text().left(stSearchOptions::kMaxSearchText);
    m_options.memberNames = Ticked(m_logicDetails[0]);
    m_options.stateNames = Ticked(m_logicDetails[1]);
    m_options.functionNames = Ticked(m_logicDetails[2]);
    m_options.particlesAndComments = Ticked(m_logicDetails[3]);
    m_options.header = Ticked(m_header);
    m_options.content = Ticked(m_content);
    m_options.logic = Ticked(m_logic);
    m_options.outlineLabel = Ticked(m_headerDetails[0]);
    m_options.name = Ticked(m_headerDetails[1]);
    m_options.uniqueLabel = Ticked(m_headerDetails[2]);
    m_options.requirements = Ticked(m_headerDetails[3]);
    m_options.codeSymbol = Ticked(m_headerDetails[4]);
    m_options.range = m_allFunctions->isChecked()            ? stSearchOptions::AllFunctions
                      : m_currentAndDescendants->isChecked() ? stSearchOptions::CurrentAndDescendants
                                                             : stSearchOptions::CurrentOnly;
    // Cleared first, so that the function of an earlier search does not remain when there is no
    // active window. It can thus be null with any range, and the receiver has to allow for that.
    m_options.currentFunction = nullptr;
    if (CCoreServices *services = CCoreServices::Instance()) {
        if (const auto active = services->ActiveFunctionWindow())
            m_options.currentFunction = active->function;
    }
    Q_EMIT FindRequested();
    return true;
}

// Return and the keypad's Enter start the search from any control that passes the key on. The
// event ends here, since QDialog would click the default button and send a second request; other
// keys, such as Escape, go to QDialog.
void CAdvancedSearchDlg::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_find->isEnabled()) {
        OnFind();
        return;
    }
    QDialog::keyPressEvent(event);
}
