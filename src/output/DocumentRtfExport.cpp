/*
 * Builds the document RTF from a table of contents and, per unit function, up to three sections:
 * header fields, stored content and rendered logic. Build chooses the functions and walks them in
 * order. The table, header and logic sections are first made as an stRtfContent with
 * ContentBuilder, then written to RTF and read back by AppendSection, while the stored content
 * goes through CollectContent straight into a collector. All sections end up in the one output
 * collector, so the order of the appends is the order on the page. The progress callback is asked
 * between functions and can end the walk.
 */
#include "output/DocumentRtfExport.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfWriter.h"
#include "editor/CLineWriter.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "model/TextUtilities.h"

#include <bit>

namespace {

constexpr QStringView kShapes = u"●■★▲▼◎";
// Index into kShapes: 5 is its last symbol, "◎". Reordering or shortening kShapes has to keep this
// index in range.
constexpr uint8_t kMultipleShape = 5;
constexpr uint8_t kMultipleColor = 4;
constexpr uint32_t kWhite = 0xFFFFFF;

// Collects runs into paragraphs for one section. A paragraph is always left open after
// EndParagraph, and Add writes into that last one.
class ContentBuilder
{
  public:
    void Add(const QString &text, const stCharFormat &format, uint32_t back = stRtfRun::kNoBackColor)
    {
        // The first paragraph is made on demand, since back() needs a list that is not empty.
        if (m_content.Paragraphs.isEmpty())
            m_content.Paragraphs.append(stRtfParagraph());
        stRtfRun run;
        run.Text = text;
        run.Format = format;
        run.BackColor = back;
        m_content.Paragraphs.back().Runs.append(run);
    }
    // Ends the paragraph; the next text starts a new one.
    void EndParagraph(const stCharFormat &format)
    {
        // A paragraph without text gets an empty run, so that the blank line still carries a
        // format. Where the paragraph already has runs, the format passed in is not used.
        if (m_content.Paragraphs.isEmpty() || m_content.Paragraphs.back().Runs.isEmpty())
            Add(QString(), format);
        m_content.Paragraphs.append(stRtfParagraph());
    }
    // The paragraph left open is empty, so that what follows the section starts on a line of its own.
    stRtfContent Take() { return std::move(m_content); }

  private:
    stRtfContent m_content;
};

// The term with its first letter upper-cased, singular in English.
QString Term(const CMessageCatalog &catalog, int language, QStringView key)
{
    const bool japanese = CMessageCatalog::IsJapanese(language);
    return Capitalize(catalog.GetTerms().GetEntry(key, japanese ? kLanguageJapanese : kLanguageEnglish,
                                                  japanese ? u"" : kNumberSingular));
}

// Writes the section to RTF and reads it back, because the target takes in other collectors and
// not an stRtfContent. A section that cannot be read back adds nothing.
void AppendSection(CRtfTableCollector &target, const stRtfContent &content)
{
    CRtfTableCollector section;
    if (section.Collect(CRtfWriter().Write(content)))
        target.Append(section, false);
}

} // namespace

bool CZup2RtfExport::CollectFunctions(CZupFunction *function, std::vector<CZupFunction *> &out) const
{
    // No goOn is passed, so false can only mean that there are more than kMaxFunctions entries.
    return CollectCallTree(m_data.functionHolder, function, out, kMaxFunctions);
}

// Pre-order walk: an item comes before its children, and each level adds one tab. The recursion
// goes as deep as the outline.
void CZup2RtfExport::CollectTocLines(const CAbstractIndexItem &item, int depth, QStringList &lines) const
{
    lines.append(QString(depth, u'\t') + FormatOutlineNumber(item.path, m_data.environment) + u' ' +
                 item.GetDisplayName());
    for (const CAbstractIndexItem &child : item.children)
        CollectTocLines(child, depth + 1, lines);
}

QStringList CZup2RtfExport::BuildTableOfContents(const CZupFunction *current, ExportRange range) const
{
    QStringList lines;
    auto &root = const_cast<CAbstractIndexItem &>(m_data.functionHolder.RootIndexItem());
    if (range == ExportRange::All) {
        CollectTocLines(root, 0, lines);
        return lines;
    }
    if (!current)
        return lines;
    // An unplaced unit function has no item of its own: it gets no line.
    const CAbstractIndexItem *item =
        current->PrimaryOutlinePosition.empty() && current != m_data.functionHolder.GetRoot()
            ? nullptr
            : CAbstractIndexItem::FindByPath(root, current->PrimaryOutlinePosition, 0);
    if (!item)
        return lines;
    // The single line is not indented, and a subtree also starts at depth 0, however deep the item
    // lies in the outline.
    if (range == ExportRange::Current)
        lines.append(FormatOutlineNumber(item->path, m_data.environment) + u' ' + item->GetDisplayName());
    else
        CollectTocLines(*item, 0, lines);
    return lines;
}

stCharFormat CZup2RtfExport::BaseFormat() const
{
    stCharFormat format;
    format.Face = m_data.ConstructionFont.Face;
    format.Size = kBaseSize;
    format.Color = 0;
    format.ColorNo = 0;
    return format;
}

stRtfContent CZup2RtfExport::TocBlock(const QStringList &lines) const
{
    ContentBuilder builder;
    const stCharFormat base = BaseFormat();
    for (const QString &line : lines) {
        builder.Add(line, base);
        builder.EndParagraph(base);
    }
    // The last line has already ended its paragraph, so these two calls add two blank ones. Two
    // lines give two text paragraphs, two blank ones and the open empty one.
    builder.EndParagraph(base);
    builder.EndParagraph(base);
    return builder.Take();
}

stRtfContent CZup2RtfExport::HeaderBlock(const CZupFunction &function) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    stFunctionType type;
    m_data.GetFunctionAttribute(function.WorkNum.TypeNo, type);
    const std::pair<QString, QString> rows[] = {
        {catalog.OutlineNumber(), function.GetLabel()},
        {catalog.FunctionName(), function.Name},
        {catalog.RequirementPlural(), JoinStringSet(function.EffectiveRequirements)},
        {catalog.FunctionAttribute(), type.mark},
        {Term(catalog, m_language, u"FunctionDetail"), type.Details},
        {catalog.CodeSymbol(), function.CodeSymbol},
        {catalog.UniqueLabel(), function.UniqueLabel},
        {catalog.Reason(), function.Reasoning},
    };
    ContentBuilder builder;
    const stCharFormat base = BaseFormat();
    // An empty value still gets its line with the label, so the block has the same rows for each
    // function.
    for (const auto &[label, value] : rows) {
        builder.Add(label + u'：' + value, base);
        builder.EndParagraph(base);
    }
    builder.EndParagraph(base);
    return builder.Take();
}

stMarkInfo CZup2RtfExport::GetMarkInfo(uint32_t mask) const
{
    stMarkInfo info;
    const uint32_t bits = mask & uint32_t(MarkBits::LineMarks);
    // With more than one mark bit set no single attribute applies: the line gets the shared symbol
    // and colour, and the names stay empty.
    if (std::popcount(bits) >= 2) {
        info.colorNo = kMultipleColor;
        info.shape = kMultipleShape;
        return info;
    }
    // The number of the lowest set bit is the attribute index: with bit 2 alone set, k is 2 and
    // attributes[2] is taken. An empty mask gives 32.
    const int k = std::countr_zero(bits);
    if (k >= stTivraNames::kAttributeCount)
        return info;
    const stTivraAttribute &attribute = m_data.tivraNames.attributes[k];
    info.name = attribute.Attribute;
    info.nameEnglish = attribute.AttributeE;
    info.colorNo = attribute.ColorNo;
    // Callers cut one character out of kShapes at this index, so a stored shape beyond its end
    // falls back to 0, "●".
    info.shape = attribute.Shape < kShapes.size() ? attribute.Shape : 0;
    info.group = attribute.GroupNo;
    return info;
}

stCharFormat CZup2RtfExport::MarkFormat(const stMarkInfo &mark) const
{
    stCharFormat format = m_data.LogicFont;
    format.Color = PaletteColor(mark.colorNo);
    format.ColorNo = mark.colorNo;
    return format;
}

// Each line starts with its number and a mark column, followed by the runs that CLineWriter makes
// of it. The masks met on the way are kept for the legend, which is written after the last line.
stRtfContent CZup2RtfExport::RenderLogic(const CZupFunction &function) const
{
    ContentBuilder builder;
    const CLineWriter writer(m_data, 1.0, true);
    const stCharFormat &logicFont = m_data.LogicFont;
    const stCharFormat base = BaseFormat();
    QList<uint32_t> usedMarks;
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        const stLogicLine &line = function.Lines[i];
        builder.Add(QString::number(i + 1).rightJustified(5, u' '), logicFont);
        const uint32_t mask = uint32_t(line.Mark) & uint32_t(MarkBits::LineMarks);
        if (mask == 0) {
            // A full-width blank stands where a marked line has its symbol.
            builder.Add(QString(QChar(0x3000)), logicFont);
        } else {
            const stMarkInfo mark = GetMarkInfo(mask);
            builder.Add(kShapes.sliced(mark.shape, 1).toString(), MarkFormat(mark));
            // Each mask is kept once, in the order of first use, which is also the order of the
            // legend.
            if (!usedMarks.contains(mask))
                usedMarks.append(mask);
        }
        if (line.ConstNo == LineKind::Empty)
            continue;
        if (line.ConstNo == LineKind::Blank || line.ConstNo == LineKind::LegacyBlank) {
            // Top is used here as a number of blanks; a negative one counts as 0.
            builder.Add(QString(qsizetype(std::max<int64_t>(0, line.Top)), u' '), base);
            builder.EndParagraph(writer.KeywordFormat(LineKind::Blank));
            continue;
        }
        const stWrittenLine written = writer.Write(function, i);
        const stCharFormat tail = line.AuVerbFlg ? m_data.AuVerbFont2 : m_data.AuVerbFont1;
        stCharFormat last = base;
        for (const stLineRun &run : written.Runs) {
            stCharFormat format = run.Format;
            // Two parts do not keep the format the writer gave them: part 7 of a For line takes
            // the format stored with the line, and part 3 of a While line the auxiliary verb font
            // that AuVerbFlg selects.
            if (run.Role == LineRunRole::Part && line.ConstNo == LineKind::For && run.Part == 7)
                format = line.Parts[7].Format;
            if (run.Role == LineRunRole::Part && line.ConstNo == LineKind::While && run.Part == 3)
                format = tail;
            const bool marker = run.Role == LineRunRole::Marker;
            // Only markers can carry a background, and a white one is left out rather than written
            // as a colour.
            builder.Add(run.Text, format,
                        marker && run.Background != kWhite ? run.Background : stRtfRun::kNoBackColor);
            last = format;
        }
        builder.EndParagraph(last);
    }
    for (const uint32_t mask : usedMarks) {
        const stMarkInfo mark = GetMarkInfo(mask);
        builder.Add(kShapes.sliced(mark.shape, 1).toString(), MarkFormat(mark));
        // The legend text keeps the logic font but is black, so that only the symbol shows the
        // mark's colour.
        stCharFormat black = logicFont;
        black.Color = 0;
        black.ColorNo = 0;
        builder.Add(u'：' + (CMessageCatalog::IsJapanese(m_language) ? mark.name : mark.nameEnglish), black);
        builder.EndParagraph(black);
    }
    builder.EndParagraph(base);
    builder.EndParagraph(base);
    return builder.Take();
}

bool CZup2RtfExport::BuildGoesOn(qint64 done, qint64 total) const
{
    // Once stopped, the short circuit keeps the callback from being asked again. Without a
    // callback the build goes on.
    m_stopped = m_stopped || (m_progress && !m_progress(done, total));
    return !m_stopped;
}

bool CZup2RtfExport::Build(int32_t items, ExportRange range, CZupFunction *current,
                           CRtfTableCollector &out) const
{
    // Cleared first, so that Stopped speaks of this build and not of an earlier one.
    m_stopped = false;
    std::vector<CZupFunction *> functions;
    // A single function needs no call tree walk. With no current one the list stays empty, and the
    // document has no function sections.
    if (range == ExportRange::Current) {
        if (current)
            functions.push_back(current);
    } else if (!CollectFunctions(range == ExportRange::All ? m_data.functionHolder.GetRoot() : current,
                                 functions)) {
        return false;
    }
    out = CRtfTableCollector();
    out.SetDefaultHeader();
    if (items & TableOfContents)
        AppendSection(out, TocBlock(BuildTableOfContents(current, range)));
    // With the table of contents alone there is nothing to do per function, so the progress is not
    // asked either.
    if (!(items & (Header | Content | Logic)))
        return true;
    const qint64 total = qint64(functions.size());
    for (qint64 done = 0; done < total; ++done) {
        // Asked before the work on a function, with the number already finished: three functions
        // report 0, 1 and 2 of 3, never 3 of 3.
        if (!BuildGoesOn(done, total)) {
            // Drops the sections appended so far, so that a stopped build hands out no partial
            // document.
            out = CRtfTableCollector();
            return false;
        }
        const CZupFunction *function = functions[size_t(done)];
        if (items & Header)
            AppendSection(out, HeaderBlock(*function));
        if (items & Content) {
            CRtfTableCollector content;
            if (CollectContent(*function, content)) {
                out.Append(content, false);
                // The other sections end in an open empty paragraph, but a stored content may end
                // in text. This keeps the next section from running on in the same line.
                out.EndParagraph();
            }
        }
        if (items & Logic)
            AppendSection(out, RenderLogic(*function));
    }
    return true;
}
