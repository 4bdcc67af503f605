#pragma once

#include <QString>

#include <vector>

// A state name of the vocabulary with its explanation.
struct stStateEntry
{
    QString name;
    QString explanation;
};

// A member name of the vocabulary with its explanation and its state names.
struct stMemberEntry
{
    QString name;
    QString explanation;
    std::vector<stStateEntry> states;
};
