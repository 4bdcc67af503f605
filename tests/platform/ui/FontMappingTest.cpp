#include "platform/ui/FontMapping.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kCjkFallback = QStringLiteral("Noto Sans CJK JP");

bool Listed(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

TEST(FontMapping, InstalledFaceShowsAsItself)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty()) << "the test machine has fonts";
    EXPECT_EQ(DisplayFontFamily(families.last()), families.last());
}

// A stored face the machine lacks, a design face included, shows in an
// installed family: the CJK face when there is one, so Japanese texts keep
// their glyphs, else the default family.
TEST(FontMapping, MissingFaceFallsBackToAnInstalledFamily)
{
    const QString expected =
        Listed(kCjkFallback) ? kCjkFallback : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const QString face :
         {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("No Such Face 7f3a"), QString()}) {
        if (Listed(face))
            continue;
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(DisplayFontFamily(face), expected);
        EXPECT_EQ(DisplayFontFamily(face), expected) << "the cached answer is the same";
    }
}
