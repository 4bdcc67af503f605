// The warning of every CP932 writer names the characters written as "?" and their lines, and
// reads whole in both interface languages for one character as for many.

#include "catalogue/Cp932LossWarning.h"

#include "catalogue/CMessageCatalog.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932LossWarning, NamesTheLostCharactersAndLinesInEitherLanguage)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    const QString one = QStringLiteral("a\n😀.txtを行う。");
    const QString two = QStringLiteral("😀\né\n😀");
    struct Case
    {
        int language;
        QString text;
        QString warning;
    };
    const Case cases[] = {
        {0, QString(), QString()},
        {0, one,
         QStringLiteral(
             "Written as \"?\" because Shift_JIS (CP932) lacks them (1 in all): 😀 (line numbers: 2).")},
        {0, two,
         QStringLiteral("Written as \"?\" because Shift_JIS (CP932) lacks them (3 in all): 😀 é (line "
                        "numbers: 1, 2, 3).")},
        {1, one,
         QStringLiteral("Shift_JIS (CP932) にない 1 文字を \"?\" として書き出しました: 😀（2行目）。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        catalog.SetLanguage(c.language);
        EXPECT_EQ(Cp932LossWarning(c.text, CodePage::ToCp932(c.text)), c.warning);
    }
    catalog.SetLanguage(language);
}

} // namespace
