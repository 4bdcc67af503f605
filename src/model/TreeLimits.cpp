/*
 * Turns a limit into the catalogue's message, passing the value from TreeLimits so that the text
 * shows the number in force.
 */
#include "model/TreeLimits.h"

#include "catalogue/CMessageCatalog.h"

QString TreeLimitMessage(TreeLimit limit)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (limit) {
    case TreeLimit::Placements:
        return catalog.TreeExceedsPlacementLimit(qsizetype(TreeLimits::Placements));
    case TreeLimit::Depth:
        return catalog.TreeExceedsDepthLimit(qsizetype(TreeLimits::Depth));
    case TreeLimit::OutlineLevels:
        return catalog.TreeExceedsOutlineLevelLimit(qsizetype(TreeLimits::OutlineLevels));
    case TreeLimit::UnitFunctions:
        return catalog.DocumentExceedsFunctionLimit(qsizetype(TreeLimits::UnitFunctions));
    case TreeLimit::None:
        break;
    }
    // Reached for None. Without a default label, compilers can warn when a new limit lacks a case.
    return QString();
}
