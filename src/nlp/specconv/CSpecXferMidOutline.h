#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CStepHost;

// A line split into its outline number and title.
struct stSpecHeading
{
    QString Number; // ASCII digits and points, ending in "."; empty when the line has none
    QString Title;
    bool IsHeading = false;
};

// Finds the numbered headings of the requirements document text, writes them as
// table-of-contents blocks with the text under each kept as source text, and
// completes the table of contents with the numbers the headings imply.
class CSpecXferMidOutline
{
  public:
    // Numbers filled in front of one found number, at one level; a larger gap is reported.
    static constexpr int kMaxFilledNumbers = 99;

    CSpecXferMidOutline(CStepHost &host, bool deleteTitleBlanks)
        : m_host(host), m_deleteTitleBlanks(deleteTitleBlanks)
    {
    }

    bool ContentFlag = false;
    bool LogicFlag = false;
    // The title of the root block that takes the text in front of the first heading.
    QString RootTitle;

    static stSpecHeading SplitHeading(const QString &line, bool deleteTitleBlanks);
    // The components of an outline number as whole numbers ("01.2." gives 1, 2).
    static QList<int> NumberComponents(const QString &number);

    // False when the user stopped.
    bool BuildOutline(const QStringList &description, QStringList &outline);
    QStringList CompleteOutline(const QStringList &outline);

  private:
    QStringList ExpandNumber(const QString &number);

    CStepHost &m_host;
    bool m_deleteTitleBlanks;
};
