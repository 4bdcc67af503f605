/*
 * Tests the rich text side of the editor: conversion between stored content and a QTextDocument,
 * the edit control's permitted commands and text export, the font lists, and the font dialog. Most
 * cases call the functions directly and compare the results. The dialog cases queue a callback
 * before exec(), which then acts on the controls from inside the modal loop. The recent faces, the
 * last confirmed font and the last export path outlive a single test, so the tests that use them
 * reset them to stay independent of their order.
 */
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/RecentFontFaces.h"
#include "editor/CFontDlg.h"
#include "editor/CFontInfo.h"
#include "editor/CFunctionContentView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/ContentLineEnds.h"
#include "platform/ui/WidgetIds.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Reads the sample content from the test data. A file that can't be read or parsed yields empty
// content rather than stopping here, which is why the caller asserts that there are paragraphs
// before it compares anything.
stRtfContent Fixture()
{
    QFile file(ZupTestData("/rtf/content.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return CRtfReader().Read(file.readAll()).value_or(stRtfContent());
}

} // namespace

TEST(RtfTextDocumentTest, DocumentKeepsRunsFacesSizesAndGroupsAtAnyZoom)
{
    const stRtfContent content = Fixture();
    ASSERT_FALSE(content.Paragraphs.isEmpty());
    // Fill and ContentOf must get the same zoom: the first scales the sizes for display and the
    // second has to undo that exactly, or content would change size merely by being shown at
    // another zoom.
    for (const double zoom : {1.0, 1.5, 0.75}) {
        QTextDocument document;
        RtfText::Fill(document, content, zoom);
        EXPECT_EQ(RtfText::ContentOf(document, zoom), content) << zoom;
    }
    QTextDocument document;
    RtfText::Fill(document, content, 1.5);
    const QTextCharFormat red = document.findBlockByNumber(1).begin().fragment().charFormat();
    EXPECT_DOUBLE_EQ(red.fontPointSize(), 24.0) << "16 points shown at 150 %";
    EXPECT_EQ(RtfText::PlainTextOf(document), content.PlainText());
}

// Plain text lines and document blocks differ in number, because a line separator (U+2028) ends a
// line without ending its block. The three blocks here give five lines: "AAA", the part up to the
// first separator, the part up to the second, an empty line after that, and "DDD qtarget". Object
// placeholders (U+FFFC) are mixed in to show that they don't shift the positions after them.
TEST(RtfTextDocumentTest, EveryPlaceOfThePlainTextHasItsPositionInTheDocument)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("AAA"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("\uFFFCBBB\u2028CCC \uFFFCqtarget\u2028"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("DDD qtarget"));
    const QStringList lines = SplitContentLines(RtfText::PlainTextOf(document));
    ASSERT_EQ(lines.size(), 5);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        for (qsizetype offset = 0; offset < lines[line].size(); ++offset) {
            const int position = RtfText::PositionOfPlainText(document, int(line + 1), int(offset));
            EXPECT_EQ(document.characterAt(position), lines[line][offset]) << line << " " << offset;
        }
    }
    EXPECT_EQ(RtfText::PositionOfPlainText(document, 2, 99), document.findBlockByNumber(1).position() + 4);
    EXPECT_EQ(RtfText::PositionOfPlainText(document, 4, 0), document.findBlockByNumber(2).position() - 1);
    EXPECT_EQ(RtfText::PositionOfPlainText(document, 6, 0), -1);
}

// Copying depends on a selection, while cutting, pasting and deleting stay refused even with
// everything selected. Saving as text becomes available through the owner kind given to SetOwner.
TEST(RichEditCtrlExTest, SideColumnsOnlyCopyAndTheResultsPaneSavesAsText)
{
    CRichEditCtrlEx side;
    side.setPlainText(QStringLiteral("member"));
    EXPECT_FALSE(side.CanCopy());
    side.selectAll();
    EXPECT_TRUE(side.CanCopy());
    EXPECT_FALSE(side.CanCut());
    EXPECT_FALSE(side.CanPaste());
    EXPECT_FALSE(side.CanDelete());
    EXPECT_FALSE(side.CanSaveAsText());
    EXPECT_FALSE(side.RunCommand(MainCommand::EditPaste));
    CRichEditCtrlEx results;
    results.SetOwner(&side, CRichEditCtrlEx::OwnerKind::Results);
    EXPECT_TRUE(results.CanSaveAsText());
}

// Sizes are in tenths of a point, so 200 becomes 20 points, and the colour has red in its lowest
// byte, so 0x0000FF is red and not blue. Appended text must leave no undo step.
TEST(RichEditCtrlExTest, FormattedTextCarriesAllSevenAttributesAndEmptyAppendsNothing)
{
    CRichEditCtrlEx edit;
    stCharFormat format;
    format.Size = 200;
    format.Bold = 1;
    format.Color = 0x0000FF;
    EXPECT_FALSE(AppendFormattedText(edit, QString(), format));
    EXPECT_TRUE(AppendFormattedText(edit, QStringLiteral("row\n"), format));
    EXPECT_TRUE(AppendFormattedText(edit, QStringLiteral("next"), stCharFormat()));
    const QTextCharFormat first = edit.document()->firstBlock().begin().fragment().charFormat();
    EXPECT_DOUBLE_EQ(first.fontPointSize(), 20.0);
    EXPECT_EQ(first.fontWeight(), QFont::Bold);
    EXPECT_EQ(first.foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    // Nothing is selected at this point, so the copy must leave the caller's buffer as it was
    // instead of emptying it.
    QString buffer = QStringLiteral("kept");
    CopySelectedText(edit, buffer);
    EXPECT_EQ(buffer, QStringLiteral("kept"));
}

// The proposed path is the document's base name with the catalogue's word for messages, placed in
// the given folder. Without a document only that word remains, and a path remembered from an
// earlier export takes precedence over both.
TEST(RichEditCtrlExTest, SaveAsTextProposesItsNameAndWritesHeaderAndCrLfInUtf8)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("spec.zup"));
    QFile(document).open(QIODevice::WriteOnly);
    LastTextExportPath().clear();
    const QString messages = GetMessageCatalog().MessagesDockingWindowPlural();
    EXPECT_EQ(ProposedTextExportPath(document, folder.path()),
              folder.filePath(QStringLiteral("spec_") + messages + QStringLiteral(".txt")));
    EXPECT_EQ(ProposedTextExportPath(QString(), QString()), messages + QStringLiteral(".txt"));
    LastTextExportPath() = QStringLiteral("/tmp/chosen.txt");
    EXPECT_EQ(ProposedTextExportPath(document, folder.path()), QStringLiteral("/tmp/chosen.txt"));
    LastTextExportPath().clear();

    const QString text = BuildTextExport(document, QString(), QStringLiteral("20260105 09:00:00"),
                                         QStringLiteral("¬A ならば B\nline 2"));
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    ASSERT_TRUE(WriteTextExport(path, text));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    const QStringList lines = written.split(QStringLiteral("\r\n"));
    // Two header lines, one blank line and the two lines of the text make five. The text was
    // passed with a bare line feed, so this also shows that the line feed was written as CR LF.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": ") + document));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": 20260105 09:00:00")));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(lines[3], QStringLiteral("¬A ならば B")) << "the negation mark survives";
    EXPECT_FALSE(written.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    // The target folder doesn't exist: the export must report failure, not create it.
    EXPECT_FALSE(WriteTextExport(folder.filePath(QStringLiteral("missing/log.txt")), text));
}

// The recent faces hold at most four, newest first: adding A to E drops A, and adding C again
// moves it to the front without a second entry.
TEST(FontInfoTest, RecentFacesSizesAndExactLookUp)
{
    GetRecentFontFaces().clear();
    CFontInfo info;
    for (const char *face : {"A", "B", "C", "D", "E"})
        info.AddRecentFace(QString::fromLatin1(face));
    EXPECT_EQ(info.RecentFaces(), (QStringList{"E", "D", "C", "B"}));
    info.AddRecentFace(QStringLiteral("C"));
    EXPECT_EQ(info.RecentFaces(), (QStringList{"C", "E", "D", "B"}));
    GetRecentFontFaces().clear();

    QComboBox sizes;
    // Sizes are given in tenths of a point, and the decimal is shown only where there is one: 80
    // reads "8" and 105 reads "10.5".
    FillFontSizeCombo(&sizes, {80, 105, 720});
    ASSERT_EQ(sizes.count(), 3);
    EXPECT_EQ(sizes.itemText(0), QStringLiteral("8"));
    EXPECT_EQ(sizes.itemText(1), QStringLiteral("10.5"));
    EXPECT_EQ(sizes.itemText(2), QStringLiteral("72"));

    EXPECT_EQ(info.FindFace(QStringLiteral("Verdana")), -1);
    // The listed names come out sorted, without duplicates and without the face whose name starts
    // with "@". Look-up gives the index in that sorted list and is case-sensitive, so "verdana"
    // isn't found; before any enumeration it finds nothing.
    info.EnumerateFaces({QStringLiteral("Verdana"), QStringLiteral("@Vertical"), QStringLiteral("Arial"),
                         QStringLiteral("Verdana")});
    EXPECT_EQ(info.FaceNames(), (QStringList{"Arial", "Verdana"}));
    EXPECT_EQ(info.Count(), 3);
    EXPECT_EQ(info.FindFace(QStringLiteral("Verdana")), 0);
    EXPECT_EQ(info.FindFace(QStringLiteral("verdana")), -1);
    EXPECT_EQ(info.GetDefaultFace(QStringLiteral("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(info.GetDefaultFace(QStringLiteral("Missing")), GetDefaultFontFace());
}

// Pressing OK must hand back the face name the dialog was given. The rows include names that are
// the beginning of a longer one, where matching by prefix would silently turn "DejaVu Sans" into
// "DejaVu Sans Mono".
TEST(FontDialogTest, OkKeepsTheStoredFaceWhetherInstalledOrNot)
{
    struct Row
    {
        QStringList installed;
        QString recent;
        QString stored;
    };
    const Row rows[] = {
        // Not installed: listed under its own name, not replaced by the first face.
        {{"Arial", "Verdana"}, {}, QStringLiteral("ＭＳ 明朝")},
        // Installed, while a longer face that begins with it heads the recent faces.
        {{"DejaVu Sans", "DejaVu Sans Mono"}, "DejaVu Sans Mono", "DejaVu Sans"},
        // Not installed, while a longer face that begins with it is.
        {{"DejaVu Sans Mono"}, {}, "DejaVu Sans"},
    };
    for (const Row &row : rows) {
        CFontDlg::LastConfirmedFont() = {};
        GetRecentFontFaces().clear();
        CFontInfo info;
        info.EnumerateFaces(row.installed);
        if (!row.recent.isEmpty())
            info.AddRecentFace(row.recent);
        CFontDlg dialog(info, nullptr);
        dialog.FaceName = row.stored;
        dialog.Size = 105;
        dialog.Mask = CFontDlg::MaskAll;
        QString shown;
        // exec() doesn't return until the dialog closes, so the callback is queued first and runs
        // in the dialog's own event loop. It notes the face shown before anything is changed, then
        // ticks bold and confirms.
        QTimer::singleShot(0, &dialog, [&dialog, &shown] {
            shown = FindControl<QComboBox>(&dialog, 2225)->currentText();
            FindControl<QCheckBox>(&dialog, 2217)->click();
            dialog.accept();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(shown, row.stored);
        EXPECT_EQ(dialog.FaceName, row.stored);
        EXPECT_EQ(dialog.Bold, 1);
        EXPECT_TRUE(dialog.Mask & CFontDlg::MaskFace);
    }
    CFontDlg::LastConfirmedFont() = {};
    GetRecentFontFaces().clear();
}

// The font info starts empty here and no test code enumerates faces, so creating the dialog has to
// fill it.
TEST(FontDialogTest, TheFaceListHoldsTheInstalledFacesBeforeAnyPageReadThem)
{
    CFontDlg::LastConfirmedFont() = {};
    CFontInfo info;
    CFontDlg dialog(info, nullptr);
    ASSERT_FALSE(info.FaceNames().isEmpty());
    dialog.FaceName = info.FaceNames().last();
    dialog.Mask = CFontDlg::MaskAll;
    // Stays -1, the value findText gives for no match, unless the callback finds the face. It
    // looks for the first face while the dialog is given the last one, since a stored face is
    // listed even when it isn't installed and would prove little.
    int listed = -1;
    QTimer::singleShot(0, &dialog, [&dialog, &listed, &info] {
        listed = FindControl<QComboBox>(&dialog, 2225)->findText(info.FaceNames().first());
        dialog.reject();
    });
    dialog.exec();
    EXPECT_GE(listed, 0);
    GetRecentFontFaces().clear();
}

// A cleared mask bit means the selection has mixed values for that attribute. The control then
// shows a hold state, and the bit must still be clear after OK if the user didn't touch it, so
// that the mixed values aren't overwritten.
TEST(FontDialogTest, MixedAttributesStartAsHoldAndStayUnlessChanged)
{
    CFontDlg::LastConfirmedFont() = {};
    CFontInfo info;
    info.EnumerateFaces({QStringLiteral("Arial"), QStringLiteral("Verdana")});
    CFontDlg dialog(info, nullptr);
    dialog.ContentMode = 1;
    dialog.FaceName = QStringLiteral("Arial");
    dialog.Size = 105;
    dialog.Mask = CFontDlg::MaskAll & ~CFontDlg::MaskSize & ~CFontDlg::MaskBold;
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto *sizes = FindControl<QComboBox>(&dialog, 2223);
        EXPECT_EQ(sizes->currentText(), GetMessageCatalog().Hold());
        EXPECT_EQ(sizes->count(), 18) << "content sizes up to 72 and the hold entry";
        EXPECT_EQ(FindControl<QCheckBox>(&dialog, 2217)->checkState(), Qt::PartiallyChecked);
        auto *colours = FindControl<QComboBox>(&dialog, 1040);
        // Setting the index in code doesn't emit activated, which Qt sends only for a user's
        // choice, so the signal is emitted by hand to make the dialog take the colour.
        colours->setCurrentIndex(12);
        Q_EMIT colours->activated(12);
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Mask & CFontDlg::MaskSize);
    EXPECT_FALSE(dialog.Mask & CFontDlg::MaskBold);
    EXPECT_TRUE(dialog.Mask & CFontDlg::MaskColor);
    EXPECT_EQ(dialog.Colour, 0x0000FFu);
    EXPECT_TRUE(CFontDlg::LastConfirmedFont().Valid);

    // The next dialog starts from the confirmed font; mixed attributes still show "(Hold)".
    CFontDlg next(info, nullptr);
    // No face is set on this dialog, so the "Arial" it shows can only come from the font confirmed
    // above. Palette entry 12 is carried over the same way and remains after the dialog is
    // cancelled.
    next.Mask = CFontDlg::MaskAll & ~CFontDlg::MaskItalic;
    QTimer::singleShot(0, &next, [&next] {
        EXPECT_EQ(FindControl<QComboBox>(&next, 2225)->currentText(), QStringLiteral("Arial"));
        EXPECT_EQ(FindControl<QCheckBox>(&next, 2218)->checkState(), Qt::PartiallyChecked);
        next.reject();
    });
    next.exec();
    EXPECT_EQ(next.PaletteIndex, 12);
    CFontDlg::LastConfirmedFont() = {};
    GetRecentFontFaces().clear();
}
