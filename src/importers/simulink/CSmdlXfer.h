#pragma once

#include "importers/simulink/CInternedNames.h"
#include "model/stSmdlTableSet.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Reads a Simulink model saved as a text ".mdl" file into flat tables, connects its
// signal lines to the block ports and translates every block into member/state
// pairs. The steps run in this order on one converter:
//
//   CSmdlXfer xfer;                      // the block-type dispatch table is built
//   xfer.ReadModelFile(path);            // or ReadModelBytes / ReadModelText
//   ... fill Tables.ParamTBL and Tables.FncInfTBL (parameter and function files)
//   xfer.ReadModel();                    // blocks, lines, names, block translation
//
// A false result leaves ErrorString() for the user and every table empty. Notice()
// lists the connections that were skipped (ports the tables cannot hold, blocks
// whose declared ports do not match their lines) and is empty when none was.
class CSmdlXfer
{
  public:
    // Counts read from a model are held to these before anything is allocated.
    static constexpr int64_t kMaxPorts = 4096;
    static constexpr int kMaxSectionDepth = 512;
    static constexpr qint64 kMaxModelBytes = qint64(512) << 20;
    // The destination port of a trigger port.
    static constexpr int32_t kTriggerPort = 10000;
    // Block types of the dispatch table; other types get indices from here on.
    static constexpr int64_t kRoutineCount = 34;
    static constexpr int64_t kDefaultRecordCount = 200;

    static const QString kOpenFailedMessage;
    static const QString kOnlyTextModelMessage;
    static const QString kBinaryModelMessage;
    static const QString kTooLargeMessage;
    static const QString kNoSystemMessage;
    static const QString kNoModelNameMessage;
    static const QString kUnbalancedMessage;
    static const QString kUnclosedMessage;
    static const QString kTooDeepMessage;
    static const QString kTooManyPortsMessage;
    static const QString kSkippedConnectionsMessage;

    CSmdlXfer();
    virtual ~CSmdlXfer() = default;

    // The first pass over a model file: refuses ".slx" and zip files, decodes CP932.
    bool ReadModelFile(const QString &path);
    bool ReadModelBytes(const QByteArray &bytes);
    bool ReadModelText(const QString &text);
    // The structure pass over the kept lines, ending with the translation of every block.
    bool ReadModel();

    const QString &ErrorString() const { return m_error; }
    QString Notice() const;

    void BuildBlockTypeTable();
    void InitBlockInfo();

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
