#include "importers/CC2zupWriteZup.h"

#include "importers/CC2zupRead.h"
#include "importers/CC2zupXfer.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/core/CodePage.h"

#include <QFile>
#include <QFileInfo>

const QString CC2zupWriteZup::kSearchFailedMessage = QStringLiteral("C、C++ファイルの検索に失敗しました。");

namespace {

void ShowMessage(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

// The root goes back to an empty unit function: no name, lines, content or children.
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

} // namespace

bool CC2zupWriteZup::ImportFolder(const QString &folder, const QString &logicTextPath)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ShowMessage(kSearchFailedMessage);
        return false;
    }
    CC2zupRead collector;
    collector.CollectFiles(folder);
    if (collector.Files().isEmpty()) {
        ShowMessage(kSearchFailedMessage);
        return false;
    }
    CC2zupXfer converter;
    if (!converter.Transfer(collector.Files(), logicTextPath))
        return false;
    QFile file(logicTextPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(kOpenMessage);
        ShowMessage(kWriteFailedMessage);
        return false;
    }
    const std::optional<stLogicTextPlan> plan = BuildPlan(CodePage::FromCp932(file.readAll()));
    if (!plan) {
        ShowMessage(kWriteFailedMessage);
        return false;
    }
    CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    CCoreServices *services = CCoreServices::Instance();
    // The root's window would show the lines it had; it opens again on the new ones.
    if (services) {
        services->BeginUndoableImport();
        services->CloseFunctionWindow(root);
    }
    EmptyRoot(*root);
    ApplyPlan(*plan);
    if (services) {
        services->ShowFunctionWindow(root);
        services->EndUndoableImport();
    }
    return true;
}
