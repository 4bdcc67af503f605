#pragma once

#include <QString>

// The stand-in for the syntax-evaluation program that the Japanese-processing
// tests run; defined beside the other locations in TestPaths.cpp.
QString ZupStubEvaluator();
