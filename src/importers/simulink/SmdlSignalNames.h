#pragma once

#include <QString>

// Texts around a signal's name inside the member and state texts of a Simulink
// conversion, so that later steps can find a signal inside a longer expression.
// They never reach a written text: RemoveSignalMarkers deletes them first.
namespace SmdlMarkers {
inline const QString kSignalBegin = QStringLiteral("!#$%&");
inline const QString kSignalEnd = QStringLiteral("&%$#!");
// A signal that enters a subsystem from outside.
inline const QString kInportBegin = QStringLiteral("!#$%&~~~~~");
} // namespace SmdlMarkers

// Normalises a raw block or signal name of a model: "\n" becomes a blank, leading
// blanks go, a leading "[...]" keeps only what is inside, else one leading "|" goes.
void CleanSignalName(QString &text);
// The source with every non-overlapping occurrence of the find text replaced; an
// empty find text changes nothing.
QString ReplaceAllText(QString source, QString find, QString replacement);
// The text without any signal marker. The inport marker goes first: it begins with
// the ordinary begin marker and would otherwise leave "~~~~~" behind.
QString RemoveSignalMarkers(const QString &text);
// The cleaned name between the signal markers.
QString WrapSignal(QString name);
