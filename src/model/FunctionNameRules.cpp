#include "model/FunctionNameRules.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"

#include <algorithm>
#include <utility>

namespace {

// Line breaks (the C1 next-line and Unicode's line and paragraph separators too) and tabs.
bool BreaksLine(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == u'\t' || unit == u'\v' || unit == u'\f' ||
           unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

bool IsControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

bool NeedsCleaning(char16_t unit)
{
    return IsControl(unit) || BreaksLine(unit);
}

} // namespace

QString CleanFunctionName(const QString &name)
{
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return NeedsCleaning(c.unicode()); }))
        return name;
    QString cleaned;
    cleaned.reserve(name.size());
    bool breakPending = false;
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (BreaksLine(unit)) {
            breakPending = !cleaned.isEmpty();
            continue;
        }
        if (IsControl(unit))
            continue;
        if (breakPending)
            cleaned.append(u' ');
        breakPending = false;
        cleaned.append(c);
    }
    return cleaned;
}

bool AcceptFunctionName(CDocumentData &document, const QString &typed, const CZupFunction *renamed)
{
    const QString name = CleanFunctionName(typed);
    if (name.isEmpty() || document.environment.EnableDuplicateFunctionName)
        return true;
    const CZupFunction *holder = document.functionHolder.FindByName(name);
    if (renamed && holder == renamed) {
        holder = nullptr;
        CFunctionHolder::FunctionSet named;
        document.functionHolder.CollectByName(name, named);
        for (const CZupFunction *other : named) {
            if (other != renamed)
                holder = other;
        }
    }
    if (!holder)
        return true;
    const CMessageCatalog &catalog = GetMessageCatalog();
    ShowErrorBox(holder->PlacementCount != 0 ? catalog.FunctionNameAlreadyUsed(name)
                                             : catalog.FunctionNameUsedInFunctionList(name));
    return false;
}

void RenameFunction(CDocumentData &document, CZupFunction &function, const QString &typed)
{
    const QString name = CleanFunctionName(typed);
    for (auto &[id, caller] : document.functionHolder.Functions()) {
        for (qsizetype i = 0; i < caller.Lines.size(); ++i) {
            const stLogicLine &line = std::as_const(caller.Lines)[i];
            if (line.ConstNo != LineKind::Fn || line.FunctionDescriptor != function.InternalID)
                continue;
            SetCalleeName(caller.Lines[i], name);
        }
    }
    MarkDocumentModified();
    function.Name = name;
    document.functionHolder.UpdateViews();
}
