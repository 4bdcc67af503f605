// Input candidates, negation marks, state-transition attributes and member
// registration of the logic column.

#include "catalogue/CMessageCatalog.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"

#include <QTextBlock>

namespace {

// Both marks reach the text through InsertNegationMark, so they pass the same checks and get the
// same undo step as typed characters.
const QString kHankakuNegation = QStringLiteral("\u00AC");
const QString kZenkakuNegation = QStringLiteral("\uFFE2");

} // namespace

// Fills the members that the menu and InsertCandidate read. With mode 1 it also gives up, with 0,
// when the caret line has no record or the selection spans lines; the context menu passes 0 and
// has checked its line itself.
int CZupREdit::CollectInputCandidates(int mode)
{
    // Cleared before the early returns, so that after one of them InsertCandidate refuses an index
    // into the old list.
    CandidateKind = 0;
    if (!m_function)
        return 0;
    if (mode == 1) {
        if (CaretLine < 0 || CaretLine >= m_function->Lines.size())
            return 0;
        if (GetSelectedLineRange(FirstSelectedLine, LastSelectedLine) > 0)
            return 0;
    }
    stCandidates candidates;
    candidates.texts = CandidateTexts;
    const QTextCursor cursor = textCursor();
    // The column counts from the start of the block: a selection at position 57 in a block that
    // starts at 50 gives 7.
    const int64_t column =
        cursor.selectionStart() - document()->findBlock(cursor.selectionStart()).position();
    const int code = ::CollectInputCandidates(GetDocumentData(), *m_function, GetWordUses(), CaretLine,
                                              column, candidates);
    CandidateTexts = candidates.texts;
    CandidateKind = candidates.kind;
    if (candidates.separator != 0)
        CandidateSeparator = candidates.separator;
    // These two flags are only ever raised here. CreateContextMenu lowers them before it collects;
    // without that, a permission from an earlier line would stay.
    NegationMarkAllowed = NegationMarkAllowed || candidates.negationMarkAllowed;
    SameNameSelectable = SameNameSelectable || candidates.sameNameSelectable;
    return code;
}

// Inserts text as if it had been typed: font, snapshot, insertion, then the caret line's record is
// read back from the text. The snapshot must come before the insertion, or undo would have no
// state without it.
void CZupREdit::InsertAsTyped(const QString &text, const stCharFormat &format)
{
    if (!m_function)
        return;
    CaretLine = GetCaretLineIndex();
    if (CaretLine >= m_function->Lines.size())
        return;
    if (!TakesTypedText(TypingState(), text.size()))
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    ApplyPartFont(format);
    TakeUndoSnapshot();
    insertPlainText(text);
    ReadCaretLineBack(true);
    EndChange();
    MarkLineChanged();
    // The insertion makes the list outdated, so a second choice from it is refused until
    // candidates are collected again.
    CandidateKind = 0;
    RefreshColumnRow(CaretLine);
}

bool CZupREdit::InsertCandidate(qsizetype index)
{
    // A stale menu item after the list was emptied inserts nothing.
    if (CandidateKind < 1 || CandidateKind > 5 || index < 0 || index >= CandidateTexts.size())
        return false;
    const QString text = CandidateTexts[index];
    stCharFormat format = GetDocumentData().LogicFont;
    if (CandidateKind == stCandidates::AuxiliaryVerbs) {
        const stAuxiliaryVerb *verb = GetDocumentData().FindAuxiliaryVerb(text);
        // A text that is not found among the auxiliary verbs falls back to the first verb font.
        format = verb && verb->Flg ? GetDocumentData().AuVerbFont2 : GetDocumentData().AuVerbFont1;
    }
    InsertAsTyped(text, format);
    return true;
}

void CZupREdit::InsertNegationMark(const QString &text)
{
    InsertAsTyped(text, GetDocumentData().LogicFont);
}

void CZupREdit::OnHankakuNegation()
{
    InsertNegationMark(kHankakuNegation);
}

void CZupREdit::OnZenkakuNegation()
{
    InsertNegationMark(kZenkakuNegation);
}

// Sets the attribute on an If or Switch line; other kinds, and a value the line already has, leave
// no undo step.
void CZupREdit::SetSttAttribute(uint8_t value)
{
    if (!m_function)
        return;
    const qsizetype index = CaretLine;
    if (index < 0 || index >= m_function->Lines.size())
        return;
    const stLogicLine &shown = m_function->Lines.at(index);
    if ((shown.ConstNo != LineKind::If && shown.ConstNo != LineKind::Switch) || shown.SttAttribute == value)
        return;
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    TakeUndoSnapshot();
    // Reached after the snapshot, which shares the records until they are written.
    stLogicLine &line = m_function->Lines[index];
    // The writer puts the "St" or "Ev" prefix before the keyword and moves the offsets with it.
    line.SttAttribute = value;
    RewriteLine(index);
    // Home is read again from the record, because the rewrite may have moved it along with the
    // prefix.
    SetCaretAt(index, m_function->Lines.at(index).Home);
    SetModified();
}

bool CZupREdit::CanRegisterMemberName()
{
    CandidateKind = 0;
    if (!m_function || CaretLine < 0 || CaretLine >= m_function->Lines.size())
        return false;
    const stLogicLine &line = m_function->Lines[CaretLine];
    const bool kind = line.ConstNo == LineKind::If || line.ConstNo == LineKind::Do ||
                      line.ConstNo == LineKind::Switch || line.ConstNo == LineKind::TransitState ||
                      line.ConstNo == LineKind::Attribute;
    if (!kind || line.Parts[0].Text.isEmpty())
        return false;
    const int64_t start = SelectionStartColumn();
    // Both ends count: with Home 4 and a name of three characters, columns 4 to 7 are accepted.
    return start >= line.Home && start <= line.Home + line.Parts[0].Text.size();
}

void CZupREdit::OnRegisterThisMemberName()
{
    if (!m_function)
        return;
    CaretLine = GetCaretLineIndex();
    if (CaretLine < 0 || CaretLine >= m_function->Lines.size())
        return;
    const stLogicLine &line = m_function->Lines[CaretLine];
    const int part = line.FindPartAtColumn(SelectionStartColumn());
    if (part < 0 || part >= LineLimits::PartCount)
        return;
    const QString name = line.Parts[part].Text;
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    // While this is set, focusOutEvent does not commit the line when the box takes the focus.
    MessageBoxShown = true;
    const auto answer = services->MessageBox(GetMessageCatalog().RegisterMemberNameWithStates(name),
                                             CCoreServices::Icon::Warning, CCoreServices::Buttons::OkCancel);
    MessageBoxShown = false;
    if (answer != CCoreServices::Answer::Ok)
        return;
    GetDocumentData().RegisterMemberName(name);
    services->ShowResults();
}
