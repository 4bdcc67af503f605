#pragma once

#include "statetable/CXferZipcStruct.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class CDocumentData;
class CSttHost;
class CLogicWriter;
class CZupFunction;
struct stLogicLine;
struct stWorkTree;

// The state-transition model of one function window's unit function, and
// the conversion of its logic into the model. Logic is read as a state
// machine: an if or switch whose member is "イベント" (or whose SttAttribute
// is 2) opens an event block, "ステート" (or 1) a state block; their branches
// are the table's rows and columns, and the lines inside them fill the cells.
// Each command that uses the model empties it first; nothing reads it between
// commands. Everything runs on the user-interface thread.
class CXferZipc
{
  public:
    // A logic line of the converted lines: the function it belongs to and its
    // index there. Lines are reached through these so that a line renamed
    // during the conversion is read as it now stands.
    struct stLineRef
    {
        CZupFunction *function = nullptr;
        qsizetype index = 0;
    };

    explicit CXferZipc(CDocumentData &documentData, CSttHost *host = nullptr);
    virtual ~CXferZipc() = default;

    void SetHost(CSttHost *host) { m_host = host; }

    // Empties every array of the model; the other members stay.
    void ClearModel();
    // Builds the model from the unit function of the active function window
    // (with the lines of the functions it calls when withChildren) and
    // writes the table page the pane shows. Does nothing without an active
    // function window; the first argument is not read.
    void UpdateStateTransitionTable(int unused, bool withChildren);

    // The function's lines with every Fn line replaced by the lines of its
    // callee; an Fn line whose callee is already being expanded on the path
    // stays as a line, one whose callee is not in the document gives nothing.
    void CollectLines(CZupFunction *function, std::vector<stLineRef> &out, QList<uint64_t> &path) const;
    std::vector<stLineRef> CollectLinesOf(CZupFunction *function) const;
    std::vector<stLineRef> CollectActiveLines() const;

    // The conversion. Each returns 0 on success, -1 on failure.
    int ReadHeaderLines();
    // The next own line of the active function, or null.
    const stLogicLine *GetNextLine();
    // reportUnconverted 1 lists the lines the model cannot hold in the results pane.
    int ConvertLogicToModel(int reportUnconverted, bool withChildren);
    int BuildEvents();
    int BuildStates();

    // The ZIPC state-table text. The export writes the active unit function's
    // logic alone; the import replaces that logic after asking, as one step
    // that Undo takes back. choosePath asks for the file; empty cancels.
    void ExportZipcText(const std::function<QString()> &choosePath);
    void ImportZipcText(const std::function<QString()> &choosePath);
    // The model of the active function's logic, every cell filled; 0 or -1.
    int BuildExportModel();
    // The action records of every cell that has works; 0, or -1 after a
    // results-pane report.
    int BuildActionCells();
    // The whole file, lines ended by CR LF; -1 when a stored position lies
    // outside its list.
    int WriteZipcText(QString &text) const;
    // Header lines too few to be written as the file's own.
    QStringList DroppedHeaderLines() const;
    // A ZIPC text is read whole up to this size and this many lines, and its
    // actions (parents and children) are rearranged up to this many.
    static constexpr int64_t kMaxTextBytes = int64_t(16) << 20;
    static constexpr qsizetype kMaxTextLines = 1'000'000;
    static constexpr int64_t kMaxActions = 20'000;
    // The tool's mark of a line break inside a text; action texts carry it between "<" and ">".
    static const QString kReturnToken;
    // A file's lines without their ends, decoded by the one encoding decision; none when it refuses them.
    static QStringList SplitZipcLines(const QByteArray &bytes);
    // The same for a file's text already decoded.
    static QStringList SplitZipcText(const QString &text);
    // Reads the lines into the emptied model; 0, or -1 with ReadError set.
    int ReadZipcText(const QStringList &lines);
    // The model as logic through the writer; 0, or -1 when it is too large.
    int WriteModelAsLogic(CLogicWriter &writer);

    static bool IsEventHeaderLine(const stLogicLine &line);
    static bool IsStateHeaderLine(const stLogicLine &line);
    static bool IsListed(const QStringList &list, const QString &text);
    // One level of a row or column path: "<member>{value}".
    static QString BranchCondition(const QString &member, const QString &value);

    // The header tree of the table's rows (events) or columns (states) from
    // the numbered members and their groups; a member whose GroupId names no
    // group stands as an ungrouped member.
    void BuildHeaderTree(stWorkTree &root, bool events) const;

    // The text of every cell of the last update, row by row.
    const std::vector<QStringList> &Cells() const { return m_cells; }

    CXferZipcStruct Model;
    int64_t CurrentRow = -1;
    int64_t CurrentColumn = -1;
    int64_t RowCount = 0;
    int64_t ColumnCount = 0;
    int32_t NestLevel = 0;
    int32_t LineCounter = 0;
    int64_t WorkValue = 0;
    int32_t NestCounter = 0;
    // The member of the condition switch a ZIPC import writes next.
    QString WorkText;
    CDocumentData *DocumentData;
    QStringList EventConditions;
    QStringList StateConditions;
    QStringList EventPaths;
    QStringList StatePaths;
    int32_t EventDepth = -1;
    int32_t StateDepth = -1;
    // Nesting of condition and action switches in the cell being collected;
    // -1 outside any. Per level: the open switch's last condition and the
    // current condition's last child, -1 for none.
    int64_t SwitchDepth = -1;
    std::vector<int64_t> DepthConditions;
    std::vector<int64_t> DepthLastChild;
    std::vector<uint32_t> AttributeStack;
    QStringList LoopTexts;
    // Why the last read failed, in the user's words.
    QString ReadError;
    // The converted lines; replaced by every conversion.
    std::vector<stLineRef> Lines;
    // The last conversion refused lines nested deeper than MaxLogicNesting.
    bool NestedTooDeep = false;

  private:
    enum Mode { Transparent = -1, EventMode = 0, StateMode = 1, ConditionMode = 3, ActionSwitchMode = 4 };
    enum Axis { Rows = 0, Columns = 1 };

    const stLogicLine &LineAt(int64_t position) const;
    CZupFunction *ActiveFunction() const;
    int ConvertBlock(int mode, int64_t &cursor, int64_t header, int &reportState);
    void OpenHeader(int64_t position);
    void SetBranchCondition(int mode, const QString &member, const QString &value);
    void AddWork(int mode, int64_t position);
    void AddActionWork(int64_t position, bool toActionWorks);
    // Sets the current row or column and returns the line's own path, which
    // may be less specific than the path of the cell it falls into.
    QString LocateCurrentCell(int axis);
    int MakeCaseValueUnique(QStringList &caseValues, int64_t position);
    void ReportUnconverted(int64_t position, int &reportState);
    void SpreadAndOrder(std::vector<stActionWork> &works) const;
    void NumberCellsByMembers(int axis, const std::vector<QString> &memberPaths);
    void ResolveWorkLines();

    void BuildEventTree(size_t &position, stEventTree &node);
    void FlattenEventTree(const stEventTree &node);
    void BuildStateTree(size_t &position, stStateTree &node);
    void FlattenStateTree(const stStateTree &node);

    QString CellLineText(const stLogicLine &line, int64_t linePosition) const;
    void FillCells();
    void ReplaceLogic(CZupFunction &function, const QList<stLogicLine> &lines);

    CSttHost *m_host;
    std::set<CZupFunction *> m_changedFunctions;
    std::vector<QStringList> m_cells;
};
