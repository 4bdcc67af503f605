/*
 * Lets the user choose the output file, scope, orders and layout of a decision table and runs the
 * maker with them. The constructor builds the controls and then fills them from the document data;
 * most of them are found again by control id and not through members. The choice of scope and the
 * current unit function set the range of the level box, which is worked out anew when either the
 * scope or the level is changed. Nothing is written to the document data before accept, which
 * stores the choices, marks a change and only then builds the request and runs the maker.
 */
#include "app/CDecisionTblMakeDlg.h"

#include "analysis/decision/DecisionTableMaker.h"
#include "app/CTableMakerProgressWindow.h"
#include "app/DecisionTablePreview.h"
#include "app/TableMakerIds.h"
#include "app/TableMakerReport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "platform/ui/DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

using namespace DecisionTblDlg;

// The values kept in the settings' Scope. They are not the control ids ScopeAll and so on, which
// name the radios; OnInitDialog and GetCheckedScope translate between the two.
constexpr int kScopeAll = 1;
constexpr int kScopeCurrentAndDescendants = 2;
constexpr int kScopeCurrent = 0;

// With shown false the group is hidden explicitly, so it stays hidden when the dialog opens. The
// controls inside keep their state and can still be read.
QGroupBox *NewGroup(const QString &title, int id, bool shown = true)
{
    auto *group = WithControlId(new QGroupBox(title), id);
    group->setVisible(shown);
    return group;
}

// Radios of one choice in their own exclusive group.
QRadioButton *AddRadio(QWidget *parent, QLayout *layout, QButtonGroup *choice, const QString &text, int id)
{
    auto *radio = WithControlId(new QRadioButton(text, parent), id);
    choice->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

// A hidden check box still carries its setting: IfOnly stored as 1 is checked unseen by
// OnInitDialog and written back as 1 by accept. Leaving out the hidden box would turn the option
// to 0 at the next OK.
QCheckBox *AddCheck(QWidget *parent, QLayout *layout, const QString &text, int id, bool shown = true)
{
    auto *check = WithControlId(new QCheckBox(text, parent), id);
    check->setVisible(shown);
    layout->addWidget(check);
    return check;
}

// The level is the number of entries in the primary outline position: three entries give level 3,
// an empty position gives 0.
int64_t LevelOf(const CZupFunction &function)
{
    return int64_t(function.PrimaryOutlinePosition.size());
}

// The deepest level below the function through the children lists, leaving out a child
// from which its parent is reachable again through Fn lines.
int64_t DeepestLevel(const CFunctionHolder &holder, const CZupFunction &top)
{
    // Starting from the function's own level means that one without children returns that level,
    // and that the result is never below it. UpdateLevelRange needs this for a valid range.
    int64_t deepest = LevelOf(top);
    std::unordered_set<const CZupFunction *> seen{&top};
    std::vector<const CZupFunction *> pending{&top};
    while (!pending.empty()) {
        const CZupFunction *parent = pending.back();
        pending.pop_back();
        for (const CZupFunction *child : parent->Children) {
            // Declared inside the loop so that each reachability check starts with an empty set
            // and inherits nothing from the check of another child.
            CFunctionHolder::ConstFunctionSet visited;
            // The insertion stands last on purpose: a child left out by the reachability test is
            // not marked as seen and can still count through another parent. Since a function is
            // pushed only when newly inserted, shared children are walked once and a loop in the
            // children lists comes to an end.
            if (!child || holder.IsReachableViaFn(child, parent, visited) || !seen.insert(child).second)
                continue;
            // The level is read from the child's own outline position and not counted from the
            // steps walked, so a child may lie at any level, even above its parent's.
            deepest = std::max(deepest, LevelOf(*child));
            pending.push_back(child);
        }
    }
    return deepest;
}

} // namespace

// The controls must exist before OnInitDialog, which finds them by id and uses m_fileName, m_level
// and m_picture without a check.
CDecisionTblMakeDlg::CDecisionTblMakeDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, Dialog);
    setWindowTitle(QStringLiteral("決定表作成"));
    BuildControls();
    OnInitDialog();
}

void CDecisionTblMakeDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(MakeLabel(this, FileNameLabel, QStringLiteral("ファイル名")));
    m_fileName = WithControlId(new QLineEdit(this), FileName);
    m_fileName->setMinimumWidth(360);
    fileRow->addWidget(m_fileName, 1);
    auto *browse = MakeButton(this, Browse, QStringLiteral("参照"));
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    auto *scope = NewGroup(QStringLiteral("対象"), ScopeGroup);
    auto *scopeLayout = new QVBoxLayout(scope);
    auto *scopes = new QButtonGroup(this);
    AddRadio(this, scopeLayout, scopes, QStringLiteral("すべての単位機能"), ScopeAll);
    AddRadio(this, scopeLayout, scopes, QStringLiteral("現在の単位機能とその子孫"),
             ScopeCurrentAndDescendants);
    AddRadio(this, scopeLayout, scopes, QStringLiteral("現在の単位機能"), ScopeCurrent);
    AddCheck(this, scopeLayout, QStringLiteral("Do文を出力しない"), IfOnly, false);
    AddCheck(this, scopeLayout, QStringLiteral("Fn文を指定階層でたたむ"), LayerOnly, false);
    // The level box is hidden with its group but still holds the stored level, which accept reads
    // back from it.
    auto *level = NewGroup(QStringLiteral("階層"), LevelGroup, false);
    auto *levelLayout = new QHBoxLayout(level);
    m_level = WithControlId(new QSpinBox(level), LevelSpin);
    levelLayout->addWidget(m_level);
    scopeLayout->addWidget(level);
    layout->addWidget(scope);

    auto *options = NewGroup(QStringLiteral("オプション"), OptionsGroup);
    auto *optionsLayout = new QVBoxLayout(options);
    AddCheck(this, optionsLayout, QStringLiteral("冗長を省く"), OmitRedundancyCheck);
    AddCheck(this, optionsLayout, QStringLiteral("トレーサビリティ属性を出力する"), Traceability);
    AddCheck(this, optionsLayout, QStringLiteral("先行結論的条件のみから成る条件列を出力する"),
             ConclusionalAssumptionRows, false);
    // Each entry gives the group's id and title, then the id and text of its two radios. Both
    // groups are hidden, yet their radios carry the order settings from the document to accept and
    // into the request.
    const std::tuple<int, const char16_t *, int, const char16_t *, int, const char16_t *> orders[] = {
        {ConsequentOrderGroup, u"結論の出力順", ConsequentPositional, u"後件の記述順",
         ConsequentLexicological, u"後件の文字コード順"},
        {AntecedentOrderGroup, u"条件の出力順", AntecedentPositional, u"前件の記述順",
         AntecedentLexicological, u"前件の文字コード順"}};
    for (const auto &[groupId, title, firstId, first, secondId, second] : orders) {
        auto *group = NewGroup(QString::fromUtf16(title), groupId, false);
        auto *groupLayout = new QVBoxLayout(group);
        // Each pair has its own button group, so that choosing an order for the conclusions leaves
        // the choice for the conditions alone.
        auto *choice = new QButtonGroup(this);
        AddRadio(this, groupLayout, choice, QString::fromUtf16(first), firstId);
        AddRadio(this, groupLayout, choice, QString::fromUtf16(second), secondId);
        optionsLayout->addWidget(group);
    }
    layout->addWidget(options);

    auto *format = NewGroup(QStringLiteral("決定表のフォーマット"), FormatGroup);
    auto *formatLayout = new QGridLayout(format);
    const std::tuple<int, const char16_t *, int, const char16_t *, int, const char16_t *> choices[] = {
        {DirectionGroup, u"条件記述の向き", DirectionRow, u"行", DirectionColumn, u"列"},
        {PositionGroup, u"結論記述の位置", ConclusionsFirst, u"先頭", ConclusionsLast, u"末尾"}};
    int row = 0;
    for (const auto &[groupId, title, firstId, first, secondId, second] : choices) {
        auto *group = NewGroup(QString::fromUtf16(title), groupId);
        auto *groupLayout = new QHBoxLayout(group);
        auto *choice = new QButtonGroup(this);
        AddRadio(this, groupLayout, choice, QString::fromUtf16(first), firstId);
        AddRadio(this, groupLayout, choice, QString::fromUtf16(second), secondId);
        // idClicked comes only from the user's clicks, not from setChecked, which is why
        // OnInitDialog draws the first picture itself.
        connect(choice, &QButtonGroup::idClicked, this, [this] { UpdateFormatPicture(); });
        formatLayout->addWidget(group, row++, 0);
    }
    m_picture = WithControlId(new QLabel(this), FormatPicture);
    m_picture->setFrameShape(QFrame::StyledPanel);
    // The picture stands in column 1 and spans rows 0 and 1, beside the two groups that the loop
    // has put there.
    formatLayout->addWidget(m_picture, 0, 1, 2, 1);
    layout->addWidget(format);

    AddOkCancelRow(this, layout);
    AddCheck(this, layout, QStringLiteral("決定表のファイル名を継続する"), ContinueFileName, false);

    connect(browse, &QPushButton::clicked, this, &CDecisionTblMakeDlg::OnBnClickedBrowse);
    // The present level is handed over, so it survives a change of scope when the new range
    // contains it and otherwise moves to the nearer end.
    connect(scopes, &QButtonGroup::idClicked, this, [this] { UpdateLevelRange(m_level->value()); });
    // m_lastScope is -1 until UpdateLevelRange has run once; until then a change of the value must
    // not compute a range from radios that are not set yet.
    connect(m_level, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_lastScope >= 0)
            UpdateLevelRange(value);
    });
}

void CDecisionTblMakeDlg::OnInitDialog()
{
    // A working copy: Cancel leaves the document's settings as they were, and fields that accept
    // does not set go back unchanged.
    m_settings = m_data.decisionTable;
    QString fileName = m_settings.FileName;
    // The default path goes only into the edit field. The document keeps its empty name until
    // accept stores what the field holds.
    if (fileName.isEmpty())
        fileName = DefaultTableMakerPath(GetMessageCatalog().DecisionTable());
    m_fileName->setText(fileName);

    // A stored scope other than the first two shows as the current unit function, the same
    // fallback as in GetCheckedScope.
    SetChecked(m_settings.Scope == kScopeAll                     ? ScopeAll
               : m_settings.Scope == kScopeCurrentAndDescendants ? ScopeCurrentAndDescendants
                                                                 : ScopeCurrent,
               true);
    SetChecked(OmitRedundancyCheck, m_settings.OptionOptimize != 0);
    SetChecked(IfOnly, m_settings.OptionIfOnly != 0);
    SetChecked(LayerOnly, m_settings.OptionLayerOnly != 0);
    // This must follow the scope radios, because the range is computed from the checked one. A
    // stored level outside the range is pulled in: 5 in a range of 0 to 3 shows as 3.
    UpdateLevelRange(m_settings.OptionLayer);

    const stDecisionTableFormat &format = m_data.decisionTableFormat;
    // Only the value 1 selects the first radio of a pair; any other value shows as the second, and
    // accept then stores it as 0.
    SetChecked(format.Direction == 1 ? DirectionRow : DirectionColumn, true);
    SetChecked(format.ConclusionsFirst == 1 ? ConclusionsFirst : ConclusionsLast, true);
    const stEnvironmentSettings &environment = m_data.environment;
    SetChecked(environment.DecisionTableConsequentOrder == 1 ? ConsequentLexicological : ConsequentPositional,
               true);
    SetChecked(environment.DecisionTableAntecedentOrder == 1 ? AntecedentLexicological : AntecedentPositional,
               true);
    SetChecked(Traceability, environment.DecisionTableOutputTraceabilityRows != 0);

    UpdateFormatPicture();
    TranslateTexts();
}

void CDecisionTblMakeDlg::TranslateTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // This runs before the texts below are set, so for the controls listed there the listed text
    // is the one that stays.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.DecisionTableWindowTitle());
    const std::pair<int, QString> texts[] = {
        {FileNameLabel, catalog.FileName()},
        {ScopeGroup, catalog.Range()},
        {ScopeAll, catalog.AllFunctions()},
        {ScopeCurrentAndDescendants, catalog.CurrentFunctionAndDescendants()},
        {ScopeCurrent, catalog.CurrentFunction()},
        {OptionsGroup, catalog.Options()},
        {OmitRedundancyCheck, catalog.OmitRedundancy()},
        {FormatGroup, catalog.Format()},
        {DirectionGroup, catalog.Direction()},
        {DirectionRow, catalog.Row()},
        {DirectionColumn, catalog.Column()},
        {PositionGroup, catalog.PositionOfConclusions()},
        {ConclusionsFirst, catalog.First()},
        {ConclusionsLast, catalog.Last()},
        {Traceability, catalog.OutputTraceabilityRows()},
        {ConsequentOrderGroup, catalog.OrderOfConclusions()},
        {AntecedentOrderGroup, catalog.OrderOfAssumptions()},
        {ConsequentPositional, catalog.PositionalOrderOfConsequents()},
        {ConsequentLexicological, catalog.LexicologicalOrderOfConsequents()},
        {AntecedentPositional, catalog.PositionalOrderOfAntecedents()},
        {AntecedentLexicological, catalog.LexicologicalOrderOfAntecedents()},
    };
    for (const auto &[id, text] : texts)
        SetControlText(this, id, Capitalize(text));
}

void CDecisionTblMakeDlg::UpdateFormatPicture()
{
    const bool row = IsChecked(DirectionRow);
    const bool first = IsChecked(ConclusionsFirst);
    // Direction and position together pick one of four pictures: rows with the conclusions at the
    // end give RowLast, columns with the conclusions first give ColumnFirst.
    m_pictureId = row ? (first ? DecisionTablePicture::RowFirst : DecisionTablePicture::RowLast)
                      : (first ? DecisionTablePicture::ColumnFirst : DecisionTablePicture::ColumnLast);
    const CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    const bool japanese = CMessageCatalog::IsJapanese(language);
    // Japanese terms are looked up without a grammatical number, those of the other languages in
    // the singular. Only the latter get a space after the condition, which goes into the picture
    // and its description alike.
    const QStringView number = japanese ? QStringView() : QStringView(kNumberSingular);
    const QString conclusion = Capitalize(catalog.GetTerms().GetEntry(u"Conclusion", language, number));
    QString condition = Capitalize(catalog.GetTerms().GetEntry(u"Condition", language, number));
    if (!japanese)
        condition += u' ';
    m_picture->setPixmap(DecisionTablePreview(row, first, conclusion, condition));
    // A pixmap holds no text for a screen reader, so the headings are given once more as words.
    m_picture->setAccessibleDescription(DecisionTableHeadings(first, conclusion, condition).join(u", "));
}

void CDecisionTblMakeDlg::OnBnClickedBrowse()
{
    const QString chosen =
        BrowseTableMakerPath(this, m_fileName->text(), GetMessageCatalog().DecisionTable());
    // An empty result keeps the name already typed. A chosen path goes only into the field and is
    // stored by accept.
    if (!chosen.isEmpty())
        m_fileName->setText(chosen);
}

// Sets the range by scope and moves the value into it. With the current unit function at level 2
// and its deepest descendant at level 4, the descendants scope gives 2 to 4 and the current scope
// 2 to 2; the scope of all runs from 0 to the deepest level below the root. Without any unit
// function both ends are 0.
void CDecisionTblMakeDlg::UpdateLevelRange(int64_t value)
{
    m_lastScope = GetCheckedScope();
    const CZupFunction *current = CurrentFunction();
    const CZupFunction *root = m_data.functionHolder.GetRoot();
    const int64_t currentLevel = current ? LevelOf(*current) : 0;
    m_lowestLevel = m_lastScope == kScopeAll ? 0 : currentLevel;
    if (m_lastScope == kScopeCurrent || !current)
        m_highestLevel = currentLevel;
    else
        m_highestLevel =
            DeepestLevel(m_data.functionHolder, m_lastScope == kScopeAll && root ? *root : *current);
    // setRange and setValue can emit valueChanged, whose handler calls this method again; the
    // blocker stops that until the method returns.
    const QSignalBlocker blocker(m_level);
    m_level->setRange(int(m_lowestLevel), int(m_highestLevel));
    // std::clamp needs its lower bound not above the upper one. That holds, since DeepestLevel
    // returns at least the level of the function it starts from.
    m_level->setValue(int(std::clamp(value, m_lowestLevel, m_highestLevel)));
}

int CDecisionTblMakeDlg::GetCheckedScope() const
{
    if (IsChecked(ScopeAll))
        return kScopeAll;
    if (IsChecked(ScopeCurrentAndDescendants))
        return kScopeCurrentAndDescendants;
    return kScopeCurrent;
}

bool CDecisionTblMakeDlg::IsChecked(int controlId) const
{
    // A control that is not found counts as unchecked, so accept would store 0 for it.
    const auto *button = FindControl<QAbstractButton>(this, controlId);
    return button && button->isChecked();
}

void CDecisionTblMakeDlg::SetChecked(int controlId, bool checked)
{
    // For radios the callers pass only true: an exclusive group does not let its checked radio be
    // switched off, but checking another one clears it.
    if (auto *button = FindControl<QAbstractButton>(this, controlId))
        button->setChecked(checked);
}

const CZupFunction *CDecisionTblMakeDlg::CurrentFunction() const
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    // An active window without a unit function falls back to the root too. The result is null only
    // when the document has no root.
    if (window && window->function)
        return window->function;
    return m_data.functionHolder.GetRoot();
}

void CDecisionTblMakeDlg::accept()
{
    const QString typed = m_fileName->text();
    // Nothing has been stored at this point, so a refused path leaves the document data untouched
    // and the dialog open.
    if (!ConfirmTableMakerPath(typed))
        return;

    stDecisionTableFormat &format = m_data.decisionTableFormat;
    format.Direction = IsChecked(DirectionRow) ? 1 : 0;
    format.ConclusionsFirst = IsChecked(ConclusionsFirst) ? 1 : 0;
    // Copies of the old values, taken before the members are overwritten, since the comparison
    // further down decides whether the document counts as modified.
    const stTableMakerSettings storedBefore = m_data.decisionTable;
    stEnvironmentSettings &environment = m_data.environment;
    const std::array<int32_t, 3> ordersBefore = {environment.DecisionTableConsequentOrder,
                                                 environment.DecisionTableAntecedentOrder,
                                                 environment.DecisionTableOutputTraceabilityRows};
    m_settings.Type = 1;
    m_settings.Scope = uint8_t(GetCheckedScope());
    m_settings.OptionOptimize = IsChecked(OmitRedundancyCheck) ? 1 : 0;
    m_settings.OptionIfOnly = IsChecked(IfOnly) ? 1 : 0;
    m_settings.OptionLayerOnly = IsChecked(LayerOnly) ? 1 : 0;
    // The bounds are those of the last UpdateLevelRange, so the stored level fits the scope that
    // was checked then.
    m_settings.OptionLayer = std::clamp(int64_t(m_level->value()), m_lowestLevel, m_highestLevel);
    m_settings.FileName = typed;
    m_data.decisionTable = m_settings;
    environment.DecisionTableConsequentOrder = IsChecked(ConsequentLexicological) ? 1 : 0;
    environment.DecisionTableAntecedentOrder = IsChecked(AntecedentLexicological) ? 1 : 0;
    environment.DecisionTableOutputTraceabilityRows = IsChecked(Traceability) ? 1 : 0;
    // The format is not kept in the document file; only a change of what it keeps marks it.
    const std::array<int32_t, 3> orders = {environment.DecisionTableConsequentOrder,
                                           environment.DecisionTableAntecedentOrder,
                                           environment.DecisionTableOutputTraceabilityRows};
    // The choices are stored and marked before the maker runs, so they stay even when the run is
    // stopped or refused.
    if (!(m_data.decisionTable == storedBefore) || orders != ordersBefore)
        MarkDocumentModified();

    stDecisionTableRequest request;
    request.scopeMask = m_settings.Scope == kScopeAll ? DecisionTableScope::AllFunctions
                        : m_settings.Scope == kScopeCurrentAndDescendants
                            ? DecisionTableScope::CurrentAndDescendants
                            : 0;
    // Unlike CurrentFunction, this does not fall back to the root: without an active window the
    // request carries a null current function.
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    request.current = window ? window->function : nullptr;
    request.fileName = typed;
    request.direction = format.Direction;
    request.conclusionsFirst = format.ConclusionsFirst;
    request.optionOptimize = m_settings.OptionOptimize;
    request.optionIfOnly = m_settings.OptionIfOnly;
    request.consequentOrder = environment.DecisionTableConsequentOrder;
    request.antecedentOrder = environment.DecisionTableAntecedentOrder;
    request.traceability = environment.DecisionTableOutputTraceabilityRows;
    const CMessageCatalog &catalog = GetMessageCatalog();
    stTableMakerOutcome outcome;
    {
        // A long run shows its progress and can be stopped; the window goes before the messages.
        CTableMakerProgressWindow progress(Capitalize(catalog.DecisionTableWindowTitle()));
        request.progress = progress.Progress();
        outcome = MakeDecisionTable(m_data, request);
    }
    // The base class closes the dialog only after a true result. After false the dialog stays with
    // its choices, and OK starts the whole sequence again.
    if (ReportTableMakerOutcome(outcome, catalog.DecisionTable(), catalog.FnStatementsFormLoop()))
        QDialog::accept();
}
