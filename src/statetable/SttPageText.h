#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct stSttCssSettings;
struct stWorkTree;

// The texts of the state-transition pane's files: the table page, its style
// sheet and the blank page. Texts use "\n"; the files store CR LF.
namespace SttPageText {

// Cell text for HTML: "&nbsp;" for an empty text; line feeds become "<br>",
// carriage returns go, and space, quote, ampersand, angle brackets and
// backslash ("&yen;") become entities.
QString EscapeHtml(const QString &text);

// The table page: states as columns from the state header tree, events as
// rows from the event header tree, and cells[row][column].
QString TablePage(const QString &cssFileName, const stWorkTree &events, const stWorkTree &states,
                  const std::vector<QStringList> &cells);
// The style sheet of the display settings.
QString StyleSheet(const stSttCssSettings &settings);
QString BlankPage();

// The CSS keywords of the settings' codes; an unknown code gives the last keyword named.
QString BorderStyleName(int code);
QString OverflowName(int code);
QString TextAlignName(int code);
QString FontWeightName(int code);
const QStringList &BorderStyleNames();
const QStringList &OverflowNames();
const QStringList &TextAlignNames();
const QStringList &FontWeightNames();

// The text as UTF-8 without byte-order mark, each line feed stored as CR LF.
QByteArray ToFileBytes(const QString &text);

} // namespace SttPageText
