#include "docfile/RecentFontFaces.h"

// One list, created empty on the first call; callers change it in place through the reference.
QStringList &GetRecentFontFaces()
{
    static QStringList faces;
    return faces;
}
