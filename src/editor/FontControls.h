#pragma once

#include "model/stLogicLine.h"

#include <QStringList>
#include <QWidget>

class QComboBox;

// The preview of the font dialog and the font page: the sample text in the
// chosen face, size and styles, black on white in a black frame.
class CFontPreview : public QWidget
{
    Q_OBJECT

  public:
    explicit CFontPreview(QWidget *parent = nullptr);
    void SetFormat(const stCharFormat &format);
    // Nothing is drawn until a face is set.
    void ClearFormat();
    const stCharFormat &Format() const { return m_format; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    stCharFormat m_format;
    bool m_hasFormat = false;
};

// Selects a stored face in a face list. A face that is not installed here is
// added under its stored name, drawn in the installed face that shows it, so
// the list never stands empty; an empty face selects nothing.
void SelectStoredFace(QComboBox *combo, const QString &face);
// The sixteen palette colours by name, in the user-interface language.
QStringList PaletteColorNames();
// A confirmed font choice marks the document modified.
void SetFontDialogModified();
