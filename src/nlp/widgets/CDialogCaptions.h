#pragma once

#include <QString>

#include <span>

class QWidget;

// A dialog's Japanese caption beside its English one.
struct stCaption
{
    const char16_t *japanese;
    const char16_t *english;
};

// The captions of dialogs designed with Japanese texts, shown in the
// interface language.
class CDialogCaptions
{
  public:
    constexpr explicit CDialogCaptions(std::span<const stCaption> captions) : m_captions(captions) {}

    // The English caption under the English interface; the text itself under
    // Japanese or when the table has none.
    QString Caption(const QString &japanese) const;
    // Puts the window title and the captions of the dialog's buttons, labels
    // and group boxes into the interface language.
    void Translate(QWidget *dialog) const;

  private:
    template <typename Get, typename Set> void TranslateText(Get get, Set set) const;

    std::span<const stCaption> m_captions;
};
