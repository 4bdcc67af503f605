/*
 * Checks how dialogs are sized and placed once KeepDialogsAtTheirLayoutSize has been called with
 * an owner object. Each test makes that call before it shows a dialog, then waits for the window
 * to be exposed, since the final geometry is known only then. A dialog takes its layout's size as
 * far as the screen allows, keeps a size and place that already fit, and gets a scroll area when
 * its layout cannot shrink enough.
 */
#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Asks for a size and makes do with little, as wrapped explanations do.
class CAskingWidget : public QWidget
{
  public:
    explicit CAskingWidget(QSize asked) : m_asked(asked) {}
    QSize sizeHint() const override { return m_asked; }
    // Far below the asked size, so the layout can shrink to the screen and no scrolling is needed.
    QSize minimumSizeHint() const override { return {50, 20}; }

  private:
    QSize m_asked;
};

// A dialog whose layout asks for the given size.
void FillToAsk(QDialog &dialog, QSize size)
{
    // The dialog owns the layout, and adding the widget makes it the dialog's child, so both go
    // with the dialog.
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new CAskingWidget(size));
}

TEST(DialogFitTest, ADialogOpensAtItsLayoutsSizeWithinTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QObject owner;
    KeepDialogsAtTheirLayoutSize(owner);
    // Qt alone opens a window at most two thirds of the screen wide and high.
    const QSize beyondTwoThirds(available.width() * 9 / 10, available.height() * 8 / 10);
    // On a free area of 1920x1040 the first two cases ask for 1728x832, where two thirds would be
    // 1280x693. The second starts 50 pixels from the bottom right corner and has to be moved; the
    // third asks for 3840x2080 and has to be shrunk too.
    const struct
    {
        QSize asked;
        QPoint at;
    } cases[] = {
        {beyondTwoThirds, available.topLeft()},
        {beyondTwoThirds, available.bottomRight() - QPoint(50, 50)},
        {available.size() * 2, available.topLeft() + QPoint(10, 10)},
    };
    for (const auto &c : cases) {
        QDialog dialog;
        FillToAsk(dialog, c.asked);
        dialog.move(c.at);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Leaves 16 pixels of width and 48 of height, because the frame must fit on the screen as
        // well. On 1920x1040 the third case is thus expected to reach 1904x992.
        const QSize wanted = dialog.sizeHint().boundedTo(available.size() - QSize(16, 48));
        EXPECT_GE(dialog.width(), wanted.width()) << c.asked.width();
        EXPECT_GE(dialog.height(), std::min(wanted.height(), available.height() - 48)) << c.asked.height();
        EXPECT_TRUE(available.contains(dialog.frameGeometry()))
            << c.at.x() << ": " << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
            << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height() << " in "
            << available.x() << "," << available.y() << " " << available.width() << "x" << available.height();
    }
}

TEST(DialogFitTest, ADialogThatFitsKeepsItsSizeAndPlace)
{
    QObject owner;
    KeepDialogsAtTheirLayoutSize(owner);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    FillToAsk(dialog, QSize(200, 100));
    // Larger than the layout asks for: a size set before showing must not be cut back to the
    // layout's.
    dialog.resize(300, 200);
    const QPoint at = available.topLeft() + QPoint(20, 20);
    dialog.move(at);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(dialog.pos(), at);
}

// A layout that cannot shrink to the screen gives way: its fields scroll, in their Tab order,
// and the row of buttons at its foot stays in sight.
TEST(DialogFitTest, ALayoutWiderThanTheScreenScrollsItsFieldsAndKeepsItsButtonsInSight)
{
    QObject owner;
    KeepDialogsAtTheirLayoutSize(owner);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *wide = new QLineEdit(&dialog);
    // A minimum width cannot be shrunk by the layout: 2880 on a screen 1920 wide.
    wide->setMinimumWidth(available.width() * 3 / 2);
    // Created before the first field, so the order of creation differs from the Tab order set
    // below.
    auto *second = new QLineEdit(&dialog);
    auto *first = new QLineEdit(&dialog);
    layout->addWidget(first);
    layout->addWidget(wide);
    layout->addWidget(second);
    // Each call places its second widget after its first, so the chain is built from front to
    // back.
    QWidget::setTabOrder(first, wide);
    QWidget::setTabOrder(wide, second);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QWidget::setTabOrder(second, ok);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(available.contains(dialog.frameGeometry()));
    EXPECT_LE(dialog.width(), DialogRoomOnScreen(dialog).width());
    const auto *area = dialog.findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isAncestorOf(wide));
    EXPECT_TRUE(wide->isVisible());
    EXPECT_FALSE(area->isAncestorOf(ok));
    EXPECT_TRUE(ok->isVisible());
    // The button's rectangle is mapped to the dialog's coordinates, since isVisible stays true for
    // a widget lying outside the window's edge.
    EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
    QList<QWidget *> tabStops;
    // Follows the focus chain from the first field and skips widgets that Tab does not stop at. A
    // scroll area that took Tab focus would turn up among the four and fail the comparison.
    for (QWidget *next = first; tabStops.size() < 4; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            tabStops.append(next);
    }
    EXPECT_EQ(tabStops, QList<QWidget *>({first, wide, second, ok}));

    // Shown again, it keeps the one scroll area.
    dialog.hide();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.findChildren<QScrollArea *>().size(), 1);
}

} // namespace
