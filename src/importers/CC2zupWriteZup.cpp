#include "importers/CC2zupWriteZup.h"

#include "importers/CC2zupRead.h"
#include "importers/CC2zupXfer.h"
#include "importers/ImportRootTree.h"
#include "model/CCoreServices.h"

#include <QFileInfo>

const QString CC2zupWriteZup::kSearchFailedMessage = QStringLiteral("C、C++ファイルの検索に失敗しました。");

namespace {

void ShowMessage(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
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
    const std::optional<stLogicTextPlan> plan = ReadLogicTextPlan(*this, logicTextPath);
    if (!plan) {
        ShowMessage(kWriteFailedMessage);
        return false;
    }
    ReplaceRootTree(*this, *plan);
    return true;
}
