#pragma once

#include "nlp/specconv/CSpecReadInput.h"

#include <QString>

class CDocumentData;
class CStepHost;

// What one run of the requirements-document conversion is asked to do.
struct stSpecRequest
{
    QString InputPath;
    int Flags = 0;
    bool DeleteTitleBlanks = true;
    QString AnalyserProgram; // already confirmed by the user
    QString AnalyserCodePage = QStringLiteral("UTF-8");
    QString WorkFolder;
    QString RootContent; // the root's content text when the input is not read into it
    QString RootName;
};

// What a run gives the document once it has finished.
struct stSpecResult
{
    bool ReadContent = false;
    stSpecInput Input;
    bool Import = false;
    QString ZupTextPath;
};

// The requirements-document conversion: checks first, converts in the work folder
// without touching the document, and only then replaces the document's
// unit functions below the root.
class CSpecConversion
{
  public:
    static const QString kReplaceQuestion;

    // The message for a request that cannot run; empty when it can.
    static QString Validate(const stSpecRequest &request);
    // The steps into the work folder; may run on a worker thread. False after
    // a message or a stop.
    static bool Run(CStepHost &host, const stSpecRequest &request, stSpecResult &result);
    // Replaces the unit functions below the root with the result; false, with
    // the document unchanged, when the logic text cannot be imported.
    static bool Apply(CDocumentData &data, const stSpecResult &result);
    // Removes every unit function but the root, closing their windows.
    static void ClearFunctionsButRoot(CDocumentData &data);
};
