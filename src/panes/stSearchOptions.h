#pragma once

#include <QString>

#include <cstdint>

class CZupFunction;

// What one search looks for, where in a unit function and over which unit
// functions. Copied by value: a running search keeps the copy it started with.
struct stSearchOptions
{
    enum Range : int32_t { AllFunctions = 0, CurrentAndDescendants = 1, CurrentOnly = 2 };
    static constexpr int kMaxSearchText = 64;

    int32_t header = 0;
    int32_t content = 0;
    int32_t logic = 0;
    // Header details.
    int32_t outlineLabel = 0;
    int32_t name = 0;
    int32_t uniqueLabel = 0;
    int32_t requirements = 0;
    int32_t codeSymbol = 0;
    QString searchText;
    // Logic details.
    int32_t memberNames = 1;
    int32_t stateNames = 1;
    int32_t functionNames = 1;
    int32_t particlesAndComments = 1;
    int32_t range = AllFunctions;
    CZupFunction *currentFunction = nullptr;
};
