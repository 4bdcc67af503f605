#include "docfile/EnvironmentImport.h"

#include "docfile/CXmlSerializer.h"
#include "model/AuxiliaryVerbLinks.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/ConstructKeywords.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionAttributeTable.h"
#include "model/LogicIndent.h"

#include <vector>

namespace {

// The tables whose keys and widths the unit functions and their lines carry.
struct stLineTables
{
    std::vector<stFunctionType> functionTypes;
    ConstructionTable constructs;
};

// Brings the unit functions and their lines into line with the tables just
// read, as the settings pages do when the user changes them: attributes by
// symbol, verbs by text (the ids of another document mean nothing here), line
// offsets by the keywords and the indent of the constructs.
void AlignWithImportedTables(CDocumentData &data, const stLineTables &before)
{
    MapFunctionAttributesBySymbol(data, before.functionTypes);

    std::vector<stVerbLink> verbs;
    for (const stAuxiliaryVerb &verb : data.auxiliaryVerbs)
        verbs.push_back({verb.ID, verb.text, verb.Flg, false});
    RelinkAuxiliaryVerbs(data, verbs);

    const ConstructionTable imported = data.constructionTable;
    const int indent = LogicIndent::Current(data);
    data.constructionTable = before.constructs;
    ApplyConstructKeywords(data, imported.Constructs, indent);
    data.constructionTable = imported;
}

} // namespace

bool ImportEnvironmentFromFile(CDocumentData &data, const QString &path)
{
    QString file = path;
    if (file.startsWith(u'"'))
        file.remove(0, 1);
    if (file.endsWith(u'"'))
        file.chop(1);
    const bool inputShown = data.headerIO.Input != 0;
    const bool outputShown = data.headerIO.Output != 0;
    const stLineTables before{data.functionTypes, data.constructionTable};
    std::vector<QList<stLogicLine>> lines;
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions())
        lines.push_back(function.Lines);
    CXmlSerializer serializer(data);
    if (serializer.ReadEnvironmentFromFile(file) != CXmlSerializer::Read)
        return false;
    AlignWithImportedTables(data, before);
    // A window whose lines changed under it cannot undo into the old ones.
    auto old = lines.cbegin();
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions()) {
        if (*old++ != function.Lines)
            NotifyLinesChangedOutside(function);
    }
    CCoreServices *services = CCoreServices::Instance();
    const bool layoutChanged =
        (data.headerIO.Input != 0) != inputShown || (data.headerIO.Output != 0) != outputShown;
    if (services && layoutChanged)
        services->ApplyColumnLayoutToViews(inputShown, outputShown);
    return true;
}
