// The page list of a property sheet lines up the titles that stand at one depth,
// whatever script each begins with.

#include "app/CSheetNavigationDelegate.h"

#include <QApplication>
#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The left-most pixel of the row that is darker than the ground.
int FirstInk(const QImage &picture, const QRect &row)
{
    for (int x = row.left(); x <= row.right(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            if (picture.pixelColor(x, y).lightnessF() < 0.5)
                return x;
        }
    }
    return -1;
}

TEST(SheetNavigationDelegateTest, TitlesOfOneDepthAreIndentedAlikeWhateverScriptTheyBeginWith)
{
    // Each title at the top and one level deeper: katakana first, kanji first, Latin first.
    const QStringList names = {QStringLiteral("インデント目次"), QStringLiteral("スプラッシュスクリーン"),
                               QStringLiteral("階層目次"), QStringLiteral("Display")};
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setRootIsDecorated(false);
    tree.setItemDelegate(new CSheetNavigationDelegate(&tree));
    for (const QString &name : names) {
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("    ") + name}));
    }
    tree.resize(400, 300);
    tree.show();
    QApplication::processEvents();
    const QImage picture = tree.viewport()->grab().toImage();
    const auto ink = [&](int row) { return FirstInk(picture, tree.visualItemRect(tree.topLevelItem(row))); };
    const int indent = ink(1) - ink(0);
    EXPECT_GT(indent, 0);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_EQ(ink(2 * i + 1) - ink(2 * i), indent) << names[i].toStdString();
    // The list keeps each title as the page gives it.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("    インデント目次"));
}

} // namespace
