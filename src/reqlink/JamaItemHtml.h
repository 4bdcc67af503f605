#pragma once

#include <QString>
#include <QStringList>

class CFunctionHolder;
class ConstructionTable;
class CZupFunction;

// A requirements-tool item carries the whole document in its description: each
// unit function below the root under a heading of its depth, its content as
// paragraphs, a marker, then one paragraph of logic text per logic line.
namespace JamaItemHtml {

// Headings exist for the levels 1 to 6 only.
inline constexpr int MaxDepth = 6;

QString EscapeHtml(const QString &text);
QString HtmlToPlainText(const QString &text);
// The characters looked at so far, in this process, to find where tags end: the
// reader's work, which grows in step with the text it reads.
qsizetype TagSearchWork();
// The pieces between line feeds, empty ones left out, each with one line feed appended.
QStringList SplitLines(const QString &text);

// The description of the function and everything below it. A function met again
// on its own path of calls is written once more without its children.
QString FunctionToHtml(const CZupFunction &function, int depth, const ConstructionTable &constructs);
QString LogicLinesToHtml(const CZupFunction &function, const ConstructionTable &constructs);

// Why the document below the root cannot be written so that it reads back, naming
// the unit function; empty when it can.
QString WriteRefusal(const CZupFunction &root);

// Replaces every unit function but the root by those of the description and
// returns the names of the unit functions whose logic was not read whole; the
// rest of such a logic is appended to the content.
QStringList ItemHtmlToDocument(const QString &name, const QString &description, CFunctionHolder &holder,
                               const ConstructionTable &constructs);

} // namespace JamaItemHtml
