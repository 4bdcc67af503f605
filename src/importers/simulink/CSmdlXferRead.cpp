/*
 * Reads a text Simulink model into the tables that translation and logic text work from. Input
 * passes from file to bytes to text and on to KeepModelLines, which checks the section balance and
 * fills m_lines; ReadModel works on those lines, so a reader must have succeeded first. It takes
 * the defaults, the top level and then the subsystems level by level, and ends by naming and
 * translating the blocks. Pos is the shared cursor, a line index while reading and a BlockTBL row
 * in TranslateBlocks. Failure and cancelling travel as stReadError to ReadModelText or ReadModel,
 * which return false.
 */
#include "catalogue/IncomingText.h"
#include "docfile/FileRefusal.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlModelLine.h"
#include "importers/simulink/SmdlSignalNames.h"
#include "model/TextUtilities.h"
#include "platform/core/RegularFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

const QString CSmdlXfer::kModelFileName = QStringLiteral("Simulinkモデルファイル");
const QString CSmdlXfer::kOpenFailedMessage =
    QStringLiteral("Simulinkモデルファイルのオープンに失敗しました。");
const QString CSmdlXfer::kOnlyTextModelMessage = QStringLiteral(
    "Simulinkモデルはテキスト形式の .mdl ファイルだけを読み込めます（.slx は読み込めません）。");
const QString CSmdlXfer::kBinaryModelMessage =
    QStringLiteral("Simulinkモデルファイルがテキストではありません（バイナリのデータを含んでいます）。");
const QString CSmdlXfer::kNoSystemMessage = QStringLiteral("Simulinkモデルファイルに System がありません。");
const QString CSmdlXfer::kNoModelNameMessage =
    QStringLiteral("Simulinkモデルの System に Name がありません。");
const QString CSmdlXfer::kUnbalancedMessage =
    QStringLiteral("Simulinkモデルファイルの %1 行目の \"}\" に対応する \"{\" がありません。");
const QString CSmdlXfer::kUnclosedMessage = QStringLiteral(
    "Simulinkモデルファイルの %1 行目で始まるセクションが閉じていません（ファイルが途中で切れています）。");
const QString CSmdlXfer::kTooDeepMessage =
    QStringLiteral("Simulinkモデルファイルの %1 行目でセクションの入れ子が深すぎます（上限 %2）。");
const QString CSmdlXfer::kTooManyPortsMessage =
    QStringLiteral("Simulinkモデルファイルの %1 行目のポート数またはポート番号が上限 (%2) を超えています。");
const QString CSmdlXfer::kTooManyModelPortsMessage =
    QStringLiteral("Simulinkモデルファイルの %1 行目でモデル全体のポート数が上限 (%2) を超えています。");
const QString CSmdlXfer::kTooManyBlocksMessage =
    QStringLiteral("Simulinkモデルファイルの %1 行目でブロック数が上限 (%2) を超えています。");
const QString CSmdlXfer::kLeftOutBlocksHeading =
    QStringLiteral("── 次のブロックは BlockType、SID または Position がないため変換していません ──");
const QString CSmdlXfer::kLeftOutBlockLine = QStringLiteral("  %1（%2行目）: %3 がありません");
const QString CSmdlXfer::kSkippedConnectionsMessage =
    QStringLiteral("次の接続は変換できないため読み飛ばしました。");

namespace {

const QString kBlockParameterDefaults = QStringLiteral("BlockParameterDefaults");
const QString kSystem = QStringLiteral("System");
const QString kBlock = QStringLiteral("Block");
const QString kName = QStringLiteral("Name");
const QString kSubSystem = QStringLiteral("SubSystem");

// A .slx model is a zip archive, so its first bytes give it away under any suffix. The second
// signature is that of an archive without entries.
bool IsZipHeader(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

// The encoding the model names in its "SavedCharacterEncoding" line, which is ASCII in every
// encoding a model is saved in; empty when it names none. Each place the key stands is looked
// at once, and only so far as a declaration reaches, so no file makes this slow.
QByteArray SavedCharacterEncoding(const QByteArray &bytes)
{
    static const QByteArray key = "SavedCharacterEncoding";
    constexpr qsizetype kMaxDeclaration = 256;
    for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + key.size())) {
        qsizetype start = at;
        // The key counts only at the start of a line, leading blanks aside; the same word inside a
        // value is passed over.
        while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t'))
            --start;
        if (start > 0 && bytes[start - 1] != '\n')
            continue;
        const QByteArray line = bytes.mid(at, kMaxDeclaration);
        const QStringList tokens = SplitMdlLine(QString::fromLatin1(line.left(line.indexOf('\n'))));
        // The whole first token must equal the key, so a longer word that merely begins with it
        // does not count.
        if (tokens.size() > 1 && tokens[0] == QLatin1String(key))
            return tokens[1].toLatin1();
    }
    return {};
}

// The numbers of a "[...]" list, separated by blanks, tabs or commas.
std::vector<int64_t> NumberList(const QString &value)
{
    // Runs of separators count as one and empty parts are dropped: 2,,1 gives 2 and 1, with no
    // place kept for a missing number.
    QString inner = value;
    NormalizeParamValue(inner);
    std::vector<int64_t> numbers;
    // Made once: a pattern compiled for every block took a third of a large model's reading.
    static const QRegularExpression separators(QStringLiteral("[ \t,]+"));
    for (const QString &part : inner.split(separators, Qt::SkipEmptyParts))
        numbers.push_back(ParseLenientInt(part));
    return numbers;
}

// Cutting calc(u) at the bracket gives calc; a text without the stop character comes back whole.
QString UpTo(const QString &text, QChar stop)
{
    const qsizetype at = text.indexOf(stop);
    return at < 0 ? text : text.left(at);
}

// Each parameter name and its slot, for one pass over a block's lines.
const QHash<QString, int> &ParamSlots()
{
    // Built at first use and then shared. The slot numbers are also the indexes into a record's
    // values.
    static const QHash<QString, int> slots = [] {
        QHash<QString, int> map;
        const auto &names = stBlockInf::Names();
        for (int slot = 0; slot < stBlockInf::SlotCount; ++slot)
            map.insert(names[size_t(slot)], slot);
        return map;
    }();
    return slots;
}

} // namespace

CSmdlXfer::CSmdlXfer()
{
    BuildBlockTypeTable();
}

// Never returns. ReadModel catches the error and turns the message into m_error.
void CSmdlXfer::Fail(const QString &message) const
{
    throw stReadError{message};
}

// Each stage owns 1000 units of the bar: 50 of 200 done in the stage numbered 1 reports 1000 + 250
// = 1250. A total of 0 reports the start of the stage, and done is capped so that it cannot run
// into the next one.
void CSmdlXfer::ReportProgress(Stage stage, int64_t done, int64_t total)
{
    if (!m_progress)
        return;
    constexpr int64_t kStageShare = 1000;
    const int64_t within = total > 0 ? std::min(done, total) * kStageShare / total : 0;
    if (m_progress(int64_t(stage) * kStageShare + within, int64_t(Stage::Count) * kStageShare))
        return;
    // The callback returned false, meaning stop. The error carries an empty text, so m_cancelled
    // is what tells a cancelled run from a failed one.
    m_cancelled = true;
    throw stReadError{QString()};
}

void CSmdlXfer::ResetTables()
{
    Tables = stSmdlTableSet();
    MemberTexts.Clear();
    StateTexts.Clear();
    GotoTags.Clear();
    // Comes after the tables are replaced, since that also empties the routine table this call
    // fills again.
    BuildBlockTypeTable();
}

QString CSmdlXfer::Notice() const
{
    QStringList parts;
    if (!m_skipped.isEmpty())
        parts.append(kSkippedConnectionsMessage + u'\n' + m_skipped.join(u'\n'));
    if (m_formulaCut)
        parts.append(kFormulaCutMessage.arg(kMaxFormulaLength));
    return parts.join(QStringLiteral("\n\n"));
}

void CSmdlXfer::BuildBlockTypeTable()
{
    // The position in this list is the type number and the number handed to RunRoutine, so an
    // entry must not be moved alone. SubSystem has to stay first: NumberDuplicateSubsystemNames
    // tests for type 0.
    static const char *const kTypes[kRoutineCount] = {"SubSystem",
                                                      "BusCreator",
                                                      "Constant",
                                                      "BusSelector",
                                                      "DataTypeConversion",
                                                      "DeadZone",
                                                      "Demux",
                                                      "DigitalClock",
                                                      "From",
                                                      "Gain",
                                                      "Goto",
                                                      "Ground",
                                                      "Inport",
                                                      "Integrator",
                                                      "Logic",
                                                      "MATLABFcn",
                                                      "MultiPortSwitch",
                                                      "Mux",
                                                      "Outport",
                                                      "Product",
                                                      "RandomNumber",
                                                      "RateTransition",
                                                      "RelationalOperator",
                                                      "Relay",
                                                      "Saturate",
                                                      "Sqrt",
                                                      "Sum",
                                                      "Switch",
                                                      "TransferFcn",
                                                      "TransportDelay",
                                                      "Reference",
                                                      "TriggerPort",
                                                      "Scope",
                                                      "Derivative"};
    m_unnamedCount = 0;
    // The names are interned into an emptied table in list order, which keeps type number and
    // BlkFuncTBL row equal; TranslateBlocks indexes by that.
    BlockTypeNames.Clear();
    Tables.BlkFuncTBL.clear();
    for (int64_t i = 0; i < kRoutineCount; ++i)
        Tables.BlkFuncTBL.push_back({BlockTypeNames.Intern(QString::fromLatin1(kTypes[i])), i});
}

void CSmdlXfer::InitBlockInfo()
{
    Tables.CurrentBlockInf = stBlockInf();
    // Only a starting size: ReadDefaults enlarges the table for a type number beyond it.
    Tables.DefaultBlockInfTBL.assign(size_t(kDefaultRecordCount), stBlockInf());
}

bool CSmdlXfer::ReadModelFile(const QString &path)
{
    m_error.clear();
    // Refused by suffix before the file is opened, so the user learns the reason even when the
    // file could not be read.
    if (QFileInfo(path).suffix().compare(QStringLiteral("slx"), Qt::CaseInsensitive) == 0) {
        m_error = kOnlyTextModelMessage;
        return false;
    }
    const stFileContents contents = ReadRegularFile(path, kMaxModelBytes);
    if (contents.status != FileReadStatus::Read) {
        const QString refusal = FileRefusalMessage(path, contents.status, kMaxModelBytes);
        m_error = refusal.isEmpty() ? kOpenFailedMessage : kOpenFailedMessage + u'\n' + refusal;
        return false;
    }
    return ReadModelBytes(contents.bytes, path);
}

bool CSmdlXfer::ReadModelBytes(const QByteArray &bytes, const QString &path)
{
    m_error.clear();
    // Repeated on the content, since a .slx file may carry another suffix and bytes may arrive
    // without a path.
    if (IsZipHeader(bytes)) {
        m_error = kOnlyTextModelMessage;
        return false;
    }
    const stIncomingText incoming =
        DecodeIncomingText(bytes, path.isEmpty() ? kModelFileName : path, TextEncoding::Home::Cp932,
                           SavedCharacterEncoding(bytes));
    if (!incoming.Read()) {
        // A zero byte is looked for only after decoding has refused, so it picks the message and
        // never rejects text that decodes.
        m_error = bytes.contains('\0') ? kBinaryModelMessage : incoming.refusal;
        return false;
    }
    return ReadModelText(incoming.text);
}

bool CSmdlXfer::ReadModelText(const QString &text)
{
    m_error.clear();
    // Cleared here and not in ReadModel, so a cancel in either step can still be told from a
    // failure afterwards.
    m_cancelled = false;
    m_lines.clear();
    ParamFileName.clear();
    MatlabFunctionNames.clear();
    QStringList lines = text.split(u'\n');
    // A line end closes the last line; it does not open an empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Splitting at the line feed leaves the carriage return of Windows line ends, which must not
    // get into a key or value.
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    try {
        KeepModelLines(lines);
    } catch (const stReadError &error) {
        m_error = error.message;
        // Lines kept before the error are dropped, so a later ReadModel refuses instead of reading
        // half a model.
        m_lines.clear();
        return false;
    }
    return true;
}

// Besides keeping the lines, checks that the file's sections are balanced and not
// too deep, so that a truncated or damaged file is refused here, by line number,
// instead of being half read.
void CSmdlXfer::KeepModelLines(const QStringList &lines)
{
    std::vector<qsizetype> openedAt;
    // Runs for every line, also those before the start and inside dropped sections, so the balance
    // covers the whole file. Lines that start with # do not count. openedAt holds indexes from 0,
    // hence the + 1 in the messages.
    auto split = [&](qsizetype index) {
        stModelLine line;
        line.number = index + 1;
        const QStringList tokens = SplitMdlLine(lines[index]);
        if (!tokens.isEmpty())
            line.key = tokens[0];
        if (tokens.size() > 1)
            line.value = tokens[1];
        if (!lines[index].startsWith(u'#')) {
            if (line.key == SmdlWords::Close) {
                if (openedAt.empty())
                    throw stReadError{kUnbalancedMessage.arg(index + 1)};
                openedAt.pop_back();
            } else if (line.value == SmdlWords::Open) {
                // Tested before the push, so a nesting of exactly kMaxSectionDepth is still
                // accepted.
                if (int(openedAt.size()) >= kMaxSectionDepth)
                    throw stReadError{kTooDeepMessage.arg(index + 1).arg(kMaxSectionDepth)};
                openedAt.push_back(index);
            }
        }
        return line;
    };

    bool started = false;
    int64_t dropDepth = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ReportProgress(Stage::Lines, i, lines.size());
        const stModelLine line = split(i);
        if (!started) {
            if (line.key == kBlockParameterDefaults || line.key == kSystem) {
                started = true;
            } else {
                // Above the starting line this is the one key of interest: a value of init; gives
                // the parameter file name init.m. If the key occurs again there, the last one
                // counts.
                if (line.key == QLatin1String("PreLoadFcn"))
                    ParamFileName = UpTo(line.value, u';') + QStringLiteral(".m");
                continue;
            }
        }
        // Inside a dropped section nested openings are counted, so its own closing line, and not
        // an inner one, ends the drop.
        if (dropDepth > 0) {
            if (line.value == SmdlWords::Open)
                ++dropDepth;
            else if (line.key == SmdlWords::Close)
                --dropDepth;
            continue;
        }
        if (lines[i].startsWith(u'#'))
            continue;
        if ((line.key == QLatin1String("Stateflow") || line.key == QLatin1String("Annotation")) &&
            line.value == SmdlWords::Open) {
            // Starts at 1 for the section just opened, whose opening line is not kept either.
            dropDepth = 1;
            continue;
        }
        if (line.key == QLatin1String("MATLABFcn")) {
            const QString name = UpTo(line.value, u'(');
            // Names are kept once each, in the order of their first appearance.
            if (!MatlabFunctionNames.contains(name))
                MatlabFunctionNames.append(name);
        }
        m_lines.push_back(line);
    }
    // The last entry is the innermost section still open, so its line is the one reported.
    if (!openedAt.empty())
        throw stReadError{kUnclosedMessage.arg(openedAt.back() + 1)};
    if (!started)
        throw stReadError{kNoSystemMessage};
    // When System lies inside an outer section that ends the file, this is that section's closing
    // line; its opening line stood above the start and was not kept.
    if (!m_lines.empty())
        m_lines.pop_back();
}

bool CSmdlXfer::ReadModel()
{
    m_error.clear();
    m_leftOut.clear();
    try {
        // Also the case when no text was read before or the last one was refused.
        if (m_lines.empty())
            Fail(kNoSystemMessage);
        m_paramValues.clear();
        for (const stParamTBL &param : Tables.ParamTBL) {
            // When a parameter name occurs twice, its first value counts.
            if (!m_paramValues.contains(param.ParamName))
                m_paramValues.insert(param.ParamName, param.ParamValue);
        }
        InitBlockInfo();
        Pos = 0;
        int64_t searchFrom = 0;
        if (Key(0) == kBlockParameterDefaults) {
            ReadDefaults();
            // ReadDefaults leaves Pos on the closing line of its section, so the search goes on
            // one line later.
            searchFrom = Pos + 1;
        }
        int64_t system = -1;
        for (int64_t i = searchFrom; i < LineCount() && system < 0; ++i) {
            if (Key(i) == kSystem)
                system = i;
        }
        if (system < 0)
            Fail(kNoSystemMessage);
        int64_t nameLine = -1;
        // Searched from the System line on, so a Name among the defaults is not taken for the
        // model's.
        for (int64_t i = system + 1; i < LineCount() && nameLine < 0; ++i) {
            if (Key(i) == kName)
                nameLine = i;
        }
        if (nameLine < 0)
            Fail(kNoModelNameMessage);
        ModelName = Value(nameLine);

        // The number of Block lines is the total against which ReadBlock reports its progress.
        m_blockLines = std::count_if(m_lines.begin(), m_lines.end(),
                                     [](const stModelLine &line) { return line.key == kBlock; });
        // Last below first is an empty range; ReadLevel sets the end when it meets the first Line.
        m_levelFirst = 0;
        m_levelLast = -1;
        m_parent = -1;
        ReadLevel(nameLine + 1, LineCount(), true);
        // Subsystems found while a level is read queue behind the known ones, so the
        // hierarchy is read level by level.
        for (size_t s = 0; s < Tables.SubnoTBL.size(); ++s) {
            // A copy, because ReadLevel adds to SubnoTBL and may move its entries while this one
            // is still in use.
            const stSubnoTBL subsystem = Tables.SubnoTBL[s];
            int64_t first = -1;
            for (int64_t i = subsystem.StartLine; i < subsystem.EndLine && first < 0; ++i) {
                if (Key(i) == kBlock)
                    first = i;
            }
            // A subsystem without blocks adds no level, and so gets no section in the logic text.
            if (first < 0)
                continue;
            // The blocks read next go behind all rows so far, which puts siblings in consecutive
            // rows and parents before their contents. NumberSubsystems, AddSectionHeading and
            // GenerateLogicText rely on both.
            m_parent = subsystem.BlockTBL_idx;
            m_levelFirst = int64_t(Tables.BlockTBL.size());
            m_levelLast = m_levelFirst - 1;
            ReadLevel(first, subsystem.EndLine, false);
        }
        // The order matters: duplicates are found among the cleaned names, and translation copies
        // each block with its final name.
        NameBlocks();
        NumberDuplicateSubsystemNames();
        TranslateBlocks();
    } catch (const stReadError &error) {
        m_error = error.message;
        // Cleared together with the tables, since its rows point into BlockTBL.
        m_leftOut.clear();
        ResetTables();
        return false;
    }
    return true;
}

QStringList CSmdlXfer::LeftOutBlocks() const
{
    // Names are looked up at the time of the call, so after a successful ReadModel they are the
    // final ones given by NameBlocks.
    QStringList lines;
    for (const stLeftOutBlock &block : m_leftOut)
        lines.append(kLeftOutBlockLine.arg(Tables.BlockTBL[size_t(block.row)].BlockName)
                         .arg(block.line)
                         .arg(block.missing));
    return lines;
}

bool CSmdlXfer::IsClosing(int64_t line) const
{
    return Key(line) == SmdlWords::Close;
}

// Stops at the first closing line, so the search stays within the section; a key behind a nested
// section is not found and gives -1.
int64_t CSmdlXfer::FindKey(int64_t from, const QString &key) const
{
    for (int64_t i = from; i < LineCount() && !IsClosing(i); ++i) {
        if (Key(i) == key)
            return i;
    }
    return -1;
}

void CSmdlXfer::ReadDefaults()
{
    // ReadBlockParams leaves Pos on the closing line of an entry and the loop steps past it, so
    // the next closing line met here is that of the defaults section.
    for (Pos = 1; Pos < LineCount() && !IsClosing(Pos); ++Pos) {
        stBlockInf record;
        const int64_t type = ReadBlockParams(record);
        if (type < 0)
            continue;
        // Reading the entry may have interned a type name beyond the known ones, with a number
        // past the end of the table.
        if (type >= int64_t(Tables.DefaultBlockInfTBL.size()))
            Tables.DefaultBlockInfTBL.resize(size_t(type) + 1);
        Tables.DefaultBlockInfTBL[size_t(type)] = record;
    }
}

void CSmdlXfer::ReadLevel(int64_t from, int64_t end, bool topLevel)
{
    m_levelEnd = end;
    // ReadBlock leaves Pos on the last line of the block, so the step goes to what follows and the
    // contents of a subsystem are not read at this level.
    for (Pos = from; Pos < end; ++Pos) {
        if (Key(Pos) == kBlock) {
            ReadBlock();
        } else if (Key(Pos) == SmdlWords::Line) {
            // At the top level the end of the row range is fixed by the first Line after a block;
            // in a subsystem it moves to the latest row at every Line.
            if (!topLevel || m_levelLast < m_levelFirst)
                m_levelLast = int64_t(Tables.BlockTBL.size()) - 1;
            ResolveLines();
        }
    }
}

void CSmdlXfer::ReadBlock()
{
    if (int64_t(Tables.BlockTBL.size()) >= kMaxBlocks)
        Fail(kTooManyBlocksMessage.arg(m_lines[size_t(Pos)].number).arg(kMaxBlocks));
    ReportProgress(Stage::Blocks, int64_t(Tables.BlockTBL.size()), m_blockLines);
    // The start and end pairs begin as -1 and -2, an empty range that the loops over inputs,
    // outputs and states pass without a step.
    stBlockTBL block{QString(), -1, -1, 0, 0, 0, 0, m_parent, -1, -2, -1, -1, -2, -1, -2};
    int64_t cursor = Pos;
    const int64_t blockLine = m_lines[size_t(Pos)].number;
    // The keys are looked for in a fixed order, each from where the last one was found. A missing
    // key leaves the cursor alone, so without a Name the SID is still found; a key above the
    // cursor is not.
    auto search = [&](const char *key) {
        const int64_t found = FindKey(cursor + 1, QString::fromLatin1(key));
        if (found >= 0)
            cursor = found;
        return found;
    };
    QStringList missing;
    if (const int64_t at = search("BlockType"); at >= 0)
        block.BlockType = BlockTypeNames.Intern(Value(at));
    else
        missing.append(QStringLiteral("BlockType"));
    // A missing Name is not reported, because NameBlocks supplies one.
    if (const int64_t at = search("Name"); at >= 0)
        block.BlockName = CInternedNames::ReplaceAngles(Value(at));
    if (const int64_t at = search("SID"); at >= 0)
        block.Sid = ParseLenientInt(Value(at));
    else
        missing.append(QStringLiteral("SID"));
    if (const int64_t at = search("Ports"); at >= 0) {
        // ReadPorts takes the line number for its messages from Pos; the cursor is put back
        // further down.
        Pos = at;
        ReadPorts(block, Value(at));
    }
    if (const int64_t at = search("Position"); at >= 0) {
        const std::vector<int64_t> numbers = NumberList(Value(at));
        // Fewer than four numbers leave the remaining corners at 0, and extra ones are ignored.
        int32_t *corners[] = {&block.x1, &block.y1, &block.x2, &block.y2};
        for (size_t i = 0; i < 4 && i < numbers.size(); ++i)
            *corners[i] = int32_t(numbers[i]);
    } else {
        missing.append(QStringLiteral("Position"));
    }
    // Added even when keys are missing, so a left-out block still has its row and its ports in the
    // tables.
    Tables.BlockTBL.push_back(block);
    const int64_t row = int64_t(Tables.BlockTBL.size()) - 1;
    // Without these keys the block's parameters cannot be told: it is named, not translated.
    if (!missing.isEmpty())
        m_leftOut.push_back({row, blockLine, missing.join(u'、')});
    Pos = cursor;
    if (block.BlockType >= 0 && BlockTypeNames.At(block.BlockType) == kSubSystem) {
        // The body is only skipped; its range goes into SubnoTBL, and ReadModel reads it after the
        // levels already queued.
        const int64_t start = Pos;
        SkipBlockBody();
        Tables.SubnoTBL.push_back({row, start, Pos});
        return;
    }
    stBlockInf record;
    // The record starts from the defaults of its type, and the block's own lines then overwrite
    // what they name. A type the table does not reach starts empty.
    if (block.BlockType >= 0 && block.BlockType < int64_t(Tables.DefaultBlockInfTBL.size()))
        record = Tables.DefaultBlockInfTBL[size_t(block.BlockType)];
    ReadBlockParams(record);
    // Keyed by SID because TranslateBlocks looks the record up that way; a block without a usable
    // SID must not leave one for others to find.
    if (missing.isEmpty() && block.Sid >= 0)
        Tables.BlockInfTBL[block.Sid] = record;
}

void CSmdlXfer::ReadPorts(stBlockTBL &block, const QString &value)
{
    const std::vector<int64_t> numbers = NumberList(value);
    const int64_t line = m_lines[size_t(Pos)].number;
    // Checked for the whole list, before any table grows, so an absurd number is refused instead
    // of allocated.
    for (int64_t count : numbers) {
        if (count > kMaxPorts)
            Fail(kTooManyPortsMessage.arg(line).arg(kMaxPorts));
    }
    // Each block is held to kMaxPorts; a model of many blocks is held as a whole.
    int64_t ports = int64_t(Tables.InputTBL.size() + Tables.OutputBranchTBL.size());
    // Only the first two numbers, inputs and outputs, add to the model's total; a negative one
    // counts as 0 so it cannot lower the sum.
    for (size_t i = 0; i < 2 && i < numbers.size(); ++i)
        ports += std::max<int64_t>(numbers[i], 0);
    if (ports > kMaxModelPorts)
        Fail(kTooManyModelPortsMessage.arg(line).arg(kMaxModelPorts));
    if (!numbers.empty() && numbers[0] > 0) {
        // Start and end are both included: with 5 rows in InputTBL, a block with 2 inputs gets 5
        // to 6. The start must be taken before the resize.
        block.InputTBL_Sidx = int64_t(Tables.InputTBL.size());
        Tables.InputTBL.resize(Tables.InputTBL.size() + size_t(numbers[0]));
        block.InputTBL_Eidx = int64_t(Tables.InputTBL.size()) - 1;
    }
    if (numbers.size() > 1 && numbers[1] > 0) {
        block.OutputBranchTBL_Sidx = int64_t(Tables.OutputBranchTBL.size());
        Tables.OutputBranchTBL.resize(Tables.OutputBranchTBL.size() + size_t(numbers[1]));
        block.OutputBranchTBL_Eidx = int64_t(Tables.OutputBranchTBL.size()) - 1;
    }
    // The fourth number stands for a trigger. It adds a single row whatever its size, so 1, 1, 0,
    // 1 gives one input, one output and one trigger.
    if (numbers.size() > 3 && numbers[3] > 0) {
        block.TriggerTBL_idx = int64_t(Tables.TriggerTBL.size());
        Tables.TriggerTBL.push_back(stTriggerTBL());
    }
}

void CSmdlXfer::SkipBlockBody()
{
    // Starts at 1 because Pos is already inside the block; the line that brings it to 0 is the
    // block's own closing line, where Pos is left.
    int depth = 1;
    for (int64_t i = Pos + 1; i < LineCount(); ++i) {
        // A brace in the value of this key must not count as the opening of a section.
        if (Key(i) == QLatin1String("DataPortIndices"))
            continue;
        if (Value(i) == SmdlWords::Open)
            ++depth;
        else if (IsClosing(i) && --depth == 0) {
            Pos = i;
            return;
        }
    }
    Fail(kUnclosedMessage.arg(m_lines[size_t(Pos)].number));
}

// One pass over the block's lines up to its first closing line. A parameter is
// taken at its first line; lines before the starting line (the header keys and
// anything above Position) are not looked at.
int64_t CSmdlXfer::ReadBlockParams(stBlockInf &record)
{
    const QHash<QString, int> &slots = ParamSlots();
    std::array<bool, stBlockInf::SlotCount> found{};
    int64_t line = Pos + 1;
    for (; line < LineCount() && !IsClosing(line); ++line) {
        const auto slot = slots.constFind(Key(line));
        if (slot == slots.constEnd() || found[size_t(slot.value())])
            continue;
        // Such a line opens a section and holds no value. It is passed over without being marked
        // as found, so the slot stays free and keeps its default.
        if (slot.value() == stBlockInf::Port && Value(line) == SmdlWords::Open)
            continue;
        found[size_t(slot.value())] = true;
        QString value = Value(line);
        NormalizeParamValue(value);
        switch (slot.value()) {
        case stBlockInf::Value:
            // A value that names a known parameter is replaced by that parameter's value: with Kp
            // set to 2.5, Kp becomes 2.5. Other text stays as it is.
            value = m_paramValues.value(value, value);
            break;
        case stBlockInf::MATLABFcn:
            value = UpTo(value, u'(');
            break;
        case stBlockInf::TriggerType:
            // Any type other than falling is shown as a rising edge.
            value = value == QLatin1String("falling") ? QStringLiteral("↓") : QStringLiteral("↑");
            break;
        default:
            break;
        }
        record.values[size_t(slot.value())] = value;
    }
    // If the lines run out before a closing line, Pos is held on the last line so that it remains
    // a valid index.
    Pos = std::min(line, LineCount() - 1);
    // The type comes from this pass alone: a BlockType already in the record as a default does not
    // count and gives -1.
    return found[stBlockInf::BlockType] ? BlockTypeNames.Intern(record[stBlockInf::BlockType]) : -1;
}

void CSmdlXfer::NameBlocks()
{
    for (stBlockTBL &block : Tables.BlockTBL) {
        CleanSignalName(block.BlockName);
        // Tested after cleaning, since cleaning may leave nothing of a name. The counter runs
        // through the whole model, giving No Name1, No Name2 and so on.
        if (block.BlockName.isEmpty())
            block.BlockName = QStringLiteral("No Name%1").arg(++m_unnamedCount);
    }
}

void CSmdlXfer::NumberDuplicateSubsystemNames()
{
    // Rows of each current name, ascending; a renamed row moves to its new name's list
    // and is compared with that text when its own turn comes.
    std::map<QString, std::vector<int64_t>> rows;
    std::vector<int64_t> subsystems;
    for (int64_t i = 0; i < int64_t(Tables.BlockTBL.size()); ++i) {
        if (Tables.BlockTBL[size_t(i)].BlockType == 0) {
            rows[Tables.BlockTBL[size_t(i)].BlockName].push_back(i);
            subsystems.push_back(i);
        }
    }
    for (int64_t i : subsystems) {
        const QString name = Tables.BlockTBL[size_t(i)].BlockName;
        std::vector<int64_t> &same = rows[name];
        // The lists are ascending, so everything behind i is a later row of the same name; row i
        // keeps its name.
        const auto later = std::upper_bound(same.begin(), same.end(), i);
        // The later rows are copied and taken out first, because the loop below enters them under
        // their new names.
        const std::vector<int64_t> renamed(later, same.end());
        same.erase(later, same.end());
        int counter = 1;
        for (int64_t j : renamed) {
            QString &target = Tables.BlockTBL[size_t(j)].BlockName;
            // Rows 3, 5 and 8 named Ctl become Ctl, Ctl (1) and Ctl (2). If row 9 was already
            // called Ctl (1), it shares a list with row 5 and becomes Ctl (1) (1) when row 5 has
            // its turn.
            target += QStringLiteral(" (%1)").arg(counter++);
            std::vector<int64_t> &moved = rows[target];
            moved.insert(std::upper_bound(moved.begin(), moved.end(), j), j);
        }
    }
}

void CSmdlXfer::TranslateBlocks()
{
    static const stBlockInf kEmpty;
    std::vector<bool> leftOut(Tables.BlockTBL.size());
    for (const stLeftOutBlock &block : m_leftOut)
        leftOut[size_t(block.row)] = true;
    for (Pos = 0; Pos < int64_t(Tables.BlockTBL.size()); ++Pos) {
        ReportProgress(Stage::Translation, Pos, int64_t(Tables.BlockTBL.size()));
        // A left-out block keeps its row but gets no routine, as its parameters cannot be told.
        if (leftOut[size_t(Pos)])
            continue;
        Tables.CurrentBlock = Tables.BlockTBL[size_t(Pos)];
        // A block without a parameter record (a SubSystem, or a block without SID) gets an
        // empty one rather than another block's.
        const auto record = Tables.BlockInfTBL.find(Tables.CurrentBlock.Sid);
        Tables.CurrentBlockInf = record == Tables.BlockInfTBL.end() ? kEmpty : record->second;
        const int64_t type = Tables.CurrentBlock.BlockType;
        // Types met in the model but not in the built-in list have numbers beyond this table, so
        // no routine runs for them.
        if (type >= 0 && type < int64_t(Tables.BlkFuncTBL.size()))
            RunRoutine(Tables.BlkFuncTBL[size_t(type)].Handler);
    }
}
