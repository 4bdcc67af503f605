#pragma once

#include <QString>

// Where the tests find their fixtures and helper programs. The locations are
// compiled into one source file only, so that every other test object stays
// the same whichever checkout builds it, and a shared compiler cache serves
// them all.

// A file or folder below tests/data; `relative` starts with "/".
QString ZupTestData(const char *relative);
// A file or folder below samples; `relative` starts with "/".
QString ZupSample(const char *relative);
// The small program that the process-model tests start as a running instance.
QString ZupInstanceHelper();
// The stand-in for the morphological analyser that the conversion tests run.
QString ZupStubAnalyser();
// The stand-in for the dependency parser that counts its runs or misbehaves as asked.
QString ZupFakeDependencyParser();
// The dependency parser that ships with the program.
QString ZupDependencyParser();
