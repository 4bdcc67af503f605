#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

class CDocumentData;
class CMessageCatalog;
class CZupFunction;

// One node of a parsed source-code template: a sequence of items, a command
// with its arguments (each a sequence), or literal text.
struct stTemplateNode
{
    enum Kind : int32_t { Sequence = 0, Command = 1, Text = 2 };

    std::vector<stTemplateNode> children;
    QString text;
    int32_t kind = Sequence;

    // Checks the commands of a sequence by name and argument count, appending
    // one line per fault; commands inside arguments are not checked.
    bool Validate(QString &messages) const;
    bool ValidateCommand(QString &messages) const;
};

struct stTemplateParse
{
    stTemplateNode items;    // the top-level items that parsed
    bool wellFormed = false; // the items consumed the whole text
};

stTemplateParse ParseSourceTemplate(QStringView text);

// What the commands read besides the unit function.
struct stTemplateContext
{
    const CDocumentData &data;
    QString documentPath;
    // Asked after every 16 passes in a row that changed a repeated replacement;
    // false stops the output.
    std::function<bool()> continueReplacing;
};

// Expands templates for unit functions. A repeated replacement that the user
// stops, or text that grows beyond the cap, stops every further expansion.
class CTemplateExpander
{
  public:
    // Why the expansion stopped: a replacement's text or the output passed the cap.
    enum class Stop { None, Cancelled, ReplacementTooLarge, OutputTooLarge };
    // The most text one output may hold, in UTF-16 units (16 MiB).
    static constexpr qsizetype kMaxExpansion = 8 * 1024 * 1024;
    static constexpr int kPassesBeforeQuestion = 16;

    explicit CTemplateExpander(stTemplateContext context) : m_context(std::move(context)) {}

    QString Evaluate(const stTemplateNode &node, const CZupFunction &function);
    QString ExpandTemplateCommand(const QString &name, const CZupFunction &function,
                                  const std::vector<stTemplateNode> &arguments);
    Stop Stopped() const { return m_stop; }
    // The length the output had reached when it passed the cap.
    qsizetype OutputReached() const { return m_outputReached; }
    // The output's length before the expansions to come, counted into OutputReached.
    void SetOutputBefore(qsizetype length) { m_outputBefore = length; }
    // False, and stopped for the output, when the output's length passes the cap.
    bool OutputWithinCap(qsizetype length);

  private:
    bool WithinCap(const QString &text, Stop reason);
    // Every occurrence of the pattern, from the left and without overlaps; false when the cap stopped it.
    bool ReplaceWithinCap(QString &text, const QString &pattern, const QString &replacement);
    QString Replace(const CZupFunction &function, const std::vector<stTemplateNode> &arguments);

    stTemplateContext m_context;
    Stop m_stop = Stop::None;
    qsizetype m_outputBefore = 0;
    qsizetype m_outputReached = 0;
};

// The template expanded once for each unit function, joined; nothing useful
// when the expander stopped. An output past the cap is still measured to its
// end, so that the refusal can name its whole length.
QString ExpandForFunctions(CTemplateExpander &expander, const stTemplateNode &items,
                           const std::vector<CZupFunction *> &functions);
// The default template in the catalogue's language, lines ended by CR LF.
QString DefaultSourceCodeTemplate(const CMessageCatalog &catalog);
// The output file: UTF-8 without a byte-order mark, lines ended by CR LF.
QByteArray SourceCodeFileBytes(const QString &text);
