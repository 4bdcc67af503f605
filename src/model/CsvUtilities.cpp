#include "model/CsvUtilities.h"

#include "platform/core/CodePage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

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

// The letters a spreadsheet reads inside a value: the exponent, the half of the day, and
// month names as in "Jan 2".
bool IsSpreadsheetValueWord(QStringView word)
{
    static const QStringList kMonths = {
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    if (word == u"e" || word == u"am" || word == u"pm")
        return true;
    return word.size() >= 3 && std::any_of(kMonths.begin(), kMonths.end(),
                                           [word](const QString &month) { return month.startsWith(word); });
}

// Whether a spreadsheet would take the text for a value: a number, date, time, percentage,
// amount or truth value, in the forms its locales read, full-width digits included.
bool ReadsAsSpreadsheetValue(const QString &text)
{
    static const QString kValueMarks = QStringLiteral(" .,+-/:%()$\u00a5\u20ac\u00a3年月日時分秒");
    const bool anyDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    const QString folded =
        (anyDigit ? text.normalized(QString::NormalizationForm_KC) : text).trimmed().toLower();
    if (folded == u"true" || folded == u"false")
        return true;
    bool digit = false;
    for (qsizetype i = 0; i < folded.size();) {
        qsizetype end = i;
        while (end < folded.size() && folded[end] >= u'a' && folded[end] <= u'z')
            ++end;
        if (end > i) {
            if (!IsSpreadsheetValueWord(QStringView(folded).sliced(i, end - i)))
                return false;
            i = end;
            continue;
        }
        const QChar c = folded[i++];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (!kValueMarks.contains(c))
            return false;
    }
    return digit;
}

// Whether a spreadsheet shows the number as it is written: a minus sign at most, no
// leading zeros, no trailing zeros after the point, and digits it keeps every one of.
bool IsCanonicalNumber(const QString &text)
{
    constexpr qsizetype kKeptDigits = 15;
    static const QRegularExpression canonical(QStringLiteral("^-?(?:0|[1-9][0-9]*)(?:\\.[0-9]*[1-9])?$"));
    if (text == u"-0" || !canonical.match(text).hasMatch())
        return false;
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) <= kKeptDigits;
}

// Whether a spreadsheet would change the text: run it as a formula, or turn it into a
// value that it then shows otherwise (1.10 as 1.1, 001 as 1, 1/2 as a date, 1E3 as 1.00E+03).
bool SpreadsheetChanges(const QString &text)
{
    return StartsAsFormula(text) || (ReadsAsSpreadsheetValue(text) && !IsCanonicalNumber(text));
}

// Whether the text, after any apostrophes it begins with, is one a spreadsheet would change.
bool NeedsGuard(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == kApostrophe)
        ++start;
    return SpreadsheetChanges(start == 0 ? text : text.mid(start));
}

QString QuotedCsvCell(QString cell)
{
    cell.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + cell + kQuote + kComma;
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
        if (c == kLineFeed)
            ++m_line;
    }

    QList<QStringList> Finish()
    {
        EndRow();
        return m_table;
    }

    // The line of the text (from 1) on which each row of Finish begins.
    const QList<qsizetype> &RowFirstLines() const { return m_rowFirstLines; }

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
        m_rowFirstLines.append(m_rowFirstLine);
        // The line feed that ends the row is counted after this, so the next row begins on the next line.
        m_rowFirstLine = m_line + 1;
    }

    State m_state = State::Outside;
    qsizetype m_line = 1;
    qsizetype m_rowFirstLine = 1;
    QList<qsizetype> m_rowFirstLines;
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
    return QuotedCsvCell(GuardCsvCell(text));
}

QString QuoteCsvTextCell(const QString &text)
{
    const QString guarded = GuardCsvCell(text);
    return QuotedCsvCell(guarded.startsWith(kApostrophe) ? guarded : kApostrophe + text);
}

qsizetype UnclosedQuoteLine(const QString &text)
{
    qsizetype line = 1;
    qsizetype openedOn = 0;
    qsizetype firstSpanning = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == kLineFeed) {
            // A row that ends outside quotes is whole, whatever fields before it ran over line ends.
            if (!quoted)
                firstSpanning = 0;
            else if (firstSpanning == 0)
                firstSpanning = openedOn;
            ++line;
            continue;
        }
        if (text[i] != kQuote)
            continue;
        if (quoted && i + 1 < text.size() && text[i + 1] == kQuote) {
            ++i;
            continue;
        }
        quoted = !quoted;
        if (quoted)
            openedOn = line;
    }
    if (!quoted)
        return 0;
    return firstSpanning > 0 ? firstSpanning : openedOn;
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

namespace {

CsvTableBuilder BuildCsvTable(QString text)
{
    // A CR ends a line only with its LF; a CR alone is a character of its cell.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(kLineFeed))
        text.append(kLineFeed);
    CsvTableBuilder builder;
    for (const QChar c : std::as_const(text))
        builder.Take(c);
    return builder;
}

} // namespace

QList<QStringList> ParseCsvText(QString text)
{
    return BuildCsvTable(std::move(text)).Finish();
}

qsizetype CsvRowFirstLine(const QString &text, qsizetype row)
{
    CsvTableBuilder builder = BuildCsvTable(text);
    builder.Finish();
    return builder.RowFirstLines().value(row - 1, row);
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

void AddCp932Form(stCp932Forms &forms, const QString &documentText)
{
    for (const QString &written : {documentText, GuardCsvCell(documentText)}) {
        const auto [found, added] = forms.byReading.emplace(CodePage::Cp932ReadBack(written), documentText);
        if (!added && found->second != documentText)
            found->second.clear();
    }
}

QString DocumentForm(const stCp932Forms &forms, const QString &read)
{
    const auto found = forms.byReading.find(read);
    if (found == forms.byReading.end() || found->second.isEmpty())
        return read;
    return found->second;
}
