#include "importers/ImportRootTree.h"

#include "model/CDocumentData.h"
#include "model/CTreeReplacement.h"

void EmptyRoot(CZupFunction &root)
{
    root.Name.clear();
    root.CodeSymbol.clear();
    root.Reasoning.clear();
    root.UnNecessaryReasoning = 0;
    root.Lines.clear();
    root.LineCount = 0;
    root.Contents.clear();
    root.CompressedContents.clear();
    root.OriginalSize = 0;
    for (CZupFunction *child : root.Children) {
        if (child->PrimaryParent == &root)
            child->PrimaryParent = nullptr;
    }
    root.Children.clear();
}

std::optional<stLogicTextPlan> ReadLogicTextPlan(CWriteZupLogic &writer, const QString &path)
{
    const std::optional<QString> text = CWriteZupLogic::ReadLogicTextFile(path);
    if (!text)
        return std::nullopt;
    return writer.BuildPlan(*text);
}

bool ReplaceRootTree(CWriteZupLogic &writer, const stLogicTextPlan &plan,
                     const std::function<void(CDocumentData &)> &alsoStore)
{
    CDocumentData &data = GetDocumentData();
    CTreeReplacement replacement(data);
    EmptyRoot(*data.functionHolder.GetRoot());
    const bool placed = writer.ApplyPlan(plan);
    if (alsoStore)
        alsoStore(data);
    replacement.Finish();
    return placed;
}
