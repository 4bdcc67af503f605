#pragma once

#include <QString>

// The work folder of the requirements-document conversion and its fixed files.
namespace SpecWorkFiles {

inline const QString kContent = QStringLiteral("機能内容.txt");
inline const QString kDescription = QStringLiteral("機能記述.txt");
inline const QString kOutline = QStringLiteral("目次記述.txt");
inline const QString kOutlineWork = QStringLiteral("目次ワーク.txt");
inline const QString kLogicDescription = QStringLiteral("論理記述.txt");
inline const QString kIntermediate = QStringLiteral("中間書式.txt");
inline const QString kMorphInput = QStringLiteral("形態素入力.txt");
inline const QString kMorphOutput = QStringLiteral("形態素出力.txt");
inline const QString kZupText = QStringLiteral("Zup書式.txt");

// The step flags of a run.
enum StepFlag : int {
    InputAsText = 1,
    ReadIntoContent = 2,
    TextToContent = 4,
    TextToLogic = 8,
};

inline QString Path(const QString &folder, const QString &file)
{
    return folder + u'/' + file;
}

// The application's local data folder, created when missing; empty when the
// system gives none or it cannot be made.
QString WorkFolder();

// Removes every work file of the folder; missing ones are no error.
void DeleteAll(const QString &folder);

} // namespace SpecWorkFiles
