// libFuzzer target: a CSV file taken from the user, read whole as the program reads it
// (the guarded file read, the encoding decision, the cells) and imported as same-member
// rules, whatever its bytes, without crashing, hanging or growing without bound.

#include "FuzzFile.h"
#include "analysis/IntraMemberConsistencyRules.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QString path = WriteFuzzFile(QStringLiteral("rules.csv"), bytes, size);
    if (path.isEmpty())
        return 0;
    IntraMemberRules rules;
    QString refusal;
    ImportIntraMemberConsistencyRules(path, rules, &refusal);
    return 0;
}
