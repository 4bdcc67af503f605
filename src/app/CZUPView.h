#pragma once

#include <QWidget>

#include <optional>

class CChildFrame;
class CZUPDoc;
class CZup2RtfView;

// The header row of a function window. The header form's fields come with
// their own feature; until then the row is empty and this class carries what
// the shell needs of it: the window's document and its rich-text panes.
class CZUPView : public QWidget
{
    Q_OBJECT

  public:
    CZUPView(CZUPDoc &document, QWidget *parent = nullptr);

    CZUPDoc *GetDocument() const { return m_document; }
    // The function window this header belongs to, or null while it is not placed in one.
    CChildFrame *GetParentFrame() const;

    // The window's commands reach its header form before the frame: true when
    // the form carried the command out.
    bool RouteCommand(int commandId);
    // The form's enabling of a command, or nothing when the form leaves it to the frame.
    std::optional<bool> CommandEnabled(int commandId) const;

    // The bottom rich-text pane of the window and the rich-text pane attached last.
    CZup2RtfView *m_pBottomPane = nullptr;
    CZup2RtfView *m_pLastRichPane = nullptr;

  private:
    CZUPDoc *m_document;
};
