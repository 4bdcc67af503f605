#pragma once

#include "model/stLogicLine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

class CZupFunction;
struct stParticleSettings;

// One heading line of a logic text, in file order.
struct stZupHeader
{
    QString Outline;       // text between "<" and the first ">", such as "1.2."
    QString Name;          // text after the first ">"
    QString Line;          // the whole line
    bool Repeated = false; // a later heading carries the same outline number
    int LineNumber = 0;    // 1-based, for the note about a name cut to the limit
    bool Cut = false;      // the name was longer than a name holds and was cut
};

// What one body line of a logic text means.
struct stLogicTextLine
{
    enum class Kind { Skip, Logic, Target };
    Kind kind = Kind::Skip;
    stLogicLine line;   // Logic: the line, particles and callee still to be filled in
    QString calleeName; // Logic, Fn lines: the name between the brackets
    QString label;      // Target: the label of the heading
    bool cut = false;   // a text was longer than a part and was cut
};

// Everything an import does to the document, worked out before the document is touched.
struct stLogicTextPlan
{
    static constexpr int kRoot = -1;
    struct Node
    {
        QString name;
        int parent = kRoot;
        int cutAtLine = 0; // 1-based line of a heading whose name was cut; 0 when whole
    };
    struct Line
    {
        int target = kRoot;
        stLogicTextLine text;
        int lineNumber = 0; // 1-based, for the note about a cut text
    };
    struct Content
    {
        int target = kRoot;
        QString text;
    };

    bool hasRootName = false;
    QString rootName;
    int rootNameCutAtLine = 0;
    std::vector<Node> nodes; // creation order; a parent comes before its children
    // Unit functions of the document's own tree, by internal id: targets past the
    // nodes name them in turn.
    std::vector<uint64_t> existing;
    std::vector<Line> lines;
    std::vector<Content> contents; // in file order; a later one replaces an earlier one
    bool stopped = false;          // the user stopped at an unregistered label
};

// Reads a logic text into the open document: one unit function per heading under
// the root, the logic lines under each heading, content text from source-text blocks.
// The shared reader of every importer; messages go through the core services.
class CWriteZupLogic
{
  public:
    CWriteZupLogic() = default;
    virtual ~CWriteZupLogic() = default;

    // Fills the logic of the tree the document already holds instead of building one
    // from the headings: each heading selects the unit function whose outline number
    // it carries, for converters whose headings only mark where the logic goes.
    bool FillExistingTree = false;

    // A logic text larger than this is no text any converter writes.
    static constexpr qint64 kMaxLogicTextBytes = qint64(64) << 20;
    // What one import may make: unit functions (one per heading), logic lines and content
    // texts together, and blocks nested in one unit function. Past a limit the text is
    // refused whole, before the document is touched.
    static constexpr qsizetype kMaxHeadings = 100000;
    static constexpr qsizetype kMaxLogicLines = 100000;
    static constexpr int kMaxNesting = 200;

    // The decoded text of a CP932 logic text file; nothing, after a message naming the
    // file and the reason, when it is no regular file, is larger than the cap or holds
    // bytes that are no CP932 character.
    static std::optional<QString> ReadLogicTextFile(const QString &path);
    // The whole import of a CP932 file (CR LF or LF). False, after a message, when
    // the file is unusable; the document is then unchanged.
    bool ImportLogicText(const QString &path);
    // The same for text already decoded.
    bool ImportText(const QString &text);

    // Works the text out into a plan without touching the document; nothing after a
    // message when the text holds no heading. Asks about labels that name no heading.
    std::optional<stLogicTextPlan> BuildPlan(const QString &text);
    // Makes the plan's unit functions, lines and contents and refreshes every view. False,
    // after a message, when the calls could not be placed below their callers without
    // carrying the tree past a limit: each new unit function then stands once, where its
    // heading puts it, and every line read is kept. False, half made and with no view
    // refreshed, when the build hook stopped it (BuildStopped()): the caller puts the
    // document back (ReplaceRootTree).
    bool ApplyPlan(const stLogicTextPlan &plan);

    // Asked between the lines BuildPlan works out and between the unit functions, lines
    // and call placements ApplyPlan makes; false stops either at once.
    void SetBuildHook(std::function<bool()> hook) { m_buildHook = std::move(hook); }
    // The last BuildPlan or ApplyPlan was stopped by the build hook.
    bool BuildStopped() const { return m_buildStopped; }

    // The meaning of one body line outside a source-text block.
    static stLogicTextLine ParseBodyLine(QStringView line);
    // Heading test of the outline pass.
    static bool IsOutlineHeading(QStringView line);
    // The label a body heading selects; nothing when the line is no body heading.
    static std::optional<QString> BodyLabel(QStringView line);
    // The decoded lines of a logic text: CR LF or LF, a last line without end included.
    static QStringList SplitLines(const QString &text);

    static const QString kOpenMessage;
    static const QString kNoLogicMessage;
    static const QString kWriteFailedMessage;
    // The lines that open and close a source-text block contain these.
    static const QString kBlockOpen;
    static const QString kBlockClose;

  protected:
    const std::vector<stZupHeader> &Outline() const { return m_outline; }

  private:
    void SplitOutlineHeadings();
    void BuildFunctionTree(stLogicTextPlan &plan);
    void MapExistingTree(stLogicTextPlan &plan);
    // False, after a message, when the text passes a limit.
    bool ParseLogicLines(const QStringList &lines, stLogicTextPlan &plan);
    static bool WithinLineLimit(const stLogicTextPlan &plan);
    // A results-pane line for each unit function whose heading's name was cut.
    static void TellCutNames(const stLogicTextPlan &plan, const std::vector<CZupFunction *> &made,
                             const CZupFunction *root);
    // The plan node made for the label's heading; else kRoot for "0"; nothing when it names no heading.
    std::optional<int> SelectTargetFunction(const QString &label) const;
    // False, noting the stop, when the build hook asks to stop; asked every `every` calls.
    bool GoOn(qsizetype count, qsizetype every);

    std::function<bool()> m_buildHook;
    bool m_buildStopped = false;

    std::vector<stZupHeader> m_outline;
    // Each heading's label to the node made for its outline number, so that the body
    // pass finds the unit function of its own heading whatever the document shows.
    QHash<QString, int> m_labelNodes;
    QString m_rootOutline;
    QString m_rootName;
    bool m_rootNameCut = false;
    int m_rootHeadingLineNumber = 0;
    // The line of the root heading, whose lines go to the root whatever later "0." headings make.
    qsizetype m_rootHeadingLine = -1;
};
