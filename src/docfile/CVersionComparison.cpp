/*
 * Reports what changed between two states of a document as blocks of lines in the results pane.
 * ReadStates turns the stored XML into function holders, and WriteStatesReport takes them from
 * there, with the live holder standing in when no second state was read. WritePairs walks the
 * second state and looks up each function in the first, then WriteDeleted walks the first for
 * those that are gone. The progress question runs through KeepGoing, whose refusal is remembered
 * and ends the report early.
 */
#include "docfile/CVersionComparison.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionHolderElement.h"
#include "docfile/LineTextForm.h"
#include "docfile/ONPStrlist.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/LineUtilities.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>

namespace {

const QString kLabelSeparator = QStringLiteral(": ");
// The separator line between the blocks of the report.
const QString kBlankLine = QStringLiteral("     ");
// Leading spaces are kept on a rendered line whose first this many characters
// are all spaces, as the logic column's line buffer had them.
constexpr qsizetype kLineBufferLength = 1024;

// The values are the numbers held in WorkNum.Unit, which EffortText casts to this type;
// renumbering them would relabel the efforts of existing documents.
enum class EffortUnit : uint8_t { Hours = 0, Days = 1, Months = 2, Years = 3 };

// Empty lines take no part in the comparison of explanations and reasons, so adding one between
// two paragraphs makes no difference block. A line of spaces is not empty and stays.
QStringList NonEmptyLines(const QString &text)
{
    QStringList lines = SplitLines(text);
    lines.removeAll(QString());
    return lines;
}

// Three spaces and "x" become "x", and a line of five spaces becomes empty, which RenderLogic then
// drops. A line that starts with 1024 spaces or more comes back unchanged.
QString WithoutLeadingSpaces(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && start < kLineBufferLength && text[start] == u' ')
        ++start;
    return start == kLineBufferLength ? text : text.mid(start);
}

// The plain text is looked at first, so a rich-text difference is told only when the text is
// equal. WriteContent relies on the value 1 for a text change, the one kind it can show line by
// line.
int ContentChange(const CZupFunction &first, const CZupFunction &second)
{
    enum Change { None = 0, Text = 1, RichText = 2, RichTextInOneOnly = 3 };
    if (first.Contents != second.Contents)
        return Text;
    if (first.CompressedContents.isEmpty() != second.CompressedContents.isEmpty())
        return RichTextInOneOnly;
    return first.CompressedContents == second.CompressedContents ? None : RichText;
}

// Compares position by position, which is enough for a yes or no: an inserted line already shows
// in the count. Where the lines differ is worked out later, by WriteLogic.
bool LogicChanged(const CZupFunction &first, const CZupFunction &second)
{
    if (first.Lines.size() != second.Lines.size())
        return true;
    for (qsizetype index = 0; index < first.Lines.size(); ++index) {
        if (LinesDiffer(first.Lines[index], second.Lines[index]))
            return true;
    }
    return false;
}

} // namespace

// The flags of one pair of functions, worked out once on construction and then read by the Write
// methods. It keeps references, so both holders must outlive it and stay unchanged meanwhile.
struct CVersionComparison::stFunctionComparison
{
    const CZupFunction &first;
    const CZupFunction &second;
    int contentChange = 0;
    bool logicChanged = false;
    bool label = false;
    bool name = false;
    bool uniqueLabel = false;
    bool requirements = false;
    bool attribute = false;
    bool effort = false;
    bool omitReason = false;
    bool reason = false;

    stFunctionComparison(const CZupFunction &a, const CZupFunction &b)
        : first(a), second(b), contentChange(ContentChange(a, b)), logicChanged(LogicChanged(a, b)),
          label(a.GetLabel() != b.GetLabel()), name(a.Name != b.Name),
          uniqueLabel(a.UniqueLabel != b.UniqueLabel), requirements(a.Requirements != b.Requirements),
          attribute(a.WorkNum.Type != b.WorkNum.Type),
          // Written so that an effort that is not a number always differs.
          effort(!(a.WorkNum.Work == b.WorkNum.Work)),
          omitReason(a.UnNecessaryReasoning != b.UnNecessaryReasoning), reason(a.Reasoning != b.Reasoning)
    {
    }

    // Explanation and logic are left out because WritePairs gives them blocks of their own.
    bool PropertyChanged() const
    {
        return label || name || uniqueLabel || requirements || attribute || effort || omitReason || reason;
    }
};

CVersionComparison::CVersionComparison(CDocumentData &data) : m_data(data) {}

// Defined here because the header only declares CFunctionHolder, and the unique_ptr members need
// the complete type to delete it.
CVersionComparison::~CVersionComparison() = default;

void CVersionComparison::Compare(int first, int second)
{
    if (ReadStates(first, second)) {
        WriteStatesReport();
        return;
    }
    // An index outside the history or a stop leaves the refusal empty, and then the user is told
    // nothing.
    if (!m_refusal.isEmpty())
        ShowErrorBox(m_refusal);
}

bool CVersionComparison::ReadStates(int first, int second)
{
    const stVersionHistory &history = m_data.versionHistory;
    if (first < 0 || first >= history.count)
        return false;
    m_first = first;
    // Everything that does not name a slot of the history becomes kWorkingData here, so the rest
    // of the class has one value to test for.
    m_second = second < 0 || second >= stVersionHistory::kCapacity ? kWorkingData : second;
    m_firstState = std::make_unique<CFunctionHolder>(&m_data);
    m_refusal = ReadStoredVersion(history.entries[first].xml, *m_firstState);
    // Three ways out share this return: a refusal or a stop gives false, and a comparison with the
    // working data gives true with m_secondState left null, which WriteStatesReport takes as the
    // sign to use the live holder.
    if (!m_refusal.isEmpty() || m_stopReading || ComparesWithWorkingData())
        return m_refusal.isEmpty() && !m_stopReading;
    m_secondState = std::make_unique<CFunctionHolder>(&m_data);
    m_refusal = ReadStoredVersion(history.entries[m_second].xml, *m_secondState);
    return m_refusal.isEmpty() && !m_stopReading;
}

void CVersionComparison::WriteStatesReport()
{
    if (m_firstState)
        WriteReport(*m_firstState, m_secondState ? *m_secondState : m_data.functionHolder);
}

// An empty result also comes back after a stop, when the holder may be unfilled, so the caller has
// to look at m_stopReading as well, as ReadStates does.
QString CVersionComparison::ReadStoredVersion(const QString &xml, CFunctionHolder &holder) const
{
    const QByteArray text = xml.toUtf8();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions, pugi::encoding_utf8);
    // A failed parse gives a null node here, so text that does not parse and text without a
    // "Document" share one refusal.
    const pugi::xml_node documentElement =
        parsed ? FindFirstDescendant(document, "Document") : pugi::xml_node();
    if (!documentElement)
        return GetMessageCatalog().FileCannotBeRead();
    const pugi::xml_node holderElement = FindFirstDescendant(documentElement, "FunctionHolder");
    if (!holderElement)
        return GetMessageCatalog().CannotDiffOldFormat();
    // Refused before a single record is built, as at open.
    if (QString refusal = TreeLimitMessage(ExceededTreeLimitOfFunctionHolder(holderElement));
        !refusal.isEmpty())
        return refusal;
    if (m_stopReading)
        return {};
    CXmlSerializer serializer(m_data);
    if (const stFunctionIdFault fault = ReadFunctionHolder(serializer, holderElement, holder))
        return FunctionIdFaultMessage(fault);
    if (m_stopReading)
        return {};
    holder.PurgeEmptyFnLines();
    // Compared with the open document, whose lines carry their derived state.
    RefreshLineState(holder, m_data.constructionTable, m_data.quantifiers);
    // The report's headings and its order of functions come from the outline, so this has to be
    // done before the holder is handed out.
    holder.RecomputeOutline();
    return {};
}

void CVersionComparison::WriteReport(const CFunctionHolder &first, const CFunctionHolder &second)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    services->ShowResults();
    services->ClearResults();
    WriteHeading();
    // A stop can also come inside the comparison of the last function, after the loop's own
    // question; m_stopped is therefore read here instead of a result of WritePairs. The deleted
    // functions are left out of an interrupted report.
    WritePairs(first, second);
    if (m_stopped) {
        AddBlankLine();
        AddReportLine(GetMessageCatalog().InspectionInterrupted(), nullptr);
        return;
    }
    WriteDeleted(first, second);
}

void CVersionComparison::WriteHeading()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    AddReportLine(catalog.Competitor(), nullptr);
    AddReportLine(catalog.FirstCompetitorAngled(), nullptr);
    WriteCompetitorDetails(m_first);
    AddReportLine(catalog.SecondCompetitorAngled(), nullptr);
    WriteCompetitorDetails(m_second);
}

// Takes an index into the history or kWorkingData, not the 1 or 2 that WriteCompetitorProperties
// calls a competitor.
void CVersionComparison::WriteCompetitorDetails(int competitor)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (competitor == kWorkingData) {
        AddReportLine(catalog.WorkingData(), nullptr);
        return;
    }
    const stVersionHistory::Entry &entry = m_data.versionHistory.entries[competitor];
    AddReportLine(catalog.VersionOfDocument() + kLabelSeparator + entry.label, nullptr);
    AddReportLine(catalog.Date() + kLabelSeparator + entry.time, nullptr);
    AddReportLine(catalog.Author() + kLabelSeparator + entry.author, nullptr);
    AddReportLine(catalog.VersionComment() + kLabelSeparator + entry.comment, nullptr);
}

// Walks the second state, so the blocks follow its outline and new functions turn up as those
// without a partner. A pair without differences writes nothing.
void CVersionComparison::WritePairs(const CFunctionHolder &first, const CFunctionHolder &second)
{
    const std::vector<const CZupFunction *> functions = FunctionsInOutlineOrder(second);
    m_total = static_cast<int>(std::min<size_t>(functions.size(), size_t(std::numeric_limits<int>::max())));
    m_reached = 0;
    for (const CZupFunction *function : functions) {
        if (!KeepGoing())
            return;
        // Counted before the comparison, so a question asked inside a long comparison includes the
        // function at hand: with three functions the loop itself asks with 0, 1 and 2, and one
        // asked inside the last comparison carries 3.
        ++m_reached;
        // The pairing goes by id alone, so a function that was renamed or moved in the outline is
        // reported as changed, not as deleted and new.
        const CZupFunction *previous = first.FindById(function->InternalID);
        if (!previous) {
            AddBlankLine();
            AddReportLine(FormatComparisonHeading(*function), function);
            AddReportLine(GetMessageCatalog().NewInCompare(), function);
            continue;
        }
        // The three parts are independent: a function with a new name and new logic gets a
        // properties block and then its logic blocks.
        const stFunctionComparison comparison(*previous, *function);
        if (comparison.PropertyChanged())
            WriteProperties(comparison);
        if (comparison.contentChange != 0)
            WriteContent(comparison);
        if (comparison.logicChanged)
            WriteLogic(comparison, first, second);
    }
}

void CVersionComparison::WriteDeleted(const CFunctionHolder &first, const CFunctionHolder &second)
{
    for (const CZupFunction *function : FunctionsInOutlineOrder(first)) {
        if (second.FindById(function->InternalID))
            continue;
        AddBlankLine();
        // No function is passed for the line to lead to, since the second state no longer holds
        // one with this id.
        AddReportLine(FormatComparisonHeading(*function), nullptr);
        AddReportLine(GetMessageCatalog().DeleteItem(), nullptr);
    }
}

void CVersionComparison::WriteProperties(const stFunctionComparison &comparison)
{
    const CZupFunction &target = comparison.second;
    AddBlankLine();
    AddReportLine(FormatComparisonHeading(target), &target);
    AddReportLine(GetMessageCatalog().PropertiesOfFunction(), &target);
    // Worked out once for both competitors, since a hunk holds the lines of both sides and the
    // comparison may take long. It stays empty when the reason did not change.
    QList<stHunk<QString>> reasonHunks;
    if (comparison.reason)
        reasonHunks = CompareLines(NonEmptyLines(comparison.first.Reasoning),
                                   NonEmptyLines(comparison.second.Reasoning));
    for (int competitor : {1, 2})
        WriteCompetitorProperties(comparison, competitor, reasonHunks);
}

void CVersionComparison::WriteCompetitorProperties(const stFunctionComparison &comparison, int competitor,
                                                   const QList<stHunk<QString>> &reasonHunks)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Lines about the first competitor also point to the function of the second state: that is the
    // one the open document can hold. Only the values come from the competitor's own function.
    const CZupFunction &target = comparison.second;
    const CZupFunction &function = competitor == 1 ? comparison.first : comparison.second;
    AddReportLine(FillPlaceholders(catalog.CompetitorNumbered(), {QString::number(competitor)}), &target);
    if (comparison.label)
        AddReportLine(catalog.OutlineNumber() + kLabelSeparator + function.GetLabel(), &target);
    if (comparison.name)
        AddReportLine(catalog.FunctionName() + kLabelSeparator + function.Name, &target);
    if (comparison.uniqueLabel)
        AddReportLine(catalog.UniqueLabel() + kLabelSeparator + function.UniqueLabel, &target);
    if (comparison.requirements)
        AddReportLine(catalog.RequirementPlural() + kLabelSeparator + JoinStringSet(function.Requirements),
                      &target);
    if (comparison.attribute)
        AddReportLine(catalog.FunctionAttribute() + kLabelSeparator + function.WorkNum.Type, &target);
    if (comparison.effort)
        AddReportLine(EffortText(function), &target);
    if (comparison.omitReason) {
        const QString state =
            function.UnNecessaryReasoning == 1 ? QStringLiteral("ON") : QStringLiteral("OFF");
        AddReportLine(catalog.OmitReason() + kLabelSeparator + state, &target);
    }
    // Each difference in the reason gets its own "Reason" line, under which this competitor's side
    // may have no lines, as when the text was only added in the other.
    if (!comparison.reason)
        return;
    for (const stHunk<QString> &hunk : reasonHunks) {
        AddReportLine(catalog.Reason() + kLabelSeparator, &target);
        WriteHunkLines(target, competitor == 1 ? hunk.first : hunk.second);
    }
}

// Work is held in hours whatever the unit, and the document's table turns it into the unit chosen
// for display. With 8 hours a day and 20 days a month, a month is 160 hours, and 80 hours in
// months show as "0.50 ".
QString CVersionComparison::EffortText(const CZupFunction &function) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stWorkTable &units = m_data.workTable;
    const double work = function.WorkNum.Work;
    const double hoursPerDay = units.UnitDayToHour;
    const double hoursPerMonth = units.UnitMonthToDay * hoursPerDay;
    const double hoursPerYear = units.UnitYearToMonth * hoursPerMonth;
    // Stays for a unit outside the enumeration, which shows as "-1.00 " without a unit name.
    double shown = -1;
    QString unit;
    switch (static_cast<EffortUnit>(function.WorkNum.Unit)) {
    case EffortUnit::Hours:
        shown = work;
        unit = catalog.ManHours();
        break;
    case EffortUnit::Days:
        shown = work / hoursPerDay;
        unit = catalog.ManDays();
        break;
    case EffortUnit::Months:
        shown = work / hoursPerMonth;
        unit = catalog.ManMonths();
        break;
    case EffortUnit::Years:
        shown = work / hoursPerYear;
        unit = catalog.ManYears();
        break;
    }
    return catalog.CostOfThisFunction() + kLabelSeparator + QString::asprintf("%.2f ", shown) + unit;
}

void CVersionComparison::WriteContent(const stFunctionComparison &comparison)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CZupFunction &target = comparison.second;
    const QString heading = FormatComparisonHeading(target);
    // Only the rich text differs, which has no lines to compare, so the block just names the
    // function and the explanation.
    if (comparison.contentChange != 1) {
        AddBlankLine();
        AddReportLine(heading, &target);
        AddReportLine(catalog.ExplanationUI(), &target);
        return;
    }
    const auto hunks = CompareLines(NonEmptyLines(comparison.first.Contents), NonEmptyLines(target.Contents));
    // Every difference repeats the whole heading, so that each block can be read, and followed to
    // its function, by itself.
    for (const stHunk<QString> &hunk : hunks) {
        AddBlankLine();
        AddReportLine(heading, &target);
        AddReportLine(catalog.ExplanationUI(), &target);
        AddReportLine(catalog.FirstCompetitorAngled(), &target);
        WriteHunkLines(target, hunk.first);
        AddReportLine(catalog.SecondCompetitorAngled(), &target);
        WriteHunkLines(target, hunk.second);
    }
}

// Compares the lines as they are shown, each side rendered with the holder it belongs to. A change
// that LinesDiffer sees but the rendered text does not show gives no hunk and so no block.
void CVersionComparison::WriteLogic(const stFunctionComparison &comparison, const CFunctionHolder &first,
                                    const CFunctionHolder &second)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CZupFunction &target = comparison.second;
    const QString heading = FormatComparisonHeading(target);
    const auto hunks = CompareLines(RenderLogic(comparison.first, first), RenderLogic(target, second));
    for (const stHunk<QString> &hunk : hunks) {
        AddBlankLine();
        AddReportLine(heading, &target);
        AddReportLine(catalog.LogicUI(), &target);
        AddReportLine(catalog.FirstCompetitorAngled(), &target);
        WriteHunkLines(target, hunk.first);
        AddReportLine(catalog.SecondCompetitorAngled(), &target);
        WriteHunkLines(target, hunk.second);
    }
}

// Lines that render empty or as fewer than 1024 spaces are left out, so positions in the result
// are not indexes into function.Lines.
QStringList CVersionComparison::RenderLogic(const CZupFunction &function, const CFunctionHolder &holder) const
{
    QStringList lines;
    for (qsizetype index = 0; index < function.Lines.size(); ++index) {
        const QString line =
            WithoutLeadingSpaces(GetLineText(function, index, holder, m_data.constructionTable));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

void CVersionComparison::WriteHunkLines(const CZupFunction &target, const QStringList &lines)
{
    for (const QString &line : lines)
        AddReportLine(line, &target);
}

// Makes one result line of the text: breaks are taken out with nothing in their place, so "a\r\nb"
// becomes "ab". Empty text becomes a single space.
void CVersionComparison::AddReportLine(const QString &text, const CZupFunction *function)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    QString line = text;
    line.remove(QStringLiteral("\r\n"));
    line.remove(u'\n');
    if (line.isEmpty())
        line = QStringLiteral(" ");
    // The id leads to a function of the open document, which only the working data stands for.
    // Between two stored versions the target is 0, because their functions may no longer exist
    // there.
    const uint64_t target = function && ComparesWithWorkingData() ? function->InternalID : 0;
    services->AddResultLine(line, target, 0);
}

void CVersionComparison::AddBlankLine()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(kBlankLine, 0, 0);
}

// "a\r\nb\nc" gives three lines, and an empty text gives one empty line, not none.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    for (const QString &piece : text.split(QStringLiteral("\r\n")))
        lines.append(piece.split(u'\n'));
    return lines;
}

bool CVersionComparison::KeepGoing()
{
    // After the first no the question is not asked again, so the comparison under way and the loop
    // in WritePairs agree on the stop. Without a progress function the answer stays yes.
    if (!m_stopped && m_progress && !m_progress(m_reached, m_total))
        m_stopped = true;
    return !m_stopped;
}

QList<stHunk<QString>> CVersionComparison::CompareLines(const QStringList &first, const QStringList &second)
{
    if (!m_progress)
        return DiffLines(first, second);
    // The callback runs inside the comparison and reports the count of the function at hand, so
    // m_reached has to be up to date before this is called.
    return DiffLines(first, second, [this] { return KeepGoing(); });
}

QList<stHunk<QString>> DiffLines(const QStringList &first, const QStringList &second,
                                 std::function<bool()> keepGoing)
{
    ONPStrlist comparison;
    // An empty function is the default and stands for a comparison that nobody interrupts.
    comparison.SetKeepGoing(std::move(keepGoing));
    return comparison.Compare(first, second);
}

QString FormatComparisonHeading(const CZupFunction &function)
{
    return function.GetLabel() + QStringLiteral(" [") + function.Name + QStringLiteral("]");
}
