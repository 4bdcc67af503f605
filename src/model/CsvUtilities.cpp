#include "model/CsvUtilities.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';
constexpr QChar kLineFeed = u'\n';
constexpr QChar kApostrophe = u'\'';

bool IsPlainNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Whether a spreadsheet would read the text as a formula. Hyphens alone (the tables'
// "-" for no value, a rule line) hold nothing to compute.
bool StartsAsFormula(const QString &text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (text.isEmpty() || !kFormulaStarts.contains(text[0]))
        return false;
    return text.count(u'-') != text.size() && !IsPlainNumber(text);
}

// Whether the text, after any apostrophes it begins with, starts as a formula.
bool NeedsGuard(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == kApostrophe)
        ++start;
    return StartsAsFormula(start == 0 ? text : text.mid(start));
}

class CsvTableBuilder
{
  public:
    void Take(QChar c)
    {
        switch (m_state) {
        case State::Outside:
            TakeOutside(c);
            break;
        case State::Inside:
            if (c == kQuote)
                m_state = State::AfterQuote;
            else
                m_field.append(c);
            break;
        case State::AfterQuote:
            m_state = State::Outside;
            if (c == kQuote) {
                m_field.append(kQuote);
                m_state = State::Inside;
            } else {
                TakeOutside(c);
            }
            break;
        }
    }

    QList<QStringList> Finish()
    {
        EndRow();
        return m_table;
    }

  private:
    enum class State { Outside, Inside, AfterQuote };

    void TakeOutside(QChar c)
    {
        if (c == kQuote)
            m_state = State::Inside;
        else if (c == kComma)
            EndField();
        else if (c == kLineFeed)
            EndRow();
        else
            m_field.append(c);
    }

    void EndField()
    {
        m_row.append(UnguardCsvCell(m_field));
        m_field.clear();
    }

    void EndRow()
    {
        EndField();
        m_table.append(m_row);
        m_row.clear();
    }

    State m_state = State::Outside;
    QString m_field;
    QStringList m_row;
    QList<QStringList> m_table;
};

} // namespace

QString GuardCsvCell(const QString &text)
{
    return NeedsGuard(text) ? kApostrophe + text : text;
}

QString UnguardCsvCell(const QString &cell)
{
    if (cell.startsWith(kApostrophe) && NeedsGuard(cell.mid(1)))
        return cell.mid(1);
    return cell;
}

QString GuardCsvLine(const QString &line)
{
    QStringList cells = line.split(kComma);
    for (QString &cell : cells)
        cell = GuardCsvCell(cell);
    return cells.join(kComma);
}

QString QuoteCsvField(const QString &text)
{
    QString doubled = GuardCsvCell(text);
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote + kComma;
}

void SplitCsvLine(QStringList &fields, const QString &line)
{
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == kQuote) {
            const bool doubled = inQuotes && i + 1 < line.size() && line[i + 1] == kQuote;
            if (doubled) {
                field.append(kQuote);
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == kComma && !inQuotes) {
            fields.append(UnguardCsvCell(field));
            field.clear();
        } else {
            field.append(c);
        }
    }
    if (!field.isEmpty())
        fields.append(UnguardCsvCell(field));
}

QList<QStringList> ParseCsvText(QString text)
{
    // A CR ends a line only with its LF; a CR alone is a character of its cell.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(kLineFeed))
        text.append(kLineFeed);
    CsvTableBuilder builder;
    for (const QChar c : std::as_const(text))
        builder.Take(c);
    return builder.Finish();
}

QList<QStringList> ParseCsvRecords(const QString &text)
{
    QList<QStringList> records = ParseCsvText(text);
    if (!records.isEmpty() && records.last() == QStringList{QString()})
        records.removeLast();
    for (QStringList &record : records) {
        if (!record.isEmpty() && record.last().isEmpty())
            record.removeLast();
    }
    return records;
}

void ReadCsvFile(QFile &file, QList<QStringList> &table)
{
    QTextStream in(&file);
    table = ParseCsvText(in.readAll());
    file.close();
}

void ReadAllLines(QFile &file, QStringList &lines)
{
    file.seek(0);
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line))
        lines.append(line);
    file.close();
}

void WriteAllLines(QFile &file, const QStringList &lines)
{
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line;
}
