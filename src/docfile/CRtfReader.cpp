/*
 * Turns RTF text into paragraphs of formatted runs, keeping pictures, objects and ignorable groups
 * as raw bytes. One forward pass holds a stack of group states, and the top state's destination
 * decides whether a byte becomes text, part of a font name, the end of a colour or nothing. Bytes
 * from 0x80 up wait in a buffer to be decoded together as code page 932, so the buffer is flushed
 * before the format, paragraph or group changes. Font and colour numbers are looked up as they are
 * met, so the tables must precede the text using them. The first failure ends the pass, and Read
 * then gives an error text and no content.
 */
#include "docfile/CRtfReader.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/RtfControlWord.h"
#include "model/Palette.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr int64_t kMaxHalfPoints = 3276; // 1638 points, within the format's 16 bits
// 12 points, for text before any size is given, after \plain and for an \fs without a number.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxUnicodeSkip = 16;
// Bounds only the look-ahead in IsKeptGroupAt; a longer word could not match there anyway.
constexpr int kMaxControlWordLength = 32;

enum class Destination { Text, FontTable, ColorTable, Skip };

struct stState
{
    stCharFormat format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

using stControl = stRtfControl;

// A first byte of a double-byte character of the "Japanese" code page.
bool IsLeadByte(uint8_t byte)
{
    // 0xA0 to 0xDF lie between the two ranges because the half-width katakana there are single
    // bytes.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Destinations whose text is not content: read past, not kept.
bool IsSkippedDestination(const QByteArray &word)
{
    static const char *const words[] = {"stylesheet",   "info",
                                        "header",       "footer",
                                        "headerl",      "headerr",
                                        "footerl",      "footerr",
                                        "footnote",     "pntext",
                                        "pntxta",       "pntxtb",
                                        "nonshppict",   "xmlnstbl",
                                        "listtable",    "rsidtbl",
                                        "generator",    "listoverridetable",
                                        "themedata",    "colorschememapping",
                                        "latentstyles", "datastore",
                                        "fldinst",      "filetbl",
                                        "revtbl",       "bkmkstart",
                                        "bkmkend"};
    return std::any_of(std::begin(words), std::end(words), [&word](const char *w) { return word == w; });
}

// An unknown word gives a null character, which ApplyControl takes as the sign to try the word as
// formatting.
QChar NamedCharacter(const QByteArray &word)
{
    static const std::map<QByteArray, char16_t> names = {
        {"emdash", u'\u2014'},    {"endash", u'\u2013'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"enspace", u'\u2002'},
        {"emspace", u'\u2003'},   {"qmspace", u'\u2005'}};
    const auto it = names.find(word);
    return it == names.end() ? QChar() : QChar(it->second);
}

class Parser
{
  public:
    explicit Parser(QByteArrayView rtf) : m_rtf(rtf) {}

    bool Run();
    QString Error() const { return m_error; }
    stRtfContent TakeContent() { return std::move(m_content); }

  private:
    bool Fail(const QString &message)
    {
        // Returns false so that a caller can store the message and stop in one statement.
        m_error = message;
        return false;
    }
    stState &State() { return m_stack.back(); }
    bool OpenGroup();
    bool CloseGroup();
    bool ReadControl(stControl &control);
    bool ApplyControl(const stControl &control);
    void ApplyFormatWord(const stControl &control);
    bool IsKeptGroupAt(qsizetype position) const;
    bool FindGroupEnd(qsizetype start, qsizetype &end);
    void AddByte(char byte);
    void AddText(const QString &text);
    void FlushBytes();
    void CommitFontName();
    void CommitColor();
    stCharFormat DefaultFormat() const;

    QByteArrayView m_rtf;
    qsizetype m_pos = 0;
    QString m_error;
    // The first entry stands outside every group, so a size of 2 means directly inside the
    // document's own group.
    std::vector<stState> m_stack;
    stRtfContent m_content;
    QByteArray m_pendingBytes;
    bool m_needTrailByte = false;
    // Set by the first text, paragraph mark, \pard or kept group; OpenGroup uses it to tell the
    // header from the body.
    bool m_bodyStarted = false;
    int m_skipCount = 0;
    // Font table.
    std::map<int64_t, QString> m_fonts;
    int64_t m_defaultFont = 0;
    // -1 while no font entry is open, so that a name without a number is not stored.
    int64_t m_tableFont = -1;
    QByteArray m_fontName;
    QString m_fontNameText;
    // Colour table.
    std::vector<uint32_t> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;
};

stCharFormat Parser::DefaultFormat() const
{
    stCharFormat format;
    // Finds nothing until the font table has been read; the face then stays as a fresh format has
    // it.
    const auto it = m_fonts.find(m_defaultFont);
    if (it != m_fonts.end() && !it->second.isEmpty())
        format.Face = it->second;
    format.Size = uint16_t(kDefaultHalfPoints * kRtfTenthsPerHalfPoint);
    return format;
}

bool Parser::Run()
{
    if (!m_rtf.startsWith("{\\rtf"))
        return Fail(GetMessageCatalog().RtfNoRtfStart());
    // AddText, OpenGroup and others use the last paragraph unchecked, so one must exist from the
    // start. Empty text therefore still yields one paragraph.
    m_content.Paragraphs.append(stRtfParagraph());
    stState root;
    root.format = DefaultFormat();
    m_stack.push_back(root); // the state outside every group
    while (m_pos < m_rtf.size()) {
        const char c = m_rtf[m_pos];
        if (c == '{') {
            if (!OpenGroup())
                return false;
            continue;
        }
        if (c == '}') {
            ++m_pos;
            if (!CloseGroup())
                return false;
            if (m_stack.size() == 1)
                return true; // the closing brace of the document; what follows is not read
            continue;
        }
        if (c == '\\') {
            stControl control;
            if (!ReadControl(control) || !ApplyControl(control))
                return false;
            continue;
        }
        ++m_pos;
        if (c == '\r' || c == '\n')
            continue;
        AddByte(c);
    }
    return Fail(GetMessageCatalog().RtfGroupsNotClosed());
}

bool Parser::OpenGroup()
{
    // The stack holds one entry more than there are open groups, so exactly kMaxDepth groups may
    // be open and the next one is refused.
    if (int(m_stack.size()) > CRtfReader::kMaxDepth)
        return Fail(GetMessageCatalog().RtfNestedTooDeeply(CRtfReader::kMaxDepth));
    if (m_stack.size() > 1 && State().destination == Destination::Text && IsKeptGroupAt(m_pos)) {
        const qsizetype start = m_pos;
        qsizetype end = 0;
        if (!FindGroupEnd(start, end))
            return false;
        // Before the body starts, a kept group directly in the document's group belongs to the
        // header and is passed over without a run, as in {\rtf1{\*\generator X;}\pard.
        const bool header = !m_bodyStarted && m_stack.size() == 2;
        if (!header) {
            // Text still waiting stands before the group and must get its run first.
            FlushBytes();
            stRtfRun run;
            run.Format = State().format;
            run.Group = m_rtf.sliced(start, end - start).toByteArray();
            m_content.Paragraphs.back().Runs.append(run);
            m_bodyStarted = true;
        }
        m_pos = end;
        return true;
    }
    FlushBytes();
    ++m_pos;
    m_stack.push_back(State());
    return true;
}

bool Parser::CloseGroup()
{
    // Must come before the state is dropped, as the waiting bytes belong to the closing group's
    // format and destination.
    FlushBytes();
    if (m_stack.size() <= 1)
        return Fail(GetMessageCatalog().RtfClosesTooManyGroups());
    const Destination closed = State().destination;
    m_stack.pop_back();
    // Entries often have groups of their own inside the table, so only the step out of the table
    // itself counts as its end.
    if (closed == Destination::FontTable && State().destination != Destination::FontTable) {
        CommitFontName();
        // The default font is known only now; text outside any group takes it.
        const stCharFormat defaults = DefaultFormat();
        for (stState &state : m_stack)
            state.format.Face = defaults.Face;
    }
    m_skipCount = 0;
    return true;
}

// An object, a picture or an ignorable destination ("\*") of the text.
bool Parser::IsKeptGroupAt(qsizetype position) const
{
    qsizetype i = position + 1;
    while (i < m_rtf.size() && (m_rtf[i] == '\r' || m_rtf[i] == '\n'))
        ++i;
    if (i + 1 >= m_rtf.size() || m_rtf[i] != '\\')
        return false;
    if (m_rtf[i + 1] == '*')
        return true;
    // For {\pict\wmetafile8 the scan stops at the second backslash and the word is "pict";
    // comparing the whole word keeps longer words that begin alike from matching.
    qsizetype j = i + 1;
    while (j < m_rtf.size() && IsRtfLetter(m_rtf[j]) && j - i <= kMaxControlWordLength)
        ++j;
    const QByteArrayView word = m_rtf.sliced(i + 1, j - i - 1);
    return word == "object" || word == "pict";
}

// Finds the position just past the brace matching the one at start. In {\pict{a}b} the depth goes
// 1, 2, 1, 0 and the end is start + 11. It moves m_pos while looking, so the caller must set it
// afterwards.
bool Parser::FindGroupEnd(qsizetype start, qsizetype &end)
{
    int depth = 0;
    const int outer = int(m_stack.size());
    qsizetype i = start;
    while (i < m_rtf.size()) {
        const char c = m_rtf[i];
        if (c == '{') {
            // The same limit as in OpenGroup: outer already counts the entry outside every group,
            // hence the 1 added.
            if (outer + ++depth > CRtfReader::kMaxDepth + 1)
                return Fail(GetMessageCatalog().RtfNestedTooDeeply(CRtfReader::kMaxDepth));
            ++i;
            continue;
        }
        if (c == '}') {
            ++i;
            if (--depth == 0) {
                end = i;
                return true;
            }
            continue;
        }
        if (c != '\\') {
            ++i;
            continue;
        }
        // Controls are read whole so that an escaped \{ or \} does not count as a brace.
        m_pos = i;
        stControl control;
        if (!ReadControl(control))
            return false;
        i = m_pos;
        // The raw bytes after \bin may contain braces or backslashes and must be jumped over. The
        // length is compared with what remains before it is added, so a huge number cannot
        // overflow the position.
        if (control.word == "bin" && control.hasParameter) {
            if (control.parameter < 0 || control.parameter > m_rtf.size() - i)
                return Fail(GetMessageCatalog().RtfBinaryPastEnd());
            i += qsizetype(control.parameter);
        }
    }
    return Fail(GetMessageCatalog().RtfGroupsNotClosed());
}

bool Parser::ReadControl(stControl &control)
{
    if (!ReadRtfControl(m_rtf, m_pos, control))
        return Fail(GetMessageCatalog().RtfEndsInControlWord());
    return true;
}

bool Parser::ApplyControl(const stControl &control)
{
    stState &state = State();
    if (control.word.isEmpty()) {
        switch (control.symbol) {
        case '\'':
            // Goes the same way as a plain byte, so \'82\'a0 joins into one double-byte character.
            if (control.hasParameter)
                AddByte(char(control.parameter));
            return true;
        case '\\':
        case '{':
        case '}':
            // Passed on as a byte, not as text, because it may be the second half of a character:
            // after 0x83 an escaped backslash (0x5C) completes a katakana letter.
            AddByte(control.symbol);
            return true;
        case '~':
            AddText(QString(QChar(0x00A0)));
            return true;
        case '_':
            AddText(QString(QChar(0x2011)));
            return true;
        case '*':
            // OpenGroup has already taken the text groups that begin with \*, so this one stands
            // later in its group, and the rest of that group is dropped.
            if (state.destination == Destination::Text && m_stack.size() > 1)
                state.destination = Destination::Skip;
            return true;
        case '\r':
        case '\n':
            // A backslash before a line break means the same as \par.
            if (state.destination == Destination::Text) {
                FlushBytes();
                m_content.Paragraphs.append(stRtfParagraph());
                m_bodyStarted = true;
            }
            return true;
        default:
            return true;
        }
    }
    const QByteArray &word = control.word;
    // Handled before any destination is looked at, since the binary data must be jumped over in
    // skipped groups and tables too.
    if (word == "bin") {
        const int64_t length = control.hasParameter ? control.parameter : 0;
        if (length < 0 || length > m_rtf.size() - m_pos)
            return Fail(GetMessageCatalog().RtfBinaryPastEnd());
        m_pos += qsizetype(length);
        return true;
    }
    if (word == "fonttbl") {
        state.destination = Destination::FontTable;
        return true;
    }
    if (word == "colortbl") {
        state.destination = Destination::ColorTable;
        m_colors.clear();
        return true;
    }
    if (IsSkippedDestination(word)) {
        state.destination = Destination::Skip;
        return true;
    }
    if (state.destination == Destination::FontTable) {
        if (word == "u") {
            int64_t code = control.parameter < 0 ? control.parameter + 65536 : control.parameter;
            // The bytes collected so far stand before this character, so they are decoded first to
            // keep the name in order.
            m_fontNameText += CodePage::FromCp932(m_fontName);
            m_fontName.clear();
            m_fontNameText +=
                code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar::ReplacementCharacter;
            m_skipCount = state.unicodeSkip;
        }
        // A new number also ends the entry before it, in case that one had no semicolon.
        if (word == "f") {
            CommitFontName();
            m_tableFont = control.parameter;
        }
        return true;
    }
    if (state.destination == Destination::ColorTable) {
        // A value above 255 would spill into the neighbouring component when CommitColor shifts
        // the three together.
        const int value = int(std::clamp<int64_t>(control.parameter, 0, 255));
        if (word == "red")
            m_red = value;
        else if (word == "green")
            m_green = value;
        else if (word == "blue")
            m_blue = value;
        else
            return true;
        m_colorGiven = true;
        return true;
    }
    if (state.destination != Destination::Text)
        return true;
    // Usually comes before the font table, so only the number is kept; CloseGroup looks up the
    // face once the table ends.
    if (word == "deff") {
        m_defaultFont = control.parameter;
        return true;
    }
    if (word == "uc") {
        state.unicodeSkip = int(std::clamp<int64_t>(control.parameter, 0, kMaxUnicodeSkip));
        return true;
    }
    if (word == "u") {
        int64_t code = control.parameter;
        if (code < 0)
            code += 65536;
        AddText(QString(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar::ReplacementCharacter));
        m_skipCount = state.unicodeSkip;
        return true;
    }
    if (word == "par") {
        // Bytes still waiting belong to the paragraph that ends here.
        FlushBytes();
        m_content.Paragraphs.append(stRtfParagraph());
        m_bodyStarted = true;
        return true;
    }
    if (word == "pard") {
        m_bodyStarted = true;
        return true;
    }
    if (word == "line") {
        // Stays inside the paragraph as a separator character; only paragraph marks start a new
        // entry.
        AddText(QString(QChar::LineSeparator));
        return true;
    }
    if (word == "tab") {
        AddText(QStringLiteral("\t"));
        return true;
    }
    if (const QChar named = NamedCharacter(word); !named.isNull()) {
        AddText(QString(named));
        return true;
    }
    ApplyFormatWord(control);
    return true;
}

void Parser::ApplyFormatWord(const stControl &control)
{
    stCharFormat &format = State().format;
    const QByteArray &word = control.word;
    // \b and \b1 switch on, \b0 switches off.
    const int32_t on = (!control.hasParameter || control.parameter != 0) ? 1 : 0;
    // The waiting bytes were written under the old format and must be added before it changes.
    FlushBytes();
    if (word == "plain") {
        format = DefaultFormat();
    } else if (word == "f") {
        // A number missing from the font table leaves the current face as it is.
        const auto it = m_fonts.find(control.parameter);
        if (it != m_fonts.end())
            format.Face = it->second;
    } else if (word == "fs") {
        // Clamped before the conversion to 16 bits: \fs0 gives 1 half point and \fs5000 gives
        // 3276.
        const int64_t halfPoints = control.hasParameter ? control.parameter : kDefaultHalfPoints;
        format.Size = uint16_t(std::clamp<int64_t>(halfPoints, 1, kMaxHalfPoints) * kRtfTenthsPerHalfPoint);
    } else if (word == "cf") {
        const int64_t index = control.parameter;
        // An index outside the table gives 0, the same value as an entry left empty.
        format.Color = index >= 0 && index < int64_t(m_colors.size()) ? m_colors[size_t(index)] : 0;
        format.ColorNo = PaletteIndexOfColor(format.Color);
    } else if (word == "b") {
        format.Bold = on;
    } else if (word == "i") {
        format.Italic = on;
    } else if (word == "ulnone") {
        // Must be tested before the prefix below, which would match it and switch underlining on.
        // The other words beginning with "ul" all become the one plain underline.
        format.UnderLine = 0;
    } else if (word.startsWith("ul")) {
        format.UnderLine = on;
    } else if (word == "strike" || word == "striked") {
        format.StrikeOut = uint8_t(on);
    }
}

void Parser::AddByte(char byte)
{
    switch (State().destination) {
    case Destination::Text:
        if (m_skipCount > 0) {
            --m_skipCount;
            return;
        }
        // The second byte of a double-byte character may lie in the ASCII range.
        if (m_needTrailByte || uint8_t(byte) >= 0x80) {
            // A lead byte sets the flag and the byte after it clears it, whatever its value. So
            // 0x83 0x5C is kept as a pair, and the 0x5C is not taken as ASCII.
            m_needTrailByte = !m_needTrailByte && IsLeadByte(uint8_t(byte));
            m_pendingBytes.append(byte);
            return;
        }
        AddText(QString(QChar(char16_t(uint8_t(byte)))));
        return;
    case Destination::FontTable:
        if (m_skipCount > 0)
            --m_skipCount;
        else if (byte == ';')
            CommitFontName();
        else
            m_fontName.append(byte);
        return;
    case Destination::ColorTable:
        // The semicolon ends an entry, even an empty one: ;\red255; yields 0 for index 0 and 255
        // for index 1, which keeps the numbers used by \cf in step.
        if (byte == ';')
            CommitColor();
        return;
    case Destination::Skip:
        return;
    }
}

void Parser::FlushBytes()
{
    // A lead byte without its second half is given up here, so that it cannot swallow the first
    // byte of what follows.
    m_needTrailByte = false;
    if (m_pendingBytes.isEmpty())
        return;
    const QString text = CodePage::FromCp932(m_pendingBytes);
    // Cleared before AddText, which calls this method again; with the bytes still there the two
    // would call each other without end.
    m_pendingBytes.clear();
    AddText(text);
}

void Parser::AddText(const QString &text)
{
    if (State().destination != Destination::Text || m_stack.size() < 2)
        return;
    // Puts the waiting bytes before the new text, which keeps their order when ASCII follows them.
    FlushBytes();
    m_bodyStarted = true;
    QList<stRtfRun> &runs = m_content.Paragraphs.back().Runs;
    const stCharFormat &format = State().format;
    // Text in an unchanged format joins the last run, so a run ends only at a change of format or
    // at a kept group, whose raw bytes must stay apart.
    if (!runs.isEmpty() && !runs.back().IsGroup() && runs.back().Format == format) {
        runs.back().Text += text;
        return;
    }
    stRtfRun run;
    run.Text = text;
    run.Format = format;
    runs.append(run);
}

void Parser::CommitFontName()
{
    if (m_tableFont >= 0) {
        const QString name = QString(m_fontNameText + CodePage::FromCp932(m_fontName)).trimmed();
        if (!name.isEmpty())
            m_fonts[m_tableFont] = name;
    }
    m_fontName.clear();
    m_fontNameText.clear();
    // Closes the entry, so that a further semicolon or the end of the table does not store it
    // again.
    m_tableFont = -1;
}

void Parser::CommitColor()
{
    // Red is in the lowest byte: 255, 128, 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
    const uint32_t colorRef =
        m_colorGiven ? uint32_t(m_red) | uint32_t(m_green) << 8 | uint32_t(m_blue) << 16 : 0;
    m_colors.push_back(colorRef);
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

} // namespace

// Each call uses a parser of its own, so nothing carries over but the error text, which a
// successful read clears.
std::optional<stRtfContent> CRtfReader::Read(QByteArrayView rtf)
{
    Parser parser(rtf);
    if (!parser.Run()) {
        m_error = parser.Error();
        return std::nullopt;
    }
    m_error.clear();
    return parser.TakeContent();
}
