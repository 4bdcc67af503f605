/*
 * Orders, searches, copies and exchanges same-member consistency rules, held either as owned
 * pointers or as a plain value list. CompareIntraMemberConsistencyRules alone decides both order
 * and equality, so sorting, lookup and the duplicate check of the import agree on when two rules
 * are the same. Export and import use one column layout, so a change to the cells of one must be
 * made in the other. Import appends new rules at the end of the list and leaves sorting to the
 * caller.
 */
#include "analysis/IntraMemberConsistencyRules.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CsvFileWriting.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <set>

namespace {

// Six texts and the clearance flag; the import reads cells 0 to 6, so a shorter row cannot be
// indexed.
constexpr int kCellCount = 7;

QString RemoveLineBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// Line breaks go before the cut, so they take up none of the field's capacity.
QString Field(const QString &cell)
{
    return CutToField(RemoveLineBreaks(cell), stNonInconsistency::kNameCapacity);
}

bool SameRule(const stNonInconsistency &a, const stNonInconsistency &b)
{
    return CompareIntraMemberConsistencyRules(a, b) == 0;
}

} // namespace

int CompareIntraMemberConsistencyRules(const stNonInconsistency &a, const stNonInconsistency &b)
{
    for (const auto field : {&stNonInconsistency::If1Member, &stNonInconsistency::If1Status,
                             &stNonInconsistency::If2Member, &stNonInconsistency::If2Status}) {
        if (const int c = QString::compare(a.*field, b.*field, Qt::CaseSensitive))
            return c < 0 ? -1 : 1;
    }
    // The flag is compared as set or not set: DoFlg values 1 and 2 count as equal, just as the
    // export writes "1" for both.
    const bool aClears = a.DoFlg != 0;
    const bool bClears = b.DoFlg != 0;
    if (aClears != bClears)
        return aClears ? 1 : -1;
    // These texts count even when the flag is clear, so two rules without clearance that differ
    // only here are distinct.
    for (const auto field : {&stNonInconsistency::DoMember, &stNonInconsistency::DoStatus}) {
        if (const int c = QString::compare(a.*field, b.*field, Qt::CaseSensitive))
            return c < 0 ? -1 : 1;
    }
    return 0;
}

void SortIntraMemberConsistencyRules(IntraMemberRules &rules)
{
    std::stable_sort(rules.begin(), rules.end(),
                     [](const stNonInconsistency &a, const stNonInconsistency &b) {
                         return CompareIntraMemberConsistencyRules(a, b) < 0;
                     });
}

// Walks the list from the front, so the rules need not be sorted.
int FindIntraMemberConsistencyRule(const IntraMemberRules &rules, const stNonInconsistency &rule)
{
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [&rule](const stNonInconsistency &r) { return SameRule(r, rule); });
    return found == rules.end() ? -1 : int(found - rules.begin());
}

IntraMemberRules CopyRules(const std::vector<std::unique_ptr<stNonInconsistency>> &rules)
{
    IntraMemberRules copy;
    copy.reserve(rules.size());
    for (const auto &rule : rules)
        copy.push_back(*rule);
    return copy;
}

void StoreRules(std::vector<std::unique_ptr<stNonInconsistency>> &target, const IntraMemberRules &rules)
{
    // Destroys the rules held before, so pointers to them taken from target dangle after this
    // call.
    target.clear();
    for (const stNonInconsistency &rule : rules)
        target.push_back(std::make_unique<stNonInconsistency>(rule));
}

CCp932CsvWriter::stWriteResult ExportIntraMemberConsistencyRules(const QString &path,
                                                                 const IntraMemberRules &rules)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CCp932CsvWriter writer;
    writer.AddRow({catalog.Assumption1MemberName(1), catalog.Assumption1StateName(1),
                   catalog.Assumption2MemberName(1), catalog.Assumption2StateName(1),
                   catalog.StateClearanceMemberName(), catalog.StateClearanceStateName(),
                   catalog.UseStateClearance()});
    for (const stNonInconsistency &rule : rules)
        writer.AddRow({rule.If1Member, rule.If1Status, rule.If2Member, rule.If2Status, rule.DoMember,
                       rule.DoStatus, rule.DoFlg ? QStringLiteral("1") : QStringLiteral("0")});
    return WriteCsvFile(writer, path);
}

// On failure the rules stay as they were, and refusal is written only for ReadFailed; with other
// failures it keeps what the caller put there.
bool ImportIntraMemberConsistencyRules(const QString &path, IntraMemberRules &rules, QString *refusal)
{
    const stCsvReadResult read = ReadCp932CsvFile(path);
    if (read.status != FileReadStatus::Read) {
        if (refusal && read.status == FileReadStatus::ReadFailed)
            *refusal = read.error;
        return false;
    }
    const auto less = [](const stNonInconsistency &a, const stNonInconsistency &b) {
        return CompareIntraMemberConsistencyRules(a, b) < 0;
    };
    // The rules held so far, so that a row is looked up without a walk of the list.
    std::set<stNonInconsistency, decltype(less)> held(rules.begin(), rules.end(), less);
    // Row 0 is skipped by position, whatever its captions say. A table of no rows or one row adds
    // nothing and still returns true.
    for (qsizetype i = 1; i < read.table.size(); ++i) {
        const QStringList &cells = read.table[i];
        if (cells.size() < kCellCount)
            continue;
        stNonInconsistency rule;
        rule.If1Member = Field(cells[0]);
        rule.If1Status = Field(cells[1]);
        rule.If2Member = Field(cells[2]);
        rule.If2Status = Field(cells[3]);
        rule.DoMember = Field(cells[4]);
        rule.DoStatus = Field(cells[5]);
        // Only an exact "1" sets the flag; " 1" or "2" gives 0.
        rule.DoFlg = RemoveLineBreaks(cells[6]) == QLatin1String("1") ? 1 : 0;
        // Refuses rules already in the list and rows repeated within the file. The texts are cut
        // by now, so two rows that differ only beyond the field capacity become one rule.
        if (held.insert(rule).second)
            rules.push_back(rule);
    }
    return true;
}
