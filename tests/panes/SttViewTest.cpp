/*
 * Checks the state table pane by the files it keeps in a temporary folder: a blank page, a table
 * page and a style sheet. The tests write the table page themselves, then have the view show it
 * and compare its source, its text and the files on disk. A document update deletes table and
 * style sheet and brings back the blank page. The last test does without the fixture, because the
 * temporary path has to be spoilt before the bar is built.
 */
#include "docfile/SafeSave.h"
#include "model/CDocumentData.h"
#include "panes/CSttView.h"
#include "panes/CSttViewBar.h"
#include "statetable/SttPageText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper, so after a failed write the calling test still runs on.
void WriteTable(const CSttView &view, const QString &body)
{
    ASSERT_TRUE(WriteWholeFile(view.TablePath(), SttPageText::ToFileBytes(body)));
}

class SttViewTest : public ::testing::Test
{
  protected:
    // The order of these members matters: the bar is built from data and the view is taken from
    // the bar.
    CDocumentData data;
    CSttViewBar bar{data};
    CSttView &view = *bar.View();
};

TEST_F(SttViewTest, StartsOnTheBlankPageInAPrivateFolder)
{
    EXPECT_TRUE(view.IsShowingBlank());
    EXPECT_EQ(view.source(), QUrl::fromLocalFile(view.BlankPath()));
    EXPECT_TRUE(QFile::exists(view.BlankPath()));
    EXPECT_FALSE(QFile::exists(view.TablePath()));
    EXPECT_FALSE(QFile::exists(view.CssPath()));
    const QFileInfo folder(QFileInfo(view.BlankPath()).absolutePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

    CSttViewBar other(data);
    EXPECT_NE(QFileInfo(other.View()->TablePath()).absolutePath(), folder.absoluteFilePath());
}

TEST_F(SttViewTest, AClickMakesItTheFocusedViewAndItsHelpContextIsDataNotText)
{
    bar.resize(400, 300);
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(view.hasFocus());
    EXPECT_EQ(view.property("helpContext").toInt(), CSttView::kHelpContext);
    EXPECT_TRUE(view.whatsThis().isEmpty());
}

TEST_F(SttViewTest, ShowsTheTableWithItsStyleSheetAndLosesBothOnADocumentChange)
{
    WriteTable(view, QStringLiteral("<html><body><table><tr><td>cell</td></tr></table></body></html>\n"));
    view.ShowTable();
    EXPECT_FALSE(view.IsShowingBlank());
    EXPECT_EQ(view.source(), QUrl::fromLocalFile(view.TablePath()));
    // WriteTable made no style sheet, so finding one here shows that ShowTable wrote it.
    EXPECT_TRUE(QFile::exists(view.CssPath()));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("cell")));

    view.OnUpdate();
    EXPECT_FALSE(QFile::exists(view.TablePath()));
    EXPECT_FALSE(QFile::exists(view.CssPath()));
    EXPECT_TRUE(view.IsShowingBlank());
    EXPECT_FALSE(view.toPlainText().contains(QStringLiteral("cell")));
}

TEST_F(SttViewTest, SettingsChangeRewritesOnlyTheStyleSheetAndReloads)
{
    WriteTable(view,
               QStringLiteral("<html><head><link href=\"./stt.css\" rel=\"stylesheet\" type=\"text/css\">"
                              "</head><body><p class=\"state\">x</p></body></html>\n"));
    view.ShowTable();
    const QByteArray table = Read(view.TablePath());
    const QByteArray css = Read(view.CssPath());

    data.sttCss.classes[stSttCssSettings::State].FontSize = 31;
    ASSERT_TRUE(view.WriteCss());
    // The source is the same file as before, so the 31 px found in the document below shows that
    // ShowTable reloads the page with the new style sheet.
    view.ShowTable();
    EXPECT_EQ(Read(view.TablePath()), table);
    EXPECT_NE(Read(view.CssPath()), css);
    EXPECT_TRUE(Read(view.CssPath()).contains("font-size:31px;"));
    EXPECT_TRUE(view.document()->toHtml().contains(QStringLiteral("font-size:31px")));
}

TEST(SttViewFolderTest, WithoutAFolderThePaneSaysSoAndWritesNothing)
{
    // A temporary path that names a file: no folder can be made below it.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The spoilt path has to be in place while the bar is constructed; it is put back straight
    // afterwards so that later tests get a usable folder.
    qputenv("TMPDIR", notAFolder.fileName().toUtf8());
    CDocumentData data;
    CSttViewBar bar(data);
    // A null value means the variable was not set at all, so it is removed again instead of being
    // set to an empty one.
    oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
    CSttView &view = *bar.View();
    EXPECT_TRUE(view.TablePath().isEmpty());
    EXPECT_TRUE(view.CssFileName().isEmpty());
    EXPECT_FALSE(view.WriteCss());
    EXPECT_FALSE(view.ShowBlank());
    view.ShowTable();
    EXPECT_FALSE(view.toPlainText().isEmpty());
}

} // namespace
