#pragma once

#include "platform/core/CodePage.h"

#include <QList>
#include <QString>
#include <QStringView>

// The warning every writer of CP932 files gives when the text held characters the code page
// lacks: how many were written as "?", which they were and the lines (1-based) that held
// them; empty when none was lost. lines are the text's own lines unless given (the rows of
// a CSV file, whose cells may hold line feeds).
QString Cp932LossWarning(QStringView text, const CodePage::Encoded &encoded, QList<int> lines = {});
// The same, as a question asked before the text is written, for a writer the user may stop.
QString Cp932LossQuestion(QStringView text, const CodePage::Encoded &encoded);
