#include "model/CsvUtilities.h"

#include <QFile>
#include <QTextStream>

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';
constexpr QChar kLineFeed = u'\n';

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
        m_row.append(m_field);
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

QString QuoteCsvField(const QString &text)
{
    QString doubled = text;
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
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    if (!field.isEmpty())
        fields.append(field);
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
