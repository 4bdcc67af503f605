#include "platform/ui/PlainTextTip.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// What a tool tip shows of a text: Qt renders a tip that looks like markup.
QString ShownText(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST(PlainTextTipTest, ShowsMarkupAndEntitiesAsTheyStand)
{
    const QString texts[] = {
        QStringLiteral("<img src='x'><b>Big</b> <a href='http://example.com'>here</a>"),
        QStringLiteral("a &amp; b < c"),
        QStringLiteral("<p>first\nsecond"),
        QStringLiteral("1.2 plain name"),
    };
    for (const QString &text : texts)
        EXPECT_EQ(ShownText(PlainTextTip(text)).replace(QChar::Nbsp, u' '), text) << text.toStdString();
    EXPECT_EQ(PlainTextTip(texts[3]), texts[3]) << "a text without markup is left alone";
}

} // namespace
