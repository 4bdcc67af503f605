/*
 * Turns a content into RTF bytes in two passes over its runs. The constructor collects the
 * distinct faces and colours, and Write then puts out the header, both tables and the paragraphs,
 * naming faces and colours by their place in those lists. Between runs only the differences in
 * format are written, so the format last written is kept as state and has to change together with
 * the output.
 */
#include "docfile/CRtfWriter.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

class Writer
{
  public:
    explicit Writer(const stRtfContent &content);
    QByteArray Write();

  private:
    void AddColor(uint32_t color);
    int FontIndex(const QString &face) const;
    int ColorIndex(uint32_t color) const;
    void WriteText(const QString &text);
    void WriteFaceName(const QString &face);
    void WriteFormatChange(const stCharFormat &format, uint32_t backColor);
    void WriteWord(const char *word, int64_t value);

    const stRtfContent &m_content;
    std::vector<QString> m_faces;
    std::vector<uint32_t> m_colors;
    QByteArray m_out;
    stCharFormat m_current;
    uint32_t m_currentBack = stRtfRun::kNoBackColor;
    bool m_started = false;
};

// Has to see the same runs that Write goes through: FontIndex and ColorIndex have no answer for a
// missing entry and would return an index past the table.
Writer::Writer(const stRtfContent &content) : m_content(content)
{
    for (const stRtfParagraph &paragraph : content.Paragraphs) {
        for (const stRtfRun &run : paragraph.Runs) {
            if (std::find(m_faces.begin(), m_faces.end(), run.Format.Face) == m_faces.end())
                m_faces.push_back(run.Format.Face);
            AddColor(run.Format.Color);
            if (run.BackColor != stRtfRun::kNoBackColor)
                AddColor(run.BackColor);
        }
    }
    // The header names font 0 as the default, so the table needs an entry even without runs.
    if (m_faces.empty())
        m_faces.push_back(stCharFormat().Face);
}

void Writer::AddColor(uint32_t color)
{
    if (std::find(m_colors.begin(), m_colors.end(), color) == m_colors.end())
        m_colors.push_back(color);
}

int Writer::FontIndex(const QString &face) const
{
    return int(std::find(m_faces.begin(), m_faces.end(), face) - m_faces.begin());
}

// Index 0 of the table is the automatic colour; the document's colours follow.
int Writer::ColorIndex(uint32_t color) const
{
    return int(std::find(m_colors.begin(), m_colors.end(), color) - m_colors.begin()) + 1;
}

void Writer::WriteWord(const char *word, int64_t value)
{
    m_out += '\\';
    m_out += word;
    m_out += QByteArray::number(value);
}

// ASCII as it is, everything else as "\uN?" so that no code page can lose a
// character; a line feed, a carriage return or both break the line.
void Writer::WriteText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\t') {
            m_out += "\\tab ";
            continue;
        }
        // The carriage return before it has already written the break, so "\r\n" gives one
        // "\line", not two.
        if (u == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        if (u == QChar::LineSeparator || u == u'\n' || u == u'\r') {
            m_out += "\\line ";
            continue;
        }
        if (u == u'\\' || u == u'{' || u == u'}') {
            m_out += '\\';
            m_out += char(u);
            continue;
        }
        if (u >= 0x20 && u < 0x80) {
            m_out += char(u);
            continue;
        }
        if (u < 0x20)
            continue;
        WriteWord("u", int16_t(u));
        m_out += '?';
    }
}

// Face names in the code page of the font's character set where it holds them.
void Writer::WriteFaceName(const QString &face)
{
    const CodePage::Encoded encoded = CodePage::ToCp932(face);
    if (encoded.replaced > 0) {
        WriteText(face);
        return;
    }
    for (const char byte : encoded.bytes) {
        const uint8_t b = uint8_t(byte);
        // The second byte of a double-byte character can equal a backslash or a brace, so the test
        // is made byte by byte. A bare semicolon would end the name in the font table.
        if (b >= 0x80 || byte == '\\' || byte == '{' || byte == '}' || byte == ';') {
            static const char hex[] = "0123456789abcdef";
            m_out += "\\'";
            m_out += hex[b >> 4];
            m_out += hex[b & 0xF];
        } else if (b >= 0x20) {
            m_out += byte;
        }
    }
}

void Writer::WriteFormatChange(const stCharFormat &format, uint32_t backColor)
{
    const qsizetype before = m_out.size();
    if (!m_started || format.Face != m_current.Face)
        WriteWord("f", FontIndex(format.Face));
    // Half the divisor is added first so that the division rounds to the nearest half point
    // instead of down.
    if (!m_started || format.Size != m_current.Size)
        WriteWord("fs", (format.Size + kRtfTenthsPerHalfPoint / 2) / kRtfTenthsPerHalfPoint);
    if (!m_started || format.Color != m_current.Color)
        WriteWord("cf", ColorIndex(format.Color));
    // Before the first run there is nothing to compare with, so each flag is written out, on or
    // off.
    const auto flag = [this](const char *word, const char *off, bool was, bool is) {
        if (m_started && was == is)
            return;
        m_out += '\\';
        m_out += is ? word : off;
    };
    flag("b", "b0", m_current.Bold != 0, format.Bold != 0);
    flag("i", "i0", m_current.Italic != 0, format.Italic != 0);
    flag("ul", "ulnone", m_current.UnderLine != 0, format.UnderLine != 0);
    flag("strike", "strike0", m_current.StrikeOut != 0, format.StrikeOut != 0);
    // Only documents with backgrounds say anything about them.
    if (backColor != m_currentBack)
        WriteWord("highlight", backColor == stRtfRun::kNoBackColor ? 0 : ColorIndex(backColor));
    m_currentBack = backColor;
    // The space ends the last control word and is not text; without it a run that starts with a
    // digit would lengthen the word's number. When no word was written, a space would show up as
    // text.
    if (m_out.size() != before)
        m_out += ' ';
    m_current = format;
    m_started = true;
}

QByteArray Writer::Write()
{
    m_out = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
    for (size_t i = 0; i < m_faces.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil\\fcharset128 ";
        WriteFaceName(m_faces[i]);
        m_out += ";}";
    }
    // The lone semicolon is the empty entry 0, which is why ColorIndex adds one.
    m_out += "}\r\n{\\colortbl ;";
    for (const uint32_t color : m_colors) {
        // Red is the low byte: 0x0000FF gives red 255, green 0, blue 0.
        m_out += "\\red" + QByteArray::number(color & 0xFF) + "\\green" +
                 QByteArray::number((color >> 8) & 0xFF) + "\\blue" +
                 QByteArray::number((color >> 16) & 0xFF) + ';';
    }
    m_out += "}\r\n\\uc1\\pard";
    m_started = false;
    m_currentBack = stRtfRun::kNoBackColor;
    for (qsizetype p = 0; p < m_content.Paragraphs.size(); ++p) {
        // "\par" stands between paragraphs: three paragraphs have two of them, and the last ends
        // with the document.
        if (p > 0)
            m_out += "\\par\r\n";
        for (const stRtfRun &run : m_content.Paragraphs[p].Runs) {
            WriteFormatChange(run.Format, run.BackColor);
            if (run.IsGroup()) {
                m_out += run.Group;
                continue;
            }
            WriteText(run.Text);
        }
    }
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray CRtfWriter::Write(const stRtfContent &content) const
{
    return Writer(content).Write();
}
