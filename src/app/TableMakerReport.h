#pragma once

#include "analysis/decision/stTableMakerOutcome.h"

#include <QString>

class QWidget;

// What the decision-table and test-specification dialogs share around the makers.

// The proposal for an empty file name: the documents folder, the document title, "_",
// the kind of file and ".csv"; empty when there is no documents folder.
QString DefaultTableMakerPath(const QString &what);
// The save dialog for the output file, starting at the current text (or a name beside
// the document); the chosen path, or nothing when the user cancels.
QString BrowseTableMakerPath(QWidget *parent, const QString &current, const QString &what);
// Refuses an empty name, and asks before the file that would be written (".csv"
// appended as the makers do) is replaced; true when the run may go on.
bool ConfirmTableMakerPath(const QString &typed);
// Shows the messages of a run: the export and the replaced characters, or why nothing
// was written. True when the dialog that started the run may close.
bool ReportTableMakerOutcome(const stTableMakerOutcome &outcome, const QString &what,
                             const QString &fnLoopMessage);
