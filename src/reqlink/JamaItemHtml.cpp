/*
 * Writes a function tree as the HTML of an item and rebuilds the tree from such HTML. Writing goes
 * depth-first: a heading, content paragraphs, the marker heading, logic paragraphs, then the
 * children. Reading puts each block on its own line, cuts sections at the headings, links them by
 * level and replaces everything but the root function. WriteRefusal belongs before FunctionToHtml,
 * which checks neither depth nor logic itself. The atomic search counter is the only state kept
 * between calls.
 */
#include "reqlink/JamaItemHtml.h"

#include "model/CFunctionHolder.h"
#include "model/ConstructionTable.h"
#include "model/ContentLineEnds.h"
#include "model/FunctionNameRules.h"
#include "reqlink/JamaLogicText.h"
#include "reqlink/JamaTexts.h"

#include <QHash>

#include <atomic>
#include <unordered_set>
#include <vector>

namespace JamaItemHtml {

namespace {

using Path = std::unordered_set<const CZupFunction *>;

const QString kMarker = QStringLiteral("@Zup");
// HeadingLevel indexes this table up to MaxDepth - 1, so MaxDepth must not exceed the six tags.
const QString kHeadingTags[] = {QStringLiteral("<h1>"), QStringLiteral("<h2>"), QStringLiteral("<h3>"),
                                QStringLiteral("<h4>"), QStringLiteral("<h5>"), QStringLiteral("<h6>")};
constexpr int kMarginPerLevel = 40;

std::atomic<qsizetype> jamaTagSearchWork{0};

struct stItemSection
{
    int64_t level = 0;
    QString name;
    QString content;
    QString logic;
    // Indices into the section vector, as is the parent; they stay valid when the vector moves its
    // elements.
    std::vector<size_t> children;
    size_t parent = 0;
};

void AppendFunction(QString &html, const CZupFunction &function, int depth,
                    const ConstructionTable &constructs, Path &path)
{
    // The function at depth 0 gets no heading: on reading, its name comes from the item's name
    // instead.
    if (depth >= 1) {
        const QString level = QString::number(depth);
        html += QStringLiteral("<h") + level + u'>' + EscapeHtml(function.Name) + QStringLiteral("</h") +
                level + QStringLiteral(">\n");
    }
    // Each paragraph ends in LF alone, whatever line ends the content has.
    for (const QString &line : SplitContentLines(function.Contents)) {
        if (!line.isEmpty())
            html += QStringLiteral("<p>") + EscapeHtml(line + u'\n') + QStringLiteral("</p>\n");
    }
    html += QStringLiteral("<h6>") + kMarker + QStringLiteral("</h6>\n");
    html += LogicLinesToHtml(function, constructs);
    // A cycle of calls would be written without end; its closing function is
    // written once more, without going round again.
    if (!path.insert(&function).second)
        return;
    for (const CZupFunction *child : function.Children)
        AppendFunction(html, *child, depth + 1, constructs, path);
    // The path holds only the functions on the way down to this one. Erasing on the way back lets
    // a function called from two places be written in full at both.
    path.erase(&function);
}

QString FindRefusal(const CZupFunction &function, int depth, Path &path)
{
    // Both checks come before the test for a cycle, because AppendFunction writes the closing
    // function once more and that copy needs a heading level too. With a MaxDepth of 6, a function
    // at depth 6 that calls itself is refused at depth 7.
    if (depth > MaxDepth)
        return JamaTexts::FunctionTooDeep(function.Name, MaxDepth);
    const qsizetype unreadable = FirstUnreadableLogicLine(function.Lines);
    if (unreadable >= 0)
        return JamaTexts::LogicLineNotReadBack(function.Name, int(unreadable + 1));
    if (!path.insert(&function).second)
        return {};
    for (const CZupFunction *child : function.Children) {
        // The first refusal ends the whole search, so the path need not be unwound here.
        const QString refusal = FindRefusal(*child, depth + 1, path);
        if (!refusal.isEmpty())
            return refusal;
    }
    path.erase(&function);
    return {};
}

// Makes line ends depend on the tags alone: "<h1>A</h1><p>x</p>" becomes a line "<h1>A</h1>" and a
// line "<p>x</p>". Empty lines that arise between blocks are dropped later by SplitLines.
QString NormalizeDescription(QString text)
{
    text.remove(u'\n');
    QString normalized;
    normalized.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).sliced(i);
        // A paragraph may carry attributes, as indented logic does; a heading counts only without
        // them.
        const bool opensLine = rest.startsWith(u"<p>") || rest.startsWith(u"<p ") ||
                               (rest.size() >= 4 && rest.startsWith(u"<h") && rest[2] >= u'1' &&
                                rest[2] <= u'6' && rest[3] == u'>');
        if (opensLine)
            normalized += u'\n';
        normalized += text[i];
        if (rest.startsWith(u"</p>")) {
            normalized += QStringView(u"/p>\n");
            // With the loop's own step this passes the four characters of the closing tag.
            i += 3;
        }
    }
    return normalized;
}

int HeadingLevel(const QString &line)
{
    for (int level = 1; level <= MaxDepth; ++level) {
        if (line.startsWith(kHeadingTags[level - 1]))
            return level;
    }
    return 0;
}

// The first section has level 0 and takes the text before the first heading, so the result is
// never empty.
std::vector<stItemSection> GatherSections(const QString &name, const QString &description)
{
    std::vector<stItemSection> sections;
    stItemSection current;
    current.name = name;
    bool afterMarker = false;
    for (QString line : SplitLines(NormalizeDescription(description))) {
        line.chop(1);
        const QString plain = HtmlToPlainText(line);
        // Tested before the heading level, since the marker is itself written as an h6 and would
        // otherwise open a section.
        if (plain == kMarker) {
            afterMarker = true;
            continue;
        }
        if (const int level = HeadingLevel(line)) {
            sections.push_back(std::move(current));
            // A fresh section replaces the moved-from one, whose strings are in no defined state.
            current = stItemSection();
            current.level = level;
            current.name = plain;
            afterMarker = false;
            continue;
        }
        // The test looks at the line with its tags, so an empty paragraph still adds an empty
        // line.
        if (!line.isEmpty())
            (afterMarker ? current.logic : current.content) += plain + u'\n';
    }
    sections.push_back(std::move(current));
    return sections;
}

// A section under a lower level is its child. Otherwise it goes back past the
// sections of a higher level and takes the parent of the first that is not higher:
// after h1 A, h3 B, an h2 C stands beside A. Only sections of ever lower levels go
// back past a section, so each is passed at most five times.
void LinkSections(std::vector<stItemSection> &sections)
{
    for (size_t i = 1; i < sections.size(); ++i) {
        const int64_t level = sections[i].level;
        size_t parent = i - 1;
        if (sections[parent].level >= level) {
            size_t j = i - 1;
            // Stops at section 0 at the latest, whose level is 0 and whose parent is itself: with
            // h3 A then h2 B, both end up under the root.
            while (sections[j].level > level)
                --j;
            parent = sections[j].parent;
        }
        sections[i].parent = parent;
        sections[parent].children.push_back(i);
    }
}

void RemoveAllButRoot(CFunctionHolder &holder)
{
    CZupFunction *root = holder.GetRoot();
    // Collected first, so that nothing is deleted while the loop walks the holder's functions.
    std::vector<CZupFunction *> others;
    for (auto &[id, function] : holder.Functions()) {
        if (&function != root)
            others.push_back(&function);
    }
    holder.DeleteFunctions(others);
    root->Children.clear();
}

// Sets the content and logic of a section; true when its logic was read whole.
bool FillFunction(CZupFunction &function, const stItemSection &section, const ConstructionTable &constructs)
{
    JamaLogicLines logic = LogicTextToLines(section.logic, constructs);
    // Logic that could not be read is appended to the content, so its text is kept.
    function.Contents = WithContentLineEnds(section.content + logic.unread);
    // The compressed form belongs to the old content and must not outlive it.
    function.CompressedContents.clear();
    function.OriginalSize = 0;
    function.Lines = std::move(logic.lines);
    function.LineCount = function.Lines.size();
    return logic.unread.isEmpty();
}

// Binds each Fn line to the function that CFunctionHolder::FindByName gives for
// its name, the first in id order, looked up once for all lines.
void BindFnLines(CFunctionHolder &holder)
{
    QHash<QString, uint64_t> byName;
    // Walked backwards, so the first function of a name is inserted last and stays.
    for (auto it = holder.Functions().rbegin(); it != holder.Functions().rend(); ++it)
        byName.insert(it->second.Name, it->first);
    for (auto &[id, function] : holder.Functions()) {
        for (stLogicLine &line : function.Lines) {
            // A name that no function has gives descriptor 0.
            if (line.ConstNo == LineKind::Fn)
                line.FunctionDescriptor = byName.value(line.Parts[0].Text, 0);
        }
    }
}

} // namespace

QString EscapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringView(u"&amp;");
            break;
        case u'<':
            escaped += QStringView(u"&lt;");
            break;
        case u'>':
            escaped += QStringView(u"&gt;");
            break;
        case u'"':
            escaped += QStringView(u"&quot;");
            break;
        case u'\'':
            escaped += QStringView(u"&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Tags go first and entities are decoded afterwards, so a "<" that was escaped text is never taken
// for a tag.
QString HtmlToPlainText(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', from)) {
        const qsizetype close = text.indexOf(u'>', open);
        // Counts the characters searched for a ">": "<p>a</p>" adds 2 and 3. Relaxed order
        // suffices, as no other data depends on the counter.
        jamaTagSearchWork.fetch_add((close < 0 ? text.size() : close) - open, std::memory_order_relaxed);
        // Without a ">" after it no later "<" has one either: the rest is text.
        if (close < 0)
            break;
        plain += QStringView(text).sliced(from, open - from);
        from = close + 1;
    }
    plain += QStringView(text).sliced(from);
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    plain.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Decoded last, so that "&amp;lt;" gives the text "&lt;" and not "<".
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

qsizetype TagSearchWork()
{
    return jamaTagSearchWork.load(std::memory_order_relaxed);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    // The last line gets an LF even where the text has none; GatherSections relies on that when it
    // chops one character.
    for (QStringView piece : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        lines.append(piece.toString() + u'\n');
    return lines;
}

QString LogicLinesToHtml(const CZupFunction &function, const ConstructionTable &constructs)
{
    const int width = constructs.GetIndentWidth(LineKind::If);
    QString html;
    for (const stLogicLine &line : function.Lines) {
        // Without an indent width every line stands at the margin.
        const int64_t level = width > 0 ? line.Top / width : 0;
        const QString text = EscapeHtml(LogicLineToText(line));
        if (level <= 0)
            html += QStringLiteral("<p>") + text + QStringLiteral("</p>\n");
        else
            html += QStringLiteral("<p style=\"margin-left:") + QString::number(level * kMarginPerLevel) +
                    QStringLiteral("px\">") + text + QStringLiteral("</p>\n");
    }
    return html;
}

QString FunctionToHtml(const CZupFunction &function, int depth, const ConstructionTable &constructs)
{
    QString html;
    Path path;
    AppendFunction(html, function, depth, constructs, path);
    return html;
}

// An empty result means that no reason against writing was found.
QString WriteRefusal(const CZupFunction &root)
{
    Path path;
    return FindRefusal(root, 0, path);
}

QStringList ItemHtmlToDocument(const QString &name, const QString &description, CFunctionHolder &holder,
                               const ConstructionTable &constructs)
{
    std::vector<stItemSection> sections = GatherSections(name, description);
    LinkSections(sections);
    RemoveAllButRoot(holder);

    QStringList notReadWhole;
    std::vector<CZupFunction *> functions(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        // The root is reused, not created. The pointers are kept until the linking below, so
        // creating a function must not move the earlier ones.
        CZupFunction *function = i == 0 ? holder.GetRoot() : holder.CreateFunction(sections[i].name);
        if (i == 0)
            function->Name = CleanFunctionName(sections[i].name);
        if (!FillFunction(*function, sections[i], constructs))
            notReadWhole.append(sections[i].name);
        functions[i] = function;
    }
    // A child always comes after its parent in the sections, so linking waits until every function
    // exists.
    for (size_t i = 0; i < sections.size(); ++i) {
        for (size_t child : sections[i].children)
            functions[i]->Children.append(functions[child]);
    }
    // Runs last because a logic line may name a function from a later section.
    BindFnLines(holder);
    return notReadWhole;
}

} // namespace JamaItemHtml
