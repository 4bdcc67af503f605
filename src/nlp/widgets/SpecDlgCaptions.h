#pragma once

#include "nlp/widgets/CDialogCaptions.h"

// The requirements-document converter's dialogs are designed with Japanese
// captions; under the English interface their captions, titles and file
// filters are shown in English.
const CDialogCaptions &SpecDlgCaptions();
