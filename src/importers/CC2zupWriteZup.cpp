#include "importers/CC2zupWriteZup.h"

#include "importers/CC2zupRead.h"
#include "importers/CC2zupXfer.h"
#include "importers/ImportRootTree.h"
#include "model/CoreServiceCalls.h"

#include <QFileInfo>

const QString CC2zupWriteZup::kSearchFailedMessage = QStringLiteral("C、C++ファイルの検索に失敗しました。");

bool CC2zupWriteZup::ImportFolder(const QString &folder, const QString &logicTextPath,
                                  const C2zupStepHook &step)
{
    m_stopped = false;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ShowWarningBox(kSearchFailedMessage);
        return false;
    }
    CC2zupRead collector;
    collector.CollectFiles(folder);
    if (collector.Files().isEmpty()) {
        ShowWarningBox(kSearchFailedMessage);
        return false;
    }
    CC2zupXfer converter;
    converter.SetStepHook(step);
    if (!converter.Transfer(collector.Files(), logicTextPath)) {
        m_stopped = converter.Stopped();
        return false;
    }
    const std::optional<stLogicTextPlan> plan = ReadLogicTextPlan(*this, logicTextPath);
    if (!plan) {
        ShowWarningBox(kWriteFailedMessage);
        return false;
    }
    // The last chance to stop: the document changes in one step from here.
    constexpr int kReadBack = 990;
    if (step && !step(kReadBack)) {
        m_stopped = true;
        return false;
    }
    return ReplaceRootTree(*this, *plan);
}
