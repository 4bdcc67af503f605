/*
 * Converts the tagged intermediate text to logic text on top of the line loop of
 * CTaggedLogicConverter. Convert handles the files and hands the lines to ConvertLines, which
 * frames the inherited loop with status texts. The loop calls back into DispatchTag and
 * WriteHeading here, and these take further lines from the shared reader.
 */
#include "nlp/specconv/CSpecXferZupLogic.h"

#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"

const QString CSpecXferZupLogic::kOpenMessage = QStringLiteral("中間書式ファイルのオープンに失敗しました。");
const QString CSpecXferZupLogic::kEmptyMessage = QStringLiteral("中間書式ファイルが空です。");

bool CSpecXferZupLogic::Convert(const QString &intermediatePath, const QString &zupTextPath)
{
    QStringList input;
    if (!ReadInput(intermediatePath, kOpenMessage, kEmptyMessage, input))
        return false;
    // Checked before converting, because a block reader such as WriteSourceBlock runs to the end
    // of the input when its end tag is missing.
    if (const QString unbalanced = TaggedText::CheckBalance(input); !unbalanced.isEmpty()) {
        m_host.ShowMessage(unbalanced);
        return false;
    }
    QStringList output;
    // After a stop the output file is not touched.
    return ConvertLines(input, output) && WriteOutput(zupTextPath, output);
}

bool CSpecXferZupLogic::ConvertLines(const QStringList &input, QStringList &output)
{
    m_host.SetStatus(QStringLiteral("中間書式をZup書式に変換する処理を開始しました。"));
    const bool finished = ConvertTaggedLines(input, output);
    m_host.SetStatus(finished ? QStringLiteral("中間書式をZup書式に変換する処理を終了しました。")
                              : QStringLiteral("中間書式をZup書式に変換する処理を中止しました。"));
    return finished;
}

bool CSpecXferZupLogic::DispatchTag(const QString &line)
{
    // The comment lines of the text step are comments of the logic too, not sentences.
    if (line.startsWith(u"(:")) {
        m_output->append(line);
        return true;
    }
    if (line == TaggedText::kSourceBegin) {
        WriteSourceBlock();
        return true;
    }
    return CTaggedLogicConverter::DispatchTag(line);
}

void CSpecXferZupLogic::WriteHeading()
{
    QString entry;
    // On false the reader may already be past the end tag; skipping to another would lose the next
    // section.
    if (!ReadOutlineEntry(entry))
        return;
    // "1.2.概要" becomes "<1.2.>概要".
    const qsizetype lastDot = entry.lastIndexOf(u'.');
    m_output->append(u'<' + entry.left(lastDot + 1) + u'>' + entry.mid(lastDot + 1));
    SkipToOutlineEnd();
}

void CSpecXferZupLogic::WriteSourceBlock()
{
    m_output->append(QStringLiteral("/+原文+/"));
    // Lines are copied without DispatchTag, so tags and remarks inside the source stay as text.
    for (QString line; m_reader->ReadLine(line) && line != TaggedText::kSourceEnd;)
        m_output->append(line);
    m_output->append(QStringLiteral("/-原文-/"));
}
