/*
 * Gives each text its position in a growing list, with a hash for the way back. Intern and Find
 * both replace the angles first, so "a<b" and "a〈b" share one index. Clear makes all earlier
 * indices void.
 */
#include "importers/simulink/CInternedNames.h"

int64_t CInternedNames::Intern(const QString &text)
{
    const QString stored = ReplaceAngles(text);
    const auto found = m_index.constFind(stored);
    if (found != m_index.constEnd())
        return found.value();
    m_texts.append(stored);
    m_index.insert(stored, m_texts.size() - 1);
    return m_texts.size() - 1;
}

int64_t CInternedNames::Find(const QString &text) const
{
    return m_index.value(ReplaceAngles(text), -1);
}

void CInternedNames::Clear()
{
    m_texts.clear();
    m_index.clear();
}

QString CInternedNames::ReplaceAngles(QString text)
{
    text.replace(u'<', u'〈');
    text.replace(u'>', u'〉');
    return text;
}
