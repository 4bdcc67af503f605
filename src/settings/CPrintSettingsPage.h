#pragma once

#include "ui/CSheetPage.h"

#include <cstdint>

class QComboBox;
class QRadioButton;
class QShowEvent;

// A page of the print-items sheet. It writes into the sheet's working copy
// only when the user pressed OK and the page was shown at least once: a page
// never opened leaves its part of the copy as it was.
class CPrintSettingsPage : public CSheetPage
{
    Q_OBJECT

  public:
    // The zoom percentages every print page offers.
    static constexpr uint16_t kZoomPercents[] = {50, 75, 100, 125, 150};
    static constexpr uint16_t kUnlistedZoom = 100;

    CPrintSettingsPage(const QString &title, int dialogId, const QString &name, QWidget *parent = nullptr);

    bool Store() final;
    bool WasShown() const { return m_shown; }

    // The text of the language, its first letter raised when it is "a" to "z".
    static QString Text(const QString &japanese, const QString &english);
    // The zoom list with the item of the zoom selected, or none.
    static QComboBox *MakeZoomList(QWidget *parent, int id, uint16_t zoom);
    // The selected zoom, or 100 when none is selected.
    static uint16_t SelectedZoom(const QComboBox *list);
    // Range buttons: all, current and descendants, current.
    static void CheckRange(QRadioButton *const (&buttons)[3], int scope);
    static int32_t CheckedRange(QRadioButton *const (&buttons)[3]);

  protected:
    // Writes the controls into the working copy; false keeps the sheet open on the page.
    virtual bool Apply() = 0;
    void showEvent(QShowEvent *event) override;

  private:
    bool m_shown = false;
};
