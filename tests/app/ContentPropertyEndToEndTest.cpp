// The content column on random steps, in the running program, as a user works
// in it: typing by keys and by input-method commit (Japanese, emoji, combining
// marks), carets and selections by the mouse and the keyboard, the font dialog,
// the clipboard by keys, the Edit menu, the tool bar and the context menu, with
// clipboards of other programs (a web page's HTML with pictures and styles, rich
// text with pictures, plain text with any line ends), Shift+Enter, tabs and links,
// the zoom window, Find and its jump, Replace, the content export, undo and redo,
// saving, closing the window and opening it again, and at the end of each seed a
// restart of the program on the saved file.
// After every step the text is what an independent model of the steps says,
// the unit function holds it, each character (and what is typed next in each
// paragraph) is shown as it is stored, undo and redo land on the state before
// or after the last step (a run of typing may go as one), a save writes what is
// shown, and no other unit function changed. A failing seed is printed with its
// steps; ZUP_CONTENT_PROPERTY_SEEDS, _STEPS and _SEED set a longer or one run.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CRtfReader.h"
#include "docfile/CXmlSerializer.h"
#include "editor/CFontDlg.h"
#include "editor/CFunctionContentView.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stSearchHit.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportContentDialog.h"
#include "support/EditMenuChoice.h"
#include "support/ModalScript.h"
#include "support/PropertyRun.h"
#include "support/ShellSession.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

namespace Cmd = MainCommand;

// How a step reaches an edit command.
enum class EditWay { Key, EditMenu, ToolBar, ContextMenu };

QString DescribeWay(EditWay way)
{
    switch (way) {
    case EditWay::Key:
        return QStringLiteral("key");
    case EditWay::EditMenu:
        return QStringLiteral("Edit menu");
    case EditWay::ToolBar:
        return QStringLiteral("tool bar");
    case EditWay::ContextMenu:
        return QStringLiteral("context menu");
    }
    return QString();
}

// Takes the links a click might open, so that none reaches a browser.
class CContentLinkCatcher : public QObject
{
    Q_OBJECT

  public:
    QList<QUrl> urls;

  public Q_SLOTS:
    void Open(const QUrl &url) { urls.append(url); }
};

// A state the content passed through: its text and formats as stored.
struct stContentState
{
    QString text;
    stRtfContent content;
    // Made by typing (keys, a commit, Backspace, Delete, Enter), which the text
    // control may join with the typing before it into one undo step.
    bool typed = false;

    bool SameAs(const stContentState &other) const { return text == other.text && content == other.content; }
};

QString Describe(const stRtfRun &run)
{
    const stCharFormat &f = run.Format;
    return QStringLiteral("\"%1\" %2/10 pt colour %3 face \"%4\" b%5 i%6 u%7 s%8")
        .arg(run.Text)
        .arg(f.Size)
        .arg(f.Color, 6, 16, QLatin1Char('0'))
        .arg(f.Face)
        .arg(f.Bold)
        .arg(f.Italic)
        .arg(f.UnderLine)
        .arg(f.StrikeOut);
}

// Where the state differs from the one expected, for the report of a fault.
QString FirstDifference(const stContentState &got, const stContentState &expected)
{
    const QList<stRtfParagraph> &a = got.content.Paragraphs;
    const QList<stRtfParagraph> &b = expected.content.Paragraphs;
    for (qsizetype p = 0; p < std::min(a.size(), b.size()); ++p) {
        for (qsizetype r = 0; r < std::max(a[p].Runs.size(), b[p].Runs.size()); ++r) {
            const QString x = r < a[p].Runs.size() ? Describe(a[p].Runs[r]) : QStringLiteral("none");
            const QString y = r < b[p].Runs.size() ? Describe(b[p].Runs[r]) : QStringLiteral("none");
            if (x != y)
                return QStringLiteral("paragraph %1, run %2: %3 where %4 was").arg(p).arg(r).arg(x, y);
        }
    }
    return QStringLiteral("%1 paragraphs where %2 were").arg(a.size()).arg(b.size());
}

// A PNG of a few pixels as a data: URL.
QString PictureDataUrl(QColor colour)
{
    QImage image(QSize(6, 4), QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(buffer.data().toBase64());
}

// A clipboard another program filled, and the text a paste of it gives.
struct stOutsideClipboard
{
    QString html;
    QByteArray rtf;
    QString text;
    QString expected;
};

const QList<stOutsideClipboard> &OutsideClipboards()
{
    static const QList<stOutsideClipboard> clipboards = [] {
        const QString red = PictureDataUrl(Qt::red);
        const QString blue = PictureDataUrl(Qt::blue);
        return QList<stOutsideClipboard>{
            // A web page's HTML alone: its text, plain, and its pictures.
            {QStringLiteral("<p style=\"color:#c00\"><b>Big</b> <span style=\"font-size:20pt\">Zq</span>"
                            "<img src=\"%1\" width=\"12\">end</p><p><i>two</i><img src=\"%2\"></p>")
                 .arg(red, blue),
             {},
             {},
             QStringLiteral("Big Zq\uFFFCend\ntwo\uFFFC")},
            {QStringLiteral("<table><tr><td>c1</td><td>c2</td></tr></table><img src=\"%1\">").arg(blue),
             {},
             {},
             QStringLiteral("c1\nc2\n\uFFFC")},
            // Rich text of another program: its plain text, without its pictures.
            {{},
             QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\f0\\fs40\\cf1 Red{\\b Zq}{\\pict\\pngblip\\picw1\\pich1 89504e47}x\\par "
                               "y\\tab z\\line w}"),
             {},
             QStringLiteral("RedZqx\ny\tz\nw")},
            // Plain text with the line ends of another system.
            {{}, {}, QStringLiteral("p\r\nq\rr\ts"), QStringLiteral("p\nq\nr\ts")},
        };
    }();
    return clipboards;
}

QMimeData *MimeDataOf(const stOutsideClipboard &clipboard)
{
    auto *data = new QMimeData;
    if (!clipboard.html.isEmpty())
        data->setHtml(clipboard.html);
    if (!clipboard.rtf.isEmpty())
        data->setData(QStringLiteral("text/rtf"), clipboard.rtf);
    if (!clipboard.text.isEmpty())
        data->setText(clipboard.text);
    return data;
}

class ContentPropertyEndToEndTest : public PropertySessionTest
{
  protected:
    void SetUp() override
    {
        PropertySessionTest::SetUp();
        // Links the random text might form never reach a browser.
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "Open");
    }

    void TearDown() override
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        PropertySessionTest::TearDown();
    }

    void Open() override { OpenContent(); }

    CZupFunction &Function() const { return *GetDocumentData().functionHolder.FindById(m_id); }

    void OpenContent()
    {
        m_content = nullptr;
        CChildFrame *window = OpenFunctionWindow(Function());
        ASSERT_NE(window, nullptr);
        m_window = window;
        m_content = qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
        ASSERT_NE(m_content, nullptr);
        Focus();
    }

    // Closes the function window. Closing the last window opens the root's again,
    // so the function may come back in a new window at once.
    bool CloseWindow(CChildFrame *window)
    {
        const QPointer<CChildFrame> closed = window;
        window->close();
        return WaitFor([this, &closed] {
            return closed.isNull() || m_app->MainFrame()->FindFunctionWindow(&Function()) != closed.data();
        });
    }

    void Focus()
    {
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        m_content->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([this] { return QApplication::focusWidget() == m_content; }));
    }

    // The other unit functions' contents, which no step may touch.
    std::map<uint64_t, QString> OtherContents() const
    {
        std::map<uint64_t, QString> contents;
        for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (id != m_id)
                contents[id] =
                    function.Contents + QString::fromLatin1(function.CompressedContents.toBase64());
        }
        return contents;
    }

    QString Text() const { return m_content->toPlainText(); }
    stContentState State() const { return {Text(), RtfText::ContentOf(*m_content->document(), 1.0)}; }

    int Roll(int sides)
    {
        return sides <= 0 ? 0 : std::uniform_int_distribution<int>(0, sides - 1)(m_random);
    }

    QString RandomText()
    {
        static const QStringList pieces = {QStringLiteral("a"),
                                           QStringLiteral("Zq"),
                                           QStringLiteral(" "),
                                           QStringLiteral("7"),
                                           QStringLiteral("."),
                                           QStringLiteral("x y"),
                                           QStringLiteral("あ"),
                                           QStringLiteral("仕様"),
                                           QStringLiteral("ー"),
                                           QStringLiteral("（"),
                                           QStringLiteral("、"),
                                           QStringLiteral("\t"),
                                           QStringLiteral(" https://example.org/a ")};
        QString text;
        for (int i = 0, n = 1 + Roll(5); i < n; ++i)
            text += pieces[Roll(int(pieces.size()))];
        return text;
    }

    QString RandomCommit()
    {
        static const QStringList commits = {
            QStringLiteral("日本語"),   QStringLiteral("\U0001F600"),           QStringLiteral("e\u0301"),
            QStringLiteral("かな漢字"), QStringLiteral("\U0001F44D\U0001F3FD"), QStringLiteral("ｶﾅ")};
        return commits[Roll(int(commits.size()))];
    }

    // ---- The model ------------------------------------------------------------

    // The text after the selection [start, end) is replaced by the inserted text.
    void Replace(int start, int end, const QString &inserted)
    {
        m_expected = m_expected.left(start) + inserted + m_expected.mid(end);
    }

    static int NextGraphemeEnd(const QString &text, int position)
    {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(position);
        const qsizetype next = finder.toNextBoundary();
        return next < 0 ? int(text.size()) : int(next);
    }

    // Backspace takes one character before the caret: a surrogate pair whole, a combining mark alone.
    static int PreviousCharacterStart(const QString &text, int position)
    {
        if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
            return position - 2;
        return position - 1;
    }

    // ---- Ways to the commands ------------------------------------------------

    // Opens the content's context menu at the caret and chooses the command in it; false when it is grayed.
    bool ChooseInContextMenu(int command)
    {
        bool chosen = false;
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll.stop();
            for (QAction *action : menu->actions()) {
                if (CommandId(action) != command || !action->isEnabled())
                    continue;
                chosen = true;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        poll.start();
        const QPoint at = m_content->cursorRect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_content->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_content->viewport(), &event);
        return chosen;
    }

    QWidget *ToolBarButton(int command) const
    {
        auto *bar = m_app->MainFrame()->findChild<QToolBar *>(QStringLiteral("ToolBar129"));
        return bar ? bar->widgetForAction(m_app->MainFrame()->FindCommandAction(command)) : nullptr;
    }

    bool ClickOnToolBar(int command)
    {
        QWidget *button = ToolBarButton(command);
        if (!button)
            return false;
        // The enabling follows the selection once the events at hand are handled.
        QApplication::processEvents();
        if (!button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    bool PressKeyOf(int command)
    {
        static const std::map<int, QKeySequence> keys = {
            {Cmd::EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {Cmd::EditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
            {Cmd::EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
            {Cmd::EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
            {Cmd::EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
            {Cmd::EditClear, QKeySequence(Qt::Key_Delete)},
            {Cmd::EditSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)}};
        const QKeyCombination key = keys.at(command)[0];
        QTest::keyClick(m_content, key.key(), key.keyboardModifiers());
        return true;
    }

    // Whether the way leads to the command at all: the tool bar has no button for
    // every command, the frame's Edit menu no Redo.
    bool WayLeadsTo(int command, EditWay way) const
    {
        if (way == EditWay::ToolBar)
            return ToolBarButton(command) != nullptr;
        return way != EditWay::EditMenu || command != Cmd::EditRedo;
    }

    // The command by the way; false when that way does not offer it now.
    bool RunEditCommand(int command, EditWay way)
    {
        const bool enabled = m_content->IsEditCommandEnabled(command);
        bool ran = false;
        switch (way) {
        case EditWay::Key:
            ran = enabled && PressKeyOf(command);
            break;
        case EditWay::EditMenu:
            ran = ChooseInEditMenu(m_app->MainFrame(), command);
            break;
        case EditWay::ToolBar:
            ran = ClickOnToolBar(command);
            break;
        case EditWay::ContextMenu:
            ran = ChooseInContextMenu(command);
            break;
        }
        if (way != EditWay::Key && ran != enabled)
            m_fault = QStringLiteral("the %1 offers command %2 as %3 while the column says %4")
                          .arg(DescribeWay(way))
                          .arg(command)
                          .arg(ran)
                          .arg(enabled);
        if (QApplication::focusWidget() != m_content)
            Focus();
        return ran;
    }

    // ---- Steps ----------------------------------------------------------------

    // A caret by a mouse click near a random place, then perhaps a selection by Shift and arrows.
    QString PlaceCaret()
    {
        QTextCursor target(m_content->document());
        target.setPosition(Roll(int(m_expected.size()) + 1));
        m_content->ensureCursorVisible();
        // A link to a file of this computer asks before it opens, one of another kind is refused with a word.
        ModalScript linkQuestion;
        linkQuestion.Then([](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box && box->button(QMessageBox::No))
                box->button(QMessageBox::No)->click();
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        QTest::mouseClick(m_content->viewport(), Qt::LeftButton, {}, m_content->cursorRect(target).center());
        if (linkQuestion.Done()) {
            Focus();
            return QStringLiteral("click on a link, asked: %1").arg(linkQuestion.messages.value(0));
        }
        if (m_content->textCursor().hasSelection()) // a link opened and selected itself
            return QStringLiteral("click on a link");
        const int extend = Roll(3) == 0 ? 0 : Roll(9) - 4;
        for (int i = 0; i < std::abs(extend); ++i)
            QTest::keyClick(m_content, extend < 0 ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier);
        return QStringLiteral("click at %1, select %2").arg(m_content->textCursor().position()).arg(extend);
    }

    // Each character by its key; a character without a Latin key comes as the text of a key press.
    void TypeByKeys(const QString &text)
    {
        for (const QChar c : text) {
            // Tab moves the focus on; Ctrl+Tab writes the tab.
            if (c == u'\t') {
                QTest::keyClick(m_content, Qt::Key_Tab, Qt::ControlModifier);
                continue;
            }
            if (c.unicode() < 0x80) {
                QTest::keyClick(m_content, c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_content, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_content, &release);
        }
    }

    QString Type()
    {
        // Positions, not a cursor: a cursor follows the edit it makes.
        const int start = m_content->textCursor().selectionStart();
        const int end = m_content->textCursor().selectionEnd();
        const QString text = RandomText();
        TypeByKeys(text);
        m_edited = true;
        Replace(start, end, text);
        return QStringLiteral("type \"%1\"").arg(text);
    }

    QString Commit()
    {
        const int start = m_content->textCursor().selectionStart();
        const int end = m_content->textCursor().selectionEnd();
        const QString text = RandomCommit();
        QInputMethodEvent preedit(text.left(1), {});
        QApplication::sendEvent(m_content, &preedit);
        // The composition took the selection: a state of its own that undo may come back to.
        m_edited = start != end;
        Remember();
        m_edited = true;
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(m_content, &commit);
        Replace(start, end, text);
        return QStringLiteral("commit \"%1\"").arg(text);
    }

    QString PressKey()
    {
        const QTextCursor cursor = m_content->textCursor();
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        switch (Roll(4)) {
        case 3:
            // A line break within the paragraph, which the plain text ends like a paragraph.
            QTest::keyClick(m_content, Qt::Key_Return, Qt::ShiftModifier);
            m_edited = true;
            Replace(start, end, QStringLiteral("\n"));
            return QStringLiteral("Shift+Enter");
        case 0:
            QTest::keyClick(m_content, Qt::Key_Backspace);
            m_edited = start != end || start > 0;
            if (start != end)
                Replace(start, end, QString());
            else if (start > 0)
                Replace(PreviousCharacterStart(m_expected, start), start, QString());
            return QStringLiteral("Backspace");
        case 1:
            QTest::keyClick(m_content, Qt::Key_Delete);
            m_edited = start != end || start < m_expected.size();
            if (start != end)
                Replace(start, end, QString());
            else if (start < m_expected.size())
                Replace(start, NextGraphemeEnd(m_expected, start), QString());
            return QStringLiteral("Delete");
        default:
            QTest::keyClick(m_content, Qt::Key_Return);
            m_edited = true;
            Replace(start, end, QStringLiteral("\n"));
            return QStringLiteral("Enter");
        }
    }

    QString Clipboard()
    {
        static const int commands[] = {Cmd::EditCopy, Cmd::EditCut, Cmd::EditPaste, Cmd::EditClear,
                                       Cmd::EditSelectAll};
        const int command = commands[Roll(5)];
        const EditWay way = EditWay(Roll(4));
        const QTextCursor cursor = m_content->textCursor();
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        const QString described = QStringLiteral("command %1 by %2").arg(command).arg(DescribeWay(way));
        if (!WayLeadsTo(command, way))
            return described + QStringLiteral(" (no such way)");
        if (!RunEditCommand(command, way))
            return described + QStringLiteral(" (not offered)");
        const QString selected = m_expected.mid(start, end - start);
        m_edited = command == Cmd::EditCut || command == Cmd::EditPaste || command == Cmd::EditClear;
        switch (command) {
        case Cmd::EditCopy:
            m_clipboard = selected;
            break;
        case Cmd::EditCut:
            m_clipboard = selected;
            Replace(start, end, QString());
            break;
        case Cmd::EditPaste:
            Replace(start, end, m_clipboard);
            break;
        case Cmd::EditClear:
            Replace(start, end, QString());
            break;
        default:
            break;
        }
        return described;
    }

    // The font dialog from the context menu: a random size, colour and style for the selection.
    QString Format()
    {
        const int sizeSteps = 1 + Roll(4);
        const int colourSteps = Roll(3);
        const int style = Roll(4);
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<CFontDlg *>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no font dialog";
                qobject_cast<QDialog *>(modal)->reject();
                return;
            }
            auto *sizes = FindControl<QComboBox>(dialog, 2223);
            auto *colours = FindControl<QComboBox>(dialog, 1040);
            sizes->setFocus();
            for (int i = 0; i < sizeSteps; ++i)
                QTest::keyClick(sizes, Qt::Key_Down);
            colours->setFocus();
            for (int i = 0; i < colourSteps; ++i)
                QTest::keyClick(colours, Qt::Key_Down);
            static const int styles[] = {2217, 2218, 2221, 2224};
            FindControl<QCheckBox>(dialog, styles[style])->click();
            FindControl<QPushButton>(dialog, StandardControl::Ok)->click();
        });
        // On a selection the format is applied, and can be undone, even where it changes nothing.
        m_edited = m_content->textCursor().hasSelection();
        if (!ChooseInContextMenu(Cmd::Font)) {
            m_fault = QStringLiteral("the context menu has no Font");
            return QString();
        }
        if (!WaitFor([&script] { return script.Done(); }))
            m_fault = QStringLiteral("no font dialog came");
        Focus();
        return QStringLiteral("font: size +%1, colour +%2, style %3")
            .arg(sizeSteps)
            .arg(colourSteps)
            .arg(style);
    }

    QString Zoom()
    {
        static const int buttons[] = {ZoomDlg::Zoom125, ZoomDlg::Zoom150, ZoomDlg::Zoom200, ZoomDlg::Reset};
        const int button = buttons[Roll(4)];
        const bool undo = m_content->document()->isUndoAvailable();
        const bool redo = m_content->document()->isRedoAvailable();
        const bool modified = m_app->m_bModified;
        FindControl<QPushButton>(m_app->MainFrame()->ZoomWindow(), button)->click();
        if (m_content->document()->isUndoAvailable() != undo ||
            m_content->document()->isRedoAvailable() != redo)
            m_fault = QStringLiteral("the zoom changed what undo and redo offer");
        if (m_app->m_bModified != modified)
            m_fault = QStringLiteral("the zoom changed the document");
        Focus();
        return QStringLiteral("zoom button %1").arg(button);
    }

    QString UndoOrRedo(bool undo)
    {
        const int command = undo ? Cmd::EditUndo : Cmd::EditRedo;
        const EditWay way = EditWay(Roll(4));
        const QString described =
            QStringLiteral("%1 by %2").arg(QLatin1String(undo ? "undo" : "redo"), DescribeWay(way));
        if (!WayLeadsTo(command, way))
            return described + QStringLiteral(" (no such way)");
        // Where the column has nothing to undo, the frame's Undo takes back the replace pass,
        // the document's own step, which reopens the windows.
        if (undo && m_passUndoable && !m_content->IsEditCommandEnabled(command))
            return described + QStringLiteral(" (the replace pass is the step)");
        if (!RunEditCommand(command, way))
            return described + QStringLiteral(" (not offered)");
        // Undo lands on the state before the last step, redo on the one after; only
        // a run of typing may be taken back or done again as one step.
        const stContentState now = State();
        const int step = undo ? -1 : 1;
        int found = m_current + step;
        while (found >= 0 && found < m_history.size() && !m_history[found].SameAs(now))
            found += step;
        if (found < 0 || found >= m_history.size()) {
            const int next = std::clamp(m_current + step, 0, int(m_history.size() - 1));
            m_fault = QStringLiteral("%1 gave \"%2\", a state the content never had (%3)")
                          .arg(described, now.text, FirstDifference(now, m_history[next]));
            return described;
        }
        for (int k = std::min(found, m_current) + 2; k <= std::max(found, m_current); ++k) {
            if (!m_history[k].typed) {
                m_fault = QStringLiteral("%1 went %2 states %3, past a step that was not typing")
                              .arg(described)
                              .arg(std::abs(found - m_current))
                              .arg(QLatin1String(undo ? "back" : "forward"));
                return described;
            }
        }
        m_current = found;
        m_expected = now.text;
        return described;
    }

    // Ctrl+S, then the saved file holds the content as the column shows it.
    QString Save()
    {
        SaveWithCtrlS();
        CDocumentData file;
        if (CXmlSerializer(file).ReadDocument(m_path, 0) != CXmlSerializer::Read) {
            m_fault = QStringLiteral("the saved file does not read");
            return QString();
        }
        const CZupFunction *saved = file.functionHolder.FindById(m_id);
        const QString text = RtfText::PlainTextOf(*m_content->document());
        // The document reader takes blanks beside child elements for indentation: a
        // content of blanks and line ends alone comes back from its rich text, compared below.
        const bool blankLost = text.trimmed().isEmpty() && saved && saved->Contents.isEmpty();
        if (!saved || (Lines(saved->Contents) != Lines(text) && !blankLost)) {
            m_fault = QStringLiteral("the file holds another text");
            return QString();
        }
        // The content as a window opening the file shows it: its rich text, or a
        // content never changed as its plain text in the document's content font.
        QTextDocument reread;
        RtfText::LoadFromFunction(reread, *saved, file.ExplanationFont, 1.0);
        if (RtfText::ContentOf(reread, 1.0) != RtfText::ContentOf(*m_content->document(), 1.0))
            m_fault = QStringLiteral("the file holds other formats");
        Focus();
        return QStringLiteral("save");
    }

    // The window closed and opened again shows the same text in the same formats.
    QString Reopen()
    {
        const stContentState before = State();
        if (!CloseWindow(m_window)) {
            m_fault = QStringLiteral("the window did not close");
            return QString();
        }
        OpenContent();
        if (!m_content) {
            m_fault = QStringLiteral("the window did not open again");
            return QString();
        }
        const stContentState after = State();
        if (!after.SameAs(before))
            m_fault = QStringLiteral("reopened as \"%1\"").arg(after.text);
        m_history = {after};
        m_current = 0;
        return QStringLiteral("close and reopen the window");
    }

    // A clipboard of another program, pasted by a random way.
    QString OutsidePaste()
    {
        const int chosen = Roll(int(OutsideClipboards().size()));
        const stOutsideClipboard &clipboard = OutsideClipboards()[chosen];
        QApplication::clipboard()->setMimeData(MimeDataOf(clipboard));
        const EditWay way = EditWay(Roll(4));
        const QString described =
            QStringLiteral("outside clipboard %1 pasted by %2").arg(chosen).arg(DescribeWay(way));
        const int start = m_content->textCursor().selectionStart();
        const int end = m_content->textCursor().selectionEnd();
        if (!WayLeadsTo(Cmd::EditPaste, way))
            return described + QStringLiteral(" (no such way)");
        if (!RunEditCommand(Cmd::EditPaste, way))
            return described + QStringLiteral(" (not offered)");
        m_edited = true;
        m_clipboard = clipboard.expected;
        Replace(start, end, clipboard.expected);
        return described;
    }

    // Find through its dialog, then a double click on the content's first hit in the
    // results selects that occurrence in the column.
    QString FindAndJump()
    {
        const QString target = QStringLiteral("Zq");
        if (!m_expected.contains(target))
            return QStringLiteral("find (nothing to find)");
        CMainFrame *frame = m_app->MainFrame();
        frame->FindCommandAction(Cmd::Find)->trigger();
        auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
        if (!dialog || !dialog->isVisible()) {
            m_fault = QStringLiteral("no find dialog");
            return QString();
        }
        FindControl<QLineEdit>(dialog, AdvancedSearchDlg::FindText)->setText(target);
        FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->click();
        if (!WaitFor([frame, dialog] {
                return frame->isEnabled() &&
                       FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->isEnabled();
            })) {
            m_fault = QStringLiteral("the find did not end");
            return QString();
        }
        dialog->close();
        CInspectionView *results =
            qobject_cast<CInspectionView *>(frame->PaneWidget(CMainFrame::InspectionPane));
        // The pane shows its lines a slice at a time: the user clicks a line once it shows.
        if (results && !WaitFor([results] {
                return results->Log()->document()->blockCount() == results->LineCount();
            })) {
            m_fault = QStringLiteral("the results pane did not show every line");
            return QString();
        }
        int hitLine = -1;
        for (int64_t n = 0; results && n < results->LineCount() && hitLine < 0; ++n) {
            const stOutputLine *record = results->GetLineRecord(n);
            if (record->isHit && record->hit.kind == stSearchHit::ContentLine &&
                record->hit.function == &Function())
                hitLine = int(n);
        }
        if (hitLine < 0) {
            m_fault = QStringLiteral("the find gave no hit in the content");
            return QString();
        }
        QPlainTextEdit *log = results->Log();
        const QTextCursor line(log->document()->findBlockByNumber(hitLine));
        log->setTextCursor(line);
        log->ensureCursorVisible();
        QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, log->cursorRect(line).center());
        if (!WaitFor([this, &target] { return m_content->textCursor().selectedText() == target; }))
            m_fault = QStringLiteral("the jump selected \"%1\"").arg(m_content->textCursor().selectedText());
        Focus();
        return QStringLiteral("find \"%1\" and jump").arg(target);
    }

    // Replace every "Zq" of the document through the replace dialog. The pass is one
    // step of the document, which the column's own undo does not cross.
    QString ReplaceAll()
    {
        auto *dialog = m_app->MainFrame()->findChild<CAllReplaceDlg *>();
        if (!dialog) {
            m_fault = QStringLiteral("no replace dialog");
            return QString();
        }
        // The content is searched whatever the letters' case, as a rich edit finds.
        const bool any = m_expected.contains(QStringLiteral("Zq"), Qt::CaseInsensitive);
        dialog->SetFindText(QStringLiteral("Zq"));
        FindControl<QLineEdit>(dialog, 1468)->setText(QStringLiteral("qZ"));
        FindControl<QAbstractButton>(dialog, 1796)->setChecked(true);
        {
            ModalScript script;
            script.Press(QMessageBox::Ok);
            FindControl<QPushButton>(dialog, 2782)->click();
            if (!WaitFor([&script] { return script.Done(); }))
                m_fault = QStringLiteral("the replace did not tell its end");
        }
        m_expected.replace(QStringLiteral("Zq"), QStringLiteral("qZ"), Qt::CaseInsensitive);
        // A pass that changed nothing leaves the column's history as it was.
        if (any) {
            m_history = {State()};
            m_current = 0;
            m_passUndoable = true;
        }
        Focus();
        return QStringLiteral("replace all (%1)").arg(QLatin1String(any ? "some" : "none"));
    }

    // The content export of this unit function writes the text the column shows.
    QString ExportContent()
    {
        const QString path = m_home.filePath(QStringLiteral("content-export.rtf"));
        QFile::remove(path);
        ModalScript script;
        script.Then([path](QWidget *dialog) {
            if (!qobject_cast<CExportContentDialog *>(dialog)) {
                ADD_FAILURE() << "no export dialog";
                qobject_cast<QDialog *>(dialog)->reject();
                return;
            }
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                edit->setText(path);
            dialog->findChildren<QRadioButton *>().value(0)->click();
            qobject_cast<QDialog *>(dialog)->accept();
        });
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(Cmd::ExportExplanations);
        if (!WaitFor([&script] { return script.Done(); })) {
            m_fault = QStringLiteral("the export did not end");
            return QString();
        }
        QFile file(path);
        const std::optional<stRtfContent> exported =
            file.open(QIODevice::ReadOnly) ? CRtfReader().Read(file.readAll()) : std::nullopt;
        if (!exported) {
            m_fault = QStringLiteral("the exported file does not read");
            return QString();
        }
        // The heading, then the content.
        const QString heading = Function().GetLabel() + u' ' + Function().Name;
        qsizetype first = 0;
        while (first < exported->Paragraphs.size() &&
               stRtfContent{{exported->Paragraphs[first]}}.PlainText() != heading)
            ++first;
        stRtfContent body;
        body.Paragraphs = exported->Paragraphs.mid(first + 1);
        QString written = body.PlainText();
        written.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        const QString shown = RtfText::PlainTextOf(*m_content->document());
        if (Lines(written) != Lines(shown) && !(shown.isEmpty() && written.isEmpty()))
            m_fault = QStringLiteral("the export wrote \"%1\"").arg(written);
        Focus();
        return QStringLiteral("export the content");
    }

    // Ctrl+S, the program closed and started again on the saved file: the content shows as before.
    QString Restart()
    {
        const stContentState before = State();
        SaveWithCtrlS();
        if (HasFatalFailure() || m_app->m_bModified)
            return QStringLiteral("restart: the save left the document modified");
        Close();
        m_content = nullptr;
        Start();
        if (HasFatalFailure())
            return QStringLiteral("restart: the program did not start");
        OpenContent();
        if (!m_content)
            return QStringLiteral("restart: the content did not open");
        const stContentState after = State();
        if (!after.SameAs(before))
            return QStringLiteral("restarted as \"%1\" (%2)").arg(after.text, FirstDifference(after, before));
        if (OtherContents() != m_others)
            return QStringLiteral("restart: another unit function's content changed");
        return QString();
    }

    // ---- Checks ---------------------------------------------------------------

    static QString Lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    QString Check()
    {
        if (!m_fault.isEmpty())
            return m_fault;
        const QString shown = Text();
        if (shown != m_expected)
            return QStringLiteral("shows \"%1\", the steps give \"%2\"").arg(shown, m_expected);
        // A content not yet changed keeps the line ends its file gave it (LF alone in the sample).
        if (Lines(Function().Contents) != Lines(RtfText::PlainTextOf(*m_content->document())))
            return QStringLiteral("the unit function holds \"%1\"").arg(Function().Contents);
        // Every character is shown in the format it is stored in.
        for (QTextBlock block = m_content->document()->begin(); block.isValid(); block = block.next()) {
            // What is typed at the start of the paragraph takes its paragraph's character format.
            if (!block.charFormat().hasProperty(QTextFormat::FontPointSize))
                return QStringLiteral("paragraph %1 types in the widget's own font").arg(block.blockNumber());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat chars = it.fragment().charFormat();
                const QTextCharFormat stored = RtfText::CharFormatOf(RtfText::FormatOf(chars, 1.0), 1.0);
                if (!chars.hasProperty(QTextFormat::FontPointSize) ||
                    chars.fontPointSize() != stored.fontPointSize() ||
                    chars.foreground().color() != stored.foreground().color())
                    return QStringLiteral("\"%1\" is shown at %2 pt, stored at %3 pt")
                        .arg(it.fragment().text())
                        .arg(chars.fontPointSize())
                        .arg(stored.fontPointSize());
            }
        }
        if (OtherContents() != m_others)
            return QStringLiteral("another unit function's content changed");
        return QString();
    }

    // After a step: a new state when the step changed the content or made an
    // edit that undo takes back, which may change nothing (a format already there).
    void Remember()
    {
        stContentState now = State();
        if (!m_edited && now.SameAs(m_history[m_current]))
            return;
        now.typed = m_typing;
        m_history.resize(m_current + 1);
        m_history.append(now);
        m_current = int(m_history.size() - 1);
    }

    QString Step()
    {
        const int roll = Roll(46);
        m_typing = roll >= 8 && roll < 23;
        m_edited = false;
        if (roll < 8)
            return PlaceCaret();
        if (roll < 15)
            return Type();
        if (roll < 18)
            return Commit();
        if (roll < 23)
            return PressKey();
        if (roll < 29)
            return Clipboard();
        if (roll < 31)
            return Format();
        if (roll < 33)
            return Zoom();
        if (roll < 36)
            return UndoOrRedo(true);
        if (roll < 38)
            return UndoOrRedo(false);
        if (roll < 39)
            return Save();
        if (roll < 40)
            return Reopen();
        if (roll < 43)
            return OutsidePaste();
        if (roll < 44)
            return FindAndJump();
        if (roll < 45)
            return ReplaceAll();
        return ExportContent();
    }

    // Runs the seed's steps; the first fault, or empty.
    QString RunSeed(unsigned seed, int steps, QStringList &done)
    {
        m_random.seed(seed * 7919u + 3);
        m_id = Roll(2) == 0 ? kSampleCoinsId : kSampleRootId;
        // A seed starts the program anew on the sample, with a window of its own.
        if (!StartOnTheSample() || !m_content)
            return QStringLiteral("the content did not open");
        m_others = OtherContents();
        m_expected = Text();
        m_clipboard.clear();
        QApplication::clipboard()->clear();
        m_fault.clear();
        m_passUndoable = false;
        m_history = {State()};
        m_current = 0;
        for (int i = 0; i < steps; ++i) {
            const QString step = Step();
            done.append(step);
            const bool undoStep =
                step.startsWith(QStringLiteral("undo")) || step.startsWith(QStringLiteral("redo"));
            if (QString fault = Check(); !fault.isEmpty())
                return QStringLiteral("step %1: %2").arg(i).arg(fault);
            if (!undoStep)
                Remember();
        }
        if (QString fault = Restart(); !fault.isEmpty())
            return QStringLiteral("at the end: %1").arg(fault);
        return QString();
    }

    CContentLinkCatcher m_catcher;
    std::mt19937 m_random;
    uint64_t m_id = 0;
    CChildFrame *m_window = nullptr;
    CFunctionContentView *m_content = nullptr;
    std::map<uint64_t, QString> m_others;
    QString m_expected;
    QString m_clipboard;
    QString m_fault;
    QList<stContentState> m_history;
    int m_current = 0;
    bool m_typing = false;
    // The last step made an edit, which has an undo step of its own.
    bool m_edited = false;
    // A replace pass changed the content: the document's Undo would take it back.
    bool m_passUndoable = false;
};

// The seeds go to three tests that run side by side.
class ContentPropertySeeds : public ContentPropertyEndToEndTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ContentPropertySeeds, RandomEditingKeepsWhatWasTypedFormattedAndSaved)
{
    RunPropertySeeds(
        "ZUP_CONTENT_PROPERTY", 6, 500,
        [this](unsigned seed, int steps) {
            QStringList done;
            const QString fault = RunSeed(seed, steps, done);
            return fault.isEmpty() ? fault
                                   : fault + QStringLiteral("\nsteps:\n  ") + done.join(QStringLiteral("\n  "));
        },
        {GetParam(), 3});
    if (m_app) {
        m_app->m_bModified = false;
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentPropertySeeds, ::testing::Range(0, 3));

} // namespace

#include "ContentPropertyEndToEndTest.moc"
