/*
 * Finds which field of a logic line the caret stands in, from the line's kind and the column, and
 * gathers the words that can fill it. CollectInputCandidates picks the field and lets a CCollector
 * write straight into the caller's stCandidates. FillCandidateMenu turns such a result into menu
 * items, and CandidateIndexOfCommand leads from a chosen item's id back to the entry. These two
 * share the separator rule: ids behind the separator are shifted by one, so a change to the
 * numbering in one needs the same change in the other.
 */
#include "editor/LogicCandidates.h"

#include "model/CDocumentData.h"
#include "model/CInputCandidateProvider.h"
#include "model/CZupFunction.h"
#include "model/stLiteral.h"
#include "platform/ui/WidgetIds.h"

#include <QAction>
#include <QMenu>

namespace {

// Part 0 of the innermost switch still open at the line, and that switch's line.
qsizetype EnclosingSwitch(const QList<stLogicLine> &lines, qsizetype index)
{
    QList<qsizetype> open;
    for (qsizetype i = 0; i <= index && i < lines.size(); ++i) {
        if (lines[i].ConstNo == LineKind::Switch)
            open.append(i);
        else if (lines[i].ConstNo == LineKind::EndSw && !open.isEmpty())
            open.removeLast();
    }
    return open.isEmpty() ? -1 : open.last();
}

// Writes the word lists into the result it was given. Names from the provider go through Append,
// which keeps their order and marks the separator; verbs and callees go through AddIfNew, which
// drops duplicates. It holds references alone, so it must not outlive the objects it was built
// from.
class CCollector
{
  public:
    CCollector(const CDocumentData &data, const CZupFunction &function, const CWordUses &uses,
               stCandidates &out)
        : m_data(data), m_function(function), m_uses(uses), m_out(out)
    {
    }

    CInputCandidateProvider Provider() const { return CInputCandidateProvider(m_data, &m_function, m_uses); }

    void Append(const QStringList &texts, int kind, bool separate)
    {
        // An empty list must leave kind untouched, because the next call reads it to see whether a
        // list of the same kind came before. Three registered names and two others give separator
        // 3; without registered names kind is still None, separator stays 0 and the menu gets no
        // line at its top.
        if (texts.isEmpty())
            return;
        if (separate && m_out.kind == kind)
            m_out.separator = int(m_out.texts.size());
        m_out.texts.append(texts);
        m_out.kind = kind;
    }
    // True when the list grew; the callers set kind from that, so a list of nothing but empty or
    // repeated words leaves it alone.
    bool AddIfNew(const QString &text)
    {
        if (text.isEmpty() || m_out.texts.contains(text))
            return false;
        m_out.texts.append(text);
        return true;
    }

    void MemberLists()
    {
        Append(Provider().GetRegisteredMemberNames(), stCandidates::Members, false);
        Append(Provider().GetNotRegisteredMemberNames(), stCandidates::Members, true);
    }
    void StatesOfMember(const QString &member)
    {
        Append(Provider().GetRegisteredStateNames(member), stCandidates::States, false);
        Append(Provider().GetNotRegisteredStateNames(member), stCandidates::States, true);
    }
    // The states a line's member (if, Do and switch lines) is ranked with; an empty member for other lines.
    void NotRegisteredStatesOfLine(const stLogicLine *line)
    {
        // Lines of other kinds, a for line for example, are ranked with an empty member name. The
        // null test comes first because a case line outside a switch passes no line.
        const bool hasMember = line && (line->ConstNo == LineKind::If || line->ConstNo == LineKind::Do ||
                                        line->ConstNo == LineKind::Switch);
        Append(Provider().GetNotRegisteredStateNames(hasMember ? line->Parts[0].Text : QString()),
               stCandidates::States, false);
    }
    void StateLists(const QString &member, const stLogicLine &line)
    {
        // A registered member has state lists of its own, split into registered and other names;
        // for an unregistered one a single ranked list without a separator is offered.
        if (IsRegistered(member))
            StatesOfMember(member);
        else
            NotRegisteredStatesOfLine(&line);
    }
    // A case line is ranked with the member of the switch it belongs to.
    void CaseStateLists(qsizetype index)
    {
        const qsizetype switchLine = EnclosingSwitch(m_function.Lines, index);
        const QString member = switchLine >= 0 ? m_function.Lines[switchLine].Parts[0].Text : QString();
        if (IsRegistered(member))
            StatesOfMember(member);
        else
            NotRegisteredStatesOfLine(switchLine >= 0 ? &m_function.Lines[switchLine] : nullptr);
    }
    void AuxiliaryVerbs()
    {
        bool added = false;
        // AddIfNew stands left of the ||; the other way round, the short circuit would stop adding
        // after the first success.
        for (const stAuxiliaryVerb &verb : m_data.auxiliaryVerbs)
            added = AddIfNew(verb.text) || added;
        if (added)
            m_out.kind = stCandidates::AuxiliaryVerbs;
    }
    void Callees()
    {
        bool added = false;
        // A function called from several places is listed once, by its name.
        for (const CZupFunction *child : m_function.Children) {
            if (child)
                added = AddIfNew(child->Name) || added;
        }
        if (added)
            m_out.kind = stCandidates::Callees;
    }
    void NegationTest(const QString &text)
    {
        if (ParseNegationPrefix(text).count == 0)
            m_out.negationMarkAllowed = true;
    }

  private:
    bool IsRegistered(const QString &member) const
    {
        return std::any_of(m_data.memberNames.cbegin(), m_data.memberNames.cend(),
                           [&member](const stMemberEntry &entry) { return entry.name == member; });
    }

    const CDocumentData &m_data;
    const CZupFunction &m_function;
    const CWordUses &m_uses;
    stCandidates &m_out;
};

// The number of characters in the first `count` parts, which the for line needs to work out where
// its later parts begin.
int64_t PartsLength(const stLogicLine &line, int count)
{
    int64_t length = 0;
    for (int part = 0; part < count; ++part)
        length += line.Parts[part].Text.size();
    return length;
}

// A for line stores few columns, so the others are computed: Home, plus the text of the parts
// before, plus the columns no part's text takes up. With Home 4 and five characters in parts 0 to
// 3, part 4 is found at 4 + 5 + 6 = 15.
int ForLineCandidates(CCollector &collect, const stLogicLine &line, int64_t c)
{
    const auto empty = [&line](int part) { return line.Parts[part].Text.isEmpty(); };
    const int64_t home = line.Home;
    if ((c == home && empty(0)) || (c == home + PartsLength(line, 4) + 6 && empty(4)) ||
        (c == home + PartsLength(line, 8) + 12 && empty(8))) {
        collect.MemberLists();
        return stCandidates::Members;
    }
    // Pairs of a state field's column and its part number; the member that a state belongs to is
    // two parts before it.
    const struct
    {
        int64_t column;
        int state;
    } stateFields[] = {
        {line.Home2, 2}, {home + PartsLength(line, 6) + 8, 6}, {home + PartsLength(line, 10) + 14, 10}};
    for (const auto &field : stateFields) {
        if (c != field.column)
            continue;
        // Tested before the emptiness check, so that a negation mark can also be offered in front
        // of a state that is already filled in.
        collect.NegationTest(line.Parts[field.state].Text);
        if (!empty(field.state))
            return stCandidates::None;
        collect.StateLists(line.Parts[field.state - 2].Text, line);
        return stCandidates::States;
    }
    if (c == home + PartsLength(line, 7) + 9 && empty(7)) {
        collect.AuxiliaryVerbs();
        return stCandidates::AuxiliaryVerbs;
    }
    return stCandidates::None;
}

} // namespace

int CollectInputCandidates(const CDocumentData &data, const CZupFunction &function, const CWordUses &uses,
                           qsizetype index, int64_t c, stCandidates &out)
{
    // Kind alone is reset. Lists are appended to what `out` holds, so pass a fresh stCandidates
    // for each caret position.
    out.kind = stCandidates::None;
    if (index < 0 || index >= function.Lines.size())
        return stCandidates::None;
    const stLogicLine &line = function.Lines[index];
    CCollector collect(data, function, uses, out);
    const auto empty = [&line](int part) { return line.Parts[part].Text.isEmpty(); };
    switch (line.ConstNo) {
    case LineKind::Fn:
        // Depends on the setting and the line kind, not on the column, so it is set before the
        // caret is looked at.
        if (data.environment.EnableDuplicateFunctionName)
            out.sameNameSelectable = true;
        if (c == line.Home && empty(0)) {
            collect.Callees();
            // Returns the collected kind, hence None when there are no callees. The other fields
            // return their code even if their list came out empty.
            return out.kind;
        }
        return stCandidates::None;
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        if (c == line.Home && empty(0)) {
            collect.MemberLists();
            return stCandidates::Members;
        }
        if (c == line.Home2) {
            collect.NegationTest(line.Parts[2].Text);
            if (!empty(2))
                return stCandidates::None;
            collect.StateLists(line.Parts[0].Text, line);
            return stCandidates::States;
        }
        if ((line.ConstNo == LineKind::If || line.ConstNo == LineKind::While) && c == line.End && empty(3)) {
            collect.AuxiliaryVerbs();
            return stCandidates::AuxiliaryVerbs;
        }
        return stCandidates::None;
    case LineKind::Switch:
        if (c == line.Home && empty(0)) {
            collect.MemberLists();
            return stCandidates::Members;
        }
        return stCandidates::None;
    case LineKind::Case:
        // A filled state does not return here, because the caret may still stand at the auxiliary
        // verb tested below.
        if (c == line.Home) {
            collect.NegationTest(line.Parts[0].Text);
            if (empty(0)) {
                collect.CaseStateLists(index);
                return stCandidates::States;
            }
        }
        if (c == line.End && empty(1)) {
            collect.AuxiliaryVerbs();
            return stCandidates::AuxiliaryVerbs;
        }
        return stCandidates::None;
    case LineKind::For:
        return ForLineCandidates(collect, line, c);
    default:
        return stCandidates::None;
    }
}

void FillCandidateMenu(QMenu *submenu, const stCandidates &candidates)
{
    // Returning before clear() keeps the placeholder item in the submenu when there is nothing to
    // offer.
    if (!submenu || candidates.texts.isEmpty())
        return;
    submenu->clear();
    const qsizetype shown = std::min<qsizetype>(candidates.texts.size(), kMaxCandidateItems);
    for (qsizetype i = 0; i < shown; ++i) {
        int id = kFirstCandidateCommand + int(i);
        // With separator 3, entries 0 to 2 get ids 1000 to 1002 and entry 3 gets 1004; 1003 stays
        // unused.
        if (candidates.separator != 0 && i >= candidates.separator) {
            if (i == candidates.separator)
                submenu->addSeparator();
            ++id;
        }
        // Qt takes a single & in an action's text as a shortcut marker; doubled, it is shown as
        // the character itself.
        QAction *action =
            submenu->addAction(QString(candidates.texts[i]).replace(u'&', QStringLiteral("&&")));
        SetCommandId(action, id);
    }
}

int CandidateIndexOfCommand(int command, int separator)
{
    if (command < kFirstCandidateCommand || command > 32768)
        return -1;
    // Undoes the shift made by FillCandidateMenu: with separator 3, id 1004 gives 4 and then 3.
    // The number of entries is not known here, so the result can lie beyond the end of the list.
    int index = command - kFirstCandidateCommand;
    if (separator != 0 && separator < index)
        --index;
    return index;
}
