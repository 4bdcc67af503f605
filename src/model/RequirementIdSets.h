#pragma once

class CZupFunction;

// Empties the own and effective requirement ids of the function and of every
// function reached through its children; a shared callee is cleared once.
void ClearRequirementIdSets(CZupFunction *function);
