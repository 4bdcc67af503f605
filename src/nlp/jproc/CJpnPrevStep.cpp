/*
 * Reads the outline sections of the intermediate file into a flat list and later builds the tree
 * of unit functions from that list. The two halves are separate calls: Read touches only the file
 * and the list, while BuildFunctionTree changes the holder. Nesting comes from the number of
 * points in an outline number, not from its digits.
 */
#include "nlp/jproc/CJpnPrevStep.h"

#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/TreeLimits.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"
#include "nlp/specconv/SpecTextFile.h"

#include <vector>

const QString CJpnPrevStep::kOpenMessage = QStringLiteral("編集ファイルのオープンに失敗しました。");

namespace {

// The position of a tag is the index of its value in ReadOutlineEntries, so the order must match
// HeaderH001 to HeaderH004.
const QString kHeaderTags[] = {QStringLiteral("[ヘッダーH001]"), QStringLiteral("[ヘッダーH002]"),
                               QStringLiteral("[ヘッダーH003]"), QStringLiteral("[ヘッダーH004]")};

// One level less than the limit, which leaves room for the entry about to be added.
constexpr std::size_t kMaxTreeLevels = std::size_t(TreeLimits::Depth) - 1;

int Depth(const QString &outline)
{
    return int(outline.count(u'.'));
}

} // namespace

QList<stHeader> CJpnPrevStep::ReadOutlineEntries(const QStringList &lines, CStepHost &host)
{
    QList<stHeader> headers;
    // The header values carry over from one section to the next.
    QString values[4];
    qsizetype i = 0;
    auto next = [&](QString &line) {
        if (i >= lines.size())
            return false;
        line = lines[i++];
        return true;
    };
    for (QString line; next(line);) {
        if (line != TaggedText::kOutlineBegin)
            continue;
        // The index has already moved past the begin mark, so it equals that line's number counted
        // from 1, as the reports need it.
        const qsizetype sectionLine = i;
        QString entry;
        if (!next(entry))
            break;
        entry = TaggedText::ReadableOutlineEntry(entry);
        if (entry == TaggedText::kOutlineEnd) {
            host.Report(QStringLiteral("中間仕様書の%1行目: 空の目次を読み飛ばしました。").arg(sectionLine));
            continue;
        }
        bool closed = false;
        while (!closed && next(line)) {
            if (line == TaggedText::kOutlineEnd) {
                closed = true;
                break;
            }
            for (int h = 0; h < 4; ++h) {
                // The value is the line after its tag. If the text ends there, the unfinished
                // section is dropped.
                if (line == kHeaderTags[h] && !next(values[h]))
                    return headers;
            }
        }
        if (!closed)
            break;
        // "1.2.検索" is cut after its last point into the number "1.2." and the title "検索".
        const qsizetype lastDot = entry.lastIndexOf(u'.');
        if (lastDot < 0) {
            host.Report(QStringLiteral("中間仕様書の%1行目: 項番のない目次「%2」を読み飛ばしました。")
                            .arg(sectionLine)
                            .arg(entry));
            continue;
        }
        headers.append({entry.left(lastDot + 1), entry.mid(lastDot + 1), entry, values[0], values[1],
                        values[2], values[3]});
    }
    return headers;
}

bool CJpnPrevStep::Read(CStepHost &host, const QString &intermediatePath, QList<stHeader> &headers)
{
    QStringList lines;
    QString error;
    if (!SpecTextFile::ReadLines(intermediatePath, lines, error)) {
        host.ShowMessage(kOpenMessage + u'\n' + error);
        return false;
    }
    headers = ReadOutlineEntries(lines, host);
    return true;
}

QList<CZupFunction *> CJpnPrevStep::BuildFunctionTree(CFunctionHolder &holder, const QList<stHeader> &headers)
{
    // Preset to null, so a section that gets no unit function still holds its place.
    QList<CZupFunction *> made(headers.size(), nullptr);
    CZupFunction *root = holder.GetRoot();
    struct Level
    {
        int depth;
        CZupFunction *function;
    };
    // An explicit stack: an entry two levels deeper than the one before is its child,
    // so a text can nest as deep as it likes.
    std::vector<Level> open{{Depth(root->Name), root}};
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const stHeader &header = headers[i];
        const int depth = Depth(header.OutlineNumber);
        // For "1.", "1.1.", "2." the depths are 1, 2, 1: the third entry closes both others and
        // lands below the root, which is never popped.
        while (open.size() > 1 && open.back().depth >= depth)
            open.pop_back();
        // An entry no deeper than the root ends the build; it and those after it stay null.
        if (depth <= open.front().depth)
            break;
        // Entries beyond the depth limit become children of the deepest level that may still have
        // some.
        while (open.size() > kMaxTreeLevels)
            open.pop_back();
        CZupFunction *parent = open.back().function;
        CZupFunction *function = holder.CreateFunction(header.Title);
        parent->Children.append(function);
        if (!function->PrimaryParent)
            function->PrimaryParent = parent;
        function->CodeSymbol = header.HeaderH003;
        function->Reasoning = header.HeaderH004;
        open.push_back({depth, function});
        made[i] = function;
    }
    holder.Update();
    holder.UpdateViews();
    return made;
}
