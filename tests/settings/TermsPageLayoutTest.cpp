// The terms page gives its room to the three term columns: each term shows whole,
// wrapped onto more lines where it is longer than its column, in either language.

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CMessageSettingsPage.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(TermsPageLayoutTest, EveryTermShowsWholeAndTheNotesTakeOnlyWhatTheyNeed)
{
    const int language = GetMessageCatalog().GetLanguage();
    for (const int shown : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(shown);
        CMessageSettingsPage page;
        page.resize(640, 420);
        page.show();
        // Handling the first round of events can queue further layout work, so a second round is
        // run before anything is measured.
        QApplication::processEvents();
        QApplication::processEvents();
        auto *list = FindControl<QTreeWidget>(&page, CMessageSettingsPage::List);
        ASSERT_NE(list, nullptr);
        constexpr int kNotes = 4;
        for (int column = 1; column <= 3; ++column)
            EXPECT_GT(list->columnWidth(column), list->columnWidth(kNotes)) << shown << ' ' << column;
        // Qt's item views keep the focus frame margin plus one pixel free on either side of the
        // text, so this width is not available for wrapping.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        int cut = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            for (int column = 1; column <= 3; ++column) {
                const QRect cell = list->visualRect(list->model()->index(row, column));
                const QString text = list->topLevelItem(row)->text(column);
                // The height of 10000 leaves wrapping unlimited downwards, so the result is the
                // full height the term needs at this column width.
                const QRect needed = list->fontMetrics().boundingRect(
                    QRect(0, 0, cell.width() - margin, 10000), Qt::TextWordWrap, text);
                // Too wide can happen even with wrapping, when a single word is longer than the
                // column. The comparison adds 1 for each cut cell, so one check reports the total.
                cut += needed.height() > cell.height() || needed.width() > cell.width() - margin;
            }
        }
        EXPECT_EQ(cut, 0) << "terms cut short, language " << shown;
    }
    GetMessageCatalog().SetLanguage(language);
}

} // namespace
