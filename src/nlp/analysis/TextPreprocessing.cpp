#include "nlp/analysis/TextPreprocessing.h"

#include "nlp/analysis/CPatternPass.h"

namespace {

const QString kLineStart = QStringLiteral("行頭");
const QString kLineEnd = QStringLiteral("行末");
const QString kTemporarySave = QStringLiteral("一時退避");
const QString kRequired = QStringLiteral("必須");
const QString kOptional = QStringLiteral("任意");
const QString kFree = QStringLiteral("自由");
const QString kComment = QStringLiteral("コメント");
const QString kOutput = QStringLiteral("出力");

constexpr int kKeyLength = 8;

QStringList NonEmptyFrom(const QStringList &fields, qsizetype first)
{
    QStringList items;
    for (qsizetype i = first; i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            items.append(fields[i]);
    }
    return items;
}

bool IsPatternDirective(const QString &directive)
{
    for (const QString &word :
         {kLineStart, kLineEnd, kTemporarySave, kRequired, kOptional, kFree, kComment}) {
        if (directive == word)
            return true;
    }
    return false;
}

void AddElement(stPreprocessPattern &pattern, const QStringList &row, int32_t kind)
{
    if (row.size() < 2 && kind != stPatternElement::Free)
        return;
    stPatternElement element;
    element.Kind = kind;
    element.CaptureName = row.value(1);
    if (kind != stPatternElement::Free) {
        const QStringList alternatives = NonEmptyFrom(row, 2);
        element.Alternatives.insert(alternatives.begin(), alternatives.end());
    }
    pattern.Elements.push_back(element);
}

} // namespace

bool stPreprocessPattern::CanMatchEmpty() const
{
    for (const stPatternElement &element : Elements) {
        if (element.Kind == stPatternElement::Required)
            return false;
    }
    return true;
}

std::mt19937 &TemporaryKeyEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SeedTemporaryKeys(uint32_t seed)
{
    TemporaryKeyEngine().seed(seed);
}

QString MakeTemporaryKey()
{
    std::uniform_int_distribution<int> letter(0, 25);
    QString key;
    for (int i = 0; i < kKeyLength; ++i)
        key += QChar(u'a' + letter(TemporaryKeyEngine()));
    return key;
}

std::vector<stPreprocessPattern> ReadPreprocessPatterns(const QList<QStringList> &rows)
{
    std::vector<stPreprocessPattern> patterns;
    stPreprocessPattern pattern;
    int64_t firstRow = -1;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QStringList &row = rows[index];
        const QString directive = row.value(0);
        if (IsPatternDirective(directive) && firstRow < 0)
            firstRow = index;
        if (directive == kLineStart)
            pattern.LineStart = 1;
        else if (directive == kLineEnd)
            pattern.LineEnd = 1;
        else if (directive == kTemporarySave)
            pattern.TemporarySave = 1;
        else if (directive == kRequired)
            AddElement(pattern, row, stPatternElement::Required);
        else if (directive == kOptional)
            AddElement(pattern, row, stPatternElement::Optional);
        else if (directive == kFree)
            AddElement(pattern, row, stPatternElement::Free);
        else if (directive == kOutput) {
            pattern.OutputItems = NonEmptyFrom(row, 1);
            pattern.FirstRow = firstRow;
            pattern.OutputRow = index;
            patterns.push_back(std::move(pattern));
            pattern = {};
            firstRow = -1;
        }
    }
    return patterns;
}

QString PreprocessText(const QString &text, const QList<QStringList> &rows, std::set<uint64_t> &report,
                       TemporarySaveTable &saves, stPreprocessRefusals *refusals)
{
    report.clear();
    QString result = text;
    for (const stPreprocessPattern &pattern : ReadPreprocessPatterns(rows)) {
        if (pattern.CanMatchEmpty()) {
            if (refusals)
                refusals->EmptyMatchRows.push_back(pattern.ShownRow());
            continue;
        }
        std::optional<QString> applied = CPatternPass(pattern, saves).Apply(result);
        if (!applied) {
            if (refusals)
                refusals->RunawayRows.push_back(pattern.ShownRow());
            continue;
        }
        if (*applied != result)
            report.insert(uint64_t(pattern.FirstRow));
        result = std::move(*applied);
    }
    return result;
}
