#include "docfile/ONPStrlist.h"

#include <QHash>

QList<stHunk<QString>> ONPStrlist::Compare(const QStringList &first, const QStringList &second)
{
    const bool swapped = Setup(first.size(), second.size());
    m_A = swapped ? second : first;
    m_B = swapped ? first : second;
    NumberTexts();
    Run();
    return CollectHunks(m_A, m_B);
}

void ONPStrlist::NumberTexts()
{
    // A new text finds 0 in the table and gets the next number, so numbers start at 1.
    QHash<QString, int32_t> ids;
    ids.reserve(m_A.size() + m_B.size());
    int32_t count = 0;
    const auto number = [&ids, &count](const QStringList &texts, std::vector<int32_t> &out) {
        out.clear();
        out.reserve(texts.size());
        for (const QString &text : texts) {
            int32_t &id = ids[text];
            if (id == 0)
                id = ++count;
            out.push_back(id);
        }
    };
    number(m_A, m_idsOfA);
    number(m_B, m_idsOfB);
}
