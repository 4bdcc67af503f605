/*
 * Drives single edit controls and file dialogs directly, without a main window, and checks the
 * text, selection or dialog options that result. Input goes in as Qt events, keys and drops alike,
 * or as plain calls to the selection and filter functions. Each test builds its own widgets as
 * locals, so no test depends on what another left or on their order.
 */
#include "ui/CDropEdit.h"
#include "app/CEditEx.h"
#include "app/CFileDialogEx.h"
#include "ui/CFileDialogHlp.h"
#include "app/CFloatEdit.h"
#include "ui/FileDialogFilter.h"
#include "platform/ui/WidgetIds.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// sendEvent delivers at once, before it returns, so the events can point at the local mime data
// and the caller can check the target right after the call.
void Drop(QWidget &target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    // A drop reaches only the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
}

TEST(DropEditTest, TakesThePathOfTheFirstDroppedFileOnly)
{
    CDropEdit edit(QStringLiteral("before"));
    Drop(edit, {});
    EXPECT_EQ(edit.text(), "before");
    Drop(edit, {QUrl(QStringLiteral("https://example.org/page"))});
    EXPECT_EQ(edit.text(), "before");
    // The first path replaces the whole text rather than being inserted into "before", and its
    // space arrives as it is, not percent-encoded.
    Drop(edit, {QUrl::fromLocalFile(QStringLiteral("/srv/specs/a b.zup")),
                QUrl::fromLocalFile(QStringLiteral("/srv/specs/c.zup")),
                QUrl::fromLocalFile(QStringLiteral("/srv/specs/d.zup"))});
    EXPECT_EQ(edit.text(), "/srv/specs/a b.zup");
}

TEST(FloatEditTest, TakesDigitsFullStopAndBackspaceOnly)
{
    CFloatEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("12.5"));
    EXPECT_EQ(edit.text(), "12.5");
    QTest::keyClicks(&edit, QStringLiteral("-a,"));
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "12.5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12.");
    // A control character is dropped like any other character.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // Had Ctrl+A selected everything, this key would replace the text and leave "3"; "12.3" shows
    // that nothing was selected.
    QTest::keyClick(&edit, Qt::Key_3);
    EXPECT_EQ(edit.text(), "12.3");
}

TEST(EditExTest, SelectsTheNthOccurrenceWhereExpected)
{
    CEditEx edit(QStringLiteral("ababab"));
    // Counting starts at 1: in "ababab" the second "ab" starts at index 2, so the selection runs
    // from 2 to 4. The -1 names no expected start.
    SelectOccurrenceInEdit(edit, QStringLiteral("ab"), 2, -1);
    EXPECT_EQ(edit.selectionStart(), 2);
    EXPECT_EQ(edit.selectionEnd(), 4);

    struct Case
    {
        int count;
        qsizetype expectedStart;
    };
    // Three ways to miss: there are only three occurrences, so no fourth; the second starts at 2,
    // not at the expected 3; and there is no occurrence 0.
    for (const Case c : {Case{4, -1}, Case{2, 3}, Case{0, -1}}) {
        // Makes a selection first, so that the checks below show the failed call clearing it and
        // putting the cursor at 0, not merely the state of a new control.
        SelectOccurrenceInEdit(edit, QStringLiteral("ab"), 2, -1);
        SelectOccurrenceInEdit(edit, QStringLiteral("ab"), c.count, c.expectedStart);
        EXPECT_FALSE(edit.hasSelectedText()) << c.count;
        EXPECT_EQ(edit.cursorPosition(), 0) << c.count;
    }
    // Occurrences do not overlap.
    EXPECT_EQ(NthOccurrence(QStringLiteral("aaaa"), QStringLiteral("aa"), 2), 2);
    // The search goes on after the end of each match, so "aaaa" holds "aa" at 0 and 2 and has no
    // third.
    EXPECT_EQ(NthOccurrence(QStringLiteral("aaaa"), QStringLiteral("aa"), 3), -1);
}

TEST(EditExTest, SelectedTextIsCutTo256Characters)
{
    CEditEx edit;
    // Leaves room for all 304 characters, so the cut to 256 comes from GetSelectedText and not
    // from the control's own limit.
    edit.setMaxLength(1000);
    edit.setText(QString(300, u'x') + QStringLiteral("tail"));
    QString buffer = QStringLiteral("kept");
    // Without a selection the buffer keeps what it held; it is not emptied.
    edit.GetSelectedText(buffer);
    EXPECT_EQ(buffer, "kept");
    edit.setSelection(0, 300);
    edit.GetSelectedText(buffer);
    EXPECT_EQ(buffer, QString(256, u'x'));

    CFloatEdit number(QStringLiteral("12.5"));
    number.setSelection(3, 1);
    number.GetSelectedText(buffer);
    EXPECT_EQ(buffer, "5");
}

TEST(FileDialogTest, FiltersOfTheCatalogueFormBecomeNameFilters)
{
    // The input is pairs of label and patterns parted by "|" and ended by "||". Blanks around the
    // parts go, and a label that already has parentheses keeps them, with the patterns in a
    // further pair after it.
    EXPECT_EQ(NameFiltersFromFilter(u"ﾃｷｽﾄﾌｧｲﾙ | *.txt| 全てのﾌｧｲﾙ(*.*) | *.*||"),
              QStringList({QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)"), QStringLiteral("全てのﾌｧｲﾙ(*.*) (*.*)")}));
    // Patterns parted by semicolons become parted by spaces, the form Qt's name filters use.
    EXPECT_EQ(NameFiltersFromFilter(u"Tables (*.csv;*.txt)|*.csv;*.txt||"),
              QStringList({QStringLiteral("Tables (*.csv;*.txt) (*.csv *.txt)")}));
    EXPECT_TRUE(NameFiltersFromFilter(u"").isEmpty());
}

TEST(FileDialogTest, DialogsTakeModeExtensionAndFilter)
{
    CFileDialogEx save(false, QStringLiteral("csv"), QStringLiteral("CSV (*.csv)|*.csv||"));
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.defaultSuffix(), "csv");
    EXPECT_EQ(save.nameFilters(), QStringList({QStringLiteral("CSV (*.csv) (*.csv)")}));
    EXPECT_NE(FindControl<QCheckBox>(&save, 1078), nullptr);

    CFileDialogHlp open(true, QFileDialog::DontConfirmOverwrite, QStringLiteral("Zup (*.zup)|*.zup||"));
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(open.defaultSuffix().isEmpty());
    EXPECT_EQ(open.m_nHelpContext, 0);
}

} // namespace
