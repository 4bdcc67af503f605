// The commands on the callee of an Fn line and the font command of the logic column.

#include "catalogue/CMessageCatalog.h"
#include "editor/CFontDlg.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "editor/LogicFontSteps.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "panes/dialogs/CIsolateFromSharedFunctionsWindow.h"
#include "panes/dialogs/CSelectFunctionDialog.h"

namespace {

constexpr int kLogicFontHelpContext = 0x18023;

} // namespace

// Finds the record under the caret and hands it out only when it is an Fn line; null covers no
// function, a caret outside the records and any other kind of line. On success it also stores the
// index in CaretLine, which OnSelectFunction then passes to its dialog; on failure CaretLine keeps
// its old value. The pointer refers to the element inside m_function->Lines, so writing through it
// edits the function itself.
stLogicLine *CZupREdit::CaretFnLine()
{
    if (!m_function)
        return nullptr;
    const qsizetype line = GetCaretLineIndex();
    // The caret index can equal Lines.size() when the caret stands below the last record, so the
    // range is tested before the record is read.
    if (line < 0 || line >= m_function->Lines.size() || m_function->Lines[line].ConstNo != LineKind::Fn)
        return nullptr;
    CaretLine = line;
    return &m_function->Lines[line];
}

void CZupREdit::OnIsolateSharedFunction()
{
    // Both guards are scoped objects that last until the method returns, so they span the dialog
    // as well as the change made after it.
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    stLogicLine *line = CaretFnLine();
    const CZupFunction *callee =
        line ? GetDocumentData().functionHolder.FindById(line->FunctionDescriptor) : nullptr;
    if (!callee)
        return;
    // With a count of 1 there is no other placement to separate this one from, so the user gets a
    // message instead of the dialog; 2 is the lowest count that goes on.
    if (callee->PlacementCount < 2) {
        MessageBoxShown = true;
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(GetMessageCatalog().NotASharedFunction(), CCoreServices::Icon::Error,
                                 CCoreServices::Buttons::Ok);
        MessageBoxShown = false;
        return;
    }
    // The flag is raised around exec() because a modal dialog runs its own event loop, in which
    // other handlers of this editor can still be called. It has to be cleared before the early
    // return below.
    MessageBoxShown = true;
    CIsolateFromSharedFunctionsWindow dialog(GetDocumentData(), callee->Name, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    MessageBoxShown = false;
    if (!accepted)
        return;
    // The first part of an Fn line holds the callee's name. The new name is cut to PartLength, and
    // the change is flagged before the line is committed.
    line->Parts[0].Text = dialog.Name().left(LineLimits::PartLength);
    FnLinesChanged = true;
    CommitLine(false);
}

void CZupREdit::OnFixProvisional()
{
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    stLogicLine *line = CaretFnLine();
    if (!line)
        return;
    // The line is not committed here. FnLinesChanged stays set, so the next key that goes through
    // CommitForKey commits it.
    line->ProvisionalPlacement = 0;
    FnLinesChanged = true;
    SetModified();
}

void CZupREdit::OnSelectFunction()
{
    const CLogicUndoHistory::COwnWrite own(m_history);
    stLogicLine *line = CaretFnLine();
    if (!line)
        return;
    MessageBoxShown = true;
    CSelectFunctionDialog dialog(GetDocumentData(), line->Parts[0].Text, *m_function, CaretLine, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    MessageBoxShown = false;
    if (accepted) {
        // The history is dropped only when the dialog was accepted; a cancelled dialog leaves the
        // undo steps as they were.
        ClearUndoHistory();
        AfterFnLinesChanged();
    }
}

void CZupREdit::OnEditFont()
{
    EditLogicFont();
}

// Works in three steps: build a starting format from the selection, let the dialog change it, and
// write it back. The target is either a range of whole lines or the one part that holds both ends
// of the selection.
void CZupREdit::EditLogicFont()
{
    if (!m_function || m_function->Lines.isEmpty())
        return;
    CLogicUpdateLock lock(nullptr);
    const CLogicUndoHistory::COwnWrite own(m_history);
    qsizetype first = 0;
    qsizetype last = 0;
    const bool wholeLines = GetSelectedLineRange(first, last) > 0;
    const qsizetype caret = GetCaretLineIndex();
    // A selection of whole lines brings its own range, so the caret needs to be on a record only
    // when there is none.
    if (!wholeLines && (caret < 0 || caret >= m_function->Lines.size()))
        return;
    CaretLine = caret;
    const int64_t start = SelectionStartColumn();
    const int64_t end = SelectionEndColumn();
    const stLogicLine *caretLine = caret < m_function->Lines.size() ? &m_function->Lines[caret] : nullptr;
    const int p0 = caretLine ? caretLine->FindPartAtColumn(start) : stLogicLine::kNoPart;
    const int p1 = caretLine ? caretLine->FindPartAtColumn(end) : stLogicLine::kNoPart;

    stCharFormat format;
    // These defaults, with every attribute in the mask, stand when neither case below finds a
    // format to start from.
    format.Face = GetDefaultFontFace();
    format.Size = 105;
    uint32_t mask = FontMask::All;
    if (wholeLines) {
        format = m_function->Lines[first].Parts[0].Format;
        GetCommonLineFormat(format, *m_function, first, last, mask);
    } else if (CanEditLogicFont() && p0 < LineLimits::PartCount) {
        format = caretLine->Parts[p0].Format;
    }

    CFontDlg dialog(this);
    dialog.ContentMode = 0;
    dialog.HelpContext = kLogicFontHelpContext;
    dialog.FaceName = format.Face;
    dialog.Size = format.Size;
    dialog.Colour = format.Color;
    dialog.PaletteIndex = format.ColorNo;
    dialog.Bold = format.Bold;
    dialog.Italic = format.Italic;
    dialog.Underline = format.UnderLine;
    dialog.StrikeOut = format.StrikeOut;
    dialog.Mask = DialogMaskFromFontMask(mask);
    if (!wholeLines && caretLine) {
        // The same-name option is offered only if both ends of the selection lie in one part that
        // has text and that text is a member or state name.
        const bool sameName = p0 == p1 && p0 < LineLimits::PartCount &&
                              !caretLine->Parts[p0].Text.isEmpty() &&
                              (caretLine->GetPartClassAtColumn(start) == PartClass::MemberName ||
                               caretLine->GetPartClassAtColumn(start) == PartClass::StateName);
        if (sameName) {
            const QString word = caretLine->Parts[p0].Text;
            // The word is captured by value, so the callback does not depend on the line while the
            // dialog is open.
            dialog.SameNameSource = [word] { return word; };
        }
    }
    MessageBoxShown = true;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    MessageBoxShown = false;
    if (!accepted)
        return;
    format.Face = dialog.FaceName.left(LineLimits::FaceLength);
    format.Size = uint16_t(dialog.Size);
    format.Color = dialog.Colour;
    format.ColorNo = dialog.PaletteIndex;
    format.Bold = dialog.Bold;
    format.Italic = dialog.Italic;
    format.UnderLine = dialog.Underline;
    format.StrikeOut = uint8_t(dialog.StrikeOut);
    const uint32_t chosen = FontMaskFromDialog(dialog.Mask);

    if (wholeLines) {
        for (qsizetype i = first; i <= last; ++i)
            ApplyFormatToFontParts(format, m_function->Lines[i], chosen);
    } else if (p0 == p1 && p0 < LineLimits::PartCount) {
        // An empty SameNameText limits the change to the caret part; otherwise the format goes to
        // that word through the whole function holder.
        if (dialog.SameNameText.isEmpty())
            m_function->Lines[caret].Parts[p0].Format = format;
        else
            ApplyFormatToSameWord(GetDocumentData().functionHolder, dialog.SameNameText, format);
    } else {
        // A selection that runs over several parts ends here, before the document is marked as
        // modified.
        return;
    }
    SetModified();
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
    Render();
}
