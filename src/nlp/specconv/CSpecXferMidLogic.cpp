#include "nlp/specconv/CSpecXferMidLogic.h"

#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"

bool CSpecXferMidLogic::ConvertBody(const QStringList &outline, QStringList &logic)
{
    m_host.SetStatus(QStringLiteral("本文を中間書式に変換する処理を開始しました"));
    const int total = int(outline.size());
    bool inSource = false;
    for (int n = 0; n < total; ++n) {
        // A stop that ended an analyser run is the user's request as well.
        if (m_analyser.Stopped() || m_host.TakeStopRequest()) {
            m_host.SetStatus(QStringLiteral("本文を中間書式に変換する処理を中止しました。"));
            return false;
        }
        m_host.SetProgress(int(float(n + 1) * 100 / float(total)));
        const QString &line = outline[n];
        // Source text becomes the content as it stands, remarks and comment tags included.
        if (line == TaggedText::kSourceBegin || line == TaggedText::kSourceEnd)
            inSource = line == TaggedText::kSourceBegin;
        if (inSource || line == TaggedText::kSourceEnd) {
            logic.append(line);
            continue;
        }
        if (TaggedText::IsRemark(line))
            continue;
        if (line.isEmpty()) {
            logic.append(line);
            continue;
        }
        if (line == TaggedText::kCommentBegin) {
            // The first line of a comment block is its title and is passed over.
            for (n += 2; n < total && outline[n] != TaggedText::kCommentEnd; ++n)
                logic.append(u"(:" + outline[n]);
            continue;
        }
        if (m_analyser.RunOnText(line))
            logic.append(line);
    }
    m_host.SetStatus(QStringLiteral("本文を中間書式に変換する処理を終了しました。"));
    return true;
}
