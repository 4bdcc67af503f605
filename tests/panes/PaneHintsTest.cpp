// What an empty results, notes or state-transition pane says it shows and how it fills,
// as a user reads it painted there, and that it goes once the pane holds something.

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "editor/CRichEditCtrlEx.h"
#include "panes/CInspectionView.h"
#include "panes/CMemoView.h"
#include "panes/CSttView.h"
#include "panes/CSttViewBar.h"
#include "statetable/SttPageText.h"
#include "support/CTextRecorder.h"
#include "support/DocumentFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

constexpr int kLanguages[] = {kLanguageJapanese, kLanguageEnglish};

// The texts painted in the view's viewport, joined without the blanks where lines wrap.
QString Painted(QAbstractScrollArea &view)
{
    // The size is fixed so that the hint wraps the same way on each run. Showing the view and
    // turning the events once lets its resize and layout take effect before the viewport is
    // rendered.
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();
    CTextRecorder recorder;
    view.viewport()->render(&recorder);
    return recorder.texts.join(QString()).remove(u' ');
}

// The hint is taken by value because its own blanks are removed here, to match the text that
// Painted returns.
bool Shows(QAbstractScrollArea &view, QString hint)
{
    return Painted(view).contains(hint.remove(u' '));
}

using PaneHintsTest = DocumentFixture;

TEST_F(PaneHintsTest, AnEmptyResultsPaneSaysWhatReportsThereUntilALineArrives)
{
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        CInspectionView view(Data());
        // Read after the language is set, so each turn compares with the words of its own
        // language.
        const QString hint = GetMessageCatalog().ResultsPaneHint();
        EXPECT_TRUE(Shows(*view.Log(), hint));
        view.AddTextLine(QStringLiteral("line"));
        view.LogText();
        EXPECT_FALSE(Shows(*view.Log(), hint));
        // Clearing must bring the hint back, which ties it to what the pane holds now and not to
        // whether it was ever filled.
        view.Clear();
        EXPECT_TRUE(Shows(*view.Log(), hint));
    }
}

TEST_F(PaneHintsTest, EmptyNotesSayHowToFillThemAndWithoutADocumentHowToGetOne)
{
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        const CMessageCatalog &catalog = GetMessageCatalog();
        // One view goes through three states: no document, a document with empty notes, and a
        // document with a note. OnUpdate follows each change to the data before the pane is
        // painted again.
        Data().documentExists = 0;
        CMemoView view(Data());
        view.OnUpdate();
        EXPECT_TRUE(Shows(*view.Edit(), catalog.OpenOrCreateDocumentToFillPane()));
        Data().documentExists = 1;
        Data().memoText.clear();
        view.OnUpdate();
        EXPECT_TRUE(Shows(*view.Edit(), catalog.NotesPaneHint()));
        Data().memoText = QStringLiteral("a note");
        view.OnUpdate();
        EXPECT_FALSE(Shows(*view.Edit(), catalog.NotesPaneHint()));
    }
}

TEST_F(PaneHintsTest, TheBlankStateTablePaneSaysHowToMakeTheTable)
{
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        GetMessageCatalog().SetLanguage(language);
        CSttViewBar bar(Data());
        CSttView &view = *bar.View();
        const QString hint = GetMessageCatalog().StateTransitTablePaneHint();
        // A freshly built pane has to begin blank in the second language too, although the first
        // turn wrote a table file.
        ASSERT_TRUE(view.IsShowingBlank());
        EXPECT_TRUE(Shows(view, hint));
        ASSERT_TRUE(WriteWholeFile(view.TablePath(),
                                   SttPageText::ToFileBytes(QStringLiteral(
                                       "<html><body><table><tr><td>S1</td></tr></table></body></html>"))));
        view.ShowTable();
        ASSERT_FALSE(view.IsShowingBlank());
        EXPECT_FALSE(Shows(view, hint));
        // The table file is not removed here, so it is the update that takes the pane back to its
        // blank state and its hint.
        view.OnUpdate();
        EXPECT_TRUE(Shows(view, hint));
    }
}

} // namespace
