#pragma once

#include "nlp/widgets/CDialogCaptions.h"

// The Japanese-processing dialogs are designed with Japanese captions; under
// the English interface their captions, titles, menus, file filters and
// messages are shown in English.
const CDialogCaptions &JpnDlgCaptions();
