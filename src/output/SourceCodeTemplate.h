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
    enum class Stop { None, Cancelled, TooLarge };
    // The most text one expansion may hold (16 MiB of UTF-16).
    static constexpr qsizetype kMaxExpansion = 8 * 1024 * 1024;
    static constexpr int kPassesBeforeQuestion = 16;

    explicit CTemplateExpander(stTemplateContext context) : m_context(std::move(context)) {}

    QString Evaluate(const stTemplateNode &node, const CZupFunction &function);
    QString ExpandTemplateCommand(const QString &name, const CZupFunction &function,
                                  const std::vector<stTemplateNode> &arguments);
    Stop Stopped() const { return m_stop; }
    // False, and stopped, when the text is longer than the cap.
    bool WithinCap(const QString &text);

  private:
    // Every occurrence of the pattern, from the left and without overlaps; false when the cap stopped it.
    bool ReplaceWithinCap(QString &text, const QString &pattern, const QString &replacement);
    QString Replace(const CZupFunction &function, const std::vector<stTemplateNode> &arguments);

    stTemplateContext m_context;
    Stop m_stop = Stop::None;
};

// The template expanded once for each unit function, joined; nothing useful
// when the expander stopped.
QString ExpandForFunctions(CTemplateExpander &expander, const stTemplateNode &items,
                           const std::vector<CZupFunction *> &functions);
// The default template in the catalogue's language, lines ended by CR LF.
QString DefaultSourceCodeTemplate(const CMessageCatalog &catalog);
// The output file: UTF-8 without a byte-order mark, lines ended by CR LF.
QByteArray SourceCodeFileBytes(const QString &text);
