#include "docfile/settings/EnvironmentElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/RecentFontFaces.h"
#include "docfile/settings/AnalysisSettingsElements.h"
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
#include "docfile/settings/VersionAndTestTableElements.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Read when missing; a new document starts with other values (3 tabs, auto-save on).
constexpr int32_t kAbsentMaximumNumberOfTabs = 10;
constexpr int32_t kAbsentAutoSaveOnOff = 0;
constexpr int32_t kAbsentAutoSaveInterval = 10;

void WriteFontInfoItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteFontInfo(environment, serializer.Data(), GetRecentFontFaces());
}

void ReadFontInfoItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadFontInfo(environment, serializer.Data(), GetRecentFontFaces());
}

void WriteConstructionItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteConstruction(environment, serializer.Data());
}

void ReadConstructionItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadConstruction(environment, serializer.Data());
}

void WriteAuVerbTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteAuVerbTable(environment, serializer.Data());
}

void ReadAuVerbTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadAuVerbTable(environment, serializer.Data());
}

void WriteOutputViewItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteOutputView(environment, serializer.Data());
}

void ReadOutputViewItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadOutputView(environment, serializer.Data());
}

// "MaximumNumberOfTabs" and "AutoSaveInterval" read a non-zero default when
// missing, so they are always written: a 0 then survives a save and a load.
void WriteMaximumNumberOfTabs(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    SetIntAttribute(environment, "MaximumNumberOfTabs", serializer.Data().MaximumNumberOfTabs, false);
}

void ReadMaximumNumberOfTabs(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    serializer.Data().MaximumNumberOfTabs =
        GetXmlIntAttribute(environment, "MaximumNumberOfTabs", kAbsentMaximumNumberOfTabs);
}

void WriteAutoSaveOnOff(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    SetIntAttribute(environment, "AutoSaveOnOff", serializer.Data().AutoSaveOnOff, true);
}

void ReadAutoSaveOnOff(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    serializer.Data().AutoSaveOnOff = GetXmlIntAttribute(environment, "AutoSaveOnOff", kAbsentAutoSaveOnOff);
}

void WriteAutoSaveInterval(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    SetIntAttribute(environment, "AutoSaveInterval", serializer.Data().AutoSaveInterval, false);
}

void ReadAutoSaveInterval(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    serializer.Data().AutoSaveInterval =
        GetXmlIntAttribute(environment, "AutoSaveInterval", kAbsentAutoSaveInterval);
}

// The notes font is written with "MemoText" but read with the environment.
void ReadNotesFont(CXmlSerializer &serializer, pugi::xml_node, pugi::xml_node document)
{
    if (const pugi::xml_node memoText = FindFirstDescendant(document, "MemoText"))
        ReadFullFontTable(memoText, serializer.Data().memoFont, "Font");
}

void WriteEnvironmentKeysItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteEnvironmentKeys(environment, serializer.Data().environment);
}

void ReadEnvironmentKeysItem(CXmlSerializer &serializer, pugi::xml_node, pugi::xml_node document)
{
    ReadEnvironmentKeys(document, serializer.Data().environment, serializer.IsFullRead());
}

// The 36 items in the order they are written, and the notes font, which is
// written with "MemoText" but read just before "ExportExplanations". "IDTable"
// is written into "Document", so in the file it follows "Environment".
const stEnvironmentItem kItems[] = {
    {"FontInfo", WriteFontInfoItem, ReadFontInfoItem},
    {"TitleTable", WriteTitleTableItem, ReadTitleTableItem},
    {"Construction", WriteConstructionItem, ReadConstructionItem},
    {"TypeTable", WriteTypeTableItem, ReadTypeTableItem},
    {"AuVerbTable", WriteAuVerbTableItem, ReadAuVerbTableItem},
    {"FAreaTable", WriteFAreaTableItem, ReadFAreaTableItem},
    {"IndexViewTable", WriteIndexViewTableItem, ReadIndexViewTableItem},
    {"TivraTable", WriteTivraTableItem, ReadTivraTableItem},
    {"FuzzwordTable", WriteFuzzwordTableItem, ReadFuzzwordTableItem},
    {"OutputView", WriteOutputViewItem, ReadOutputViewItem},
    {"HeaderIOSettings", WriteHeaderIOSettingsItem, ReadHeaderIOSettingsItem},
    {"TestTable", WriteTestTableItem, ReadTestTableItem},
    {"VersionControlTable", WriteVersionControlTableItem, ReadVersionControlTableItem},
    {"WorkTable", WriteWorkTableItem, ReadWorkTableItem},
    {"TraceTable", WriteTraceTableItem, ReadTraceTableItem},
    {"InconsistencyTable", WriteInconsistencyTableItem, ReadInconsistencyTableItem},
    {"FlowchartTable", WriteFlowchartTableItem, ReadFlowchartTableItem},
    {"NaturalSentenceConfiguration", WriteNaturalSentenceConfigurationItem,
     ReadNaturalSentenceConfigurationItem},
    {"MaximumNumberOfTabs", WriteMaximumNumberOfTabs, ReadMaximumNumberOfTabs},
    {"AutoSaveOnOff", WriteAutoSaveOnOff, ReadAutoSaveOnOff},
    {"AutoSaveInterval", WriteAutoSaveInterval, ReadAutoSaveInterval},
    {"QuantifierSettings", WriteQuantifierSettingsItem, ReadQuantifierSettingsItem},
    {"ParticleSettings", WriteParticleSettingsItem, ReadParticleSettingsItem},
    {"PrintSettings", WritePrintSettingsItem, ReadPrintSettingsItem},
    {"Similar", WriteSimilarItem, ReadSimilarItem},
    {"SimilarGlobal", WriteSimilarGlobalItem, ReadSimilarGlobalItem},
    {"DecisionTable", WriteDecisionTableItem, ReadDecisionTableItem},
    {"IDTable", WriteIDTableItem, ReadIDTableItem},
    {"Font of MemoText", nullptr, ReadNotesFont},
    {"ExportExplanations", WriteExportExplanationsItem, ReadExportExplanationsItem},
    {"Zup2RtfSettings", WriteZup2RtfSettingsItem, ReadZup2RtfSettingsItem},
    {"TestSpecification", WriteTestSpecificationItem, ReadTestSpecificationItem},
    {"AttributeFileNames", WriteAttributeFileNamesItem, ReadAttributeFileNamesItem},
    {"SttCssSettings", WriteSttCssSettingsItem, ReadSttCssSettingsItem},
    {"SmdlSettings", WriteSmdlSettingsItem, ReadSmdlSettingsItem},
    {"SpecSettings", WriteSpecSettingsItem, ReadSpecSettingsItem},
    {"environment keys", WriteEnvironmentKeysItem, ReadEnvironmentKeysItem},
};

} // namespace

void WriteEnvironment(CXmlSerializer &serializer, pugi::xml_node document)
{
    SetAttribute(document, "Title", serializer.Data().header.Title, true);
    const pugi::xml_node environment = AppendElement(document, "Environment");
    for (const stEnvironmentItem &item : kItems) {
        if (item.write)
            item.write(serializer, environment, document);
    }
}

void ReadEnvironment(CXmlSerializer &serializer, pugi::xml_node document)
{
    const pugi::xml_node environment = FindFirstDescendant(document, "Environment");
    if (!environment)
        return;
    if (serializer.IsFullRead()) {
        serializer.Data().header.Title =
            CutText(GetXmlAttributeText(document, "Title"), stDocumentHeader::kTitleCapacity);
    }
    for (const stEnvironmentItem &item : kItems) {
        if (item.read)
            item.read(serializer, environment, document);
    }
}
