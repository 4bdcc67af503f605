#pragma once

#include "importers/simulink/CInternedNames.h"
#include "model/stSmdlTableSet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Words of the model file that both the reader and the line conversion look for.
namespace SmdlWords {
inline const QString Line = QStringLiteral("Line");
inline const QString Open = QStringLiteral("{");
inline const QString Close = QStringLiteral("}");
} // namespace SmdlWords

// Reads a Simulink model saved as a text ".mdl" file into flat tables, connects its
// signal lines to the block ports, translates every block into member/state pairs
// and writes the logic text (one section per subsystem) and the listing of the
// logical formula behind every output. The whole conversion of a file is Convert;
// its steps, in memory, run in this order on one converter:
//
//   CSmdlXfer xfer;                      // the block-type dispatch table is built
//   xfer.ReadModelFile(path);            // or ReadModelBytes / ReadModelText
//   xfer.ReadParamText(...);             // optional: the parameter file
//   xfer.ReadMatlabFunctionText(...);    // optional: each MATLAB function file
//   xfer.ConvertModel();                 // ReadModel, the logic text, the listing
//
// A false result leaves ErrorString() for the user and every table empty. Notice()
// lists the connections that were skipped (ports the tables cannot hold, blocks
// whose declared ports do not match their lines) and formulas the listing cut, and
// is empty when there was none.
class CSmdlXfer
{
  public:
    // Counts read from a model are held to these before anything is allocated.
    static constexpr int64_t kMaxPorts = 4096;
    // Input and output port records of all blocks together.
    static constexpr int64_t kMaxModelPorts = 1'000'000;
    // Blocks of the model, subsystems included: each costs a few kilobytes to convert.
    static constexpr int64_t kMaxBlocks = 100'000;
    static constexpr int kMaxSectionDepth = 512;
    static constexpr qint64 kMaxModelBytes = qint64(64) << 20;
    // The parameter file and the MATLAB function files beside the model.
    static constexpr qint64 kMaxScriptBytes = qint64(16) << 20;
    // The destination port of a trigger port.
    static constexpr int32_t kTriggerPort = 10000;
    // Block types of the dispatch table; other types get indices from here on.
    static constexpr int64_t kRoutineCount = 34;
    static constexpr int64_t kDefaultRecordCount = 200;
    // Type indices of the dispatch table that later steps look for.
    static constexpr int64_t kSubSystemType = 0;
    static constexpr int64_t kGotoType = 10;
    static constexpr int64_t kInportType = 12;
    static constexpr int64_t kOutportType = 18;
    static constexpr int64_t kTriggerPortType = 31;

    static const QString kModelFileName;
    static const QString kOpenFailedMessage;
    static const QString kOnlyTextModelMessage;
    static const QString kBinaryModelMessage;
    static const QString kNoSystemMessage;
    static const QString kNoModelNameMessage;
    static const QString kUnbalancedMessage;
    static const QString kUnclosedMessage;
    static const QString kTooDeepMessage;
    static const QString kTooManyPortsMessage;
    static const QString kTooManyModelPortsMessage;
    static const QString kTooManyBlocksMessage;
    static const QString kSkippedConnectionsMessage;
    static const QString kLeftOutBlocksHeading;
    static const QString kLeftOutBlockLine;
    static const QString kModelReadFailedMessage;
    static const QString kParamOpenFailedMessage;
    static const QString kLogicTextConvertFailedMessage;
    static const QString kFormulaCutMessage;
    // A listed formula stops at this many characters, ending in kFormulaCutMark.
    static constexpr qsizetype kMaxFormulaLength = 64 * 1024;
    static const QString kFormulaCutMark;

    CSmdlXfer();
    virtual ~CSmdlXfer() = default;

    // The first pass over a model file: refuses ".slx" and zip files, and a file whose
    // encoding the program does not read (its declared SavedCharacterEncoding or, without
    // one, what its bytes show), naming the path (or kModelFileName) and the line.
    bool ReadModelFile(const QString &path);
    bool ReadModelBytes(const QByteArray &bytes, const QString &path = QString());
    bool ReadModelText(const QString &text);
    // The structure pass over the kept lines, ending with the translation of every block.
    bool ReadModel();

    // The model file at an absolute path into the logic text at an absolute path and
    // the listing beside it (ListingPath), with the parameter file and the ".m" files
    // of the model's folder. False, after the messages that say why, when the logic
    // text was not written; each file is replaced whole or not at all.
    bool Convert(const QString &modelPath, const QString &logicTextPath);
    // Convert's two halves: the model and its files into memory, then the two files.
    bool ConvertFile(const QString &modelPath);
    bool WriteFiles(const QString &logicTextPath);
    // Everything after the first pass, in memory; false when ReadModel failed.
    bool ConvertModel();
    // "name=value;" lines into ParamTBL.
    void ReadParamText(const QString &text);
    // The state record of the first "function" line that names a MATLABFcn block's function.
    void ReadMatlabFunctionText(const QString &text);
    // The texts of the files, CP932 with CR LF and without signal markers.
    QString LogicText() const;
    QByteArray LogicTextBytes() const;
    QByteArray ListingBytes() const;
    // The listing's path: the logic text's with its extension replaced by ".csv".
    static QString ListingPath(const QString &logicTextPath);
    // The name under which a SubSystem block is a unit function: its heading and its call.
    static QString FunctionName(const stBlockTBL &block);

    // How far a conversion has got, done of total over the whole run. A false answer stops
    // the run at once: the step under way returns false, leaves every table empty and shows
    // nothing, and Cancelled() is true.
    using Progress = std::function<bool(int64_t done, int64_t total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    bool Cancelled() const { return m_cancelled; }

    const QString &ErrorString() const { return m_error; }
    QString Notice() const;
    // The blocks that got no parameter record and no translation because their section
    // lacks BlockType, SID or Position: one line each with the name, the line of the
    // model file and the keys missing. Empty when every block was translated.
    QStringList LeftOutBlocks() const;

    void BuildBlockTypeTable();
    void InitBlockInfo();

    // The logic text: one section per subsystem, blocks in data-flow order.
    void GenerateLogicText();
    void SortSections();
    // The listing of the logical formulas, in memory.
    void AssignGotoNamesToOutports();
    void CollectDecisionInfo();
    void WriteDecisionListing();

    // Texts of the listing's formulas.
    static QString OrCombineFormulas(const QString &a, const QString &b);
    static void RemoveDoubleParentheses(QString &text);

    stSmdlTableSet Tables;
    CInternedNames MemberTexts;
    CInternedNames StateTexts;
    CInternedNames BlockTypeNames;
    CInternedNames GotoTags;
    QString ParamFileName;
    QString ModelName;
    QStringList MatlabFunctionNames;

    // A kept line of the model: its first two tokens.
    struct stModelLine
    {
        QString key;
        QString value;
        int64_t number = 0; // 1-based line of the file
    };
    const std::vector<stModelLine> &ModelLines() const { return m_lines; }
    // The lines of the logic text in section order, signal markers still in.
    const QStringList &OutputLines() const { return m_outputLines; }
    // The listing's two parts.
    const QStringList &ListingLines() const { return m_listing; }
    const QStringList &SummaryLines() const { return m_summary; }

    // Text operations of the block translation routines.
    void GetOutputText(QString &text) const;
    void GetInputText(QString &text, int64_t n) const;
    void AddStateRecord(int64_t a, int64_t b, int64_t c);
    void AddLimitRecords(const QString &member, const QString &lower, const QString &upper,
                         const QString &lowerSkip, const QString &upperSkip);
    void AddLimitedAssignment(const QString &lower, const QString &upper, const QString &lowerSkip,
                              const QString &upperSkip, const QString &prefix);
    void AddPair(const QString &member, const QString &state);

  private:
    // Abandons a read; caught by the public entry points.
    struct stReadError
    {
        QString message;
    };
    [[noreturn]] void Fail(const QString &message) const;
    // The parts of a run, in order, each an equal share of the progress.
    enum class Stage { Lines, Blocks, Translation, Listing, Summary, Count };
    // Hands the stage's figures to the progress; abandons the run when it answers false.
    void ReportProgress(Stage stage, int64_t done, int64_t total);
    void ResetTables();

    // First pass.
    void KeepModelLines(const QStringList &lines);

    // Structure pass.
    const QString &Key(int64_t line) const { return m_lines[size_t(line)].key; }
    const QString &Value(int64_t line) const { return m_lines[size_t(line)].value; }
    int64_t LineCount() const { return int64_t(m_lines.size()); }
    bool IsClosing(int64_t line) const;
    // The first line after `from` with the key, before the next closing line; -1 when none.
    int64_t FindKey(int64_t from, const QString &key) const;
    void ReadDefaults();
    void ReadLevel(int64_t from, int64_t end, bool topLevel);
    void ReadBlock();
    int64_t ReadBlockParams(stBlockInf &record);
    void SkipBlockBody();
    void ReadPorts(stBlockTBL &block, const QString &value);
    void NameBlocks();
    void NumberDuplicateSubsystemNames();
    void TranslateBlocks();

    // Logic text.
    void NumberSubsystems();
    void AddSectionHeading(int64_t row);
    void ReorderSections();
    void WriteSubsystemBlocks();
    std::vector<int64_t> Destinations(const stBlockTBL &block) const;
    bool IsReady(const stBlockTBL &block) const;
    bool FedOnlyBy(const stBlockTBL &block, int64_t source) const;
    bool IsWaiting(int64_t row) const;
    void MarkPending(int64_t row);
    void MarkWritten(int64_t row);
    int64_t ForcibleBlock() const;
    void WriteBlockLines(const stBlockTBL &block);
    void WriteConditionBlock(const stStateTBL &record, const QString &port);
    void WriteSwitchBlock(const stStateTBL &record, const QString &port);
    void ConnectGotoFrom();
    QString PortText(const stBlockTBL &block) const;
    // Appends the line, which the logic text reader must read back as the kind with the
    // member and the state given; the first that it would not is kept for the refusal.
    void AppendLogicLine(const QString &line, uint8_t kind, const QString &member = QString(),
                         const QString &state = QString(), const QString &port = QString());
    void AppendHeading(const QString &line);
    void KeepUnreadable(const QString &line);
    const QString &PairMember(int64_t pair) const;
    const QString &PairState(int64_t pair) const;

    // Listing.
    void CollectDecisionRoots(int64_t first, int64_t end);
    void CollectCone(int64_t root);
    QString GetBlockLabel(int64_t row);
    // The trigger condition of a triggered section as its outputs' formulas take it.
    struct stTriggerTexts
    {
        QString condition;     // member + "：" + state
        QString parenthesised; // "(" + condition + ")"
        QString prefix;        // condition + "∧"
    };
    struct stFormulaLines
    {
        QString label;
        QString members;
        QString formulas;
    };
    void AppendRecordFormulas(const stStateTBL &record, const stTriggerTexts &trigger, const QString &label,
                              int64_t &previousCondition, stFormulaLines &lines) const;
    void SimplifyFormulas(QString label, const QString &members, const QString &formulas, int64_t target);
    void WriteFormulaSummary();
    void CapFormula(QString &formula);

  public:
    int64_t FindBlockInLevel(const QString &name);
    int64_t InternName(CInternedNames &list, const QString &text) { return list.Intern(text); }

    // Line resolution of the run of Line sections at the cursor.
    void ReadLines();
    bool ResolveLines();

  private:
    bool ResolveOutputs(const std::vector<bool> &connectable);
    bool ResolveInputs(const std::vector<bool> &connectable);
    void ResolveTriggers(const std::vector<bool> &connectable);
    bool PlaceableDestination(int64_t dst) const;
    std::vector<bool> ConnectableLines();

    // Block translation routines, in dispatch order.
    bool RunRoutine(int64_t routine);
    QString Input(int64_t k) const; // input k, 1-based, "" when absent
    int64_t InputCount() const;
    QString Param(stBlockInf::Slot slot) const { return Tables.CurrentBlockInf[slot]; }
    void AddSignalListRecord(const QString &member, const QString &open, const QString &close);
    void AddLimits(const QString &out);
    bool AssignOutput(const QString &state);
    bool AssignDecision(const QString &member, const QString &condition, const QString &whenTrue,
                        const QString &whenFalse);
    bool AssignLimitedOutput(const QString &state);
    bool AssignSignalList(const QString &open);
    bool AddTagRecord(std::vector<stGoToFromTagTBL> &tags);
    void Finish(int64_t first);
    bool SubSystemBlock();
    bool BusCreatorBlock();
    bool ConstantBlock();
    bool BusSelectorBlock();
    bool DataTypeConversionBlock();
    bool DeadZoneBlock();
    bool DemuxBlock();
    bool DigitalClockBlock();
    bool FromBlock();
    bool GainBlock();
    bool GotoBlock();
    bool GroundBlock();
    bool InportBlock();
    bool IntegratorBlock();
    bool LogicBlock();
    bool MatlabFcnBlock();
    bool MultiPortSwitchBlock();
    bool MuxBlock();
    bool OutportBlock();
    bool ProductBlock();
    bool RandomNumberBlock();
    bool RelationalOperatorBlock();
    bool RelayBlock();
    bool SaturateBlock();
    bool SqrtBlock();
    bool SumBlock();
    bool SwitchBlock();
    bool TransferFcnBlock();
    bool TransportDelayBlock();
    bool ReferenceBlock();
    bool TriggerPortBlock();
    bool ScopeBlock();
    bool DerivativeBlock();

    std::vector<stModelLine> m_lines;
    QString m_error;
    QStringList m_skipped;
    struct stLeftOutBlock
    {
        int64_t row;  // in BlockTBL
        int64_t line; // 1-based line of the model file
        QString missing;
    };
    std::vector<stLeftOutBlock> m_leftOut;
    bool m_formulaCut = false;
    Progress m_progress;
    bool m_cancelled = false;
    int64_t m_blockLines = 0; // lines that open a block section, the structure pass's total

    // Logic text.
    QStringList m_generatedLines;
    // The first line written that the reader would not read back as written; empty when none.
    QString m_unreadableLine;
    QStringList m_outputLines;
    std::vector<int64_t> m_outlineDigits;
    std::vector<int64_t> m_fnNo; // by block row; 0 for a block that is no SubSystem
    // Pending blocks of the group in order; -1 marks one already taken.
    std::vector<int64_t> m_pending;
    // By block row: the group that made it pending or wrote it, so that each group
    // starts empty without clearing.
    std::vector<int64_t> m_pendingIn;
    std::vector<int64_t> m_doneIn;
    int64_t m_group = 0;
    int m_triggerState = 0;

    // Listing.
    std::vector<int64_t> m_decisionRoots;
    std::vector<int64_t> m_coneBlocks;
    std::vector<int64_t> m_inCone; // by block row: the cone it was last added to
    int64_t m_currentDepth = 6;
    int64_t m_lastLabelledBlock = -1;
    QStringList m_listing;
    QStringList m_summary;
    QHash<QString, QString> m_paramValues; // first value of each parameter-file name

    // Cursor of the structure pass.
    int64_t Pos = 0;
    int64_t m_levelFirst = 0;
    int64_t m_levelLast = -1;
    int64_t m_parent = -1;
    int64_t m_levelEnd = 0; // first line after the level
    int64_t m_unnamedCount = 0;
    // Names of the level's blocks, first match kept, filled as the level's range grows.
    QHash<QString, int64_t> m_levelNames;
    int64_t m_levelNamesFirst = -1;
    int64_t m_levelNamesTo = -1;
    // The raw port texts of the run being resolved, for the notice.
    std::vector<QString> m_srcPortTexts;
    std::vector<QString> m_dstPortTexts;
};
