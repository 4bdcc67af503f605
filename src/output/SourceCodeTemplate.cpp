/*
 * Turns a text template into a tree of nodes and expands that tree once for each function into the
 * text of a source file. ParseSourceTemplate builds the tree, Validate reports wrong commands in
 * it, ExpandForFunctions has CTemplateExpander evaluate it function by function, and
 * SourceCodeFileBytes encodes the result. Once the expander's m_stop is set, Evaluate gives empty
 * text at once, so callers must ask the stop state, not the text, whether a result counts. Nothing
 * resets that state, so a stopped expander cannot be used again.
 */
#include "output/SourceCodeTemplate.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"

#include <QFileInfo>

namespace {

// Deeper nesting of commands inside arguments is not parsed.
constexpr int kMaxNesting = 100;

// Commands that take no argument. <N=> is refused as well, since the equals sign alone already
// makes one empty argument. A name added here needs its branch in ExpandTemplateCommand, or it
// would pass the check and expand to nothing.
const QStringList kPlainCommands = {u"N"_qs, u"T"_qs, u"L"_qs,  u"G"_qs, u"S"_qs, u"o"_qs, u"n"_qs, u"r"_qs,
                                    u"u"_qs, u"a"_qs, u"ae"_qs, u"f"_qs, u"p"_qs, u"t"_qs, u"c"_qs};

// ASCII only, so a full-width letter ends a name, and a command that starts with one does not
// parse.
bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// A recursive-descent parser whose methods take the position by reference and move it only past
// what they accepted. A refused command leaves it at the opening bracket.
class TemplateParser
{
  public:
    explicit TemplateParser(QStringView text) : m_text(text) {}

    // One item at the position; false, with the position unchanged, when none parses.
    bool ParseItem(qsizetype &pos, stTemplateNode &node, int depth)
    {
        return ParseText(pos, node) || ParseCommand(pos, node, depth);
    }

    // Cannot fail: it takes items until one does not parse, and the caller judges the character it
    // stopped at. Each item takes at least one character, so the loop ends.
    void ParseSequence(qsizetype &pos, stTemplateNode &sequence, int depth)
    {
        sequence.kind = stTemplateNode::Sequence;
        stTemplateNode item;
        while (ParseItem(pos, item, depth)) {
            sequence.children.push_back(std::move(item));
            item = stTemplateNode();
        }
    }

  private:
    // Tabs and line breaks are passed over but not kept, so a template may be wrapped freely; <T>
    // and <N> put them into the output.
    bool ParseText(qsizetype &pos, stTemplateNode &node)
    {
        const qsizetype start = pos;
        QString text;
        for (; pos < m_text.size(); ++pos) {
            const QChar c = m_text[pos];
            if (c == u';' || c == u'<' || c == u'>')
                break;
            if (c != u'\t' && c != u'\n' && c != u'\r')
                text += c;
        }
        // Tested by position, not by text: a run of line breaks alone is an item with empty text,
        // and refusing it would end the sequence there.
        if (pos == start)
            return false;
        node.kind = stTemplateNode::Text;
        node.text = text;
        return true;
    }

    bool ParseCommand(qsizetype &pos, stTemplateNode &node, int depth)
    {
        // Each nesting level is a recursion, so the limit bounds the stack. A command refused here
        // makes those around it fail too, since they find its opening bracket where they need a
        // semicolon or a closing one.
        if (depth >= kMaxNesting || pos >= m_text.size() || m_text[pos] != u'<')
            return false;
        qsizetype at = pos + 1;
        const qsizetype nameStart = at;
        while (at < m_text.size() && IsNameCharacter(m_text[at]))
            ++at;
        if (at == nameStart)
            return false;
        stTemplateNode command;
        command.kind = stTemplateNode::Command;
        command.text = m_text.sliced(nameStart, at - nameStart).toString();
        if (at < m_text.size() && m_text[at] == u'=') {
            ++at;
            while (true) {
                stTemplateNode argument;
                // An empty argument counts: <E=;;x> has three, the first two without children.
                ParseSequence(at, argument, depth + 1);
                command.children.push_back(std::move(argument));
                if (at < m_text.size() && m_text[at] == u';') {
                    ++at;
                    continue;
                }
                break;
            }
        }
        if (at >= m_text.size() || m_text[at] != u'>')
            return false;
        pos = at + 1;
        node = std::move(command);
        return true;
    }

    QStringView m_text;
};

QString CountMessage(const QString &name, size_t count, const QString &needed)
{
    return QStringLiteral("コマンド <") + name + QStringLiteral("> には ") + QString::number(count) +
           QStringLiteral(" 個の引数がありますが、") + needed + QStringLiteral(" 個必要です。\n");
}

} // namespace

bool stTemplateNode::Validate(QString &messages) const
{
    switch (kind) {
    case Sequence: {
        bool passed = true;
        // The child's check stands before passed, so the short circuit cannot skip it and the
        // messages cover every child.
        for (const stTemplateNode &child : children)
            passed = child.Validate(messages) && passed;
        return passed;
    }
    case Command:
        return ValidateCommand(messages);
    default:
        return true;
    }
}

bool stTemplateNode::ValidateCommand(QString &messages) const
{
    const size_t count = children.size();
    if (kPlainCommands.contains(text)) {
        if (count == 0)
            return true;
        messages += QStringLiteral("コマンド <") + text + QStringLiteral("> の引数は無効です。\n");
        return false;
    }
    if (text == u"E") {
        if (count == 3)
            return true;
        messages += CountMessage(text, count, QStringLiteral("3"));
        return false;
    }
    // A text, then pairs of pattern and replacement: 5 arguments are a text and two pairs, while 4
    // would leave a pattern without its replacement.
    if (text == u"R") {
        if (count >= 3 && count % 2 == 1)
            return true;
        messages += CountMessage(text, count, QStringLiteral("3, 5, 7, ..."));
        return false;
    }
    messages += QStringLiteral("コマンド <") + text + QStringLiteral("> は無効です。\n");
    return false;
}

stTemplateParse ParseSourceTemplate(QStringView text)
{
    stTemplateParse parse;
    TemplateParser parser(text);
    qsizetype pos = 0;
    parser.ParseSequence(pos, parse.items, 0);
    // For "a>b" parsing stops at position 1 of 3: items holds "a" and wellFormed is false.
    parse.wellFormed = pos == text.size();
    return parse;
}

// One text alone past the cap stops the expansion before memory runs out; the
// output as a whole is measured by OutputWithinCap.
bool CTemplateExpander::WithinCap(const QString &text, Stop reason)
{
    if (text.size() <= kMaxExpansion)
        return true;
    m_stop = reason;
    if (reason == Stop::OutputTooLarge)
        m_outputReached = m_outputBefore + text.size();
    return false;
}

// Takes a length, not a text, because ExpandForFunctions goes on counting after it has dropped the
// text.
bool CTemplateExpander::OutputWithinCap(qsizetype length)
{
    if (length <= kMaxExpansion)
        return true;
    m_stop = Stop::OutputTooLarge;
    m_outputReached = length;
    return false;
}

QString CTemplateExpander::Evaluate(const stTemplateNode &node, const CZupFunction &function)
{
    if (m_stop != Stop::None)
        return QString();
    switch (node.kind) {
    case stTemplateNode::Text:
        return node.text;
    case stTemplateNode::Command:
        return ExpandTemplateCommand(node.text, function, node.children);
    default: {
        QString value;
        for (const stTemplateNode &child : node.children) {
            value += Evaluate(child, function);
            if (m_stop != Stop::None || !WithinCap(value, Stop::OutputTooLarge))
                return QString();
        }
        return value;
    }
    }
}

QString CTemplateExpander::ExpandTemplateCommand(const QString &name, const CZupFunction &function,
                                                 const std::vector<stTemplateNode> &arguments)
{
    const CDocumentData &data = m_context.data;
    if (name == u"E") {
        // Validate does not look inside arguments, so a nested command can arrive with too few of
        // its own, or with an unknown name; both expand to nothing.
        if (arguments.size() < 3)
            return QString();
        // Only the chosen branch is evaluated, so a replacement in the other one cannot stop the
        // expansion.
        return Evaluate(Evaluate(arguments[0], function).isEmpty() ? arguments[1] : arguments[2], function);
    }
    if (name == u"R")
        return Replace(function, arguments);
    if (name == u"N")
        return QStringLiteral("\n");
    if (name == u"T")
        return QStringLiteral("\t");
    if (name == u"L")
        return QStringLiteral("<");
    if (name == u"G")
        return QStringLiteral(">");
    if (name == u"S")
        return QStringLiteral(";");
    if (name == u"o")
        return function.GetLabel();
    if (name == u"n")
        return function.Name;
    if (name == u"r")
        return JoinStringSet(function.EffectiveRequirements);
    if (name == u"u")
        return function.UniqueLabel;
    if (name == u"a" || name == u"ae") {
        stFunctionType type;
        data.GetFunctionAttribute(function.WorkNum.TypeNo, type);
        return name == u"a" ? type.mark : type.Details;
    }
    if (name == u"f")
        return m_context.documentPath.isEmpty() ? QString() : QFileInfo(m_context.documentPath).fileName();
    if (name == u"p")
        return m_context.documentPath;
    if (name == u"t")
        return data.header.Title;
    if (name == u"c")
        return function.CodeSymbol;
    return QString();
}

bool CTemplateExpander::ReplaceWithinCap(QString &text, const QString &pattern, const QString &replacement)
{
    // An empty pattern matches without moving forward, so the loop below would not advance.
    if (pattern.isEmpty())
        return true;
    // Built piece by piece, so that a text that doubles on every pass costs
    // time in proportion to its length and stops at the cap.
    QString result;
    qsizetype from = 0;
    // The search goes on behind the match in the old text, so a replacement is not searched in the
    // same call: "aaa" with "aa" to "b" gives "ba".
    for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, from)) {
        result += QStringView(text).sliced(from, at - from);
        result += replacement;
        from = at + pattern.size();
        if (!WithinCap(result, Stop::ReplacementTooLarge))
            return false;
    }
    if (from == 0)
        return true;
    result += QStringView(text).sliced(from);
    text = std::move(result);
    return WithinCap(text, Stop::ReplacementTooLarge);
}

// Evaluates the arguments once, then applies the pairs in order, pass after pass, until a whole
// pass changes nothing. With two spaces replaced by one, four spaces become two, then one, and the
// third pass ends it.
QString CTemplateExpander::Replace(const CZupFunction &function, const std::vector<stTemplateNode> &arguments)
{
    if (arguments.size() < 3 || arguments.size() % 2 == 0)
        return QString();
    QStringList values;
    for (const stTemplateNode &argument : arguments) {
        values.append(Evaluate(argument, function));
        if (m_stop != Stop::None)
            return QString();
    }
    QString text = values.front();
    int changingPasses = 0;
    while (true) {
        const QString before = text;
        for (qsizetype k = 1; k + 1 < values.size(); k += 2) {
            if (!ReplaceWithinCap(text, values[k], values[k + 1]))
                return QString();
        }
        if (text == before)
            return text;
        // Growing text meets the cap, but passes that change the text without growing it are
        // bounded by this question alone. Without a callback the answer counts as no.
        if (++changingPasses % kPassesBeforeQuestion == 0 &&
            !(m_context.continueReplacing && m_context.continueReplacing())) {
            m_stop = Stop::Cancelled;
            return QString();
        }
    }
}

QString ExpandForFunctions(CTemplateExpander &expander, const stTemplateNode &items,
                           const std::vector<CZupFunction *> &functions)
{
    QString text;
    qsizetype length = 0;
    for (const CZupFunction *function : functions) {
        expander.SetOutputBefore(length);
        const QString part = expander.Evaluate(items, *function);
        if (expander.Stopped() != CTemplateExpander::Stop::None)
            return QString();
        length += part.size();
        // The length never shrinks, so once past the cap the text stays empty while later
        // functions are still measured.
        if (length <= CTemplateExpander::kMaxExpansion)
            text += part;
        else
            text.clear();
    }
    expander.SetOutputBefore(0);
    return expander.OutputWithinCap(length) ? text : QString();
}

QString DefaultSourceCodeTemplate(const CMessageCatalog &catalog)
{
    const QString hyphens(32, u'-');
    const QStringList lines = {
        u"/*"_qs + hyphens + u"<N>"_qs,
        u"<R="_qs,
        u"\t| <o> <E=<n>;("_qs + catalog.FunctionName() + u"が空です);<n>><N>"_qs,
        u"\t| "_qs + catalog.RequirementPlural() + u": <E=<r>;(なし);<r>><N>"_qs,
        u"\t<E=<u>;;| "_qs + catalog.UniqueLabel() + u": <u><N>>"_qs,
        u"\t<E=<a>;;| "_qs + catalog.FunctionAttribute() + u": <a> (<ae>)<N>>;"_qs,
        u"/*;__;*/;__>"_qs,
        hyphens + u"*/<N>"_qs,
        u"<E=<c>;/* "_qs + catalog.CodeSymbol() + u"がありません。 */;void <c> ()<N>{<N>}><N>"_qs,
        u"<N>"_qs,
        u"<N>"_qs,
    };
    return lines.join(u"\r\n"_qs) + u"\r\n"_qs;
}

// <N> expands to a bare line feed; the carriage returns are added here, after the length was
// measured.
QByteArray SourceCodeFileBytes(const QString &text)
{
    return WithCrLf(text).toUtf8();
}
