#include "model/CLabelNumbers.h"

#include "model/CFunctionHolder.h"
#include "model/UniqueLabels.h"
#include "model/stUniqueLabelSettings.h"

#include <algorithm>

namespace {
constexpr qsizetype kLastNumber = 0x7FFFFFFE;

// The number a label carries when it is the prefix followed by a number as
// NumberedUniqueLabel writes it (at least three digits, no further leading
// zero); 0 for any other label.
qsizetype LabelNumber(QStringView label, QStringView prefix)
{
    if (!label.startsWith(prefix))
        return 0;
    const QStringView digits = label.sliced(prefix.size());
    if (digits.size() < 3 || digits.size() > 10 || (digits.size() > 3 && digits.front() == u'0'))
        return 0;
    qsizetype number = 0;
    for (const QChar c : digits) {
        if (!c.isDigit() || c.unicode() > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}
} // namespace

void CLabelNumbers::Scan(const CFunctionHolder &holder, const stUniqueLabelSettings &settings)
{
    // With n labels in use a free number lies among the first n + 1; twice
    // that leaves room for a run of new ones.
    const qsizetype labels = qsizetype(holder.Functions().size() + settings.extinctLabels.size());
    m_prefix = settings.prefix;
    m_taken.assign(size_t(std::min(2 * labels + 2, kLastNumber + 1)), 0);
    m_next = 1;
    for (const QString &label : settings.extinctLabels)
        Mark(label);
    for (const auto &[id, function] : holder.Functions())
        Mark(function.UniqueLabel);
}

void CLabelNumbers::Mark(const QString &label)
{
    const qsizetype number = LabelNumber(label, m_prefix);
    if (number > 0 && number < qsizetype(m_taken.size()))
        m_taken[size_t(number)] = 1;
}

QString CLabelNumbers::Take()
{
    while (m_next < qsizetype(m_taken.size()) && m_taken[size_t(m_next)])
        ++m_next;
    if (m_next >= qsizetype(m_taken.size()))
        return QString();
    m_taken[size_t(m_next)] = 1;
    return NumberedUniqueLabel(m_prefix, int(m_next));
}
