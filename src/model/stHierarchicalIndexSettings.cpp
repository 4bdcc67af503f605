/*
 * Gives the three index pane fonts size 100 instead of the 105 a new format starts with.
 */
#include "model/stHierarchicalIndexSettings.h"

stHierarchicalIndexSettings::stHierarchicalIndexSettings()
{
    LexFont.Size = kFontSize;
    HieFont.Size = kFontSize;
    HieIDFont.Size = kFontSize;
}
