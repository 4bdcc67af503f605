/*
 * Builds a settings page around a drop-down of whole seconds and saves the choice in the registry
 * value that the start-up splash reads. The constructor fills the list in rising order from 0, so
 * an entry's index is also its number of seconds; both the initial selection and Store depend on
 * that. Register gives the frame a factory instead of a finished page, so a page is built when the
 * factory is called.
 */
#include "app/CSplashScreenSettingsPage.h"

#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CStartUpDialog.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/core/Registry.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/DialogTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Where the page stands among the pages of the environment settings.
constexpr int kPageOrder = 170;

QLabel *WrappedLabel(QWidget *parent, int id, const QString &text)
{
    QLabel *label = MakeLabel(parent, id, text);
    label->setWordWrap(true);
    return label;
}

} // namespace

CSplashScreenSettingsPage::CSplashScreenSettingsPage(QWidget *parent)
    : CSheetPage(QStringLiteral("    ") + GetMessageCatalog().SplashScreen(), parent)
{
    SetDialogId(this, kDialogId);
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    QLabel *explanation = WrappedLabel(this, kExplanation, QString());
    QLabel *showTime = MakeLabel(this, kShowTimeLabel, QString());
    m_seconds = WithControlId(new QComboBox(this), kSecondsList);
    // With kMaxSeconds at 10 this gives eleven entries, "0" to "10". Inserting or reordering
    // entries would make index and seconds differ.
    for (int seconds = 0; seconds <= kMaxSeconds; ++seconds)
        m_seconds->addItem(QString::number(seconds));
    m_seconds->setCurrentIndex(CStartUpDialog::StoredWaitSeconds());
    QLabel *secondsUnit = MakeLabel(this, kSecondsLabel, QString());
    QLabel *help = WrappedLabel(this, kSecondsHelp, QString());
    auto *row = new QHBoxLayout;
    row->addWidget(m_seconds);
    row->addWidget(secondsUnit);
    row->addStretch();
    layout->addWidget(explanation);
    layout->addWidget(showTime);
    layout->addLayout(row);
    layout->addWidget(help);
    layout->addStretch();

    // The labels were created without text. Their own texts are set after the general translation
    // pass, so these are the ones that stay.
    catalog.TranslateDialogCaptions(this);
    showTime->setText(catalog.SplashScreenShowTime());
    secondsUnit->setText(Capitalize(LanguageText(u"秒", u"seconds")));
    help->setText(catalog.SplashScreenSecondsHelp());
    explanation->setText(catalog.SplashScreenExplanation());
}

bool CSplashScreenSettingsPage::Store()
{
    const int chosen = m_seconds->currentIndex();
    // The index is -1 when nothing is selected; the registry then keeps its former value and the
    // page still reports success.
    if (chosen >= 0 && chosen <= kMaxSeconds)
        SetRegistryDword(QString::fromLatin1(CStartUpDialog::kStartUpWaitValue), chosen);
    return true;
}

void CSplashScreenSettingsPage::Register(CMainFrame &frame)
{
    frame.Sheets().AddEnvironmentPage(kPageOrder,
                                      [] { return std::make_unique<CSplashScreenSettingsPage>(); });
}
