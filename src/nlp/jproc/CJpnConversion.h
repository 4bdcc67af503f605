#pragma once

#include "nlp/jproc/JpnRouteContext.h"

#include <QString>

class CDocumentData;
class CStepHost;

// The Japanese-processing conversion of the edit file into the document: the
// intermediate, pre-processing and main steps work on files only; the document
// is changed at the end, in one undoable import, when they have all succeeded.
// The tree of the outline sections replaces every unit function below the root,
// and the logic text fills it by outline number.
class CJpnConversion
{
  public:
    static const QString kMidFailed;
    static const QString kPrevFailed;
    static const QString kProcFailed;
    static const QString kPostFailed;

    // Runs the steps and reports progress: 10 before the main step, 10 to 90 during
    // it, 90 after it and 100 when the document holds the result. False after a
    // message, or when the user declines to replace the unit functions.
    static bool Run(CStepHost &host, CDocumentData &data, stJpnRouteContext &context);

  private:
    static bool RunMainStep(CStepHost &host, stJpnRouteContext &context);
};
