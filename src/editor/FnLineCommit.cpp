/*
 * Settles a logic line once it has been edited. Binding an Fn line cleans its name, then keeps,
 * shares, renames or creates a callee, depending on whether the line already had one, and stores
 * the result as an id in FunctionDescriptor. Recording words looks texts up in the document and
 * writes its findings to the CWordUses it is given. Binding can change the document's functions;
 * recording leaves the line as it is.
 */
#include "editor/FnLineCommit.h"

#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"
#include "model/WordUses.h"

#include <algorithm>

namespace {

CZupFunction *NewCallee(CDocumentData &data, const QString &name)
{
    return data.functionHolder.CreateFunction(name);
}

// Part 0 of the innermost switch still open at the line.
QString EnclosingSwitchMember(const QList<stLogicLine> &lines, qsizetype index)
{
    // Works as a stack: each Switch pushes its member and an EndSw pops one. For Switch A, Switch
    // B, EndSw, Case, the case therefore belongs to A. An EndSw with nothing open is ignored, and
    // outside any switch the result is empty.
    QStringList open;
    for (qsizetype i = 0; i <= index; ++i) {
        if (lines[i].ConstNo == LineKind::Switch)
            open.append(lines[i].Parts[0].Text);
        else if (lines[i].ConstNo == LineKind::EndSw && !open.isEmpty())
            open.removeLast();
    }
    return open.isEmpty() ? QString() : open.last();
}

// True when the callee's every placement in the index comes through the owner's
// one child link, the one its Fn line makes: renaming the callee then renames
// nothing that another place of the tree shows.
bool PlacedOnlyThroughOwner(const CFunctionHolder &holder, const CZupFunction &callee,
                            const CZupFunction &owner)
{
    int ownerLinks = 0;
    for (const auto &[id, function] : holder.Functions()) {
        const auto links = std::count(function.Children.cbegin(), function.Children.cend(), &callee);
        if (links == 0)
            continue;
        // One link from any other function is enough to refuse, since the new name would show
        // there too.
        if (&function != &owner)
            return false;
        ownerLinks += int(links);
    }
    // Two links within the owner also refuse the rename, while a callee with no links at all
    // passes.
    return ownerLinks <= 1;
}

} // namespace

void ResolveFnCallee(CDocumentData &data, stLogicLine &line, const CZupFunction &owner,
                     const SameNameQuestion &ask)
{
    const QString name = CleanFunctionName(line.Parts[0].Text);
    // The line shows the name its callee gets, not what was typed around it.
    if (name != line.Parts[0].Text)
        SetCalleeName(line, name);
    if (name.isEmpty()) {
        // 0 means the line calls nothing; the last line of this function stores it too when there
        // is no callee.
        line.FunctionDescriptor = 0;
        return;
    }
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *callee = nullptr;
    if (CZupFunction *previous = holder.FindById(line.FunctionDescriptor)) {
        // A name typed back unchanged keeps its callee, even among same-named functions.
        if (previous->Name == name)
            return;
        CFunctionHolder::ConstFunctionSet visited;
        // A line that already had a callee takes an existing function of the new name without
        // asking; the sharing settings matter only for a line without one.
        if (CZupFunction *named = holder.FindByName(name)) {
            callee = named;
        } else if (!holder.IsReachableViaFn(previous, &owner, visited) && previous->CallCount <= 1 &&
                   PlacedOnlyThroughOwner(holder, *previous, owner)) {
            // Renaming in place keeps the InternalID, so the line's descriptor ends up with the
            // value it had. If any test above fails, the old function keeps its name and a new one
            // is made.
            previous->Name = name;
            callee = previous;
        } else {
            callee = NewCallee(data, name);
        }
    } else {
        CZupFunction *named = holder.FindByName(name);
        const stEnvironmentSettings &settings = data.environment;
        if (named && settings.EnableSamenameCommon)
            callee = settings.EnableSamenameCommonAuto || (ask && ask()) ? named : NewCallee(data, name);
        else
            callee = NewCallee(data, name);
    }
    line.FunctionDescriptor = callee ? callee->InternalID : 0;
}

void RegisterLineWords(CDocumentData &data, const CZupFunction &owner, qsizetype index, CWordUses &uses)
{
    if (index < 0 || index >= owner.Lines.size())
        return;
    const stLogicLine &line = owner.Lines[index];
    const uint64_t id = owner.InternalID;
    const auto member = [&](const QString &text) {
        if (text.isEmpty() || data.FindMember(text))
            return;
        uses.AddUnregisteredMemberUse(id, index, text);
        uses.AddMemberName(text);
    };
    const auto state = [&](const QString &memberText, const QString &text) {
        // A state is looked up under its member, so the same text can be known for one member and
        // unregistered for another.
        if (text.isEmpty() || data.FindMemberState(memberText, text))
            return;
        uses.AddUnregisteredStateUse(id, index, text);
        uses.AddStateName(text);
    };
    switch (line.ConstNo) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        member(line.Parts[0].Text);
        state(line.Parts[0].Text, line.Parts[2].Text);
        return;
    case LineKind::Switch:
        member(line.Parts[0].Text);
        return;
    case LineKind::Case:
        // A Case line holds only the state; its member comes from the switch around it.
        state(EnclosingSwitchMember(owner.Lines, index), line.Parts[0].Text);
        return;
    case LineKind::For:
        // Parts come in groups of four: members at 0, 4 and 8, states at 2, 6 and 10.
        for (int group = 0; group < 3; ++group) {
            uses.AddMemberName(line.Parts[group * 4].Text);
            uses.AddStateName(line.Parts[group * 4 + 2].Text);
        }
        return;
    default:
        return;
    }
}
