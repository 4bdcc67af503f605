#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

class QPushButton;

// Control ids of the optional-features launcher.
namespace OptionalFeaturesIds {
inline constexpr int Dialog = 869;
inline constexpr int CSourceImport = 2765;
inline constexpr int JapaneseProcessing = 1546;
inline constexpr int SpecConversion = 1817;
inline constexpr int JamaLink = 1553;
inline constexpr int SimulinkGroup = 2776;
inline constexpr int SimulinkImport = 1612;
inline constexpr int RunTranslation = 2771;
inline constexpr int TranslationSettings = 2772;
inline constexpr int TranslationRegistration = 2773;
inline constexpr int MeaningSettings = 2774;
inline constexpr int SignalSelection = 2775;
inline constexpr int StateTableGroup = 2766;
inline constexpr int UpdateStateTable = 2770;
inline constexpr int UpdateStateTableWithChildren = 2767;
inline constexpr int ImportZipcText = 2768;
inline constexpr int ExportZipcText = 2769;
inline constexpr int Close = 2;
} // namespace OptionalFeaturesIds

// The one entry to the importers, converters and state-table commands that the
// ordinary menus do not carry. Each button runs what is registered for it and
// returns here; the launcher stays open until the user closes it. A button
// with nothing registered stays disabled.
class COptionalFeaturesDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit COptionalFeaturesDlg(QWidget *parent = nullptr);

    // Makes the button run `action`; the button is enabled from then on.
    void SetAction(int buttonId, std::function<void()> action);
    QPushButton *Button(int buttonId) const { return m_buttons.value(buttonId); }

  private:
    void BuildControls();
    void OnInitDialog();
    QPushButton *AddButton(int id, const QString &caption);

    QHash<int, QPushButton *> m_buttons;
    QHash<int, std::function<void()>> m_actions;
};
