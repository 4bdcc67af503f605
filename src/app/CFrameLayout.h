#pragma once

class CMainFrame;
class QMainWindow;
class QString;

// Where the frame, its panes and its bars go: the layout stored in the
// registry at the close and taken back at the start, and the first layout
// when none is stored.
class CFrameLayout
{
  public:
    explicit CFrameLayout(CMainFrame &frame);

    void Save() const;
    // False when no stored layout fitted and the first layout was applied.
    bool Restore();
    // Drops the stored layout and the request to drop it at the next start.
    static void ClearStored();
    // The width of the docked panes at the first start on a screen of that width.
    static int FirstPaneWidth(const QMainWindow &frame, int screenWidth);
    // The size an entry of the stored pane sizes ("pane=size") gives its pane; 0 when it
    // gives none a window can take.
    static int StoredPaneSize(const QString &entry);

  private:
    void ApplyFirst();
    void RestorePaneSizes();

    CMainFrame &m_frame;
};
