#pragma once

#include <QString>

// A tool tip that shows outside text (names, document texts) as it stands:
// Qt takes a tip that looks like markup for rich text, so such a text is
// escaped; any other text is left alone and looks as before.
QString PlainTextTip(const QString &text);
