/*
 * Checks the launcher window for the optional features: its captions in both languages, the link
 * between a button and its action, and the set of features the program registers. The launcher
 * knows its buttons by id and keeps a button disabled until an action is set for it, so an enabled
 * button is the sign that a feature was registered. The language lives in a global catalog, which
 * is put back after each test.
 */
#include "app/COptionalFeaturesDlg.h"

#include "app/OptionalFeatureActions.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace Ids = OptionalFeaturesIds;

class COptionalFeaturesDlgTest : public ::testing::Test
{
  protected:
    void TearDown() override { GetMessageCatalog().SetLanguage(kLanguageJapanese); }
};

TEST_F(COptionalFeaturesDlgTest, CaptionsFollowTheLanguageWithAnUpperCaseFirstLetter)
{
    struct Texts
    {
        int language;
        QString title, cSource, signals, stateGroup, exportText, close;
    };
    for (const Texts &texts :
         {Texts{kLanguageJapanese, "拡張機能", "C/C++ソースの読み込み", "信号名選択と検査式生成",
                "状態遷移表", "テキスト形式へのエクスポート", "閉じる"},
          Texts{kLanguageEnglish, "Optional features", "Read C/C++ source code",
                "Generate inspection expression", "State transition table", "Export to text", "Close"}}) {
        // The language has to be set before the launcher is built, and each round builds a new one
        // so that no caption is carried over from the other language.
        GetMessageCatalog().SetLanguage(texts.language);
        COptionalFeaturesDlg launcher;
        EXPECT_EQ(launcher.property(DialogIdProperty).toInt(), Ids::Dialog);
        EXPECT_EQ(launcher.windowTitle(), texts.title);
        EXPECT_EQ(launcher.Button(Ids::CSourceImport)->text(), texts.cSource);
        EXPECT_EQ(launcher.Button(Ids::SignalSelection)->text(), texts.signals);
        EXPECT_EQ(FindControl<QGroupBox>(&launcher, Ids::StateTableGroup)->title(), texts.stateGroup);
        // Simulink is a product name and reads the same in both languages, so it has no column in
        // the table.
        EXPECT_EQ(FindControl<QGroupBox>(&launcher, Ids::SimulinkGroup)->title(), u"Simulink"_qs);
        EXPECT_EQ(launcher.Button(Ids::ExportZipcText)->text(), texts.exportText);
        EXPECT_EQ(FindControl<QPushButton>(&launcher, Ids::Close)->text(), texts.close);
    }
}

TEST_F(COptionalFeaturesDlgTest, AButtonRunsItsActionAndTheLauncherStaysOpen)
{
    COptionalFeaturesDlg launcher;
    launcher.show();
    QPushButton *button = launcher.Button(Ids::ExportZipcText);
    // No action has been set yet, so the button must not invite a click that would do nothing.
    EXPECT_FALSE(button->isEnabled());
    int runs = 0;
    launcher.SetAction(Ids::ExportZipcText, [&runs] { ++runs; });
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // The second click shows that the action stays attached after its first run and that the
    // launcher did not close in between.
    button->click();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(launcher.isVisible());
}

TEST_F(COptionalFeaturesDlgTest, TheProgramsFeaturesAreRegistered)
{
    COptionalFeaturesDlg launcher;
    RegisterOptionalFeatures(launcher);
    EXPECT_TRUE(launcher.Button(Ids::CSourceImport)->isEnabled());
    EXPECT_TRUE(launcher.Button(Ids::SpecConversion)->isEnabled());
    // The id is printed on failure, since the loop would otherwise not tell which feature lacks
    // its action.
    for (int id : {Ids::RunTranslation, Ids::TranslationSettings, Ids::TranslationRegistration,
                   Ids::MeaningSettings, Ids::SignalSelection})
        EXPECT_TRUE(launcher.Button(id)->isEnabled()) << id;
    EXPECT_TRUE(FindControl<QPushButton>(&launcher, Ids::Close)->isEnabled());
}

} // namespace
