/*
 * Looks rows up in a label map built once on construction, so outline numbers that change
 * afterwards are not seen. Each successful Find also records its row, which is how a later row for
 * the same unit function is turned away.
 */
#include "model/CExchangeRowMatcher.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/TextUtilities.h"

namespace {

// Without core services the message is dropped, yet Find still returns null for the row.
void Report(const QString &japanese, const QString &english, const QStringList &values)
{
    const bool inJapanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(FillPlaceholders(inJapanese ? japanese : english, values), 0, 0);
}

} // namespace

CExchangeRowMatcher::CExchangeRowMatcher(CFunctionHolder &holder) : m_labels(holder.MapLabels()) {}

QString CExchangeRowMatcher::LabelOf(const QString &labelCell)
{
    // Only one leading apostrophe goes: '1.10 gives 1.10.
    return labelCell.startsWith(u'\'') ? labelCell.mid(1) : labelCell;
}

CZupFunction *CExchangeRowMatcher::Find(const QString &labelCell, int row)
{
    const QString label = LabelOf(labelCell);
    const auto found = m_labels.find(label);
    if (found == m_labels.end()) {
        Report(
            QStringLiteral("%s 行目: 項番 \"%s\" の単位機能がないため、この行は読み込みませんでした。"),
            QStringLiteral("Row %s: no unit function has the outline number \"%s\"; the row was not read."),
            {QString::number(row), label});
        return nullptr;
    }
    // An existing entry keeps its first row. If rows 5 and 9 both say 1.1, row 9 is refused and
    // the message names row 5.
    const auto [earlier, first] = m_namedIn.try_emplace(found->second, row);
    if (!first) {
        Report(
            QStringLiteral(
                "%s 行目: 項番 \"%s\" の単位機能は %s 行目で読み込み済みのため、この行は読み込みませんでした"
                "（表計算ソフトが 1.10 を 1.1 と読んだときなど）。"),
            QStringLiteral(
                "Row %s: the unit function of the outline number \"%s\" was read in row %s already; "
                "the row was not read (as when a spreadsheet reads 1.10 as 1.1)."),
            {QString::number(row), label, QString::number(earlier->second)});
        return nullptr;
    }
    return found->second;
}
