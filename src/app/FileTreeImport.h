#pragma once

#include <QString>

#include <functional>

class CDocumentData;
class QWidget;

// A folder of the file system as unit functions: the root takes the folder's
// name, every file and folder below becomes a unit function named after it,
// a child of the unit function of its folder. A symbolic link is imported as
// a leaf and never followed.
namespace FileTreeImport {

// Files and folders below the folder at every depth, links not followed.
int CountEntries(const QString &folder);

// Called before each entry with the number of entries reached; false stops
// the import there, keeping what was made.
using StepHook = std::function<bool(int reached)>;

// Builds the tree under the root function; the root's earlier children stay
// before the new ones. Returns the number of unit functions made. The
// parents get Fn lines for their new children and the document is marked
// modified. A tree that would pass a tree limit is refused with the limit's
// message and the document is left as it was (0 made).
int ImportFolder(CDocumentData &data, const QString &folder, const StepHook &step);

// The command: the folder browser on the last folder, then the import under
// the progress window, whose Cancel stops it.
void OnReadFileTree(QWidget *parent);

} // namespace FileTreeImport
