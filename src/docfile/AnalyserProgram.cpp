/*
 * Keeps the analyser's program and code page as values in the settings store and settles which
 * program a conversion runs. ChooseAnalyserProgram reads the user's value, compares it through
 * AnalyserProgramsDiffer and asks only when the two differ. The answer is returned but not stored,
 * so a later call with the same difference asks again.
 */
#include "docfile/AnalyserProgram.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/stDocumentFileSettings.h"
#include "platform/core/Registry.h"

namespace {
const QString kAnalyserProgramValue = QStringLiteral("MorphologicalAnalyserProgram");
const QString kAnalyserCodePageValue = QStringLiteral("MorphologicalAnalyserCodePage");
const QString kDefaultAnalyserCodePage = QStringLiteral("UTF-8");
} // namespace

QString UserAnalyserProgram()
{
    return GetRegistryString(kAnalyserProgramValue, stSpecSettings::kDefaultAnalyserProgram.toString());
}

bool SetUserAnalyserProgram(const QString &program)
{
    return SetRegistryString(kAnalyserProgramValue, program);
}

QString UserAnalyserCodePage()
{
    const QString codePage = GetRegistryString(kAnalyserCodePageValue, kDefaultAnalyserCodePage);
    // The setter stores its text as given, so the value is narrowed here: "cp932" comes back as
    // "CP932", and anything else, such as an empty value, as "UTF-8".
    return codePage.compare(u"CP932", Qt::CaseInsensitive) == 0 ? QStringLiteral("CP932")
                                                                : kDefaultAnalyserCodePage;
}

bool SetUserAnalyserCodePage(const QString &codePage)
{
    return SetRegistryString(kAnalyserCodePageValue, codePage);
}

bool AnalyserProgramsDiffer(const QString &documentProgram, const QString &userProgram)
{
    // The comparison is exact: a bare name and a full path to it count as different.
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
