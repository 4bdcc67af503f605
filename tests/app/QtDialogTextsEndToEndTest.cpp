// In Japanese mode Qt's own dialogs speak Japanese: Qt's standard buttons and the print
// dialog with its printer properties, the texts Qt's own Japanese lacks included; in English
// mode they speak English again.

#include "app/CProgramLanguage.h"
#include "support/ModalScript.h"
#include "support/OwnProcess.h"
#include "support/ShellSession.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Reads the texts of Qt's own widgets under each program language and compares them with literal
// strings. Both helpers build their widgets afresh on every call, so a reading shows the
// translations in force at that moment and nothing left from an earlier language. The test stores
// a language, applies it, by the session's start or by ApplyStored, and only then calls the
// helpers.
class QtDialogTextsEndToEndTest : public ShellSessionTest
{
  protected:
    static QString CancelText()
    {
        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    }

    // The texts of the print dialog's groups and of its printer properties' tabs.
    static QStringList PrintDialogTexts()
    {
        QPrinter printer;
        // PDF output keeps the dialog from depending on a printer installed on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog dialog(&printer);
        QStringList texts;
        for (const QGroupBox *group : dialog.findChildren<QGroupBox *>())
            texts.append(group->title());
        auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("properties"));
        if (!properties || !properties->isEnabled()) {
            // ADD_FAILURE rather than ASSERT, which cannot be used in a function that returns a
            // value; the caller still gets the group titles read so far.
            ADD_FAILURE() << "the print dialog offers no printer properties";
            return texts;
        }
        // The script must be set up before the click below, which returns only after the
        // properties dialog has closed; the reject in the handler closes it.
        ModalScript script;
        script.Then([&texts](QWidget *modal) {
            for (const QTabWidget *tabs : modal->findChildren<QTabWidget *>()) {
                for (int page = 0; page < tabs->count(); ++page)
                    texts.append(tabs->tabText(page));
            }
            qobject_cast<QDialog *>(modal)->reject();
        });
        properties->click();
        EXPECT_TRUE(script.Done());
        return texts;
    }
};

TEST_F(QtDialogTextsEndToEndTest, QtsOwnDialogsSpeakTheProgramsLanguage)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese translations are not installed";
    // Qt's translations belong to the whole process.
    if (!InAProcessOfItsOwn())
        return;
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), kLanguageJapanese));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(CancelText(), QStringLiteral("キャンセル"));
    const QStringList japanese = PrintDialogTexts();
    for (const char16_t *text : {u"両面印刷", u"詳細設定", u"ページ"})
        EXPECT_TRUE(japanese.contains(QString::fromUtf16(text))) << japanese.join(u", ").toStdString();
    // QStringList::contains compares whole entries, so "Advanced" is found only as a complete
    // title or tab text, not inside a longer one.
    for (const char *text : {"Double Sided Printing", "Advanced"})
        EXPECT_FALSE(japanese.contains(QString::fromLatin1(text))) << text;

    // The same session goes on without a restart, so this also covers taking the Japanese texts
    // out again.
    ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), kLanguageEnglish));
    CProgramLanguage::ApplyStored(GetMessageCatalog());
    EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
    const QStringList english = PrintDialogTexts();
    for (const char *text : {"Double Sided Printing", "Advanced"})
        EXPECT_TRUE(english.contains(QString::fromLatin1(text))) << english.join(u", ").toStdString();
}

} // namespace
