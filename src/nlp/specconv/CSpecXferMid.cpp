/*
 * Carries a requirements text through the work folder in two calls that share no state but the
 * files. ConvertText saves the content and the description; Run reads the description back, so
 * that file must exist first, then builds, completes and saves the outline and, if asked, the
 * logic. A failed step ends the run and leaves the files written before it in place.
 */
#include "nlp/specconv/CSpecXferMid.h"

#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/specconv/CSpecXferMidLogic.h"
#include "nlp/specconv/CSpecXferMidOutline.h"
#include "nlp/specconv/SpecTextFile.h"
#include "nlp/specconv/SpecWorkFiles.h"

#include <QFile>

using namespace SpecWorkFiles;

bool CSpecXferMid::Write(const QString &file, const QStringList &lines)
{
    QString failure;
    if (SpecTextFile::WriteLines(Path(m_workFolder, file), lines, &failure))
        return true;
    m_host.ShowMessage(failure);
    return false;
}

bool CSpecXferMid::ConvertText(const QString &content)
{
    QStringList lines = SpecTextFile::SplitLines(content);
    if (!Write(kContent, lines))
        return false;
    for (QString &line : lines) {
        // The content file is already written here, so it keeps its form feeds.
        if (const qsizetype formFeed = line.indexOf(u'\f'); formFeed >= 0)
            line.remove(formFeed, 1);
    }
    return Write(kDescription, lines);
}

bool CSpecXferMid::Run(int flags)
{
    QStringList description;
    QString error;
    if (!SpecTextFile::ReadLines(Path(m_workFolder, kDescription), description, error)) {
        m_host.ShowMessage(QStringLiteral("機能記述ファイルのオープンに失敗しました。") + u'\n' + error);
        return false;
    }
    if (description.isEmpty()) {
        m_host.ShowMessage(QStringLiteral("機能記述ファイルが空です。"));
        return false;
    }
    CSpecXferMidOutline outliner(m_host, DeleteTitleBlanks);
    outliner.ContentFlag = flags & TextToContent;
    outliner.LogicFlag = flags & TextToLogic;
    outliner.RootTitle = RootTitle;
    QStringList outline;
    if (!outliner.BuildOutline(description, outline))
        return false;
    outline = outliner.CompleteOutline(outline);
    if (!Write(kOutline, outline))
        return false;
    // Without the logic step the completed outline itself is the intermediate text.
    if (!(flags & TextToLogic))
        return Write(kIntermediate, outline);
    QStringList logic;
    CSpecXferMidLogic logicStep(m_host, m_analyser);
    if (!logicStep.ConvertBody(outline, logic))
        return false;
    // The intermediate text is written only after the logic description succeeded.
    return Write(kLogicDescription, logic) && Write(kIntermediate, logic);
}
