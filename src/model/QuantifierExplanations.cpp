/*
 * Explains the quantifiers of all lines in a holder by listing its unit functions and sharing them
 * among workers.
 */
#include "model/QuantifierExplanations.h"

#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/FunctionWorkers.h"
#include "model/stQuantifier.h"

#include <vector>

void ExplainQuantifiersOfHolder(CFunctionHolder &holder, const QList<stQuantifier> &quantifiers)
{
    // Workers step through the functions by index, so pointers are gathered first; the holder's
    // functions must not be added or removed until the work ends.
    std::vector<CZupFunction *> functions;
    functions.reserve(holder.Functions().size());
    for (auto &[id, function] : holder.Functions())
        functions.push_back(&function);
    // Each function's lines are its own; the list and the catalogue are only read.
    WorkOnFunctionsInTurns(0, functions.size(), FunctionWorkerCount(functions.size()), [&](size_t i, size_t) {
        for (stLogicLine &line : functions[i]->Lines)
            CZupFunction::ExplainQuantifiers(line, quantifiers);
    });
}
