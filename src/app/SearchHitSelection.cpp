/*
 * Turns a recorded search hit back into a selection in the active function window. Header hits are
 * passed to the view with their recorded text and position, while content and logic hits are
 * searched for again and matched with the record, so text that has changed since simply yields no
 * match. Nothing here compares the window's function with the one the hit came from, so the right
 * window must be active before the call. A plain character range in the content column can be
 * selected without any search.
 */
#include "app/SearchHitSelection.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/stSearchHit.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CTextSearchEngine.h"

#include <algorithm>

namespace {

// The repeated search must count occurrences as the first one did, or the ordinals no longer
// agree. A word usage hit searches for its own text, cut to the limit, with default options; other
// hits take the options of the search dialog if the frame has one, else their own text with
// defaults.
stSearchOptions OptionsFor(const CMainFrame &frame, const stSearchHit &hit, bool wordUsage)
{
    if (wordUsage) {
        stSearchOptions options;
        options.searchText = hit.searchText.left(stSearchOptions::kMaxSearchText);
        return options;
    }
    if (const auto *dialog = frame.findChild<CAdvancedSearchDlg *>())
        return dialog->Options();
    stSearchOptions options;
    options.searchText = hit.searchText;
    return options;
}

CFunctionContentView *ContentOf(const CChildFrame &window)
{
    return qobject_cast<CFunctionContentView *>(window.RowView(CChildFrame::ViewKind::Content));
}

CZupREdit *LogicOf(const CChildFrame &window)
{
    auto *logic = qobject_cast<CFunctionView *>(window.RowView(CChildFrame::ViewKind::Logic));
    return logic ? logic->LogicEdit() : nullptr;
}

// A hit of the repeated search that is the same occurrence as the recorded one.
bool SameOccurrence(const stSearchHit &found, const stSearchHit &hit, bool logic)
{
    return found.line == hit.line && found.ordinal == hit.ordinal && found.start == hit.start &&
           (!logic || found.part == hit.part);
}

} // namespace

void SelectSearchHit(CMainFrame &frame, const stSearchHit &hit, bool wordUsage)
{
    CChildFrame *window = frame.ActiveChildFrame();
    if (!window || !window->GetFunction() || !window->GetZupView())
        return;
    const CZupFunction &function = *window->GetFunction();
    CZUPView &view = *window->GetZupView();
    const stSearchOptions options = OptionsFor(frame, hit, wordUsage);
    CTextSearchEngine engine(GetDocumentData(), nullptr);
    SearchHits hits;
    CFunctionContentView *content = ContentOf(*window);
    // Both columns are reset before the kind of hit is looked at, so an earlier selection does not
    // linger when the hit lies elsewhere or is not found.
    if (CZupREdit *logic = LogicOf(*window))
        logic->SelectTextInPart(0, 0, 0, QString());
    if (content)
        content->moveCursor(QTextCursor::Start);
    switch (hit.kind) {
    case stSearchHit::OutlineLabel:
        view.SelectOutlineNumberHit(true);
        return;
    case stSearchHit::Name:
        view.SelectFieldHit(hit.kind, hit.searchText, hit.ordinal, hit.start);
        return;
    case stSearchHit::UniqueLabel:
    case stSearchHit::Requirements:
    case stSearchHit::CodeSymbol:
        // These fields stand in the part of the header that opens.
        view.ExpandHeader();
        view.SelectFieldHit(hit.kind, hit.searchText, hit.ordinal, hit.start);
        return;
    case stSearchHit::ContentLine:
        if (!content || !engine.SearchContentText(function, options, hits))
            return;
        for (const stSearchHit &found : hits) {
            if (!SameOccurrence(found, hit, false))
                continue;
            content->setFocus();
            // The range comes from the hit just found, not from the record.
            SelectRangeInParagraph(*content, found.line, found.start, found.end);
            return;
        }
        return;
    case stSearchHit::LogicPart:
        if (!engine.SearchLogic(function, options, hits))
            return;
        for (const stSearchHit &found : hits) {
            if (!SameOccurrence(found, hit, true))
                continue;
            if (CZupREdit *logic = LogicOf(*window))
                logic->SelectTextInPart(found.line, found.part, found.start, found.searchText);
            return;
        }
        return;
    default:
        return;
    }
}

void SelectContentRange(CMainFrame &frame, int start, int length)
{
    const CChildFrame *window = frame.ActiveChildFrame();
    CFunctionContentView *content = window ? ContentOf(*window) : nullptr;
    if (!content)
        return;
    QTextCursor cursor(content->document());
    // The character count includes the closing paragraph separator, so the last cursor position is
    // one less. With the text "abc" the count is 4 and last is 3; start 2 with length 5 then
    // selects from 2 to 3. Qt refuses a position beyond that, hence the clamping of both ends.
    const int last = content->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    content->setTextCursor(cursor);
    content->setFocus();
}
