#include "importers/ImportRootTree.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "platform/core/CodePage.h"

#include <QFile>

namespace {

// As large as a logic text can sensibly be; a larger file is not read into memory.
constexpr qint64 kMaxLogicTextBytes = qint64(512) << 20;

} // namespace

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
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxLogicTextBytes)
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError || file.size() > kMaxLogicTextBytes) {
        ShowWarningBox(CWriteZupLogic::kOpenMessage);
        return std::nullopt;
    }
    return writer.BuildPlan(CodePage::FromCp932(bytes));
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
