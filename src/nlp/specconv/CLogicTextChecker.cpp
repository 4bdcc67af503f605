/*
 * Finds blocks in a logic text that are closed out of order or not at all. Check() gives each line
 * one Kind through Classify() and drives a stack of awaited closers: an opening line pushes the
 * words it needs, a closing line must match the top. Mismatches, and blocks left open at a heading
 * or at the end, become numbered findings. CheckFileToResults() reads a file, runs Check() on its
 * lines and lists the findings in the results pane.
 */
#include "nlp/specconv/CLogicTextChecker.h"

#include "model/CCoreServices.h"
#include "nlp/specconv/SpecTextFile.h"

#include <QList>
#include <QStringView>

#include <initializer_list>

namespace {

// True when the marks occur in this order, each first occurrence after the one before.
bool InOrder(QStringView line, std::initializer_list<QStringView> marks, qsizetype &position)
{
    // The caller passes position as 0; on success it holds the index of the last mark, from which
    // IsFor() works out where the next part starts. Each search begins at the front of the line,
    // so an early stray mark fails the test: in "if >a<{b}" the ">" at 3 lies before the "<" at 5.
    for (QStringView mark : marks) {
        const qsizetype found = line.indexOf(mark);
        if (found < 0 || found < position)
            return false;
        position = found;
    }
    return true;
}

bool Bracketed(QStringView line, QStringView keyword, std::initializer_list<QStringView> marks)
{
    if (!line.startsWith(keyword))
        return false;
    qsizetype position = 0;
    return InOrder(line, marks, position);
}

// "for <a>{b}; <c>{d}; <e>{f}": three bracketed parts separated by ";".
bool IsFor(QStringView line)
{
    if (!line.startsWith(u"for"))
        return false;
    // Offset of the part being tested. In "for <a>{b}; <c>{d}; <e>{f}" the first ";" is at 10, so
    // the second part starts at 11; its ";" is at 7 within the rest, so the third part starts at
    // 19.
    qsizetype start = 0;
    for (int part = 0; part < 3; ++part) {
        QStringView rest = line.mid(start);
        qsizetype position = 0;
        // The last part needs no ";" behind it.
        const bool last = part == 2;
        if (!(last ? InOrder(rest, {u"<", u">", u"{", u"}"}, position)
                   : InOrder(rest, {u"<", u">", u"{", u"}", u";"}, position)))
            return false;
        start += position + 1;
    }
    return true;
}

bool IsHeading(QStringView line)
{
    // The ".>" may stand anywhere after the "<", so "<1.2.>" is a heading and "<a>" is not.
    return line.startsWith(u'<') && line.indexOf(u".>") >= 1;
}

// Skip and Other both leave the stack alone in Check().
enum class Kind {
    SourceStart,
    SourceEnd,
    Skip,
    Heading,
    If,
    Else,
    Endif,
    Switch,
    Elsw,
    Endsw,
    Loop,
    Endlp,
    While,
    Endwhile,
    For,
    Endfor,
    Other
};

// Source marks and headings are tested on the line as it stands, so an indented one does not
// count; block keywords are tested after leading spaces and tabs are dropped. An "if", "for",
// "while" or "switch" that lacks one of its brackets falls through to Other and opens no block.
Kind Classify(QStringView line)
{
    if (line.startsWith(u"/+原文+/"))
        return Kind::SourceStart;
    if (line.startsWith(u"/-原文-/"))
        return Kind::SourceEnd;
    if (IsHeading(line))
        return Kind::Heading;
    // Indentation is no part of a keyword.
    QStringView body = line;
    while (!body.isEmpty() && (body.front() == u' ' || body.front() == u'\t'))
        body = body.mid(1);
    if (body.isEmpty() || body.startsWith(u"(:"))
        return Kind::Skip;
    if (body.startsWith(u"endfor"))
        return Kind::Endfor;
    if (IsFor(body))
        return Kind::For;
    if (body.startsWith(u"endwhile"))
        return Kind::Endwhile;
    if (Bracketed(body, u"while", {u"while", u"<", u">", u"{", u"}"}))
        return Kind::While;
    if (body.startsWith(u"exitlp"))
        return Kind::Other;
    if (body.startsWith(u"endlp"))
        return Kind::Endlp;
    if (body.startsWith(u"loop"))
        return Kind::Loop;
    if (body.startsWith(u"endsw"))
        return Kind::Endsw;
    if (body.startsWith(u"elsw"))
        return Kind::Elsw;
    if (body.startsWith(u"switch") && Bracketed(body, u"switch", {u"switch", u"<", u">"}))
        return Kind::Switch;
    if (body.startsWith(u"endif"))
        return Kind::Endif;
    if (body.startsWith(u"else"))
        return Kind::Else;
    if (Bracketed(body, u"if", {u"if", u"<", u">", u"{", u"}"}))
        return Kind::If;
    return Kind::Other;
}

class CStackCheck
{
  public:
    explicit CStackCheck(QStringList &findings) : m_findings(findings) {}

    // Becomes true with the 101st error, which is counted but not listed, so exactly 100 findings
    // still let the check go on.
    bool Full() const { return m_errors > CLogicTextChecker::kMaxFindings; }

    void Push(const QString &closer) { m_stack.append(closer); }

    void Expect(const QString &closer, int lineNumber)
    {
        // A closer with nothing open is passed over without a finding.
        if (m_stack.isEmpty())
            return;
        if (m_stack.last() == closer) {
            m_stack.removeLast();
            return;
        }
        // The stack stays as it is after a mismatch, so the awaited word is still expected. With
        // "endif" below "else" on the stack, an "endif" gives a finding here, and ReportOpen()
        // later reports both words if nothing closes them.
        Add(lineNumber, closer);
    }

    // Every block still open, from the outermost one in.
    void ReportOpen(int lineNumber)
    {
        for (const QString &closer : std::as_const(m_stack)) {
            if (Full())
                break;
            Add(lineNumber, closer);
        }
        // Emptied even when the limit cut the reports short, so the next unit function begins with
        // no open block.
        m_stack.clear();
    }

  private:
    void Add(int lineNumber, const QString &closer)
    {
        if (++m_errors > CLogicTextChecker::kMaxFindings)
            return;
        m_findings.append(
            QStringLiteral("%1 %2行が%3構文エラー").arg(m_errors, 4).arg(lineNumber, 6).arg(closer));
    }

    QStringList &m_findings;
    QStringList m_stack;
    int m_errors = 0;
};

} // namespace

QStringList CLogicTextChecker::Check(const QStringList &lines)
{
    QStringList findings;
    CStackCheck stack(findings);
    bool inSource = false;
    int lineNumber = 0;
    for (const QString &line : lines) {
        if (stack.Full())
            break;
        ++lineNumber;
        const Kind kind = Classify(line);
        // Between the two source marks headings and keywords are ignored, but the lines have
        // already been counted, so the numbers in the findings match the file.
        if (kind == Kind::SourceStart || kind == Kind::SourceEnd) {
            inSource = kind == Kind::SourceStart;
            continue;
        }
        if (inSource)
            continue;
        switch (kind) {
        case Kind::Heading:
            // A heading starts the next unit function: what is still open stays open for good.
            stack.ReportOpen(lineNumber);
            break;
        case Kind::If:
            // Pushed in reverse: "else" lies on top and has to come before "endif". The switch
            // case works the same way with "elsw" and "endsw".
            stack.Push(QStringLiteral("endif"));
            stack.Push(QStringLiteral("else"));
            break;
        case Kind::Else:
            stack.Expect(QStringLiteral("else"), lineNumber);
            break;
        case Kind::Endif:
            stack.Expect(QStringLiteral("endif"), lineNumber);
            break;
        case Kind::Switch:
            stack.Push(QStringLiteral("endsw"));
            stack.Push(QStringLiteral("elsw"));
            break;
        case Kind::Elsw:
            stack.Expect(QStringLiteral("elsw"), lineNumber);
            break;
        case Kind::Endsw:
            stack.Expect(QStringLiteral("endsw"), lineNumber);
            break;
        case Kind::Loop:
            // The Endlp case must pass this same word to Expect(); it is also the word the finding
            // shows.
            stack.Push(QStringLiteral("endloop"));
            break;
        case Kind::Endlp:
            stack.Expect(QStringLiteral("endloop"), lineNumber);
            break;
        case Kind::While:
            stack.Push(QStringLiteral("endwhile"));
            break;
        case Kind::Endwhile:
            stack.Expect(QStringLiteral("endwhile"), lineNumber);
            break;
        case Kind::For:
            stack.Push(QStringLiteral("endfor"));
            break;
        case Kind::Endfor:
            stack.Expect(QStringLiteral("endfor"), lineNumber);
            break;
        default:
            break;
        }
    }
    // Blocks still open at the end are reported with the number of the last line.
    if (!stack.Full())
        stack.ReportOpen(lineNumber);
    return findings;
}

bool CLogicTextChecker::CheckFileToResults(const QString &path)
{
    CCoreServices *services = CCoreServices::Instance();
    QStringList lines;
    QString error;
    if (!SpecTextFile::ReadLines(path, lines, error)) {
        if (services)
            services->MessageBox(error, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
        return false;
    }
    // Without services there is nowhere to list findings, but the file could be read, so this is a
    // success. The return value says nothing about findings in either case.
    if (!services)
        return true;
    services->ClearResults();
    services->ShowResults();
    services->AddResultLine(path, 0, 0);
    for (const QString &finding : Check(lines))
        services->AddResultLine(finding, 0, 0);
    return true;
}
