#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CFunctionHolder;
class CZupFunction;
class CStepHost;

// One outline section of the intermediate file.
struct stHeader
{
    QString OutlineNumber; // the entry up to and including its last "."
    QString Title;         // the entry after its last "."
    QString EntryLine;
    QString HeaderH001;
    QString HeaderH002;
    QString HeaderH003; // the implementation symbol
    QString HeaderH004; // the reason
};

// The second step of the Japanese-processing conversion: the outline sections
// of the intermediate file, and the tree of unit functions they make.
class CJpnPrevStep
{
  public:
    static const QString kOpenMessage;

    // The sections in file order. A section that is empty or whose entry has no
    // outline number is passed over with a report, and reading goes on.
    static QList<stHeader> ReadOutlineEntries(const QStringList &lines, CStepHost &host);
    // False after a message when the file cannot be read.
    static bool Read(CStepHost &host, const QString &intermediatePath, QList<stHeader> &headers);
    // Makes one unit function per section below the root, nested by the number of
    // points of its outline number, and refreshes the tree. The result holds the unit
    // function made for each section, in the order of the sections (null for a
    // section that made none).
    static QList<CZupFunction *> BuildFunctionTree(CFunctionHolder &holder, const QList<stHeader> &headers);
};
