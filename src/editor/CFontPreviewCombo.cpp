/*
 * Fills a combo box whose rows each carry their own font, built when the row is added from the
 * preview height of that moment.
 */
#include "editor/CFontPreviewCombo.h"

#include "platform/ui/FontMapping.h"

#include <QFont>

CFontPreviewCombo::CFontPreviewCombo(QWidget *parent) : QComboBox(parent) {}

QString CFontPreviewCombo::PreviewFaceOf(const QString &face)
{
    static const QStringList symbolFaces = {
        QStringLiteral("MT Extra"), QStringLiteral("MS Reference Specialty"), QStringLiteral("MS Outlook")};
    return symbolFaces.contains(face) ? QStringLiteral("ＭＳ 明朝") : face;
}

void CFontPreviewCombo::AddFace(const QString &face)
{
    addItem(face);
    QFont font(DisplayFontFamily(PreviewFaceOf(face)));
    font.setPixelSize(m_previewHeight);
    setItemData(count() - 1, font, Qt::FontRole);
}

void CFontPreviewCombo::SetPreviewHeight(int height)
{
    if (height == m_previewHeight)
        return;
    m_previewHeight = height;
    // The rows hold fonts of the old height; after this the faces have to be added again.
    clear();
}
