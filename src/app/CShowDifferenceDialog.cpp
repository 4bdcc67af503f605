/*
 * Lets the user pick two versions, or one version and the working data, and writes a report of
 * their differences. The constructor builds the controls and then fills them; accept checks the
 * choice, stores pending edits, reads both states on a worker thread and writes the report on its
 * own thread. Cancel and an outside request to stop both end the reading, and the report is
 * written only after a complete reading.
 */
#include "app/CShowDifferenceDialog.h"

#include "app/VersionList.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CVersionComparison.h"
#include "editor/CFunctionContentView.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "model/CoreServiceCalls.h"
#include "panes/CPacedRunProgress.h"
#include "panes/WorkAwayUnderProgress.h"
#include "platform/ui/DialogControls.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr VersionColumnWidths kColumnWidths = {90, 130, 90, 250};

// Reads the two states of the comparison on a worker thread while the events pass and the
// progress window comes up; Cancel stops the reading at its next step. False when the
// states were not read.
bool ReadDifferenceStatesAway(CVersionComparison &comparison, CPacedRunProgress &progress, int first,
                              int second)
{
    bool read = false;
    const bool finished = WorkAwayUnderProgress(
        progress, [&comparison, &read, first, second] { read = comparison.ReadStates(first, second); },
        [&comparison] { comparison.StopReading(); });
    // Both must hold: the reading can fail by itself, and the run can be cancelled.
    return read && finished;
}

} // namespace

CShowDifferenceDialog::CShowDifferenceDialog(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    SetDialogId(this, DifferenceDlg::Dialog);
    setWindowTitle(QStringLiteral("差分表示"));
    BuildControls();
    OnInitDialog();
}

void CShowDifferenceDialog::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, DifferenceDlg::Help, QStringLiteral("版の差分を表示します。")));
    layout->addWidget(MakeLabel(this, DifferenceDlg::FirstLabel, QStringLiteral("比較対象1")));
    m_firstList = NewVersionListControl(DifferenceDlg::FirstList);
    layout->addWidget(m_firstList);
    m_withWorkingData = WithControlId(new QCheckBox(QStringLiteral("作業中のデータと比較する")),
                                      DifferenceDlg::WithWorkingData);
    layout->addWidget(m_withWorkingData);
    layout->addWidget(MakeLabel(this, DifferenceDlg::SecondLabel, QStringLiteral("比較対象2")));
    m_secondList = NewVersionListControl(DifferenceDlg::SecondList);
    layout->addWidget(m_secondList);

    AddOkCancelRow(this, layout);
    // The clicked signal comes from the user's clicks and not from setChecked, so setting the box
    // in OnInitDialog does not run the handler.
    connect(m_withWorkingData, &QCheckBox::clicked, this,
            &CShowDifferenceDialog::OnBnClickedShowDifferenceWithWorkingCopy);
}

void CShowDifferenceDialog::OnInitDialog()
{
    FillVersionList(m_firstList, m_data.versionHistory, kColumnWidths);
    // The last row is the oldest version: with five versions row 4 is marked.
    SetSelectionMark(m_firstList, m_data.versionHistory.count - 1);
    // The second list is still empty at this point, which is the state the handler also gives it
    // for a checked box.
    m_withWorkingData->setChecked(true);

    const CMessageCatalog &catalog = GetMessageCatalog();
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.DifferencesPlural());
    FindControl<QLabel>(this, DifferenceDlg::Help)->setText(catalog.ShowVersionDifferencesHelp());
    FindControl<QLabel>(this, DifferenceDlg::FirstLabel)->setText(catalog.FirstCompetitor());
    FindControl<QLabel>(this, DifferenceDlg::SecondLabel)->setText(catalog.SecondCompetitor());
    m_withWorkingData->setText(catalog.CompareWithWorkingData());
}

void CShowDifferenceDialog::OnBnClickedShowDifferenceWithWorkingCopy()
{
    if (m_withWorkingData->isChecked()) {
        ClearVersionList(m_secondList);
        return;
    }
    FillVersionList(m_secondList, m_data.versionHistory, kColumnWidths);
    // Row 0 is the newest version, so together with the first list's initial mark the widest span
    // is offered.
    SetSelectionMark(m_secondList, 0);
}

void CShowDifferenceDialog::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const int first = SelectionMark(m_firstList);
    const int second = SelectionMark(m_secondList);
    const bool withWorkingData = m_withWorkingData->isChecked();
    if (first < 0) {
        Refuse(catalog.NoFirstCompetitorSelected());
        return;
    }
    // The second list counts only when the working data is not compared.
    if (!withWorkingData && second < 0) {
        Refuse(catalog.NoSecondCompetitorSelected());
        return;
    }
    // Lower rows are newer, so the first choice needs the higher row number: first 4 and second 1
    // pass, while first 1 and second 4, or the same row twice, are refused.
    if (!withWorkingData && second >= first) {
        Refuse(catalog.SelectOlderFirstCompetitor());
        return;
    }
    const stVersionHistory &history = m_data.versionHistory;
    // The lists give row numbers, while the comparison takes history indexes, so each row is
    // converted; the working data has a constant of its own in place of an index.
    const int secondIndex =
        withWorkingData ? CVersionComparison::kWorkingData : HistoryIndexOfRow(history, second);
    // Must come before the comparison, so that text still held by the function views is part of
    // the working data.
    CFunctionContentView::StoreAllPendingContents();
    CVersionComparison comparison(m_data);
    {
        // A large document or a largely rewritten text takes long to compare: the
        // states are read on a worker thread and the report lets the events through
        // now and then; Cancel, or a close that comes anyway, ends the run there.
        setEnabled(false);
        // Shared by the two callbacks below. It is declared before the run and the progress
        // window, and so outlives both. The dialog is disabled meanwhile because events still
        // pass, and a second OK could otherwise start another comparison.
        bool stopped = false;
        // A request to stop sets the flag for the report and also stops a reading that is under
        // way on the worker thread.
        const CDocumentRun run([&stopped, &comparison] {
            stopped = true;
            comparison.StopReading();
        });
        CPacedRunProgress progress(catalog.DifferencesPlural());
        // Returning false asks the comparison to stop, whether the progress window was cancelled
        // or the document run was ended.
        comparison.SetProgress(
            [&](int reached, int total) { return progress.Report(reached, total) && !stopped; });
        // The flag is tested again after the reading, as a stop may have come while the events
        // were passing. Without a report, a box appears only if the comparison gives a reason for
        // its refusal.
        if (ReadDifferenceStatesAway(comparison, progress, HistoryIndexOfRow(history, first), secondIndex) &&
            !stopped)
            comparison.WriteStatesReport();
        else if (!comparison.ReadingRefusal().isEmpty())
            ShowErrorBox(comparison.ReadingRefusal());
        setEnabled(true);
    }
    // Reached after a cancelled or refused reading too, so the dialog closes then as well; only
    // the checks on the selection leave it open. The block above has ended, so the run and the
    // progress window are already gone.
    QDialog::accept();
}

void CShowDifferenceDialog::Refuse(const QString &message)
{
    // Without core services the message is dropped, but accept still returns and the dialog stays
    // open.
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(message, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
}
