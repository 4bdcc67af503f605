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
    // Reading the logic text back and building the tree from it ask the hook as they go;
    // a stop while the tree is built puts the document back as it was.
    constexpr int kReadBack = 990;
    constexpr int kBuilding = 995;
    if (step)
        SetBuildHook([step] { return step(kReadBack); });
    const std::optional<stLogicTextPlan> plan =
        ReadLogicTextPlan(*this, logicTextPath, converter.WrittenLogicText());
    if (!plan) {
        m_stopped = BuildStopped();
        if (!m_stopped)
            ShowWarningBox(kWriteFailedMessage);
        return false;
    }
    if (step)
        SetBuildHook([step] { return step(kBuilding); });
    const bool placed = ReplaceRootTree(*this, *plan);
    m_stopped = BuildStopped();
    return placed;
}
