#pragma once

#include "importers/CC2zupXfer.h"
#include "importers/CWriteZupLogic.h"

#include <QString>

// The C/C++ source importer's form of the logic text reader, and the import of a
// folder from the start: nothing in the document changes until the conversion and
// the reading of its logic text have succeeded.
class CC2zupWriteZup : public CWriteZupLogic
{
  public:
    static const QString kSearchFailedMessage;

    // Converts the sources below the folder into the logic text at the path, then
    // empties the root and reads the logic text into the document. False, after the
    // message that says why, when anything fails, and without a message when the step
    // hook stopped the import (WasStopped()); the document is then unchanged. The hook
    // is asked between the steps of the conversion, of the reading back and of the
    // building of the tree, up to the refresh of the views.
    bool ImportFolder(const QString &folder, const QString &logicTextPath, const C2zupStepHook &step = {});
    bool WasStopped() const { return m_stopped; }

  private:
    bool m_stopped = false;
};
