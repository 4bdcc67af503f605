/*
 * Works out which outline number a function window stands for, and turns the header's arrows and
 * number field into moves in the index tree. An arrow handler reads the shown number, lets a
 * static Make function compute a target text and passes it to MoveToOutlineNumber; the field
 * passes its own text when it loses focus. The move itself is done by the model function of the
 * same name, after which field and title are refreshed. The pinned path and its flag are shared by
 * all of this, and RefreshOutlineNumber drops the pin once it no longer fits.
 */
#include "app/CHeaderOutlinePosition.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CHeaderFormControls.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/IndexItemPlacement.h"
#include "model/TextUtilities.h"

namespace {

// Cuts an outline-number text at every "." into its parts; the empty rest after the last "." does not count.
QStringList SplitOutlineNumber(const QString &text)
{
    // The added dot makes split return at least two parts, so removeLast has one to take: "2.3"
    // becomes "2", "3" and the empty rest.
    QStringList parts = QString(text + u'.').split(u'.');
    parts.removeLast();
    return parts;
}

// Every part keeps a dot behind it, so the caller can append the last number directly: "2", "3",
// "1" with count 2 give "2.3.", and count 0 gives an empty text. The count must not exceed the
// number of parts.
QString JoinWithDots(const QStringList &parts, qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += parts[i] + u'.';
    return text;
}

} // namespace

CHeaderOutlinePosition::CHeaderOutlinePosition(CZUPView &view, CHeaderFormControls &controls)
    : m_view(view), m_controls(controls)
{
}

CZupFunction *CHeaderOutlinePosition::OutlineFunction() const
{
    CZupFunction *function = m_view.GetFunction();
    return function ? function : GetDocumentData().functionHolder.GetRoot();
}

bool CHeaderOutlinePosition::GetOutlinePosition(OutlinePath &position) const
{
    position.clear();
    // The pin wins without a look at the function's positions; it is RefreshOutlineNumber that
    // checks it against them.
    if (m_bOutlinePinned) {
        position = m_OutlinePosition;
        return true;
    }
    const CZupFunction *function = OutlineFunction();
    if (!function || function->OutlinePositions.empty())
        return false;
    position = GetDocumentData().environment.DistinguishPrimaryOutlineNumber
                   ? function->PrimaryOutlinePosition
                   : *function->OutlinePositions.begin();
    return true;
}

QString CHeaderOutlinePosition::GetOutlineNumberText() const
{
    OutlinePath position;
    if (GetOutlinePosition(position))
        return FormatOutlineNumber(position);
    const CZupFunction *function = OutlineFunction();
    return function ? function->GetLabel() : QString();
}

void CHeaderOutlinePosition::PinOutlinePosition(const OutlinePath &path)
{
    m_OutlinePosition = path;
    m_bOutlinePinned = 1;
    RefreshOutlineNumber();
}

void CHeaderOutlinePosition::RefreshOutlineNumber()
{
    const CZupFunction *function = OutlineFunction();
    // The check comes before the text is read, because GetOutlineNumberText would still answer
    // with a pinned position the function has left, for instance after a move.
    if (m_bOutlinePinned && (!function || function->OutlinePositions.count(m_OutlinePosition) == 0))
        m_bOutlinePinned = 0;
    m_controls.OutlineNumber()->setText(GetOutlineNumberText());
    UpdateFrameTitle();
}

void CHeaderOutlinePosition::UpdateFrameTitle()
{
    constexpr int kOutlinePart = 16;
    constexpr int kNamePart = 16;
    constexpr int kNameOnly = 24;
    CChildFrame *frame = m_view.GetParentFrame();
    const CZupFunction *function = m_view.GetFunction();
    // This asks the view itself, not OutlineFunction, so a window without a unit function keeps
    // its title instead of taking the root's.
    if (!frame || !function)
        return;
    if (GetDocumentData().environment.ShowOutlineNumberInTabTitle)
        frame->setWindowTitle(GetOutlineNumberText().left(kOutlinePart) + u' ' +
                              function->Name.left(kNamePart));
    else
        frame->setWindowTitle(function->Name.left(kNameOnly));
}

// Only the last part changes: "2.3" gives "2.2" for up and "2.5" for down.
QString CHeaderOutlinePosition::MakeSwapTarget(const QString &outlineNumber, bool up)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    if (parts.isEmpty())
        return {};
    const int last = ParseLenientInt(parts.last());
    return JoinWithDots(parts, parts.size() - 1) + QString::number(up ? last - 1 : last + 2);
}

// Raises the last part by one and goes one level below it: "2.3" gives "2.4.1".
QString CHeaderOutlinePosition::MakeMoveChildTarget(const QString &outlineNumber)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    if (parts.isEmpty())
        return {};
    return JoinWithDots(parts, parts.size() - 1) + QString::number(ParseLenientInt(parts.last()) + 1) +
           QStringLiteral(".1");
}

QString CHeaderOutlinePosition::MakeMoveParentTarget(const QString &outlineNumber)
{
    const QStringList parts = SplitOutlineNumber(outlineNumber);
    // The second to last part becomes the new last one, so "2.3.1" gives "2.3". A single part has
    // no parent and counts as 0.
    const int parent = parts.size() < 2 ? 0 : ParseLenientInt(parts[parts.size() - 2]);
    if (parent == 0) {
        ShowErrorBox(Capitalize(GetMessageCatalog().CannotMoveToThisDestination()));
        return {};
    }
    return JoinWithDots(parts, parts.size() - 2) + QString::number(parent);
}

void CHeaderOutlinePosition::MoveToOutlineNumber(const QString &target)
{
    if (!target.isEmpty()) {
        OutlinePath position;
        CDocumentData &data = GetDocumentData();
        if (!GetOutlinePosition(position)) {
            ShowErrorBox(GetMessageCatalog().MoveSourceMissing());
        } else {
            CAbstractIndexItem &root = data.functionHolder.RootIndexItem();
            CAbstractIndexItem *node = nullptr;
            // An empty path stands for the root itself. For the others the first part is 1-based
            // and is checked against the root's children before the search starts.
            if (position.empty())
                node = &root;
            else if (position.front() >= 1 && position.front() <= root.children.size())
                node = CAbstractIndexItem::FindByPath(root, position, 0);
            // The leading :: picks the model's function; without it the name would mean this
            // method, which takes only the target.
            if (node)
                ::MoveToOutlineNumber(data, *node, target);
        }
    }
    // Runs after a refusal or an empty target too, so the field drops a typed number that led to
    // no move.
    RefreshOutlineNumber();
}

void CHeaderOutlinePosition::OnBnClickedMoveUp()
{
    MoveToOutlineNumber(MakeSwapTarget(GetOutlineNumberText(), true));
}

void CHeaderOutlinePosition::OnBnClickedMoveDown()
{
    MoveToOutlineNumber(MakeSwapTarget(GetOutlineNumberText(), false));
}

void CHeaderOutlinePosition::OnBnClickedMoveChild()
{
    MoveToOutlineNumber(MakeMoveChildTarget(GetOutlineNumberText()));
}

void CHeaderOutlinePosition::OnBnClickedMoveParent()
{
    MoveToOutlineNumber(MakeMoveParentTarget(GetOutlineNumberText()));
}

void CHeaderOutlinePosition::OnEnKillfocusEditId()
{
    const QString text = m_controls.OutlineNumber()->text();
    if (text.isEmpty()) {
        RefreshOutlineNumber();
        return;
    }
    // Leaving the field with its number unchanged must not start a move.
    if (text != GetOutlineNumberText())
        MoveToOutlineNumber(text);
}
