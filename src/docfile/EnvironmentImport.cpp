#include "docfile/EnvironmentImport.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/AuxiliaryVerbLinks.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentLineRefresh.h"
#include "model/ConstructKeywords.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionAttributeTable.h"
#include "model/LogicIndent.h"

#include <optional>
#include <vector>

namespace {

// The tables whose keys and widths the unit functions and their lines carry.
struct stLineTables
{
    std::vector<stFunctionType> functionTypes;
    ConstructionTable constructs;
};

QString WithoutQuotes(const QString &path)
{
    QString file = path;
    if (file.startsWith(u'"'))
        file.remove(0, 1);
    if (file.endsWith(u'"'))
        file.chop(1);
    return file;
}

QStringList Symbols(const std::vector<stFunctionType> &types)
{
    QStringList symbols;
    for (const stFunctionType &type : types)
        symbols.append(type.mark);
    return symbols;
}

// The attribute definitions in use here that the other document's table has no
// room for; read apart from the open document, which stays as it is. Nothing,
// with the reason, when the file gives no settings.
std::optional<std::vector<stFunctionType>> AttributesThatCannotBeKept(const CDocumentData &data,
                                                                      const QString &file, QString &reason)
{
    // Not reset: a reset would refresh the panes for a document nobody sees. The
    // table starts as ours, so the read leaves it as the reading into ours would.
    CDocumentData other;
    other.functionTypes = data.functionTypes;
    CXmlSerializer serializer(other);
    if (serializer.ReadEnvironmentFromFile(file) != CXmlSerializer::Read) {
        reason = serializer.ErrorString();
        return std::nullopt;
    }
    return CarryOverAttributes(other.functionTypes, AttributesInUseMissingFrom(data, other.functionTypes));
}

// Brings the unit functions and their lines into line with the tables just
// read, as the settings pages do when the user changes them: attributes by
// symbol, the definitions in use that the table read lacks carried over, verbs
// by text (the ids of another document mean nothing here), line offsets by the
// keywords and the indent of the constructs. The symbols carried over.
QStringList AlignWithImportedTables(CDocumentData &data, const stLineTables &before)
{
    const std::vector<stFunctionType> imported = data.functionTypes;
    data.functionTypes = before.functionTypes;
    const std::vector<stFunctionType> missing = AttributesInUseMissingFrom(data, imported);
    data.functionTypes = imported;
    std::vector<stFunctionType> carried = missing;
    const std::vector<stFunctionType> left = CarryOverAttributes(data.functionTypes, missing);
    carried.resize(missing.size() - left.size());
    data.functionTypeCount = data.functionTypes.size();
    MapFunctionAttributesBySymbol(data, before.functionTypes);

    std::vector<stVerbLink> verbs;
    for (const stAuxiliaryVerb &verb : data.auxiliaryVerbs)
        verbs.push_back({verb.ID, verb.text, verb.Flg, false});
    RelinkAuxiliaryVerbs(data, verbs);

    const ConstructionTable importedConstructs = data.constructionTable;
    const int indent = LogicIndent::Current(data);
    data.constructionTable = before.constructs;
    ApplyConstructKeywords(data, importedConstructs.Constructs, indent);
    data.constructionTable = importedConstructs;
    return Symbols(carried);
}

} // namespace

stEnvironmentImport ImportEnvironmentFromFile(CDocumentData &data, const QString &path)
{
    const QString file = WithoutQuotes(path);
    QString reason;
    const std::optional<std::vector<stFunctionType>> lost = AttributesThatCannotBeKept(data, file, reason);
    if (!lost) {
        stEnvironmentImport refused;
        refused.reason = reason;
        return refused;
    }
    if (!lost->empty() && !ConfirmOkCancel(GetMessageCatalog().FunctionAttributesCannotBeKept(
                                               Symbols(*lost).join(QStringLiteral(", "))),
                                           CCoreServices::Icon::Warning))
        return {false, true, {}, {}};
    const bool inputShown = data.headerIO.Input != 0;
    const bool outputShown = data.headerIO.Output != 0;
    const stLineTables before{data.functionTypes, data.constructionTable};
    CCoreServices *services = CCoreServices::Instance();
    if (services)
        services->BeginUndoableImport();
    stEnvironmentImport result;
    {
        // Every line follows the tables read: quantifier marks, verbs, keywords and indentation.
        CDocumentLineRefresh refresh(data);
        result.read = CXmlSerializer(data).ReadEnvironmentFromFile(file) == CXmlSerializer::Read;
        if (result.read)
            result.carriedAttributes = AlignWithImportedTables(data, before);
    }
    if (result.read)
        MarkDocumentModified();
    if (services)
        services->EndUndoableImport();
    const bool layoutChanged =
        (data.headerIO.Input != 0) != inputShown || (data.headerIO.Output != 0) != outputShown;
    if (services && result.read && layoutChanged)
        services->ApplyColumnLayoutToViews(inputShown, outputShown);
    return result;
}
