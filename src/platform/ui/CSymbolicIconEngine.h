#pragma once

#include <QIcon>
#include <QIconEngine>

// A one-colour picture drawn in the text colour of the application's palette, so that it
// stays legible on light and dark bars alike: the desktop icon theme's symbolic icon of a
// freedesktop name, or a picture of the program's own where the theme has none.
class CSymbolicIconEngine : public QIconEngine
{
  public:
    // The icon of "<themeName>-symbolic" from the icon theme, else the picture (a file or
    // resource path); a null icon when neither draws at `size`, the size it is shown at first,
    // whose drawing is kept for that showing. An empty theme name asks the theme nothing.
    static QIcon Make(const QString &themeName, const QString &picture, const QSize &size);
    // Lets the icon theme be found where the platform names none (no desktop session):
    // the icon folders of the data locations, and the Adwaita theme to fall back on.
    static void FindIconThemes();

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    explicit CSymbolicIconEngine(const QIcon &shape);

    QIcon m_shape;
};
