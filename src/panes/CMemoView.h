#pragma once

#include "model/stLogicLine.h"
#include "ui/CPendingEditor.h"

#include <QWidget>

class CDocumentData;
class CPaneSignals;
class CRichEditCtrlEx;

// The notes pane: the document's free-text notes in one rich-edit control, in
// one font for the whole text. The control writes the text back into the
// document; the view loads it at every pane update and keeps the control
// read-only while no document is held.
class CMemoView : public QWidget
{
    Q_OBJECT

  public:
    explicit CMemoView(CDocumentData &data, QWidget *parent = nullptr);

    // The view of the frame's notes pane, wired to the frame's pane updates.
    static CMemoView *CreateForFrame(QWidget &frame, const CPaneSignals &paneSignals);

    CRichEditCtrlEx *Edit() const { return m_edit; }

    // Stores typing not yet written back, then loads the document's notes.
    void OnUpdate();
    // Gives the whole text the font (kept as the view's font), or the view's
    // font when none is given; the caret goes to the end.
    void ApplyFontSettings(const stCharFormat *font = nullptr);

    // The frame's edit commands reach the notes only while the notes have the focus.
    bool HasEditFocus() const;
    bool IsCommandEnabled(int commandId) const;
    bool RunCommand(int commandId);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void StoreTypedNotes();

    CDocumentData &m_data;
    CRichEditCtrlEx *m_edit = nullptr;
    stCharFormat m_font;
    // A save takes the notes as typed, as leaving them would.
    CPendingEditor m_pendingText{[this] { StoreTypedNotes(); }};
};
