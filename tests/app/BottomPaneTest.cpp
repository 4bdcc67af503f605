/*
 * Checks the rich-text pane at the bottom of a function window, first standing alone and then
 * inside a real child frame. For links, a click position is turned into a target and the target is
 * handed to the desktop, where a recorder takes the place of the browser. The attached tests go
 * through the document manager instead, since zoom is applied when the pane joins its window.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "app/CZUPRichEditDoc.h"
#include "app/CZup2RtfView.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the web links the desktop would open.
class CUrlRecorder : public QObject
{
    Q_OBJECT

  public:
    QList<QUrl> urls;

  public Q_SLOTS:
    // Called by name through Qt's meta-object system, which is why the class needs Q_OBJECT and
    // the moc include at the end.
    void Open(const QUrl &url) { urls.append(url); }
};

class BottomPaneTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The handler is global to the process and covers http alone, so TearDown has to remove it
        // before the recorder is destroyed.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
        pane.OnInitialUpdate(nullptr);
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    CUrlRecorder recorder;
    CZup2RtfView pane;
};

TEST_F(BottomPaneTest, LinkTargetsFollowTheQuotes)
{
    struct stCase
    {
        const char16_t *text;
        int click;
        const char16_t *target;
    };
    // An opening quote lets a link contain spaces up to the closing quote, or to the end of the
    // line if there is none. Without a quote the link ends at white space, including the
    // ideographic space U+3000. Clicks are character positions: 8 in the first text is the p of
    // http.
    const stCase cases[] = {
        {u"see \"http://host/a b.html\" there", 8, u"http://host/a b.html"},
        {u"http://host/x y", 3, u"http://host/x"},
        {u"mailto:someone@example.com\nnext", 10, u"mailto:someone@example.com"},
        {u"go www.example.com\u3000now", 6, u"www.example.com"},
        {u"\"http://host/unclosed quote\nnext", 4, u"http://host/unclosed quote"},
        {u"plain words only", 3, u""},
    };
    for (const stCase &c : cases) {
        pane.setPlainText(QString::fromUtf16(c.text));
        EXPECT_EQ(pane.LinkTargetAt(c.click), QString::fromUtf16(c.target))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(BottomPaneTest, AQuotedLinkWithASpaceOpensWhole)
{
    pane.setPlainText(QStringLiteral("see \"http://host/a b.html\" there"));
    ASSERT_TRUE(pane.OpenLinkAt(10));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front().host(), QStringLiteral("host"));
    EXPECT_EQ(recorder.urls.front().path(), QStringLiteral("/a b.html"));
    // The link that was opened is also left selected; the check allows further text after it.
    EXPECT_TRUE(pane.textCursor().selectedText().startsWith(QStringLiteral("http://host/a b.html")));
    // Position 0 lies in the word "see", so the call reports false and the recorder still holds
    // one address.
    EXPECT_FALSE(pane.OpenLinkAt(0));
    EXPECT_EQ(recorder.urls.size(), 1);
}

TEST_F(BottomPaneTest, ClickOnALinkOpensIt)
{
    pane.resize(400, 100);
    pane.show();
    pane.setPlainText(QStringLiteral("http://host/page"));
    // The rectangle of a cursor at the document start gives a point on the text line; 20 pixels
    // further right lies within the link.
    const QRect start = pane.cursorRect(QTextCursor(pane.document()));
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, start.center() + QPoint(20, 0));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front(), QUrl(QStringLiteral("http://host/page")));
}

TEST_F(BottomPaneTest, ControlFormattingKeysChangeNothing)
{
    pane.setPlainText(QStringLiteral("text"));
    pane.selectAll();
    // HTML is compared because plain text would not reveal a change of bold, italic or underline.
    const QString before = pane.toHtml();
    for (Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_1, Qt::Key_U, Qt::Key_Equal})
        QTest::keyClick(&pane, key, Qt::ControlModifier);
    EXPECT_EQ(pane.toHtml(), before);
    // End drops the selection made above. Otherwise the typed x would replace the whole text
    // rather than follow it.
    QTest::keyClick(&pane, Qt::Key_End);
    QTest::keyClicks(&pane, QStringLiteral("x"));
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("textx"));
}

TEST_F(BottomPaneTest, ThePaneHasItsOwnDocument)
{
    ASSERT_NE(pane.m_pRichDoc, nullptr);
    EXPECT_EQ(pane.document(), pane.m_pRichDoc);
    EXPECT_TRUE(pane.m_pRichDoc->CanCloseFrame());
}

class AttachedPaneTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
        Root().CompressedContents = QByteArray("stored");
    }

    // Gives null when no child window became active, so callers assert on the result before using
    // it.
    CZup2RtfView *OpenPane()
    {
        manager.OpenFunctionWindow(&Root());
        CChildFrame *window = frame->ActiveChildFrame();
        return window ? window->GetBottomPane() : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the application object outlives
    // the manager and the frame.
    std::unique_ptr<CZUPApp> app = std::make_unique<CZUPApp>();
    CZUPDocManager manager;
    std::unique_ptr<CMainFrame> frame = std::make_unique<CMainFrame>();
};

TEST_F(AttachedPaneTest, AttachingAppliesTheZoomToStoredContentOnce)
{
    // Zoom must be set before the window opens. Base size 10.5 points is 210 twips, which becomes
    // 315 twips or 15.75 points; applying the factor twice would give 23.625.
    app->m_dZoomFactor = 1.5;
    CZup2RtfView *pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->m_bAttached, 1);
    // 10.5 points times 1.5, in whole twips.
    EXPECT_DOUBLE_EQ(pane->document()->defaultFont().pointSizeF(), 315 / 20.0);
}

TEST_F(AttachedPaneTest, AttachingAtZoomOneLeavesTheSizes)
{
    // The size is held in tenths of a point, so 120 becomes 12.0 points.
    Data().ExplanationFont.Size = 120;
    CZup2RtfView *pane = OpenPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->m_bAttached, 1);
    EXPECT_DOUBLE_EQ(pane->document()->defaultFont().pointSizeF(), 12.0);
}

TEST_F(BottomPaneTest, TakesTheFocusOnlyWhileItShowsSomething)
{
    pane.resize(400, 0);
    pane.show();
    // Lets the pending show and resize events reach the pane, whose focus policy follows its
    // height.
    QApplication::processEvents();
    EXPECT_EQ(pane.focusPolicy(), Qt::NoFocus);
    pane.resize(400, 100);
    QApplication::processEvents();
    EXPECT_EQ(pane.focusPolicy(), Qt::StrongFocus);
}

} // namespace

#include "BottomPaneTest.moc"
