#include "platform/ui/DialogFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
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
    QSize minimumSizeHint() const override { return {50, 20}; }

  private:
    QSize m_asked;
};

// A dialog whose layout asks for the given size.
void FillToAsk(QDialog &dialog, QSize size)
{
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
    dialog.resize(300, 200);
    const QPoint at = available.topLeft() + QPoint(20, 20);
    dialog.move(at);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(dialog.pos(), at);
}

} // namespace
