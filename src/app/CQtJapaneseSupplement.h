#pragma once

#include <QTranslator>

// The Japanese of texts in Qt's own dialogs that Qt's Japanese translations leave in English
// (the print dialog's two-sided printing and page ranges, the printer properties' Advanced tab,
// the file dialog's Folder and Drive). Installed after Qt's translations, it answers those texts
// alone and leaves every other text to them.
class CQtJapaneseSupplement : public QTranslator
{
  public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
