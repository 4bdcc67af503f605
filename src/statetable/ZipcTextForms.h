#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CFunctionHolder;

// The document's own forms of the texts a ZIPC text gives back. The file is CP932, which
// writes some characters as codes that read back as others ("¥" as a backslash, "〜" as "～",
// "−" as "－", CodePage::Cp932ReadBack), so a text exported from the logic comes back changed.
// A text read is given the one text of the document's logic that reads back so; otherwise
// each such character the form in which the document's logic writes it.
class CZipcTextForms
{
  public:
    explicit CZipcTextForms(const CFunctionHolder &functions);

    // The text in the document's form. Where the document writes the text, or a character
    // of it, in more than one way, that stays as read and others gets what else the text may
    // stand for.
    QString DocumentForm(const QString &read, QStringList &others) const;

  private:
    void AddText(const QString &reading, const QString &text);
    void AddCharacter(QChar reading, QChar written);

    QHash<QString, QStringList> m_byReading;
    // For each character read back: the characters of the document that read back as it,
    // itself among them where the document holds it too.
    QHash<char16_t, QString> m_byCharacter;
};
