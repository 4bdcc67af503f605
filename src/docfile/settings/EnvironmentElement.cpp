/*
 * Writes and reads the whole "Environment" element by walking one table, kItems, whose entries
 * pair a writer with a reader. Thin adapters give the settings functions a common signature and
 * hand them the matching part of the serializer's document. Writing takes three passes over the
 * table, for attributes, for child elements and for elements placed after "Environment"; reading
 * takes one pass in table order. FindEnvironmentElements has to run first, because the readers
 * start from the nodes it collects.
 */
#include "docfile/settings/EnvironmentElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/RecentFontFaces.h"
#include "docfile/settings/AnalysisSettingsElements.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/ConstructionElement.h"
#include "docfile/settings/DisplaySettingsElements.h"
#include "docfile/settings/EnvironmentKeys.h"
#include "docfile/settings/ExportSettingsElements.h"
#include "docfile/settings/FontInfoElement.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/FunctionAttributeTablesElement.h"
#include "docfile/settings/LineMarkElement.h"
#include "docfile/settings/PrintSettingsElement.h"
#include "docfile/settings/RelationRulesElements.h"
#include "docfile/settings/SentenceWordingElements.h"
#include "docfile/settings/SmdlSettingsElement.h"
#include "docfile/settings/SpecSettingsElement.h"
#include "docfile/settings/SttCssSettingsElement.h"
#include "docfile/settings/TraceAndProcessMatrixElements.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/VersionAndTestTableElements.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Read when missing; a new document starts with other values (3 tabs, auto-save on). The
// number of tabs and the interval read their defaults from the range table.

void WriteFontInfoItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    // The recent font faces are not part of the document data, so they are passed separately; the
    // reader gets them from the same function.
    WriteFontInfo(writer, serializer.Data(), GetRecentFontFaces());
}

void ReadFontInfoItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadFontInfo(elements.environment, serializer.Data(), GetRecentFontFaces());
}

void WriteConstructionItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteConstruction(writer, serializer.Data());
}

// The whole document is passed because the reader sets both the construct table and its separate
// row count.
void ReadConstructionItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadConstruction(elements.environment, serializer.Data());
}

void WriteAuVerbTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteAuVerbTable(writer, serializer.Data());
}

// As with the constructs, the list and its separate count are both set, so the reader needs the
// whole document.
void ReadAuVerbTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadAuVerbTable(elements.environment, serializer.Data());
}

void WriteOutputViewItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteOutputView(writer, serializer.Data());
}

void ReadOutputViewItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadOutputView(elements.environment, serializer.Data());
}

// "MaximumNumberOfTabs" and "AutoSaveInterval" read a non-zero default when
// missing, so they are always written: a 0 then survives a save and a load.
void WriteMaximumNumberOfTabs(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    SetIntAttribute(writer, "MaximumNumberOfTabs", serializer.Data().MaximumNumberOfTabs, false);
}

void ReadMaximumNumberOfTabs(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // Reads from the "Environment" node itself, since this item is an attribute there and not a
    // child element. The field is assigned even when the attribute is missing, so the starting
    // value of a new document does not show through.
    serializer.Data().MaximumNumberOfTabs = int32_t(
        GetRangedXmlAttribute(elements.environment, FindValueRange("Environment", "MaximumNumberOfTabs")));
}

void WriteAutoSaveOnOff(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    // An off state of 0 leaves no trace in the file, unlike the two settings around it.
    SetIntAttribute(writer, "AutoSaveOnOff", serializer.Data().AutoSaveOnOff, true);
}

void ReadAutoSaveOnOff(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // A new document starts with auto-save on, so the assignment must also happen for a missing
    // attribute; skipping it would turn a saved "off" back on.
    serializer.Data().AutoSaveOnOff =
        int32_t(GetRangedXmlAttribute(elements.environment, FindValueRange("Environment", "AutoSaveOnOff")));
}

void WriteAutoSaveInterval(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    SetIntAttribute(writer, "AutoSaveInterval", serializer.Data().AutoSaveInterval, false);
}

void ReadAutoSaveInterval(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    serializer.Data().AutoSaveInterval = int32_t(
        GetRangedXmlAttribute(elements.environment, FindValueRange("Environment", "AutoSaveInterval")));
}

// The notes font is written with "MemoText" but read with the environment.
void ReadNotesFont(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // Without "MemoText" the font stays as it is. The node is found below the document and not
    // below "Environment", so it comes from the collected elements.
    if (elements.memoText)
        ReadFullFontTable(elements.memoText, serializer.Data().memoFont, "Font");
}

// The keys are split over two writers because some are attributes, which must be written before
// the start tag closes, and some are elements. No other item fills both writer slots.
void WriteEnvironmentKeyAttributesItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteEnvironmentKeyAttributes(writer, serializer.Data().environment);
}

void WriteEnvironmentKeyElementsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteEnvironmentKeyElements(writer, serializer.Data().environment);
}

// One reader handles both the attributes and the elements of the keys, and it is told whether this
// is a full read.
void ReadEnvironmentKeysItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadEnvironmentKeys(elements.environment, serializer.Data().environment, serializer.IsFullRead());
}

// The 36 items in the order they are written, and the notes font, which is
// written with "MemoText" but read just before "ExportExplanations". "IDTable"
// belongs to "Document", so in the file it follows "Environment".
const stEnvironmentItem kItems[] = {
    {"FontInfo", nullptr, WriteFontInfoItem, ReadFontInfoItem},
    {"TitleTable", nullptr, WriteTitleTableItem, ReadTitleTableItem},
    {"Construction", nullptr, WriteConstructionItem, ReadConstructionItem},
    {"TypeTable", nullptr, WriteTypeTableItem, ReadTypeTableItem},
    {"AuVerbTable", nullptr, WriteAuVerbTableItem, ReadAuVerbTableItem},
    {"FAreaTable", nullptr, WriteFAreaTableItem, ReadFAreaTableItem},
    {"IndexViewTable", nullptr, WriteIndexViewTableItem, ReadIndexViewTableItem},
    {"TivraTable", nullptr, WriteTivraTableItem, ReadTivraTableItem},
    {"FuzzwordTable", nullptr, WriteFuzzwordTableItem, ReadFuzzwordTableItem},
    {"OutputView", nullptr, WriteOutputViewItem, ReadOutputViewItem},
    {"HeaderIOSettings", nullptr, WriteHeaderIOSettingsItem, ReadHeaderIOSettingsItem},
    {"TestTable", nullptr, WriteTestTableItem, ReadTestTableItem},
    {"VersionControlTable", nullptr, WriteVersionControlTableItem, ReadVersionControlTableItem},
    {"WorkTable", nullptr, WriteWorkTableItem, ReadWorkTableItem},
    {"TraceTable", nullptr, WriteTraceTableItem, ReadTraceTableItem},
    {"InconsistencyTable", nullptr, WriteInconsistencyTableItem, ReadInconsistencyTableItem},
    {"FlowchartTable", nullptr, WriteFlowchartTableItem, ReadFlowchartTableItem},
    {"NaturalSentenceConfiguration", nullptr, WriteNaturalSentenceConfigurationItem,
     ReadNaturalSentenceConfigurationItem},
    {"MaximumNumberOfTabs", WriteMaximumNumberOfTabs, nullptr, ReadMaximumNumberOfTabs},
    {"AutoSaveOnOff", WriteAutoSaveOnOff, nullptr, ReadAutoSaveOnOff},
    {"AutoSaveInterval", WriteAutoSaveInterval, nullptr, ReadAutoSaveInterval},
    {"QuantifierSettings", nullptr, WriteQuantifierSettingsItem, ReadQuantifierSettingsItem},
    {"ParticleSettings", nullptr, WriteParticleSettingsItem, ReadParticleSettingsItem},
    {"PrintSettings", nullptr, WritePrintSettingsItem, ReadPrintSettingsItem},
    {"Similar", nullptr, WriteSimilarItem, ReadSimilarItem},
    {"SimilarGlobal", nullptr, WriteSimilarGlobalItem, ReadSimilarGlobalItem},
    {"DecisionTable", nullptr, WriteDecisionTableItem, ReadDecisionTableItem},
    {"IDTable", nullptr, WriteIDTableItem, ReadIDTableItem, true},
    {"Font of MemoText", nullptr, nullptr, ReadNotesFont},
    {"ExportExplanations", nullptr, WriteExportExplanationsItem, ReadExportExplanationsItem},
    {"Zup2RtfSettings", nullptr, WriteZup2RtfSettingsItem, ReadZup2RtfSettingsItem},
    {"TestSpecification", nullptr, WriteTestSpecificationItem, ReadTestSpecificationItem},
    {"AttributeFileNames", nullptr, WriteAttributeFileNamesItem, ReadAttributeFileNamesItem},
    {"SttCssSettings", nullptr, WriteSttCssSettingsItem, ReadSttCssSettingsItem},
    {"SmdlSettings", nullptr, WriteSmdlSettingsItem, ReadSmdlSettingsItem},
    {"SpecSettings", nullptr, WriteSpecSettingsItem, ReadSpecSettingsItem},
    {"environment keys", WriteEnvironmentKeyAttributesItem, WriteEnvironmentKeyElementsItem,
     ReadEnvironmentKeysItem},
};

} // namespace

// Expects the parent element to be open already and leaves it open, since the last pass adds
// further children to it.
void WriteEnvironment(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    writer.StartElement("Environment");
    // All attributes go first, whatever their place in the table. "MaximumNumberOfTabs" is the
    // 19th entry, yet it has to be written before the element of "FontInfo", the first entry,
    // because that child closes the start tag.
    for (const stEnvironmentItem &item : kItems) {
        if (item.writeAttributes)
            item.writeAttributes(serializer, writer);
    }
    // Null writers are skipped: the three attribute items have no element, and the notes font is
    // written elsewhere.
    for (const stEnvironmentItem &item : kItems) {
        if (item.write && !item.inDocument)
            item.write(serializer, writer);
    }
    writer.EndElement();
    // Runs after EndElement, so these elements become siblings of "Environment". The flag is set
    // for "IDTable" alone; an item without it is written in the pass above.
    for (const stEnvironmentItem &item : kItems) {
        if (item.write && item.inDocument)
            item.write(serializer, writer);
    }
}

stEnvironmentElements FindEnvironmentElements(pugi::xml_node document)
{
    const CXmlDescendants lookup(document, {"Environment", "IDTable", "MemoText"});
    // The values are matched to the struct's fields by position, so their order has to follow the
    // declaration: document, environment, idTable, memoText.
    return {document, lookup.First("Environment"), lookup.First("IDTable"), lookup.First("MemoText")};
}

// Expects elements that all come from the same document, since the title, the settings and the
// notes font are taken from different nodes of it.
void ReadEnvironment(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    if (!elements.environment)
        return;
    // The title is replaced only on a full read; a partial read applies the settings and keeps the
    // current title. It comes from the document node, cut to the header's capacity, and a document
    // without "Environment" does not get this far.
    if (serializer.IsFullRead()) {
        serializer.Data().header.Title =
            CutText(GetXmlAttributeText(elements.document, "Title"), stDocumentHeader::kTitleCapacity);
    }
    // Table order is also the reading order, with attributes taken at their place in the table and
    // not first as in writing. Moving an entry therefore changes both the layout of the file and
    // the order in which settings are applied.
    for (const stEnvironmentItem &item : kItems) {
        if (item.read)
            item.read(serializer, elements);
    }
}
