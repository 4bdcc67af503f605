#pragma once

#include "model/CKeptFunction.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class CFunctionWindowHost;
class CZupFunction;
class CZupREdit;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
struct stLogicLine;

// The logic pane of a function window: the logic column under its title, with
// the candidate list beside the title and the candidate buttons below.
class CFunctionView : public QWidget
{
    Q_OBJECT

  public:
    // Control ids of the pane, as the design numbers them.
    enum ControlId {
        TitleId = 1032,
        HintId = 1033,
        LogicId = 1042,
        CandidateListId = 1518,
        FirstCandidateButtonId = 1546,
    };
    static constexpr int kCandidateButtons = 4;
    // The line-mark commands toggle mark (command - kFirstMarkCommand) of the menu's line.
    static constexpr int kFirstMarkCommand = 190;
    static constexpr int kLastMarkCommand = 205;

    // Shows the unit function's logic; the host is the function window, null for a pane on its own.
    CFunctionView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent = nullptr);
    ~CFunctionView() override;

    CZupREdit *LogicEdit() const { return m_edit; }
    QComboBox *CandidateList() const { return m_candidates; }
    QPushButton *CandidateButton(int i) const { return m_buttons[i]; }

    // Held back while a logic update lock is open.
    void SetLogicNotificationsMasked(bool masked) { m_notificationsMasked = masked; }
    bool LogicNotificationsMasked() const { return m_notificationsMasked; }
    // The logic changed or its caret moved: the candidate controls follow,
    // except while an importer fills the lines.
    void RefreshCandidateControls();
    // The antecedent and consequent columns follow the logic's scroll position.
    void SyncColumnsToLogicScroll();

    // Inverts a line mark of the line the mark menu was opened on; false when
    // that line does not exist.
    bool ToggleLineMark(int command);
    // The line-mark menu of a line: the edit item first on a marked line, then
    // the groups of attributes with the line's marks checked. The caller owns it.
    QMenu *CreateLineMarkMenu(qsizetype line);
    void ShowLineMarkMenu(qsizetype line, const QPoint &globalPos);
    // The line-mark dialog for MarkLine; nothing on an unmarked line.
    void OpenLineMarkDialog();
    static constexpr int kEditLineMarkCommand = 29023;
    // The side columns of a narrow window leave the logic at least its title's width.
    QSize minimumSizeHint() const override;
    int MarkLine = 0;
    int LastMarkChosen = 0;

  Q_SIGNALS:
    // For the candidate list and buttons.
    void CandidateControlsRefreshRequested();
    // For the side columns: the logic's first visible line, or its bottom reached.
    void ColumnsScrollRequested(int firstVisibleLine, bool atBottom);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void OnInitialUpdate();
    void Layout();
    // The hint of an empty column, over the column's top left, as wide as its text.
    void PlaceHint();
    void OnLogicNotification();
    void RefreshCandidateList();
    void RefreshCandidateButtons();
    void OnCandidateChosen(int index);
    void OnCandidateButton(int button);
    // Changes the marked line as one undo step and marks the document modified;
    // false when the line is gone, or when the change leaves its marks, memo and
    // links as they were and `always` is not set.
    bool ChangeMarkedLine(CZupFunction &function, int lineIndex, bool always,
                          const std::function<void(stLogicLine &)> &change);

    CKeptFunction m_function;
    CFunctionWindowHost *m_host;
    QLabel *m_title;
    QLabel *m_hint;
    CZupREdit *m_edit;
    QComboBox *m_candidates;
    std::array<QPushButton *, kCandidateButtons> m_buttons{};
    bool m_notificationsMasked = false;
    QTimer m_refreshTimer;
};
