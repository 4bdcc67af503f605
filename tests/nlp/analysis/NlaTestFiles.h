/*
 * Loads stored parser output from the /nlpa/ test data, as text or as parsed sentences, for the
 * analysis tests.
 */
#pragma once

#include "nlp/analysis/CaboChaResult.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QString ReadNlaFixture(const char *name)
{
    QFile file(ZupTestData("/nlpa/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// A file that cannot be opened or parsed marks the test as failed but still returns an empty list,
// so the caller runs on and must check the size before indexing.
inline CaboChaSentenceList ReadNlaSentences(const char *name)
{
    std::optional<CaboChaSentenceList> sentences = ReadCaboChaOutput(ReadNlaFixture(name), {});
    EXPECT_TRUE(sentences.has_value()) << name;
    return sentences.value_or(CaboChaSentenceList());
}

// The text of a sentence, its chunks' texts joined.
inline QString SentenceText(const CaboChaSentence &sentence)
{
    QString text;
    for (const stCaboChaChunk &chunk : sentence.Chunks)
        text += chunk.GetText();
    return text;
}
