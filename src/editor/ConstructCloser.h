#pragma once

#include "model/stLogicLine.h"

// The line kind that closes a construct opened by this kind: endif for if, endsw for
// switch, and so on; -1 for a kind that opens nothing.
inline int ConstructCloser(int openingKind)
{
    switch (openingKind) {
    case LineKind::If:
        return LineKind::EndIf;
    case LineKind::Switch:
        return LineKind::EndSw;
    case LineKind::Loop:
        return LineKind::EndLp;
    case LineKind::While:
        return LineKind::EndWhile;
    case LineKind::For:
        return LineKind::EndFor;
    default:
        return -1;
    }
}
