#pragma once

#include "editor/CFunctionWindowHost.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>

class CDocumentData;
class CZUPDoc;
class CZUPView;
class CZup2RtfSplitter;
class CZup2RtfView;
class CZupFunction;

// The window of one unit function: four rows (header form, content column,
// logic row, bottom rich-text pane of zero height). The logic row holds the
// logic column alone, or between the antecedent and consequent columns in a
// nested splitter when "Input" or "Output" is on.
class CChildFrame : public QMdiSubWindow, public CFunctionWindowHost
{
    Q_OBJECT

  public:
    // A feature's view registers a factory; without one its place stays an empty widget.
    using ViewFactory = std::function<QWidget *(CZUPDoc &document, CChildFrame &frame)>;
    static void RegisterViewFactory(ViewKind kind, ViewFactory factory);

    // The window takes over the document; the document's unit function is set already.
    explicit CChildFrame(std::unique_ptr<CZUPDoc> document, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CZUPDoc *GetDocument() const { return m_document.get(); }
    CZupFunction *GetFunction() const override;
    // The header form (row 0).
    CZUPView *GetZupView() const { return m_pZupView; }
    CZup2RtfView *GetBottomPane() const { return m_pBottomPane; }
    CZup2RtfSplitter *MainSplitter() const { return m_wndSplitter; }
    // The nested splitter of the logic row; null when the logic column stands alone.
    CZup2RtfSplitter *LogicSplitter() const { return m_pLogicSplitter; }
    // The widget of a row's view, or of a logic-row column; null when it is not shown.
    QWidget *RowView(ViewKind kind) const override;
    // The views register with the header form through the window.
    void SetLogicColumn(QWidget *view, CLogicColumnEdit *edit) override;
    void SetContentView(QWidget *view) override;
    void SetAntecedentColumn(QWidget *view, QTextEdit *member, QTextEdit *state) override;
    void SetConsequentColumn(QWidget *view, QTextEdit *member, QTextEdit *state) override;
    // The header form stores the sizes while the user drags a bar of the window.
    void ViewResized(QWidget *view) override;

    // Re-applies the row and column sizes from the unit function or the shared sizes.
    void ApplyPaneSizes();
    // The antecedent column's width as the unit function or the shared sizes keep it.
    int StoredInputWidth() const { return ChooseSizes().inputWidth; }
    // Rebuilds the logic row for the current Input and Output settings. Every
    // column is built anew, so what stood there before and the views' initial
    // update need no handling of their own here.
    void ApplyPaneLayout(bool hadInput, bool hadOutput, bool runInitialUpdate);

    // Closes without the window's own bookkeeping: the caller has done it. The
    // window stops counting as open at once.
    void CloseFrame();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    struct stSizes
    {
        int contentHeight;
        int inputWidth;
        int functionWidth;
        int outputWidth;
        int headerHeight;
    };
    stSizes ChooseSizes() const;
    void OnCreateClient();
    QWidget *CreateView(ViewKind kind);
    void OnMDIActivate();
    void LeaveTemplate();
    QWidget *BuildLogicRow();
    void SetRowSizes(const stSizes &sizes);
    void SetColumnSizes(const stSizes &sizes);
    void FollowDraggedSideColumn();
    // Stores the sizes when the change made the logic row's columns other than they were.
    void KeepColumnsChange(const std::function<void()> &change);
    // The user drags a bar between its rows or its columns.
    bool IsBarDragged() const;

    std::unique_ptr<CZUPDoc> m_document;
    CZup2RtfSplitter *m_wndSplitter = nullptr;
    CZup2RtfSplitter *m_pLogicSplitter = nullptr;
    CZUPView *m_pZupView = nullptr;
    QWidget *m_contentView = nullptr;
    QWidget *m_logicView = nullptr;
    QWidget *m_inputView = nullptr;
    QWidget *m_outputView = nullptr;
    CZup2RtfView *m_pBottomPane = nullptr;
    bool m_plainClose = false;
    // Set while the window sets its own sizes: its views' size changes are not the user's.
    bool m_applyingSizes = false;
    bool m_sideColumnQueued = false;
};
