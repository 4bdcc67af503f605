#pragma once

#include <QString>

// Paths the description-support dialog remembers for the open document; they are not
// written to the document file.
struct stVocabularyPaths
{
    QString supportListExport;
    QString otherDocument;
    QString logicVocabularyExport;
};
