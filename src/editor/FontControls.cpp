/*
 * Supports font selection with a sample preview, a face selector, the palette colour names and a
 * way to mark the document modified. The preview's setters only store state and request a repaint;
 * paintEvent does the drawing from that state. Preview and selector both draw a face in the family
 * DisplayFontFamily maps it to, while the selector's entry keeps the stored name.
 */
#include "editor/FontControls.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "platform/ui/FontMapping.h"

#include <QComboBox>
#include <QPainter>

CFontPreview::CFontPreview(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 60);
}

void CFontPreview::SetFormat(const stCharFormat &format)
{
    m_format = format;
    m_hasFormat = true;
    update();
}

void CFontPreview::ClearFormat()
{
    // The old format stays in m_format but isn't drawn until SetFormat sets the flag again.
    m_hasFormat = false;
    update();
}

void CFontPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Leaves one pixel of the black fill visible on each side as a frame.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inner, Qt::white);
    if (!m_hasFormat)
        return;
    QFont font(DisplayFontFamily(m_format.Face));
    // Size is in tenths of a point, so 105 gives 10.5 points.
    font.setPointSizeF(m_format.Size / 10.0);
    font.setBold(m_format.Bold != 0);
    font.setItalic(m_format.Italic != 0);
    font.setUnderline(m_format.UnderLine != 0);
    font.setStrikeOut(m_format.StrikeOut != 0);
    painter.setFont(font);
    // The sample stands on white in every look.
    painter.setPen(Qt::black);
    painter.setClipRect(inner);
    painter.drawText(inner, Qt::AlignCenter, GetMessageCatalog().FontSampleText());
}

void SelectStoredFace(QComboBox *combo, const QString &face)
{
    // Only the exact name: a longer face that begins with it is another face.
    int index = face.isEmpty() ? -1 : combo->findText(face, Qt::MatchExactly);
    if (index < 0 && !face.isEmpty()) {
        // A face the list lacks is appended so it can still be selected, with the first entry's
        // pixel size so that it matches the rows. An empty face adds nothing and clears the
        // selection through index -1.
        const QFont shown = combo->count() > 0 ? combo->itemData(0, Qt::FontRole).value<QFont>() : QFont();
        QFont mapped(DisplayFontFamily(face));
        if (shown.pixelSize() > 0)
            mapped.setPixelSize(shown.pixelSize());
        combo->addItem(face);
        index = combo->count() - 1;
        combo->setItemData(index, mapped, Qt::FontRole);
    }
    combo->setCurrentIndex(index);
}

QStringList PaletteColorNames()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The position is the colour's index, as the numbered names show: Color07LightGray is at 7 and
    // Color12Red at 12. Reordering would shift names onto other colours.
    return {
        catalog.Black(),      catalog.DarkBlue(),       catalog.DarkGreen(),     catalog.DarkCyan(),
        catalog.DarkRed(),    catalog.DarkMagenta(),    catalog.DarkYellow(),    catalog.Color07LightGray(),
        catalog.DarkGray(),   catalog.Blue(),           catalog.Color10Green(),  catalog.Cyan(),
        catalog.Color12Red(), catalog.Color13Magenta(), catalog.Color14Yellow(), catalog.Color15White()};
}

void SetFontDialogModified()
{
    // Without a services instance the call does nothing.
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}
