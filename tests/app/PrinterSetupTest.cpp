#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "support/ModalScript.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// File > Printer settings sets the printer up and prints nothing: the dialog says so in its
// title and its button, in either language, and works on the printer printing uses.
TEST(PrinterSetupTest, TheDialogIsTitledAndButtonedAsASetupOfThePrinterPrintingUses)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    for (int shown : {kLanguageJapanese, kLanguageEnglish}) {
        SCOPED_TRACE(shown);
        catalog.SetLanguage(shown);
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), catalog.PrinterSettings());
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
            EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), catalog.OK());
            EXPECT_EQ(dialog->printer(), &ApplicationPrinter());
            // Nothing of a print job: no page of the dialog offers range, copies or collation.
            const auto *copies = dialog->findChild<QWidget *>(QStringLiteral("copies"));
            for (const QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
                for (int page = 0; page < tabs->count(); ++page)
                    EXPECT_FALSE(copies && tabs->widget(page)->isAncestorOf(copies)) << tabs->tabText(page).toStdString();
            }
            dialog->reject();
        });
        EXPECT_FALSE(RunPrinterSetup(nullptr));
        EXPECT_TRUE(script.Done());
    }
    catalog.SetLanguage(language);
}

} // namespace
