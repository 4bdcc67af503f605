/*
 * Sets up a text control that takes plain text only, builds its pop-up menu from the current
 * selection, clipboard and undo state, and keeps Escape from reaching the dialog. Initialize gives
 * it its font and decides whether it can be edited; the menu reads that choice back each time it
 * is built.
 */
#include "nlp/widgets/CJpnEditCtrl.h"

#include "nlp/widgets/JpnDlgCaptions.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "platform/ui/WidgetIds.h"

#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCharFormat>
#include <QTextCursor>

namespace Commands = JpnEditCtrlCommands;

CJpnEditCtrl::CJpnEditCtrl(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void CJpnEditCtrl::Initialize(bool readOnly)
{
    QFont face = font();
    face.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"),
                      QStringLiteral("Noto Sans CJK JP")});
    face.setPixelSize(13);
    setFont(face);
    setTextColor(Qt::black);
    // Four widths of "x" in the new font: at 7 pixels each, tabs stand 28 pixels apart.
    setTabStopDistance(QFontMetricsF(face).horizontalAdvance(u'x') * 4);
    setReadOnly(readOnly);
}

QMenu *CJpnEditCtrl::CreateMenu()
{
    auto *menu = new QMenu(this);
    const bool selection = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    auto add = [&](int id, const QString &text, bool enabled, auto slot) {
        QAction *action = AddCommand(menu, id, text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add(Commands::Copy, JpnDlgCaptions().Caption(QStringLiteral("コピー")), selection, &QTextEdit::copy);
    add(Commands::Cut, JpnDlgCaptions().Caption(QStringLiteral("切り取り")), selection && editable,
        &QTextEdit::cut);
    add(Commands::Paste, JpnDlgCaptions().Caption(QStringLiteral("貼り付け")), editable && canPaste(),
        &QTextEdit::paste);
    add(Commands::Delete, JpnDlgCaptions().Caption(QStringLiteral("削除")), selection && editable,
        [this] { textCursor().removeSelectedText(); });
    add(Commands::SelectAll, JpnDlgCaptions().Caption(QStringLiteral("すべて選択")), true,
        &QTextEdit::selectAll);
    menu->addSeparator();
    add(Commands::Undo, JpnDlgCaptions().Caption(QStringLiteral("元に戻す")),
        editable && document()->isUndoAvailable(), &QTextEdit::undo);
    add(Commands::Redo, JpnDlgCaptions().Caption(QStringLiteral("やり直し")),
        editable && document()->isRedoAvailable(), &QTextEdit::redo);
    add(Commands::Font, JpnDlgCaptions().Caption(QStringLiteral("フォント")), true, &CJpnEditCtrl::OnFont);
    return menu;
}

void CJpnEditCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateMenu();
    menu->exec(event->globalPos());
    // exec() returns only after the chosen command has run. Without the delete, each menu would
    // live on as a child of the control.
    delete menu;
}

void CJpnEditCtrl::keyPressEvent(QKeyEvent *event)
{
    // The base class goes first because it may mark the key as ignored, which the accept() below
    // must override.
    QTextEdit::keyPressEvent(event);
    // Escape would otherwise travel on to the dialog and close it.
    if (event->key() == Qt::Key_Escape)
        event->accept();
}

void CJpnEditCtrl::OnFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font(), this);
    if (!ok)
        return;
    setFont(chosen);
    QTextCharFormat format;
    format.setFont(chosen);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Merging changes the font of existing text and leaves its other formatting, such as colour,
    // alone.
    all.mergeCharFormat(format);
    moveCursor(QTextCursor::Start);
    // The font change is itself an undoable step; clearing the stacks drops it together with all
    // earlier edits.
    document()->clearUndoRedoStacks();
}
