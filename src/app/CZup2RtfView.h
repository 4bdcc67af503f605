#pragma once

#include <QTextEdit>

class CZUPRichEditDoc;
class CZUPView;

// The bottom rich-text pane of a function window: zero height, the work area
// of the document's RTF export. Links open only as the safe link rules allow;
// the control's own Ctrl shortcuts for formatting do nothing.
class CZup2RtfView : public QTextEdit
{
    Q_OBJECT

  public:
    explicit CZup2RtfView(QWidget *parent = nullptr);
    ~CZup2RtfView() override;

    // Sets the pane up with its private document and the content font.
    void OnInitialUpdate(CZUPView *headerView);
    // Called whenever the header form is activated; works once.
    void AttachToHeaderView();

    // The link target that a click at the position opens, or empty when there is no link.
    QString LinkTargetAt(int position) const;
    // Opens the link at the position; false when there is none.
    bool OpenLinkAt(int position);

    CZUPView *m_pHeaderView = nullptr;
    int m_bAttached = 0;
    CZUPRichEditDoc *m_pRichDoc = nullptr;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
