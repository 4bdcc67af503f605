#pragma once

#include "ui/CSheetPage.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QComboBox;
class QShowEvent;
class QWidget;

// A page of the environment settings sheet that fills its controls from the
// document when it is first shown and applies only when it was shown, so a
// page the user never opened writes nothing, not even values its hidden or
// unfilled controls would hold.
class CEnvironmentPage : public CSheetPage
{
    Q_OBJECT

  public:
    CEnvironmentPage(const QString &title, int dialogId, QWidget *parent = nullptr);

    bool Validate() final;
    bool Store() final;
    int ChangeMask() const override { return m_changes; }
    bool WasShown() const { return m_filled; }

    // Sets the labels, buttons and group titles by control id.
    static void SetControlTexts(QWidget *page, std::initializer_list<std::pair<int, QString>> texts);
    // A list of the sixteen palette colours with the index selected; an index
    // outside the palette selects nothing.
    static QComboBox *MakeColorList(QWidget *parent, int id);
    static void SelectColor(QComboBox *list, int index);
    // The selected palette index, or the stored one when nothing is selected.
    static uint8_t ChosenColor(const QComboBox *list, uint8_t stored);
    // A term as a page title: the Japanese text, or the English plural; first letter upper-cased.
    static QString PluralTermTitle(QStringView key);
    // Shows the warning, puts the focus on the field and returns false.
    static bool Refuse(const QString &warning, QWidget *field);

  protected:
    virtual void Fill() = 0;
    // Checks the controls, storing nothing; false keeps the sheet open on this page.
    virtual bool Check() { return true; }
    // Stores the checked controls; false keeps the sheet open on this page.
    virtual bool Apply() = 0;
    void showEvent(QShowEvent *event) override;
    // Reports bits of the environment refresh and marks the document modified.
    void MarkChanged(int bits);

  private:
    bool m_filled = false;
    int m_changes = 0;
};
