#pragma once

#include "nlp/jproc/CJpnPrevStep.h"
#include "nlp/jproc/JpnRouteContext.h"

#include <QList>
#include <QString>
#include <QStringList>

class CDocumentData;
class CStepHost;

// What one conversion carries from the interface thread to its steps and back: the
// analyser the user agreed to, then the outline and the logic text the steps made.
struct stJpnConversionRun
{
    QString AnalyzerProgram;
    QStringList AnalyzerArguments;
    QString CodePage;
    QList<stHeader> Headers;
    QString LogicText;
};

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

    // Prepare, Convert and Apply in one go on the calling thread.
    static bool Run(CStepHost &host, CDocumentData &data, stJpnRouteContext &context);

    // On the interface thread: the question before the unit functions are replaced
    // and the choice of the analyser. False after a message or a "no".
    static bool Prepare(CStepHost &host, const CDocumentData &data, const stJpnRouteContext &context,
                        stJpnConversionRun &run);
    // The steps, on files only, so they may run on a worker thread. Reports progress:
    // 10 before the main step, 10 to 90 during it, 90 after it. Stops at the next
    // analyser run when asked, ending a running analyser at once. False after a message.
    static bool Convert(CStepHost &host, stJpnRouteContext &context, stJpnConversionRun &run);
    // On the interface thread: the document takes the result; progress 100.
    static void Apply(CStepHost &host, CDocumentData &data, const stJpnConversionRun &run);

  private:
    enum class MainStepEnd
    {
        Done,
        Failed,
        Stopped,
    };
    static MainStepEnd RunMainStep(CStepHost &host, stJpnRouteContext &context, const stJpnConversionRun &run);
};
