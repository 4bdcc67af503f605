/*
 * Turns path macros, which must expand to string literals for QStringLiteral to accept them, into
 * QStrings. The two folder functions append the caller's UTF-8 text as it stands, adding no
 * separator and checking nothing on disk.
 */
#include "support/TestPaths.h"

#include "support/EvaluatorPath.h"

QString ZupTestData(const char *relative)
{
    return QStringLiteral(ZUP_TEST_DATA_DIR) + QString::fromUtf8(relative);
}

QString ZupSample(const char *relative)
{
    return QStringLiteral(ZUP_SAMPLES_DIR) + QString::fromUtf8(relative);
}

QString ZupInstanceHelper()
{
    return QStringLiteral(ZUP_INSTANCE_HELPER);
}

QString ZupStubAnalyser()
{
    return QStringLiteral(ZUP_STUB_ANALYSER);
}

QString ZupStubEvaluator()
{
    return QStringLiteral(ZUP_STUB_EVALUATOR);
}

QString ZupFakeDependencyParser()
{
    return QStringLiteral(ZUP_FAKE_DEPENDENCY_PARSER);
}

QString ZupDependencyParser()
{
    return QStringLiteral(ZUP_DEPENDENCY_PARSER);
}
