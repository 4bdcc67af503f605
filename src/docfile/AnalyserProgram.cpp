#include "docfile/AnalyserProgram.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "platform/core/Registry.h"

namespace {
const QString kAnalyserProgramValue = QStringLiteral("MorphologicalAnalyserProgram");
const QString kDefaultAnalyserProgram = QStringLiteral("mecab");
} // namespace

QString UserAnalyserProgram()
{
    return GetRegistryString(kAnalyserProgramValue, kDefaultAnalyserProgram);
}

bool SetUserAnalyserProgram(const QString &program)
{
    return SetRegistryString(kAnalyserProgramValue, program);
}

bool AnalyserProgramsDiffer(const QString &documentProgram, const QString &userProgram)
{
    return !documentProgram.isEmpty() && documentProgram != userProgram;
}

QString ChooseAnalyserProgram(const QString &documentProgram)
{
    const QString userProgram = UserAnalyserProgram();
    CCoreServices *services = CCoreServices::Instance();
    if (!AnalyserProgramsDiffer(documentProgram, userProgram) || !services)
        return userProgram;
    const QString question = GetMessageCatalog().AnalyserProgramFromDocument(documentProgram, userProgram);
    const CCoreServices::Answer answer =
        services->MessageBox(question, CCoreServices::Icon::Warning, CCoreServices::Buttons::YesNo);
    return answer == CCoreServices::Answer::Yes ? documentProgram : userProgram;
}
