/*
 * Checks that a plain text updated change by change stays equal to a fresh read of the whole
 * document. An edit made through a cursor, undo or redo raises contentsChange, whose handler
 * passes the changed range to the mirror; the tests then compare the kept text with
 * RtfText::PlainTextOf. The random edits come from a fixed seed, so a failing step number can be
 * reached again.
 */
#include "editor/CPlainTextMirror.h"
#include "editor/RtfTextDocument.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Follows a document through its contentsChange signal, as the content column does.
struct Mirrored
{
    // The signal is connected only after Reset, so the starting text comes from Reset and not from
    // Apply.
    Mirrored()
    {
        // Documents report their changes once they have a layout, as in a control.
        document.documentLayout();
        document.setPlainText(QStringLiteral("一行目\nsecond line\n三行目の文"));
        mirror.Reset(document, text);
        QObject::connect(
            &document, &QTextDocument::contentsChange, &document,
            [this](int position, int, int added) { mirror.Apply(document, position, added, text); });
    }
    QTextDocument document;
    CPlainTextMirror mirror;
    QString text;
};

void RandomEdit(QTextDocument &document, QRandomGenerator &random)
{
    // The count includes the final paragraph end, so the last valid cursor position is one less.
    // In an empty document end is 0 and the draws below can only give 0.
    const int end = document.characterCount() - 1;
    QTextCursor cursor(&document);
    cursor.setPosition(int(random.bounded(end + 1)));
    static const QString pieces[] = {QStringLiteral("x"), QStringLiteral("あい"),
                                     QString(QChar::LineSeparator),
                                     QString(QChar::ObjectReplacementCharacter), QStringLiteral("a\nb")};
    switch (random.bounded(7)) {
    case 0:
        cursor.insertText(pieces[random.bounded(5)]);
        break;
    case 1:
        cursor.insertBlock();
        break;
    case 2:
    case 3:
        cursor.setPosition(int(random.bounded(end + 1)), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
    case 4: {
        cursor.setPosition(int(random.bounded(end + 1)), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
        break;
    }
    // Two places change inside one edit block, which the document reports as a single range that
    // also spans the untouched text between them. The count is read again because the insertion
    // has made the document longer.
    case 5:
        cursor.beginEditBlock();
        cursor.insertText(QStringLiteral("前"));
        cursor.setPosition(int(random.bounded(document.characterCount())));
        cursor.insertBlock();
        cursor.endEditBlock();
        break;
    default:
        if (random.bounded(2))
            document.undo();
        else
            document.redo();
        break;
    }
}

TEST(PlainTextMirror, FollowsEveryKindOfEditAsAWholeReadWould)
{
    Mirrored m;
    ASSERT_EQ(m.text, RtfText::PlainTextOf(m.document));
    QRandomGenerator random(20261214);
    for (int step = 0; step < 3000; ++step) {
        RandomEdit(m.document, random);
        ASSERT_EQ(m.text, RtfText::PlainTextOf(m.document)) << "after step " << step;
    }
    m.document.setPlainText(QStringLiteral("all new\n\n"));
    EXPECT_EQ(m.text, RtfText::PlainTextOf(m.document));
    m.document.clear();
    EXPECT_EQ(m.text, QString());
}

// The kept text is overwritten without the mirror knowing, so patching in the one inserted
// character would give a wrong result. Only a full read can make the two equal again.
TEST(PlainTextMirror, TextChangedBehindItsBackIsReadAgainWhole)
{
    Mirrored m;
    m.text = QStringLiteral("changed elsewhere");
    QTextCursor(&m.document).insertText(QStringLiteral("z"));
    EXPECT_EQ(m.text, RtfText::PlainTextOf(m.document));
}

} // namespace
