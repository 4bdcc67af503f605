#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// A list of texts where each distinct text has one index for good: the index is
// the text's identity in the Simulink tables. "<" and ">" are stored as "〈" and
// "〉".
class CInternedNames
{
  public:
    int64_t Intern(const QString &text);
    // The index of the text, or -1.
    int64_t Find(const QString &text) const;
    const QString &At(int64_t index) const { return m_texts.at(index); }
    int64_t Size() const { return m_texts.size(); }
    const QStringList &Texts() const { return m_texts; }
    void Clear();

    // "<" and ">" as block and signal names are stored.
    static QString ReplaceAngles(QString text);

  private:
    QStringList m_texts;
    QHash<QString, int64_t> m_index;
};
