#include "importers/ImportRootTree.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"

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

void ReplaceRootTree(CWriteZupLogic &writer, const stLogicTextPlan &plan,
                     const std::function<void(CDocumentData &)> &alsoStore)
{
    CDocumentData &data = GetDocumentData();
    CZupFunction *root = data.functionHolder.GetRoot();
    CCoreServices *services = CCoreServices::Instance();
    // The root's window would show the lines it had; it opens again on the new ones.
    if (services) {
        services->BeginUndoableImport();
        services->CloseFunctionWindow(root);
    }
    EmptyRoot(*root);
    writer.ApplyPlan(plan);
    if (alsoStore)
        alsoStore(data);
    if (services) {
        services->ShowFunctionWindow(root);
        services->EndUndoableImport();
    }
}
