#pragma once

#include "settings/CEnvironmentPage.h"

class CDocumentData;
class QRadioButton;
class QVBoxLayout;

// The same-name condition page (dialog 841): the creation mode of unit
// functions and how unit functions of the same name are treated, numbered
// and listed. Each choice is a pair of radio buttons over one field.
class CSelectConditionPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 841;
    enum ControlId {
        CreationHeading = 2638,
        SemiSynchronous = 2630,
        Synchronous = 2631,
        SameNameHeading = 2639,
        NamesMayRepeat = 2642,
        NamesDiffer = 2643,
        SameNameShared = 2644,
        SameNameSeparate = 2645,
        SharedAutomatically = 2646,
        SharedByChoice = 2647,
        SeparateAutomatically = 2648,
        SeparateByChoice = 2649,
        NotationHeading = 2640,
        PrimaryOnly = 2650,
        AllOutlineNumbers = 2651,
        ContentsHeading = 2641,
        EveryOccurrence = 2652,
        OneOccurrence = 2653,
        ContentsNote = 2656,
    };
    static constexpr int kSemiSynchronous = 1;
    static constexpr int kSynchronous = 2;

    explicit CSelectConditionPage(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    int ChosenMode() const;
    // Switching to synchronous mode drops the Fn lines that call nothing.
    bool PurgesFnLines() const;
    struct stChoice
    {
        QRadioButton *first = nullptr;
        QRadioButton *second = nullptr;
    };
    stChoice AddChoice(int firstId, const QString &first, int secondId, const QString &second);
    static void Check(const stChoice &choice, bool first);
    // Asks before the synchronous mode deletes the Fn lines that call nothing; false on Cancel.
    bool ConfirmPurge();
    // Names may repeat now: offers to show the reuse source numbers in the
    // outline-number index, which tell the repeated names apart.
    bool OfferReuseSourceNumbers();

    CDocumentData &m_data;
    QVBoxLayout *m_layout = nullptr;
    stChoice m_mode;
    stChoice m_duplicates;
    stChoice m_common;
    stChoice m_commonAuto;
    stChoice m_separateAuto;
    stChoice m_primary;
    stChoice m_siblings;
};
