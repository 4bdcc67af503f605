#pragma once

#include <QColor>
#include <QSyntaxHighlighter>

class QTextDocument;

// Shows the links of a rich text as links (the link colour, underlined) while
// they are typed and wherever they stand. It changes only what is shown: the
// characters' formats, the stored rich text and the undo history stay as they are.
class CLinkHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

  public:
    CLinkHighlighter(QTextDocument &document, const QColor &linkColour);

  protected:
    void highlightBlock(const QString &text) override;

  private:
    QColor m_linkColour;
};
