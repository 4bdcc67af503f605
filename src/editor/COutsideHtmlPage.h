#pragma once

#include <QTextDocument>

// A web page pasted from another program, read for its text and the pictures it names, which
// OutsidePictures reads afterwards. Nothing the page names is read while it is parsed (a
// background, a style sheet), never straight from the path it gives.
class COutsideHtmlPage : public QTextDocument
{
    Q_OBJECT

  public:
    explicit COutsideHtmlPage(const QString &html);

  protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
