// Reading the sources: comments, conditional sections, #include and #define lines and
// class declarations taken out, the kept lines joined into one text per file.

#include "catalogue/Cp932LossWarning.h"
#include "docfile/FileRefusal.h"
#include "docfile/SafeSave.h"
#include "importers/C2zupText.h"
#include "importers/CC2zupXfer.h"
#include "model/CoreServiceCalls.h"
#include "model/TextUtilities.h"
#include "platform/core/CodePage.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

const QString CC2zupXfer::kOpenFailedMessage = QStringLiteral("ソースファイルのオープンに失敗しました。");
const QString CC2zupXfer::kReadFailedMessage = QStringLiteral("ソースファイルの読み込みに失敗しました。");
const QString CC2zupXfer::kTooLargeMessage = QStringLiteral("ファイルサイズが大きすぎます。");
// Filled with kMaxLogicTextChars >> 20, so a cap counted in characters is told in units of
// 1,048,576 characters.
const QString CC2zupXfer::kTooLargeLogicMessage =
    QStringLiteral("変換した論理記述が上限 (%1 MB) を超えるため、変換できません。");
// %1 takes the head that was refused and %2 kMaxNesting; ScanFunctionHeads returns it when that
// many bodies already enclose the head.
const QString CC2zupXfer::kTooDeepHeadsMessage =
    QStringLiteral("関数 %1 が関数定義の中に上限 (%2) を超えて入れ子になっているため、変換できません。");
const QString CC2zupXfer::kTooDeepMessage =
    QStringLiteral("関数 %1 の制御文の入れ子が上限 (%2) を超えているため、変換できません。");

QString CC2zupXfer::StatementNotReadMessage(const QString &path, qsizetype line, const QString &statement)
{
    if (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()))
        return QStringLiteral(
                   "ソースを読み込みませんでした。%1 の %2 行目の文「%3」は、変換が読めないブロック "
                   "(ラムダ式、try・catch ブロック、do-while ループ、関数の中で定義した型など) "
                   "を含んでいます。"
                   "ソースを書き換えるか、そのファイルをフォルダーから外してから、もう一度読み込んでください"
                   "。")
            .arg(path)
            .arg(line)
            .arg(statement);
    return QStringLiteral(
               "The sources were not imported: %1, line %2, holds the statement \"%3\", which holds a "
               "block of its own (a lambda, a try or catch block, a do-while loop or a type defined in "
               "the function) that the conversion cannot read. Rewrite it in the source, or move that "
               "file out of the folder, and import again.")
        .arg(path)
        .arg(line)
        .arg(statement);
}

namespace {

// A character literal is at most this long: '\x41' and the like.
constexpr qsizetype kMaxCharLiteral = 10;

// The last position of the string literal opened at i; the line's last position when unclosed.
qsizetype StringEnd(QStringView line, qsizetype i)
{
    // A backslash takes the next character with it, so an escaped quote does not close the
    // literal: in "a\"b" the scan goes 1, 2, 4, 5 and returns 5. The jump may pass the end of the
    // line, which counts as unclosed.
    qsizetype j = i + 1;
    while (j < line.size()) {
        if (line[j] == u'\\')
            j += 2;
        else if (line[j] == u'"')
            return j;
        else
            ++j;
    }
    return line.size() - 1;
}

// The closing quote of a character literal opened at i; -1 for an apostrophe that opens none.
qsizetype CharEnd(QStringView line, qsizetype i)
{
    // The search is bounded so that a lone apostrophe, as in 1'000, does not hide the code after
    // it. The empty pair '' is no literal either, while '\'' ends at i + 3 because the escape is
    // stepped over.
    qsizetype j = i + 1;
    while (j < line.size() && j <= i + kMaxCharLiteral) {
        if (line[j] == u'\\')
            j += 2;
        else if (line[j] == u'\'')
            return j == i + 1 ? -1 : j;
        else
            ++j;
    }
    return -1;
}

// The code of one line without its comments; the block-comment state goes from line to line.
QString StripComments(QStringView line, bool &inBlock)
{
    // Written through a pointer: the code is never longer than the line.
    QString code(line.size(), Qt::Uninitialized);
    QChar *out = code.data();
    const auto finish = [&code, &out] {
        code.truncate(out - code.constData());
        return code;
    };
    qsizetype i = 0;
    while (i < line.size()) {
        // Inside a block comment neither quotes nor // mean anything; just the closing marker is
        // looked for. A line without one gives up the rest and leaves inBlock set for the next
        // call.
        if (inBlock) {
            const qsizetype close = line.indexOf(u"*/", i);
            if (close < 0)
                return finish();
            inBlock = false;
            i = close + 2;
            continue;
        }
        const QChar c = line[i];
        qsizetype literalEnd = -1;
        if (c == u'"')
            literalEnd = StringEnd(line, i);
        else if (c == u'\'')
            literalEnd = CharEnd(line, i);
        if (literalEnd >= 0) {
            out = std::copy(line.begin() + i, line.begin() + literalEnd + 1, out);
            i = literalEnd + 1;
            continue;
        }
        if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'/')
            return finish();
        if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'*') {
            inBlock = true;
            i += 2;
            continue;
        }
        *out++ = c;
        ++i;
    }
    return finish();
}

QString CollapseSpaces(const QString &line)
{
    // A leading run of blanks shrinks to one blank and is kept, while trailing blanks go: two
    // tabs, "if (a)" and two blanks become " if (a)". The condition keywords, such as " if(", are
    // searched for with that leading blank.
    QString collapsed(line.size(), Qt::Uninitialized);
    QChar *const first = collapsed.data();
    QChar *out = first;
    for (QChar c : line) {
        if (c == u'\t' || c == u'\r')
            c = u' ';
        if (c == u' ' && out != first && out[-1] == u' ')
            continue;
        *out++ = c;
    }
    while (out != first && out[-1] == u' ')
        --out;
    collapsed.truncate(out - first);
    return collapsed;
}

bool ContainsWord(QStringView line, QStringView word)
{
    // A hit inside a longer identifier is passed over and the search goes on one character
    // further: in "subclass class" the hit at 3 fails on the "b" before it, the one at 9 succeeds.
    for (qsizetype at = line.indexOf(word); at >= 0; at = line.indexOf(word, at + 1)) {
        const bool before = at == 0 || !C2zupText::IsIdentifierChar(line[at - 1]);
        const qsizetype after = at + word.size();
        if (before && (after >= line.size() || !C2zupText::IsIdentifierChar(line[after])))
            return true;
    }
    return false;
}

// Physical lines, a line that ends in "\" joined with the next one, with the source line
// each starts on.
QStringList LogicalLines(const QString &raw, std::vector<int> &firstLines)
{
    QStringList lines;
    QString pending;
    int number = 0;
    int first = 1;
    bool continued = false;
    for (QStringView line : QStringView(raw).split(u'\n')) {
        ++number;
        if (!continued)
            first = number;
        // The carriage return has to go first, or a backslash before a CR LF line end would not be
        // the last character and the join would be missed.
        if (line.endsWith(u'\r'))
            line.chop(1);
        continued = line.endsWith(u'\\');
        if (continued) {
            pending += line.chopped(1);
            continue;
        }
        lines.append(pending + line);
        firstLines.push_back(first);
        pending.clear();
    }
    // A text whose last line ends in a backslash has no next line to join, so what has gathered is
    // added here rather than lost.
    if (continued) {
        lines.append(pending);
        firstLines.push_back(first);
    }
    return lines;
}

QString FirstWord(QStringView text)
{
    // Just a blank ends the word; the callers pass text in which CollapseSpaces has already turned
    // tabs into blanks.
    text = text.trimmed();
    const qsizetype end = text.indexOf(u' ');
    return (end < 0 ? text : text.left(end)).toString();
}

bool StartsWithDirective(QStringView line, QStringView directive)
{
    if (!line.startsWith(directive))
        return false;
    // The character after the directive must not continue the word, so "#if" does not match a line
    // that starts with "#ifdef".
    return line.size() == directive.size() || !C2zupText::IsIdentifierChar(line[directive.size()]);
}

// The skipped-class rule: a class with a base list whose "{" is on a later line is
// dropped up to the line that closes its braces.
struct stClassTracker
{
    // Counted over all the kept code of a file, not just within classes, so a class is recognised
    // only on a line that ends outside every brace.
    int depth = 0;
    // Tells a return to depth 0 from never having left it: the lines between a class head and its
    // "{" are also at depth 0 and must not end the skipping.
    bool braceOpened = false;
    bool inClass = false;

    // Takes the lines in file order, as the state carries over. "class A : public B" sets inClass
    // and is dropped, and so are "{" and the members; at "};" the depth is 0 again, inClass is
    // cleared, and that closing line itself is kept. With the "{" on the head line the depth is 1
    // at the test, so that class stays.
    bool Keep(QStringView line)
    {
        CLiteralRanges literals;
        literals.Scan(line, {line.size()});
        bool hasColon = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (const qsizetype end = literals.LiteralEnd(i); end >= 0) {
                i = end;
                continue;
            }
            if (line[i] == u'{') {
                ++depth;
                braceOpened = true;
            } else if (line[i] == u'}') {
                // Held at 0 so that a surplus "}" cannot push the count below zero, after which
                // later classes would not be seen at depth 0.
                depth = std::max(depth - 1, 0);
            } else if (line[i] == u':') {
                hasColon = true;
            }
        }
        if (depth == 0) {
            if (braceOpened) {
                braceOpened = false;
                inClass = false;
            }
            if (hasColon && ContainsWord(line, u"class"))
                inClass = true;
        }
        return !inClass;
    }
};

QString HeaderKey(const QString &path)
{
    // Cuts the file name at its first ".h" in either case, so "Foo.H" gives "Foo", the form in
    // which Preprocess stores an include of "Foo.h".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QStringLiteral(".h"), 0, Qt::CaseInsensitive);
    return dot < 0 ? name : name.left(dot);
}

QString LowerSuffix(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.mid(dot)).toLower();
}

// Writes the text with CR LF line ends through the one door for files, which tells a failure;
// the warning about characters CP932 lacks goes to lost.
bool WriteCp932File(const QString &path, const QString &text, QString *lost = nullptr)
{
    // The line ends are converted before the encoding, and the same text is compared with its
    // encoded form for the loss warning. The warning is set even when the write then fails.
    const QString crlf = WithCrLf(text);
    const CodePage::Encoded encoded = CodePage::ToCp932(crlf);
    if (lost)
        *lost = Cp932LossWarning(crlf, encoded);
    return WriteWholeFile(path, encoded.bytes);
}

} // namespace

void CLiteralRanges::Scan(QStringView text, const std::vector<qsizetype> &lineEnds)
{
    // Each entry of lineEnds is the position just after a line, in rising order. The joined text
    // holds no line ends, so these bounds are what keeps an unclosed quote from running into the
    // next line. The ranges come out sorted, apart from one another and with both quotes included,
    // which LiteralEnd relies on.
    m_ranges.clear();
    m_startedBefore = 0;
    qsizetype lineStart = 0;
    for (qsizetype lineEnd : lineEnds) {
        const QStringView line = text.mid(lineStart, lineEnd - lineStart);
        for (qsizetype i = 0; i < line.size(); ++i) {
            qsizetype end = -1;
            if (line[i] == u'"')
                end = StringEnd(line, i);
            else if (line[i] == u'\'')
                end = CharEnd(line, i);
            if (end < 0)
                continue;
            m_ranges.emplace_back(lineStart + i, lineStart + end);
            i = end;
        }
        lineStart = lineEnd;
    }
}

qsizetype CLiteralRanges::LiteralEnd(qsizetype position) const
{
    // A few ranges are stepped over from the last lookup; further ones are found by halving.
    constexpr size_t kSteps = 8;
    // The count of ranges that start at or before the position asked last. It is updated even
    // though the method is const, because scans mostly ask for neighbouring positions. With ranges
    // 2-5 and 9-12, position 10 gives count 2 and returns 12; position 7 then lies before the
    // second start, the halving gives count 1, and as 7 is past 5 the answer is -1.
    size_t after = m_startedBefore;
    const bool forward = after == 0 || m_ranges[after - 1].first <= position;
    size_t steps = 0;
    while (forward && steps < kSteps && after < m_ranges.size() && m_ranges[after].first <= position) {
        ++after;
        ++steps;
    }
    if (!forward || steps == kSteps) {
        after = size_t(std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                                        [](qsizetype p, const auto &range) { return p < range.first; }) -
                       m_ranges.begin());
    }
    m_startedBefore = after;
    if (after == 0)
        return -1;
    const auto &range = m_ranges[after - 1];
    return position <= range.second ? range.second : -1;
}

stIncomingText CC2zupXfer::DecodeSource(const QByteArray &bytes, const QString &path)
{
    return DecodeIncomingText(bytes, path);
}

void CC2zupXfer::AddSourceText(const QString &path, const QString &text)
{
    // The suffix decides the role in Convert: headers supply just defines, .cpp files supply
    // functions. A file with another suffix is passed over without a message.
    const QString suffix = LowerSuffix(path);
    if (suffix == u".h")
        m_headers.push_back({path, text});
    else if (suffix == u".cpp")
        m_sources.push_back({path, text});
}

QString CC2zupXfer::ReadRefusal(const QString &path, FileReadStatus status)
{
    const QString reason = FileRefusalMessage(path, status, kMaxSourceBytes);
    switch (status) {
    case FileReadStatus::TooLarge:
        return kTooLargeMessage + u'\n' + reason;
    case FileReadStatus::NotRegularFile:
        return kOpenFailedMessage + u'\n' + reason;
    case FileReadStatus::ReadFailed:
        return kReadFailedMessage;
    default:
        return kOpenFailedMessage;
    }
}

bool CC2zupXfer::Step(int from, int to, qsizetype done, qsizetype total)
{
    // A stop is final: once the hook has returned false it is not asked again, and each later call
    // fails at once. This lets nested loops unwind by testing the result alone.
    if (m_stopped)
        return false;
    if (!m_stepHook)
        return true;
    // Multiplied before dividing, since the division is on integers: from 10 to 20 with 1 of 4
    // done reports 12. A total of 0 is raised to 1 to avoid dividing by zero.
    m_stopped = !m_stepHook(from + int((to - from) * done / std::max<qsizetype>(total, 1)));
    return !m_stopped;
}

bool CC2zupXfer::ReadSourceFiles(const QStringList &paths)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!Step(kReadingAt, kHeadersAt, i, paths.size()))
            return false;
        const QString &path = paths[i];
        const stFileContents file = ReadRegularFile(path, kMaxSourceBytes);
        if (file.status != FileReadStatus::Read) {
            ShowWarningBox(ReadRefusal(path, file.status));
            return false;
        }
        const stIncomingText source = DecodeSource(file.bytes, path);
        if (!source.Read()) {
            ShowWarningBox(source.refusal);
            return false;
        }
        AddSourceText(path, source.text);
    }
    return true;
}

bool CC2zupXfer::Transfer(const QStringList &paths, const QString &logicTextPath)
{
    if (!ReadSourceFiles(paths))
        return false;
    // Convert empties the collected sources and headers before it returns, so a further conversion
    // needs them added again.
    const stC2zupOutput output = Convert();
    if (output.stopped)
        return false;
    if (!output.error.isEmpty()) {
        ShowWarningBox(output.error);
        return false;
    }
    QString lost;
    if (logicTextPath.isEmpty()) {
        ShowWarningBox(kOpenFailedMessage);
        return false;
    }
    if (!WriteCp932File(logicTextPath, output.logicText, &lost))
        return false;
    // Set only after the file has been written, and in the CR LF form that went into the encoding,
    // not in the LF form of the output.
    m_writtenLogicText = WithCrLf(output.logicText);
    if (!lost.isEmpty())
        ShowWarningBox(lost);
    // The dumps only help the user look into a conversion; one that cannot be written is told and passed
    // over.
    WriteCp932File(logicTextPath + QStringLiteral("8.txt"), output.defineDump);
    // Both dump names are appended to the full path, extension included: "x.txt" gets "x.txt8.txt"
    // and "x.txt.csv".
    WriteCp932File(logicTextPath + QStringLiteral(".csv"), output.callDump);
    return true;
}

// The first match wins: the included headers in the order of their #include lines, then the file's
// own defines. An empty value differs from nullopt: a name defined without a value satisfies
// #ifdef, but is no number for #if.
std::optional<QString> CC2zupXfer::ResolveMacro(const QString &word, const stScannedText &file) const
{
    if (word == u"0" || word == u"1")
        return word;
    for (const QString &include : file.includes) {
        auto header = m_headerKeys.find(include);
        if (header == m_headerKeys.end())
            continue;
        for (const stDefineTBL &define : m_headerDefines[*header].defines) {
            if (define.Name == word)
                return define.Value;
        }
    }
    for (const stDefineTBL &define : file.defines) {
        if (define.Name == word)
            return define.Value;
    }
    return std::nullopt;
}

// Handles a conditional directive; true when the line was one (it is then dropped).
bool CC2zupXfer::EvaluateConditional(QStringView line, std::vector<uint8_t> &stack,
                                     const stScannedText &file) const
{
    // The stack has one entry per open conditional, and an entry is 1 only when the enclosing one
    // is too. The top entry alone therefore tells whether a line is active.
    const bool outerActive = stack.empty() || stack.back() == 1;
    if (StartsWithDirective(line, u"#ifdef") || StartsWithDirective(line, u"#ifndef")) {
        const bool ifdef = StartsWithDirective(line, u"#ifdef");
        const bool defined = ResolveMacro(FirstWord(line.mid(ifdef ? 6 : 7)), file).has_value();
        // The section is active when the name's state matches the directive: defined under #ifdef,
        // or not defined under #ifndef.
        stack.push_back(outerActive && defined == ifdef ? 1 : 0);
        return true;
    }
    if (StartsWithDirective(line, u"#if")) {
        const QString word = FirstWord(line.mid(3));
        bool isNumber = false;
        // Base 0 accepts C notation, so 0x10 counts as 16. A word that is no number is resolved
        // once as a macro; an unknown name, or a value that is itself no number, leaves isNumber
        // false and the section inactive.
        qlonglong value = word.toLongLong(&isNumber, 0);
        if (!isNumber) {
            const std::optional<QString> resolved = ResolveMacro(word, file);
            value = resolved ? resolved->trimmed().toLongLong(&isNumber, 0) : 0;
        }
        stack.push_back(outerActive && isNumber && value != 0 ? 1 : 0);
        return true;
    }
    // Turned over only when the enclosing section is active: 1,0 becomes 1,1, but 0,0 stays, so an
    // #else cannot revive code inside a skipped section.
    if (StartsWithDirective(line, u"#else")) {
        // An #else without an #if has nothing to turn over.
        if (!stack.empty() && (stack.size() == 1 || stack[stack.size() - 2] == 1))
            stack.back() = stack.back() == 1 ? 0 : 1;
        return true;
    }
    if (StartsWithDirective(line, u"#endif")) {
        if (!stack.empty())
            stack.pop_back();
        return true;
    }
    return false;
}

CC2zupXfer::stScannedText CC2zupXfer::Preprocess(const QString &raw, int at)
{
    // A file may hold millions of lines: the hook is asked now and then within it.
    constexpr qsizetype kLinesBetweenSteps = 4096;
    stScannedText file;
    std::vector<uint8_t> stack;
    stClassTracker classes;
    bool inBlock = false;
    std::vector<int> firstLines;
    const QStringList lines = LogicalLines(raw, firstLines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The empty result is not used as a conversion: m_stopped is set by then, and Convert
        // throws its output away.
        if (i % kLinesBetweenSteps == kLinesBetweenSteps - 1 && !Step(at, at, 0, 1))
            return {};
        const QString &physical = lines[i];
        // Comments are stripped even from lines that a conditional will drop, since a block
        // comment may open in a skipped section and close after it.
        const QString line = CollapseSpaces(StripComments(physical, inBlock));
        // The trimmed view serves the tests only. The text keeps the line's leading blank, which
        // separates it from the line before once the line ends are gone.
        const QStringView code = QStringView(line).trimmed();
        if (code.isEmpty())
            continue;
        // Must come before the test for inactive sections: directives nested in skipped code still
        // have to push and pop, or an inner #endif would close the outer section.
        if (EvaluateConditional(code, stack, file))
            continue;
        if (!stack.empty() && stack.back() == 0)
            continue;
        if (StartsWithDirective(code, u"#include")) {
            const QStringView rest = code.mid(8).trimmed();
            if (rest.startsWith(u'"')) {
                const qsizetype close = rest.indexOf(u'"', 1);
                // Without a closing quote the name runs to the end of the line. For "Foo.h" the
                // closing quote is at 6, the name is the 5 characters between, and "Foo" is
                // stored.
                const QStringView name = rest.mid(1, (close < 0 ? rest.size() : close) - 1);
                const qsizetype dot = name.indexOf(u'.');
                file.includes.append((dot < 0 ? name : name.left(dot)).toString());
            }
            continue;
        }
        if (StartsWithDirective(code, u"#define")) {
            const QStringView rest = code.mid(7).trimmed();
            const qsizetype space = rest.indexOf(u' ');
            const QString name = (space < 0 ? rest : rest.left(space)).toString();
            const QString value = space < 0 ? QString() : rest.mid(space + 1).trimmed().toString();
            // Conditions need one word, the dump and the header filter the whole value: "#define N
            // 1 + 2" is kept as "1" here and as "1 + 2" in keptDefines.
            file.defines.push_back({name, FirstWord(value)});
            file.keptDefines.push_back({name, value});
            continue;
        }
        // The tracker sees just the lines that survived so far, so braces in inactive sections or
        // in #define lines do not disturb its depth.
        if (!classes.Keep(code))
            continue;
        QString kept = line;
        // Brings "if (" and "if(" to one form, which the keyword searches and the lookup of callee
        // names depend on. One blank is enough to look for because runs are already collapsed.
        kept.replace(QStringLiteral(" ("), QStringLiteral("("));
        file.text += kept;
        // Grows in step with lineNumbers, so a position in the joined text can be traced back to
        // its source line.
        file.lineEnds.push_back(file.text.size());
        file.lineNumbers.push_back(firstLines[size_t(i)]);
    }
    // Runs once the text is complete, and before the brace matching, which needs the literals.
    file.literals.Scan(file.text, file.lineEnds);
    file.braces = C2zupText::MatchBraces(file.text, file.literals);
    for (const auto &[open, close] : file.braces) {
        file.opens.push_back(open);
        if (close != C2zupText::kNone)
            file.closes.push_back(close);
    }
    // The closing positions come in the order of their opening braces, so nested pairs are out of
    // order: "{a{b}c}" yields 6, 4. BracesBalance counts them by binary search and needs them
    // rising.
    std::sort(file.closes.begin(), file.closes.end());
    return file;
}

void CC2zupXfer::ReadHeaderDefines(const stSourceFile &header, int at)
{
    // The header's own conditionals are resolved against the headers read before it, so the order
    // of m_headers matters.
    const stScannedText scanned = Preprocess(header.raw, at);
    stHeaderRange range{header.path, {}};
    for (const stDefineTBL &define : scanned.keptDefines) {
        if (define.Value.isEmpty() || define.Value == u"0" || define.Value == u"1")
            range.defines.push_back(define);
    }
    // A header with no empty, 0 or 1 define gets no key, so ResolveMacro passes over its include
    // and the define dump does not list it.
    if (range.defines.empty())
        return;
    // The size before the push is the index the new entry will have, so the key has to be inserted
    // first.
    m_headerKeys.insert(HeaderKey(header.path), int(m_headerDefines.size()));
    m_headerDefines.push_back(std::move(range));
}
