#pragma once

#include "editor/CPlainTextMirror.h"
#include "editor/OutsidePictures.h"
#include "model/stFunctionRef.h"
#include "ui/CPendingEditor.h"

#include <QImage>
#include <QTextEdit>

#include <vector>

class CFunctionWindowHost;
class COutsideHtmlPage;
class CZupFunction;
struct stCharFormat;

// The content column of a function window: the formatted prose that explains
// the unit function. The plain text follows every change, since searches,
// replace and exports read it; the rich text is kept compressed in the unit
// function when the column loses the focus or hides, before a save (as a
// pending editor) and before a comparison (StoreAllPendingContents). The zoom
// factor scales only what is shown: the text keeps every character's own size,
// so that a zoom leaves the text, its formats and the undo history as they are.
class CFunctionContentView : public QTextEdit
{
    Q_OBJECT

  public:
    // The clipboard format whose presence says that a content column filled the clipboard.
    static const QString &ExplanationMarkerFormat();

    explicit CFunctionContentView(CFunctionWindowHost &host);
    ~CFunctionContentView() override;

    // Binds the view to the window's unit function and loads its content; works once.
    void AttachToFunctionWindow();
    CZupFunction *Function() const;
    double ZoomFactor() const { return m_zoom; }

    // Copies the control's content into the unit function: plain text and compressed rich text.
    void StoreContentToCache();
    // Replaces the control's content by the unit function's rich text; false when
    // the cache does not expand or read, and the control then shows the plain text.
    bool RestoreContentFromCache();
    void ApplyZoom(double factor);
    bool HasPendingCache() const { return m_cacheStale; }
    // The content is beyond what the column lays out: a note stands in its place.
    bool ShowsTooLargeNote() const { return m_tooLarge; }

    // The window closes: the content is stored, and the column no longer shows the unit function.
    void LeaveFunction();
    // Every content column stores its rich text if it changed since it was last stored.
    static void StoreAllPendingContents();
    // The content column that shows the unit function, or null.
    static CFunctionContentView *ViewOf(const CZupFunction *function);

    // The font command: the font dialog for the selection.
    void EditContentFont();
    // Opens the link at the position; false when there is none.
    bool OpenLinkAt(int position);

    // The edit commands (undo, redo, cut, copy, paste, delete, select all) as
    // the frame's menu, its tool bar and the context menu offer them.
    bool IsEditCommandEnabled(int commandId) const;
    void RunEditCommand(int commandId);

    // Copy and cut add the marker; a paste keeps formatting only when it is there.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

  protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  private:
    bool ShowTooLargeNote(const CZupFunction &function);
    // The clipboard's picture, kept or refused; false when it holds none.
    bool InsertClipboardPicture(const QMimeData &source);
    void InsertOutsidePage(const COutsideHtmlPage &page);
    void InsertOutsidePictures(const std::vector<OutsidePictures::stTaken> &pictures);
    void ShowPasteWarning(const QString &text);
    // Enter: a new paragraph in the character format at the caret.
    void InsertParagraph();
    // Ctrl+Tab: the content keeps tab characters (the rich text's \tab), which Tab alone,
    // moving the focus on, does not write.
    static bool IsTabCharacterKey(const QKeyEvent &event);
    void InsertTabCharacter();
    void OnContentsChanged();
    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    // A position in the link whose characters lie under the point of the viewport; -1 when none.
    int LinkPositionAt(const QPoint &point) const;

    CFunctionWindowHost &m_host;
    // By record, not by id alone: a window that outlives its unit function
    // never writes into a later record that holds the same id.
    stFunctionRef m_function;
    bool m_bAttached = false;
    bool m_bLoading = false;
    bool m_cacheStale = false;
    bool m_tooLarge = false;
    bool m_textChanged = false;
    CPlainTextMirror m_plainText;
    double m_zoom = 1.0;
    // The device the text is laid out for at another zoom: the screen's resolution times the factor.
    QImage m_zoomDevice;
    QPaintDevice *m_screenDevice = nullptr;
    // The plain text follows every change; a save takes the rich text as it stands.
    CPendingEditor m_pendingText{[this] {
        if (m_cacheStale)
            StoreContentToCache();
    }};
};

// The selection's format; the mask (CFontDlg::MaskBit) tells which attributes are uniform.
void GetSelectionFont(const QTextEdit &edit, stCharFormat &format, int &mask);
// Applies to the selection the attributes of the format that the mask names.
void ApplyFontToSelection(QTextEdit &edit, const stCharFormat &format, int mask);
// Selects characters from..to-1 of the 1-based line of the content's plain text (a paragraph, or a
// part of one ended by a line break); line 0 puts the caret at the start.
void SelectRangeInParagraph(QTextEdit &edit, int paragraph, int from, int to);
