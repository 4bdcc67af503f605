#include "docfile/settings/EnvironmentElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/RecentFontFaces.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/ConstructionElement.h"
#include "docfile/settings/EnvironmentKeys.h"
#include "docfile/settings/FontInfoElement.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Read when missing; a new document starts with other values (3 tabs, auto-save on).
constexpr int32_t kAbsentMaximumNumberOfTabs = 10;
constexpr int32_t kAbsentAutoSaveOnOff = 0;
constexpr int32_t kAbsentAutoSaveInterval = 10;

void WriteFontInfoItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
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

void ReadConstructionItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadConstruction(elements.environment, serializer.Data());
}

void WriteAuVerbTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteAuVerbTable(writer, serializer.Data());
}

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
    serializer.Data().MaximumNumberOfTabs =
        GetXmlIntAttribute(elements.environment, "MaximumNumberOfTabs", kAbsentMaximumNumberOfTabs);
}

void WriteAutoSaveOnOff(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    SetIntAttribute(writer, "AutoSaveOnOff", serializer.Data().AutoSaveOnOff, true);
}

void ReadAutoSaveOnOff(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    serializer.Data().AutoSaveOnOff =
        GetXmlIntAttribute(elements.environment, "AutoSaveOnOff", kAbsentAutoSaveOnOff);
}

void WriteAutoSaveInterval(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    SetIntAttribute(writer, "AutoSaveInterval", serializer.Data().AutoSaveInterval, false);
}

void ReadAutoSaveInterval(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    serializer.Data().AutoSaveInterval =
        GetXmlIntAttribute(elements.environment, "AutoSaveInterval", kAbsentAutoSaveInterval);
}

// The notes font is written with "MemoText" but read with the environment.
void ReadNotesFont(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    if (elements.memoText)
        ReadFullFontTable(elements.memoText, serializer.Data().memoFont, "Font");
}

void WriteEnvironmentKeyAttributesItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteEnvironmentKeyAttributes(writer, serializer.Data().environment);
}

void WriteEnvironmentKeyElementsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteEnvironmentKeyElements(writer, serializer.Data().environment);
}

void ReadEnvironmentKeysItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadEnvironmentKeys(elements.environment, serializer.Data().environment, serializer.IsFullRead());
}

// The 36 items in the order they are written, and the notes font, which is
// written with "MemoText" but read just before "ExportExplanations". "IDTable"
// belongs to "Document", so in the file it follows "Environment".
const stEnvironmentItem kItems[] = {
    {"FontInfo", nullptr, WriteFontInfoItem, ReadFontInfoItem},
    {"TitleTable", nullptr, nullptr, nullptr},
    {"Construction", nullptr, WriteConstructionItem, ReadConstructionItem},
    {"TypeTable", nullptr, nullptr, nullptr},
    {"AuVerbTable", nullptr, WriteAuVerbTableItem, ReadAuVerbTableItem},
    {"FAreaTable", nullptr, nullptr, nullptr},
    {"IndexViewTable", nullptr, nullptr, nullptr},
    {"TivraTable", nullptr, nullptr, nullptr},
    {"FuzzwordTable", nullptr, nullptr, nullptr},
    {"OutputView", nullptr, WriteOutputViewItem, ReadOutputViewItem},
    {"HeaderIOSettings", nullptr, nullptr, nullptr},
    {"TestTable", nullptr, nullptr, nullptr},
    {"VersionControlTable", nullptr, nullptr, nullptr},
    {"WorkTable", nullptr, nullptr, nullptr},
    {"TraceTable", nullptr, nullptr, nullptr},
    {"InconsistencyTable", nullptr, nullptr, nullptr},
    {"FlowchartTable", nullptr, nullptr, nullptr},
    {"NaturalSentenceConfiguration", nullptr, nullptr, nullptr},
    {"MaximumNumberOfTabs", WriteMaximumNumberOfTabs, nullptr, ReadMaximumNumberOfTabs},
    {"AutoSaveOnOff", WriteAutoSaveOnOff, nullptr, ReadAutoSaveOnOff},
    {"AutoSaveInterval", WriteAutoSaveInterval, nullptr, ReadAutoSaveInterval},
    {"QuantifierSettings", nullptr, nullptr, nullptr},
    {"ParticleSettings", nullptr, nullptr, nullptr},
    {"PrintSettings", nullptr, nullptr, nullptr},
    {"Similar", nullptr, nullptr, nullptr},
    {"SimilarGlobal", nullptr, nullptr, nullptr},
    {"DecisionTable", nullptr, nullptr, nullptr},
    {"IDTable", nullptr, nullptr, nullptr, true},
    {"Font of MemoText", nullptr, nullptr, ReadNotesFont},
    {"ExportExplanations", nullptr, nullptr, nullptr},
    {"Zup2RtfSettings", nullptr, nullptr, nullptr},
    {"TestSpecification", nullptr, nullptr, nullptr},
    {"AttributeFileNames", nullptr, nullptr, nullptr},
    {"SttCssSettings", nullptr, nullptr, nullptr},
    {"SmdlSettings", nullptr, nullptr, nullptr},
    {"SpecSettings", nullptr, nullptr, nullptr},
    {"environment keys", WriteEnvironmentKeyAttributesItem, WriteEnvironmentKeyElementsItem,
     ReadEnvironmentKeysItem},
};

} // namespace

void WriteEnvironment(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    writer.StartElement("Environment");
    for (const stEnvironmentItem &item : kItems) {
        if (item.writeAttributes)
            item.writeAttributes(serializer, writer);
    }
    for (const stEnvironmentItem &item : kItems) {
        if (item.write && !item.inDocument)
            item.write(serializer, writer);
    }
    writer.EndElement();
    for (const stEnvironmentItem &item : kItems) {
        if (item.write && item.inDocument)
            item.write(serializer, writer);
    }
}

stEnvironmentElements FindEnvironmentElements(pugi::xml_node document)
{
    const CXmlDescendants lookup(document, {"Environment", "IDTable", "MemoText"});
    return {document, lookup.First("Environment"), lookup.First("IDTable"), lookup.First("MemoText")};
}

void ReadEnvironment(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    if (!elements.environment)
        return;
    if (serializer.IsFullRead()) {
        serializer.Data().header.Title =
            CutText(GetXmlAttributeText(elements.document, "Title"), stDocumentHeader::kTitleCapacity);
    }
    for (const stEnvironmentItem &item : kItems) {
        if (item.read)
            item.read(serializer, elements);
    }
}
