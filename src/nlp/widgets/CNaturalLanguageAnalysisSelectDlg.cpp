/*
 * Asks the user to pick one of up to six analysis cases and hands back its index. The cases appear
 * three ways: as rows of a list, as panes side by side and as tabs. A tab change selects the
 * matching row, and a row selection records the choice, moves the tab and colours the pane, so
 * both routes meet in the list's selection handler. SetChoiceData() has to come before exec(),
 * which fills the controls from that data and ends at once as rejected when there is none.
 */
#include "nlp/widgets/CNaturalLanguageAnalysisSelectDlg.h"

#include "platform/ui/DialogControls.h"
#include "platform/ui/PlainTextTip.h"
#include "catalogue/CMessageCatalog.h"
#include "nlp/widgets/NaturalLanguageAnalysisIds.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NlaSelectDlgIds;

const QColor kSelectedBackground(200, 200, 255);
constexpr int kCaseColumnWidth = 50;
constexpr int kMaxWidth = 1920;
constexpr int kMaxHeight = 1080;

// Index 0 gives "ケース1": indexes count from zero, captions from one.
QString CaseName(int index)
{
    return QStringLiteral("ケース%1").arg(index + 1);
}

// Serves the side-by-side panes and the tab pages alike; without wrapping, each line of logic
// stays on one line and a long one scrolls sideways.
QPlainTextEdit *MakeLogicPane(QWidget *parent, int id)
{
    auto *pane = WithControlId(new QPlainTextEdit(parent), id);
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    return pane;
}

// Panes show their lines as the program writes them; a CR of a CR LF would show as a glyph.
QString DisplayLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

CNaturalLanguageAnalysisSelectDlg::CNaturalLanguageAnalysisSelectDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, NlaSelectDlgIds::Dialog);
    setWindowTitle(QStringLiteral("自然言語解析結果"));
    setSizeGripEnabled(true);
    BuildControls();
}

// Makes the columns for kMaxCases up front and hides them; OnInitDialog() fills as many as there
// are cases and ShowCasePanes() reveals those.
void CNaturalLanguageAnalysisSelectDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("解析対象自然言語"), this));
    m_sourceText = MakeReadOnlyEdit(this, SourceText);
    layout->addWidget(m_sourceText);
    layout->addWidget(new QLabel(QStringLiteral("解析結果 自然言語"), this));
    m_caseList = WithControlId(new QTreeWidget(this), CaseList);
    m_caseList->setRootIsDecorated(false);
    m_caseList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_caseList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_caseList->setHeaderLabels({QStringLiteral("ケース"), QStringLiteral("自然言語")});
    m_caseList->setColumnWidth(0, kCaseColumnWidth);
    layout->addWidget(m_caseList, 1);

    auto *display = new QGroupBox(QStringLiteral("if-else構文表示設定"), this);
    auto *displayLayout = new QHBoxLayout(display);
    m_displayMode = new QButtonGroup(this);
    const std::pair<int, const char16_t *> modes[] = {{ParallelDisplay, u"並列表示"},
                                                      {TabDisplay, u"タブ表示"}};
    // The control id is also the button's id in the group, so checkedId() and idClicked can be
    // compared with TabDisplay directly.
    for (const auto &[id, text] : modes) {
        auto *radio = WithControlId(new QRadioButton(QString::fromUtf16(text), display), id);
        m_displayMode->addButton(radio, id);
        displayLayout->addWidget(radio);
    }
    m_displayMode->button(ParallelDisplay)->setChecked(true);
    auto *displayRow = new QHBoxLayout;
    displayRow->addWidget(display);
    displayRow->addStretch(1);
    layout->addLayout(displayRow);

    auto *panes = new QHBoxLayout;
    for (int i = 0; i < kMaxCases; ++i) {
        // A case's label and pane come and go together, and the shown ones share the width.
        m_columns[i] = new QWidget(this);
        auto *column = new QVBoxLayout(m_columns[i]);
        column->setContentsMargins(0, 0, 0, 0);
        m_labels[i] = WithControlId(new QLabel(CaseName(i) + QStringLiteral(" if-else構文"), m_columns[i]),
                                    FirstLabel + i);
        m_panes[i] = MakeLogicPane(m_columns[i], FirstPane + i);
        column->addWidget(m_labels[i]);
        column->addWidget(m_panes[i], 1);
        m_columns[i]->hide();
        panes->addWidget(m_columns[i], 1);
    }
    layout->addLayout(panes, 2);
    m_tabs = WithControlId(new QTabWidget(this), CaseTabs);
    // The panes and the tabs have the same stretch and are not shown together, so switching the
    // mode leaves the list its share of the height.
    layout->addWidget(m_tabs, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    SetControlId(buttons->button(QDialogButtonBox::Ok), StandardControl::Ok);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), StandardControl::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // idClicked comes from user clicks, not from setChecked(), so the setChecked() in
    // ShowCasePanes() does not call back into it.
    connect(m_displayMode, &QButtonGroup::idClicked, this,
            [this](int id) { ShowCasePanes(id == TabDisplay); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { OnTcnSelchangeCaseTab(); });
    connect(m_caseList, &QTreeWidget::itemSelectionChanged, this, [this] { OnCaseListSelectionChanged(); });
}

// Keeps the pointer, not a copy: the data must live until exec() has returned.
void CNaturalLanguageAnalysisSelectDlg::SetChoiceData(const stCaseChoiceData *data)
{
    m_data = data;
}

// With no data or no cases the dialog is not shown, and the caller sees the same result as after
// Cancel.
int CNaturalLanguageAnalysisSelectDlg::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

bool CNaturalLanguageAnalysisSelectDlg::OnInitDialog()
{
    if (!m_data || m_data->CaseTexts.empty())
        return false;
    // Cases past kMaxCases are left out: of eight, indexes 0 to 5 can be chosen.
    const int count = int(std::min<size_t>(m_data->CaseTexts.size(), kMaxCases));
    m_sourceText->setText(m_data->SourceText);
    for (int i = 0; i < count; ++i) {
        const auto &[natural, logic] = m_data->CaseTexts[size_t(i)];
        // The row has to exist before its tab: adding the first tab makes it current, and the
        // handler then looks for row 0.
        auto *row = new QTreeWidgetItem(m_caseList, {CaseName(i), natural});
        row->setToolTip(1, PlainTextTip(natural));
        m_panes[i]->setPlainText(DisplayLines(logic));
        auto *page = MakeLogicPane(m_tabs, CaseTabs);
        SetDialogId(page, TabPage);
        page->setPlainText(DisplayLines(logic));
        m_tabs->addTab(page, CaseName(i));
    }
    m_caseList->header()->setStretchLastSection(true);
    m_tabs->setCurrentIndex(0);
    // Called directly because setCurrentIndex() emits nothing when tab 0 is already current; this
    // preselects the first case.
    OnTcnSelchangeCaseTab();
    ShowCasePanes(false);
    GetMessageCatalog().TranslateDialogCaptions(this);
    adjustSize();
    // The size on opening becomes the minimum: a fitted size of 700 by 650 opens as 900 by 650 and
    // cannot shrink below that.
    resize(std::max(width(), 900), std::max(height(), 600));
    setMinimumSize(size());
    setMaximumSize(kMaxWidth, kMaxHeight);
    return true;
}

bool CNaturalLanguageAnalysisSelectDlg::TabsShown() const
{
    return m_displayMode->checkedId() == TabDisplay;
}

// Also sets the radio button, so that TabsShown(), which reads the button, agrees with what is
// visible.
void CNaturalLanguageAnalysisSelectDlg::ShowCasePanes(bool tabsShown)
{
    // Rows stand for filled cases: with three cases columns 0 to 2 are switched and 3 to 5 stay
    // hidden.
    const int count = m_caseList->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        m_columns[i]->setVisible(!tabsShown);
    m_tabs->setVisible(tabsShown);
    m_displayMode->button(tabsShown ? TabDisplay : ParallelDisplay)->setChecked(true);
}

void CNaturalLanguageAnalysisSelectDlg::OnTcnSelchangeCaseTab()
{
    // With no tabs the index is -1, for which the list has no item, and nothing happens.
    const int current = m_tabs->currentIndex();
    QTreeWidgetItem *row = m_caseList->topLevelItem(current);
    if (!row)
        return;
    // Making the row current also selects it; if that changes the selection,
    // OnCaseListSelectionChanged() takes over the rest.
    m_caseList->setCurrentItem(row);
    m_caseList->setFocus();
}

// A click on row 2 records 2 and moves the tab to 2; the tab handler then selects row 2 again,
// which changes nothing, and the exchange ends. With no row selected the last recorded case keeps
// its highlight.
void CNaturalLanguageAnalysisSelectDlg::OnCaseListSelectionChanged()
{
    const int row = FirstSelectedRow();
    if (row >= 0) {
        m_selectedCase = row;
        if (m_tabs->currentIndex() != row)
            m_tabs->setCurrentIndex(row);
    }
    HighlightSelectedPane();
}

void CNaturalLanguageAnalysisSelectDlg::HighlightSelectedPane()
{
    // Runs over hidden panes too, so a pane that loses the selection goes back to the window
    // colour, whatever is displayed.
    for (int i = 0; i < kMaxCases; ++i) {
        QPalette palette = m_panes[i]->palette();
        palette.setColor(QPalette::Base,
                         i == m_selectedCase ? kSelectedBackground : this->palette().color(QPalette::Window));
        m_panes[i]->setPalette(palette);
    }
}

int CNaturalLanguageAnalysisSelectDlg::FirstSelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_caseList->selectedItems();
    return selected.isEmpty() ? -1 : m_caseList->indexOfTopLevelItem(selected.first());
}

void CNaturalLanguageAnalysisSelectDlg::accept()
{
    // Reads the list again instead of trusting the recorded case, which survives a cleared
    // selection: OK with no row selected yields -1.
    m_selectedCase = FirstSelectedRow();
    QDialog::accept();
}

int ChooseAnalysisCase(QWidget *parent, const QString &heading, const QStringList &naturalTexts,
                       const QStringList &logicTexts)
{
    // Declared before the dialog, which holds a pointer to it, and so destroyed after it.
    stCaseChoiceData data;
    data.SourceText = heading;
    // value() gives an empty string past the end: with three sentences and two logics the third
    // case is listed with a blank pane. The index returned fits the caller's lists, since the
    // order is kept.
    for (qsizetype i = 0; i < naturalTexts.size(); ++i)
        data.CaseTexts.emplace_back(naturalTexts[i], logicTexts.value(i));
    CNaturalLanguageAnalysisSelectDlg dialog(parent);
    dialog.SetChoiceData(&data);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.GetSelectedCase();
}
