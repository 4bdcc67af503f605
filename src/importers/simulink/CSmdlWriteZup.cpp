/*
 * Reads the logic text into a plan first and replaces the root tree only when there is one,
 * handing over a step that stores the conversion's tables in the document.
 */
#include "importers/simulink/CSmdlWriteZup.h"

#include "importers/ImportRootTree.h"
#include "model/CDocumentData.h"

bool CSmdlWriteZup::ImportConversion(const QString &logicTextPath, const QString &written,
                                     const stSmdlTableSet &tables)
{
    const std::optional<stLogicTextPlan> plan = ReadLogicTextPlan(*this, logicTextPath, written);
    if (!plan)
        return false;
    return ReplaceRootTree(*this, *plan, [&tables](CDocumentData &data) { data.smdlTables = tables; });
}
