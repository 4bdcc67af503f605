#include "platform/ui/CSymbolicIconEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>

namespace {

constexpr auto kFallbackTheme = "Adwaita";
// How far a disabled picture's ink goes from the text colour toward the button's ground.
constexpr double kDisabledFade = 0.6;

QColor Mixed(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

// A disabled picture fades toward the ground, as a greyed button does: a palette's own
// disabled text colour is only a darker ground in a dark look, which reads as a shadow.
QColor TextColour(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor ink = palette.color(QPalette::Active, QPalette::ButtonText);
    if (mode != QIcon::Disabled)
        return ink;
    return Mixed(ink, palette.color(QPalette::Active, QPalette::Button), kDisabledFade);
}

} // namespace

CSymbolicIconEngine::CSymbolicIconEngine(const QIcon &shape) : m_shape(shape) {}

QIcon CSymbolicIconEngine::Make(const QString &themeName, const QString &picture, const QSize &size)
{
    // A miss searches every theme and folder to the end, which costs a start-up several milliseconds.
    QIcon shape = themeName.isEmpty() ? QIcon() : QIcon::fromTheme(themeName + QStringLiteral("-symbolic"));
    if (shape.isNull() && !picture.isEmpty())
        shape = QIcon(picture);
    if (shape.isNull() || shape.pixmap(size).isNull())
        return {};
    return QIcon(new CSymbolicIconEngine(shape));
}

void CSymbolicIconEngine::FindIconThemes()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackTheme));
    // Without a desktop session the platform names no theme, or only the base theme that
    // holds no pictures of commands.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QStringLiteral("hicolor"))
        QIcon::setThemeName(QString::fromLatin1(kFallbackTheme));
}

QPixmap CSymbolicIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap shape = m_shape.pixmap(size, QIcon::Normal, state);
    if (shape.isNull())
        return shape;
    QImage image = shape.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), TextColour(mode));
    painter.end();
    return QPixmap::fromImage(image);
}

void CSymbolicIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
}

QSize CSymbolicIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return m_shape.actualSize(size, QIcon::Normal, state);
}

QIconEngine *CSymbolicIconEngine::clone() const
{
    return new CSymbolicIconEngine(m_shape);
}

QString CSymbolicIconEngine::key() const
{
    return QStringLiteral("CSymbolicIconEngine");
}

bool CSymbolicIconEngine::isNull()
{
    return m_shape.isNull();
}
