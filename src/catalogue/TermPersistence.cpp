#include "catalogue/CMessageSettings.h"
#include "model/TextUtilities.h"
#include "platform/core/Registry.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>

namespace {

constexpr char16_t kPercent = u'%';
constexpr char kEquals = '=';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kNul = '\0';
// A byte that cannot occur in UTF-8; the reader takes it as the end of the file.
constexpr char kEndOfFileByte = static_cast<char>(0xFF);

// A part of a line up to its first NUL byte, as UTF-16; a byte-order mark stays a
// character, so a file that begins with one does not match on its first line.
QString DecodePart(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf(kNul);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(nul < 0 ? bytes : bytes.left(nul));
}

// Splits the bytes of a terms file into name/text pairs; a later line with the
// same name replaces the earlier one.
class TermLineReader
{
  public:
    // False once the end-of-file byte was met.
    bool Feed(const QByteArray &chunk)
    {
        for (const char byte : chunk) {
            if (byte == kEndOfFileByte)
                return false;
            Take(byte);
        }
        return true;
    }

    // A last line without a line break counts as a line.
    void Finish() { EndLine(); }

    const QHash<QString, QString> &Texts() const { return m_texts; }

  private:
    void EndLine()
    {
        // The line break of the files this program writes is CR LF.
        if (m_text.endsWith(kCarriageReturn))
            m_text.chop(1);
        if (m_inText)
            m_texts.insert(DecodePart(m_name), DecodePart(m_text));
        m_name.clear();
        m_text.clear();
        m_inText = false;
    }

    void Take(char byte)
    {
        if (byte == kLineFeed) {
            EndLine();
        } else if (m_inText) {
            m_text.append(byte);
        } else if (byte == kEquals) {
            m_inText = true;
        } else {
            m_name.append(byte);
        }
    }

    QByteArray m_name;
    QByteArray m_text;
    bool m_inText = false;
    QHash<QString, QString> m_texts;
};

// Each entry's text under its value name, in key order.
QList<std::pair<QString, QString>> NamedTexts(const CMessageSettings &terms)
{
    QList<std::pair<QString, QString>> values;
    values.reserve(qsizetype(terms.size()));
    for (const auto &[key, text] : terms)
        values.append({key.GetValueName(), text});
    return values;
}

} // namespace

void CMessageSettings::LoadTermsFromRegistry()
{
    const QStringList stored = GetRegistryStrings(NamedTexts(*this));
    qsizetype next = 0;
    for (auto &[key, text] : m_entries) {
        text = stored.at(next++);
        // A stored value is read as a NUL-terminated text, as the terms file parts are.
        if (const qsizetype nul = text.indexOf(QChar(kNul)); nul >= 0)
            text.truncate(nul);
        // A term is one line, whatever wrote the settings.
        text = CleanSingleLine(text);
    }
}

bool CMessageSettings::SaveTermsToRegistry() const
{
    return SetRegistryStrings(NamedTexts(*this));
}

bool CMessageSettings::ExportTerms(QIODevice &file) const
{
    for (const auto &[key, text] : m_entries) {
        const QByteArray line = (key.GetValueName() + u'=' + text).toUtf8() + kCarriageReturn + kLineFeed;
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

int CMessageSettings::ImportTerms(const QByteArray &bytes)
{
    TermLineReader reader;
    reader.Feed(bytes);
    reader.Finish();
    const QHash<QString, QString> &texts = reader.Texts();
    int taken = 0;
    for (auto &[key, text] : m_entries) {
        const auto found = texts.constFind(key.GetValueName());
        if (found != texts.cend()) {
            text = CleanSingleLine(*found);
            ++taken;
        }
    }
    return taken;
}

bool CMessageSettings::HasNoPercentSign() const
{
    for (const auto &[key, text] : m_entries) {
        if (!::HasNoPercentSign(text))
            return false;
    }
    return true;
}

void CMessageSettings::RemovePercentSigns()
{
    for (auto &[key, text] : m_entries)
        text = RemovePercentSign(text);
}

bool HasNoPercentSign(const QString &text)
{
    return !text.contains(kPercent);
}

QString RemovePercentSign(QString text)
{
    return text.remove(kPercent);
}
