/*
 * Builds the logic pane of a function window and keeps its candidate controls, its scroll signal
 * and its line marks in step with the logic column. Text changes and caret moves start a
 * zero-delay timer, whose refresh asks the column for candidates and fills the list and the
 * buttons; a choice in either goes back into the column as inserted text. Line marks take another
 * path: the menu records its line in MarkLine, and the commands and the dialog then change that
 * line between BeginOwnStep and EndChange. The unit function is fetched again through Get() on
 * each use and checked for null before its lines are touched.
 */
#include "editor/CFunctionView.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CEditorShell.h"
#include "editor/CFunctionWindowHost.h"
#include "editor/CLineMarkEditor.h"
#include "editor/CLogicMargin.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kTitleWidth = 144;
constexpr int kTitleHeight = 22;
constexpr int kButtonHeight = 48;
// One pixel more than the button height: buttons placed at cy - 49 with a height of 48 end one
// pixel above the pane's lower edge.
constexpr int kButtonBand = 49;
constexpr int kListLeft = 148;
constexpr int kListDropDown = 96;
constexpr double kDesignDpi = 96.0;
// The hint's place and least size in dialog units of its font: a unit is a
// quarter of the average character width across, an eighth of the line height down.
constexpr int kHintLeftUnits = 36;
constexpr int kHintTopUnits = 14;
constexpr int kHintWidthUnits = 228;
constexpr int kHintHeightUnits = 15;
constexpr int kUnitsPerCharWidth = 4;
constexpr int kUnitsPerLineHeight = 8;
constexpr int kMaxTipLength = 79;

// The memo and links as the line stores them: each cut to its field.
void SetLineMarkTexts(stLogicLine &line, const QString &memo, const CLineMarkEditor::Links &links)
{
    // The cut comes before ChangeMarkedLine compares, so a text that differs from the stored one
    // only beyond the field's length counts as no change.
    line.Memo = CutToField(memo, LineLimits::MemoLength);
    for (int i = 0; i < LineLimits::LinkCount; ++i)
        line.URL[i] = CutToField(links[i], LineLimits::LinkLength);
}

} // namespace

CFunctionView::CFunctionView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent)
    : QWidget(parent), m_function(function), m_host(host)
{
    setObjectName(QStringLiteral("CFunctionView"));
    m_title = WithControlId(new QLabel(this), TitleId);
    m_title->setAlignment(Qt::AlignCenter);
    m_hint = WithControlId(new QLabel(this), HintId);
    m_hint->hide();
    // It lies over the empty logic column: drawn in the column's text colour,
    // wrapped in a narrow pane, and the right click that it asks for goes through to the column.
    m_hint->setWordWrap(true);
    m_hint->setForegroundRole(QPalette::Text);
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edit = WithControlId(new CZupREdit(this), LogicId);
    m_candidates = WithControlId(new QComboBox(this), CandidateListId);
    // As many rows as fit the drop height: a font 16 pixels high gives 96 / 16 = 6.
    m_candidates->setMaxVisibleItems(kListDropDown / m_candidates->fontMetrics().height());
    for (int i = 0; i < kCandidateButtons; ++i) {
        // The numbers 1 to 4 last only until RefreshCandidateButtons first runs, which empties
        // every button before it fills in candidates.
        m_buttons[i] =
            WithControlId(new QPushButton(QString::number(i + 1), this), FirstCandidateButtonId + i);
        m_buttons[i]->setStyleSheet(QStringLiteral("text-align: left top;"));
    }
    m_candidates->setToolTip(GetMessageCatalog().Choose().left(kMaxTipLength));
    connect(m_candidates, &QComboBox::activated, this, &CFunctionView::OnCandidateChosen);
    for (int i = 0; i < kCandidateButtons; ++i)
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { OnCandidateButton(i); });
    // A keystroke changes the text and moves the caret: one refresh serves both.
    m_refreshTimer.setSingleShot(true);
    // Even at zero the timer fires only from the event loop, so the refresh runs after the column
    // has finished its change, not inside its signal. Starting a timer that already runs just
    // restarts it.
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CFunctionView::RefreshCandidateControls);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &CFunctionView::OnLogicNotification);
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, &CFunctionView::OnLogicNotification);
    connect(m_edit, &CZupREdit::LogicScrolled, this, &CFunctionView::SyncColumnsToLogicScroll);
    OnInitialUpdate();
}

CFunctionView::~CFunctionView()
{
    // Pairs with Register in OnInitialUpdate, so that the lock does not keep a pane that is gone.
    CLogicUpdateLock::Unregister(this);
}

void CFunctionView::OnInitialUpdate()
{
    m_edit->Attach(m_function.Get(), this);
    CLogicUpdateLock::Register(this);
    // Jumps and the frame's edit commands reach the column through the header form.
    if (m_host)
        m_host->SetLogicColumn(this, m_edit->ColumnEdit());
    m_edit->RenderInTurns();
    // A window restored while the document opens is rendered once the opening is over.
    if (CEditorShell::Instance().DocumentLoading())
        m_edit->RequestRender();
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_title->setText(catalog.Logic());
    m_hint->setText(catalog.RightClickToEditHint());
    m_candidates->setEnabled(false);
    // Last, because PlaceHint measures the hint's text, which is set just above.
    Layout();
}

// Places the controls in pixels from the pane's size. At 96 dpi, a pane of 400 by 300 with buttons
// gives the logic column y = 22 and a height of 300 - 23 - 49 = 228, so it ends at 250, and the
// buttons start at 251.
void CFunctionView::Layout()
{
    const QScreen *screen = this->screen();
    const double scale = screen ? screen->logicalDotsPerInchX() / kDesignDpi : 1.0;
    const int cx = width();
    const int cy = height();
    // Read at every layout, so a changed setting shows once the pane is laid out again.
    const bool buttonsShown = GetDocumentData().environment.ShowChoiceButtons != 0;
    m_title->setGeometry(0, 0, kTitleWidth, kTitleHeight);
    const int top = int(kTitleHeight * scale);
    const int logicHeight = cy - 23 - (buttonsShown ? kButtonBand : 0);
    // What the scaled title adds at the top is taken off the height, which keeps the lower edge in
    // place: at 120 dpi the top is 27, and the height drops from 228 to 223.
    m_edit->setGeometry(2, top, std::max(cx - 4, 0), std::max(logicHeight - (top - kTitleHeight), 0));
    m_candidates->setGeometry(kListLeft, 0, std::max(cx - 151, 0), kTitleHeight);
    // Whole pixels only: a width of 400 gives 395 / 4 = 98 per button and leaves 3 pixels unused
    // at the right.
    const int buttonWidth = (cx - 5) / kCandidateButtons;
    for (int i = 0; i < kCandidateButtons; ++i) {
        m_buttons[i]->setGeometry(2 + i * buttonWidth, cy - kButtonBand, buttonWidth, kButtonHeight);
        m_buttons[i]->setVisible(buttonsShown);
    }
    PlaceHint();
}

void CFunctionView::PlaceHint()
{
    const QFontMetrics metrics(m_hint->font());
    const int unitX = metrics.averageCharWidth();
    const int unitY = metrics.height();
    // Multiplied before the division, so that whole numbers lose less: an average character width
    // of 6 gives 36 * 6 / 4 = 54, where dividing first would give 36.
    const int left = kHintLeftUnits * unitX / kUnitsPerCharWidth;
    const int top = kHintTopUnits * unitY / kUnitsPerLineHeight;
    // The text on one line where the pane allows it, wrapped where it does not.
    const QMargins margins = m_hint->contentsMargins();
    const int textWidth = metrics.horizontalAdvance(m_hint->text()) + margins.left() + margins.right() +
                          2 * m_hint->margin() + 1;
    const int wanted = std::max(kHintWidthUnits * unitX / kUnitsPerCharWidth, textWidth);
    const int hintWidth = std::max(1, std::min(wanted, width() - left - 2));
    // Depends on the final width, since a narrower hint wraps into more lines.
    const int hintHeight =
        std::max(kHintHeightUnits * unitY / kUnitsPerLineHeight, m_hint->heightForWidth(hintWidth));
    m_hint->setGeometry(left, top, hintWidth, hintHeight);
    // The logic column is created after the hint and would otherwise lie on top of it.
    m_hint->raise();
}

QSize CFunctionView::minimumSizeHint() const
{
    return QSize(kListLeft + kTitleWidth, kTitleHeight + kButtonBand);
}

void CFunctionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
    if (m_host)
        m_host->ViewResized(this);
}

void CFunctionView::OnLogicNotification()
{
    // A notification that arrives while masked is dropped, not kept for later. The mask does not
    // stop a timer that is already running.
    if (!m_notificationsMasked)
        m_refreshTimer.start();
}

void CFunctionView::RefreshCandidateControls()
{
    // A direct call also serves the pending refresh, which would otherwise repeat the same work.
    m_refreshTimer.stop();
    const CZupFunction *function = m_function.Get();
    // Set before the bulk-load check, so that the hint follows the lines even while an import
    // fills them.
    m_hint->setVisible(m_host && function && function->Lines.isEmpty());
    if (m_edit->BulkLoadState == CZupREdit::BulkLoadFilling)
        return;
    RefreshCandidateList();
    RefreshCandidateButtons();
    Q_EMIT CandidateControlsRefreshRequested();
}

// Neither clearing and filling the box nor setCurrentIndex emits activated, which only a user's
// choice does, so a refresh inserts nothing into the logic.
void CFunctionView::RefreshCandidateList()
{
    m_candidates->clear();
    m_edit->CandidateTexts.clear();
    const int kind = m_edit->CollectInputCandidates(1);
    const QStringList &texts = m_edit->CandidateTexts;
    if (!texts.isEmpty() && (kind == stCandidates::Members || kind == stCandidates::States)) {
        m_candidates->addItems(texts);
    } else if (!texts.isEmpty() && kind == stCandidates::Callees) {
        // Callees are listed in reverse: texts collected as A, B, C appear as C, B, A, and C
        // becomes the current item.
        for (auto it = texts.crbegin(); it != texts.crend(); ++it)
            m_candidates->addItem(*it);
    } else {
        m_candidates->setEnabled(false);
        return;
    }
    m_candidates->setEnabled(true);
    m_candidates->setCurrentIndex(0);
}

void CFunctionView::RefreshCandidateButtons()
{
    for (QPushButton *button : m_buttons) {
        button->setEnabled(false);
        button->setText(QString());
    }
    // The texts collected here must stay until the next refresh, because a click on a button looks
    // its text up in them by the button's index.
    m_edit->CandidateTexts.clear();
    const int kind = m_edit->CollectInputCandidates(1);
    if (kind != stCandidates::Members && kind != stCandidates::States)
        return;
    const QStringList &texts = m_edit->CandidateTexts;
    for (int i = 0; i < kCandidateButtons && i < texts.size(); ++i) {
        m_buttons[i]->setText(texts[i]);
        m_buttons[i]->setEnabled(true);
    }
}

void CFunctionView::OnCandidateChosen(int index)
{
    if (index >= 0) {
        const QString text = m_candidates->itemText(index);
        m_edit->InsertNegationMark(text);
    }
    // Stays disabled until a refresh finds candidates again. A refresh that the insertion asks for
    // comes from the timer, and so after this line.
    m_candidates->setEnabled(false);
}

void CFunctionView::OnCandidateButton(int button)
{
    if (button < m_edit->CandidateTexts.size())
        m_edit->InsertNegationMark(m_edit->CandidateTexts[button]);
    // The click may have moved the focus to the button; typing goes on in the logic.
    m_edit->setFocus();
}

void CFunctionView::SyncColumnsToLogicScroll()
{
    if (m_edit->BulkLoadState == CZupREdit::BulkLoadFilling || !m_host)
        return;
    const QScrollBar *bar = m_edit->verticalScrollBar();
    // Without a scroll range both value and maximum are 0, and the comparison alone would report
    // the bottom for a text that fits the pane.
    const bool atBottom = bar->maximum() > 0 && bar->value() >= bar->maximum();
    Q_EMIT ColumnsScrollRequested(int(m_edit->FirstVisibleLine()), atBottom);
}

bool CFunctionView::ToggleLineMark(int command)
{
    const int mark = command - kFirstMarkCommand;
    if (mark < 0 || command > kLastMarkCommand)
        return false;
    // Kept before the line is checked, so the choice is remembered even when no line can take it.
    LastMarkChosen = mark;
    CZupFunction *function = m_function.Get();
    if (!function || MarkLine < 0 || MarkLine >= function->Lines.size())
        return false;
    m_edit->BeginOwnStep();
    // Exclusive or turns one bit over and leaves the rest: command 192 is mark 2 with the value 4,
    // so a Mark of 5 becomes 1, and the same command again makes it 5.
    function->Lines[MarkLine].Mark ^= int32_t(1) << mark;
    m_edit->EndChange();
    m_edit->viewport()->update();
    m_edit->Margin()->update();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    return true;
}

QMenu *CFunctionView::CreateLineMarkMenu(qsizetype line)
{
    auto *menu = new QMenu(this);
    const CZupFunction *function = m_function.Get();
    // The menu's commands carry only the mark's number, so the line has to be kept here for
    // ToggleLineMark and OpenLineMarkDialog.
    MarkLine = int(line);
    const bool onLine = function && line >= 0 && line < function->Lines.size();
    const int32_t mark = onLine ? function->Lines[line].Mark : 0;
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (onLine && ShownMarks(function->Lines[line]) != 0) {
        QAction *edit = menu->addAction(catalog.EditCommand());
        SetCommandId(edit, kEditLineMarkCommand);
        menu->addSeparator();
    }
    const stTivraNames &names = GetDocumentData().tivraNames;
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    // A menu takes a single & as the sign of a shortcut letter, so it is doubled: "A&B" is passed
    // as "A&&B" and shows as "A&B". The text comes in by value, which leaves the stored names
    // unchanged.
    const auto menuText = [](QString text) { return text.replace(u'&', QStringLiteral("&&")); };
    // Groups count from 1 but their names from 0, hence group - 1 below. An attribute whose
    // GroupNo lies outside 1 to kGroupCount gets no item.
    for (int group = 1; group <= stTivraNames::kGroupCount; ++group) {
        QList<int> members;
        for (int n = 0; n < stTivraNames::kAttributeCount; ++n) {
            if (names.attributes[n].GroupNo == group)
                members.append(n);
        }
        if (members.isEmpty())
            continue;
        QMenu *submenu =
            menu->addMenu(menuText(japanese ? names.GroupName[group - 1] : names.GroupNameE[group - 1]));
        for (int n : members) {
            const stTivraAttribute &attribute = names.attributes[n];
            QAction *item =
                submenu->addAction(menuText(japanese ? attribute.Attribute : attribute.AttributeE));
            SetCommandId(item, kFirstMarkCommand + n);
            item->setCheckable(true);
            item->setChecked(mark & (int32_t(1) << n));
        }
    }
    // The top menu's triggered signal also reports actions of its submenus, so one connection
    // serves them all.
    connect(menu, &QMenu::triggered, this, [this](QAction *action) {
        const int command = CommandId(action);
        if (command == kEditLineMarkCommand)
            OpenLineMarkDialog();
        else
            ToggleLineMark(command);
    });
    return menu;
}

void CFunctionView::ShowLineMarkMenu(qsizetype line, const QPoint &globalPos)
{
    const CZupFunction *function = m_function.Get();
    if (!function || function->Lines.isEmpty())
        return;
    // The chosen command, the dialog included, runs inside exec, before the menu is deleted.
    std::unique_ptr<QMenu> menu(CreateLineMarkMenu(line));
    menu->exec(globalPos);
}

void CFunctionView::OpenLineMarkDialog()
{
    CZupFunction *function = m_function.Get();
    if (!function || MarkLine < 0 || MarkLine >= function->Lines.size())
        return;
    // Taken once, so that a later change of MarkLine cannot turn the result to another line.
    const int lineIndex = MarkLine;
    if (ShownMarks(function->Lines[lineIndex]) == 0)
        return;
    // A copy, not a reference, because stores made during the dialog overwrite the line itself.
    const stLogicLine before = function->Lines[lineIndex];
    QString memo = before.Memo;
    CLineMarkEditor::Links links = before.URL;
    // A save while the dialog is open writes what it shows; Cancel then puts the
    // line's own texts back, so that Cancel still changes nothing.
    bool typedStored = false;
    const auto storeTyped = [&](const QString &typedMemo, const CLineMarkEditor::Links &typedLinks) {
        // The call stands before the ||, so every save stores the texts; typedStored stays true
        // once any of them changed the line.
        typedStored =
            ChangeMarkedLine(*function, lineIndex, false,
                             [&](stLogicLine &line) { SetLineMarkTexts(line, typedMemo, typedLinks); }) ||
            typedStored;
    };
    const CLineMarkEditor::Result result = CLineMarkEditor::Instance().Edit(this, memo, links, storeTyped);
    // The dialog is modal: the lines may have changed under it.
    if (result == CLineMarkEditor::Result::Cancel) {
        if (typedStored)
            ChangeMarkedLine(*function, lineIndex, false, [&before](stLogicLine &line) {
                SetLineMarkTexts(line, before.Memo, before.URL);
            });
        return;
    }
    const bool remove = result == CLineMarkEditor::Result::Delete;
    // OK and Delete mark the document modified even when the line stays as it was.
    ChangeMarkedLine(*function, lineIndex, true, [&](stLogicLine &line) {
        // Delete clears every mark bit along with the memo and the links.
        if (remove)
            line.Mark = 0;
        SetLineMarkTexts(line, remove ? QString() : memo, remove ? CLineMarkEditor::Links{} : links);
    });
}

// The change is tried on a copy first, so that an unchanged line opens no undo step and leaves the
// document unmodified. Only the upper bound is checked here; the caller must pass an index that is
// not negative.
bool CFunctionView::ChangeMarkedLine(CZupFunction &function, int lineIndex, bool always,
                                     const std::function<void(stLogicLine &)> &change)
{
    if (lineIndex >= function.Lines.size())
        return false;
    stLogicLine changed = function.Lines[lineIndex];
    change(changed);
    const stLogicLine &old = function.Lines[lineIndex];
    if (!always && changed.Mark == old.Mark && changed.Memo == old.Memo && changed.URL == old.URL)
        return false;
    m_edit->BeginOwnStep();
    function.Lines[lineIndex] = changed;
    m_edit->EndChange();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    m_edit->viewport()->update();
    if (m_edit->Margin())
        m_edit->Margin()->update();
    return true;
}
