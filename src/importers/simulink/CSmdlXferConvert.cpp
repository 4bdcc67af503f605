/*
 * Runs the import from model file to written text. ConvertFile reads the model, then the parameter
 * script and the function scripts beside it, and hands over to ConvertModel, which builds the
 * output lines, the decision cones and the listing in a fixed order. WriteFiles then encodes the
 * results as code page 932: the logic text at the given path and the listing next to it. The
 * stages share the tables in Tables, so the scripts must be read before the text is generated. A
 * stop by the user ends the run without a message box, while other failures are told in one.
 */
#include "catalogue/CMessageCatalog.h"
#include "catalogue/Cp932LossWarning.h"
#include "catalogue/IncomingText.h"
#include "docfile/FileRefusal.h"
#include "docfile/SafeSave.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlModelLine.h"
#include "importers/simulink/SmdlSignalNames.h"
#include "model/CoreServiceCalls.h"
#include "model/CsvUtilities.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

const QString CSmdlXfer::kModelReadFailedMessage = QStringLiteral("MDLファイルの読み込みに失敗しました。");
const QString CSmdlXfer::kParamOpenFailedMessage =
    QStringLiteral("Simulinkパラメータファイルのオープンに失敗しました。");
const QString CSmdlXfer::kLogicTextConvertFailedMessage = QStringLiteral("Zup論理記述の変換に失敗しました。");
const QString CSmdlXfer::kFormulaCutMessage =
    QStringLiteral("論理式一覧の長すぎる論理式を %1 文字で打ち切りました。");

namespace {

QStringList TextLines(const QString &text)
{
    // Splits on LF and drops one CR, so CRLF and LF files give the same lines. Text that ends in a
    // line break yields a last empty line, which the readers below pass over.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

bool IsBlankOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

// An argument of an assignin call: the text between single quotes, or up to a stop.
QString AssigninArgument(const QString &line, qsizetype &at, QStringView stops)
{
    // An opening quote without a partner takes the rest of the line. The end is then the line's
    // size, and the minimum keeps the position from going past it.
    if (at < line.size() && line[at] == u'\'') {
        const qsizetype close = line.indexOf(u'\'', at + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        const QString text = line.mid(at + 1, end - at - 1);
        at = std::min(end + 1, line.size());
        return text;
    }
    const qsizetype start = at;
    while (at < line.size() && !stops.contains(line[at]))
        ++at;
    return line.mid(start, at - start);
}

// The second and third arguments of a call such as assignin('base', 'speed', 0).
std::pair<QString, QString> SplitAssignin(const QString &line)
{
    // For assignin('base', 'speed', 0) the search starts after the comma behind 'base', gives
    // speed without its quotes, skips the comma and the blank, and reads 0 up to the closing
    // parenthesis. The caller makes sure that the line has a comma.
    qsizetype at = line.indexOf(u',') + 1;
    while (at < line.size() && IsBlankOrTab(line[at]))
        ++at;
    const QString second = AssigninArgument(line, at, u" \t,");
    while (at < line.size() && (IsBlankOrTab(line[at]) || line[at] == u','))
        ++at;
    return {second, AssigninArgument(line, at, u" \t)")};
}

QString CrLfLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

bool CSmdlXfer::Convert(const QString &modelPath, const QString &logicTextPath)
{
    // The && keeps the files untouched when the conversion fails.
    return ConvertFile(modelPath) && WriteFiles(logicTextPath);
}

bool CSmdlXfer::ConvertFile(const QString &modelPath)
{
    if (!ReadModelFile(modelPath)) {
        if (!m_cancelled)
            ShowWarningBox(kModelReadFailedMessage + u'\n' + m_error);
        return false;
    }
    const QDir folder = QFileInfo(modelPath).absoluteDir();
    // Only the name counts: a folder in PreLoadFcn cannot bring another file in.
    QString paramName = ParamFileName;
    // The later of the two separators counts, so "cfg\init/params.m" gives "params.m". Without a
    // separator both searches return -1 and the whole name stays.
    paramName = paramName.mid(std::max(paramName.lastIndexOf(u'/'), paramName.lastIndexOf(u'\\')) + 1);
    // An empty name must stay an empty path, because filePath would return the folder itself for
    // it.
    const QString paramPath = paramName.isEmpty() ? QString() : folder.filePath(paramName);
    const stFileContents param = ReadRegularFile(paramPath, kMaxScriptBytes);
    // A parameter file that cannot be read is a warning, not an end: the model is converted
    // without its parameters.
    if (param.status != FileReadStatus::Read) {
        const QString refusal = FileRefusalMessage(paramPath, param.status, kMaxScriptBytes);
        ShowWarningBox(refusal.isEmpty() ? kParamOpenFailedMessage
                                         : kParamOpenFailedMessage + u'\n' + refusal);
    } else if (const stIncomingText script = DecodeIncomingText(param.bytes, paramPath); !script.Read()) {
        ShowWarningBox(script.refusal);
    } else {
        ReadParamText(script.text);
    }
    if (!MatlabFunctionNames.isEmpty()) {
        // Sorting by name fixes the order in which the scripts add their records, whatever order
        // the file system lists them in. A script that cannot be read is passed over, and one that
        // cannot be decoded shows its refusal.
        const QStringList names = folder.entryList({QStringLiteral("*.m")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QString path = folder.filePath(name);
            const stFileContents file = ReadRegularFile(path, kMaxScriptBytes);
            if (file.status != FileReadStatus::Read)
                continue;
            if (const stIncomingText script = DecodeIncomingText(file.bytes, path); script.Read())
                ReadMatlabFunctionText(script.text);
            else
                ShowWarningBox(script.refusal);
        }
    }
    if (!ConvertModel()) {
        if (!m_cancelled)
            ShowWarningBox(kModelReadFailedMessage + u'\n' + m_error);
        return false;
    }
    return true;
}

bool CSmdlXfer::WriteFiles(const QString &logicTextPath)
{
    const QString logic = LogicText();
    const CodePage::Encoded encoded = CodePage::ToCp932(logic);
    // A file that cannot be written is told by the writing, with its name and the reason.
    if (!WriteWholeFile(logicTextPath, encoded.bytes)) {
        ShowWarningBox(kLogicTextConvertFailedMessage);
        return false;
    }
    // The loss warning waits until the file is written, so it speaks of a file that exists.
    if (const QString lost = Cp932LossWarning(logic, encoded); !lost.isEmpty())
        ShowWarningBox(lost);
    WriteWholeFile(ListingPath(logicTextPath), ListingBytes());
    return true;
}

bool CSmdlXfer::ConvertModel()
{
    m_formulaCut = false;
    m_cancelled = false;
    if (!ReadModel())
        return false;
    // Shared by both failures after the model is read, so that no half-built lines or tables are
    // left for a later write.
    const auto leaveNothing = [this] {
        m_leftOut.clear();
        m_outputLines.clear();
        m_listing.clear();
        m_summary.clear();
        ResetTables();
    };
    try {
        GenerateLogicText();
        SortSections();
        // The Goto names go into the member texts and the cones into DecisionInfTBL before the
        // listing is written, because WriteDecisionListing reads both.
        AssignGotoNamesToOutports();
        CollectDecisionInfo();
        WriteDecisionListing();
    } catch (const stReadError &) {
        // Only a stop comes here; the run leaves nothing behind.
        leaveNothing();
        return false;
    }
    // A name that would read back as other text would bring back another tree than the model's.
    if (!m_unreadableLine.isEmpty()) {
        m_error = GetMessageCatalog().SimulinkNameNotReadBack(m_unreadableLine);
        leaveNothing();
        return false;
    }
    return true;
}

void CSmdlXfer::ReadParamText(const QString &text)
{
    for (QString line : TextLines(text)) {
        qsizetype start = 0;
        while (start < line.size() && IsBlankOrTab(line[start]))
            ++start;
        line.remove(0, start);
        // The statement ends at the first semicolon. A line without one, or whose "=" stands
        // behind it as in "a; b = 1;", is skipped.
        const qsizetype semicolon = line.indexOf(u';');
        if (line.startsWith(u'%') || semicolon < 0)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals > semicolon)
            continue;
        // Neither side is trimmed: "Kp = 2.5;" names "Kp " with the value " 2.5".
        Tables.ParamTBL.push_back(
            {line.left(std::max<qsizetype>(equals, 0)), line.mid(equals + 1, semicolon - equals - 1)});
    }
}

void CSmdlXfer::ReadMatlabFunctionText(const QString &text)
{
    const QStringList lines = TextLines(text);
    qsizetype at = 0;
    QString name;
    for (; at < lines.size() && name.isEmpty(); ++at) {
        // The first function line that the model asks for gives the name, cut at "(": "function
        // calc(a)" gives calc. The loop leaves the position on the line after it, where the search
        // for assignin goes on.
        const QStringList tokens = SplitMdlLine(lines[at]);
        if (tokens.size() < 2 || tokens[0] != QLatin1String("function"))
            continue;
        const QString candidate =
            tokens[1].left(tokens[1].indexOf(u'(') < 0 ? tokens[1].size() : tokens[1].indexOf(u'('));
        if (MatlabFunctionNames.contains(candidate))
            name = candidate;
    }
    if (name.isEmpty())
        return;
    // The record's row is noted before the record exists; the push at the end of the method fills
    // it. Nothing else may be added to StateTBL in between.
    const int64_t record = int64_t(Tables.StateTBL.size());
    Tables.FncInfTBL.push_back({name, record, record});
    const int64_t first = int64_t(Tables.MemberStateTBL.size());
    for (; at < lines.size(); ++at) {
        // A mention of assignin without arguments (in a comment, say) assigns nothing.
        if (!lines[at].contains(QLatin1String("assignin")) || !lines[at].contains(u','))
            continue;
        const auto [member, state] = SplitAssignin(lines[at]);
        AddPair(WrapSignal(member), WrapSignal(state));
    }
    // The pairs form the middle range, the one without a condition. The ranges around it start at
    // -1, which the listing takes as absent. Without an assignin line the middle range ends one
    // before its start and so is empty.
    Tables.StateTBL.push_back({-1, -2, first, int64_t(Tables.MemberStateTBL.size()) - 1, -1, -2});
}

QString CSmdlXfer::LogicText() const
{
    QStringList lines;
    lines.reserve(m_outputLines.size());
    for (const QString &line : m_outputLines)
        lines.append(RemoveSignalMarkers(line));
    return CrLfLines(lines);
}

QByteArray CSmdlXfer::LogicTextBytes() const
{
    return CodePage::ToCp932(LogicText()).bytes;
}

// The listing opens in a spreadsheet: a block name or formula of a received model
// that would start a formula there is guarded as text.
QByteArray CSmdlXfer::ListingBytes() const
{
    QStringList lines;
    for (QString line : m_listing) {
        // The markers go before the guard, so that it judges the line as the spreadsheet will see
        // it. The summary lines below were already freed of markers when they were made.
        line.remove(SmdlMarkers::kSignalBegin);
        line.remove(SmdlMarkers::kSignalEnd);
        lines.append(GuardCsvLine(line));
    }
    lines.append(QString());
    for (const QString &line : m_summary)
        lines.append(GuardCsvLine(line));
    return CodePage::ToCp932(CrLfLines(lines)).bytes;
}

QString CSmdlXfer::ListingPath(const QString &logicTextPath)
{
    const QString suffix = QFileInfo(logicTextPath).suffix();
    // The extra 1 takes the dot: "out.txt" loses four characters and becomes "out.csv". A path
    // without a suffix just gets ".csv" added.
    const QString base = suffix.isEmpty() ? logicTextPath : logicTextPath.chopped(suffix.size() + 1);
    return base + QStringLiteral(".csv");
}
