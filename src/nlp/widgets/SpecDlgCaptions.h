#pragma once

#include <QString>

class QWidget;

// The requirements-document converter's dialogs are designed with Japanese
// captions; under the English interface their captions, titles and file
// filters are shown in English.
namespace SpecDlgCaptions {

// The caption in the interface language: the English one for a caption of the
// converter's dialogs, the text itself under Japanese or when none is known.
QString Caption(const QString &japanese);

// Puts the window title and the captions of the dialog's buttons, labels and
// group boxes into the interface language.
void Translate(QWidget *dialog);

} // namespace SpecDlgCaptions
