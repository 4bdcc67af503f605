#pragma once

#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <string>

// The element structure of an XML text, whitespace between elements dropped,
// printed without indentation: element and attribute order, names and values.
inline std::string NormalizedXml(const QByteArray &text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default));
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

inline QByteArray ReadTestFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline QByteArray ReadFixture(const QString &name)
{
    return ReadTestFile(ZupTestData("/docfile/") + name);
}

// A document data after the reset of File New.
struct ResetDocument
{
    ResetDocument() { data.ResetToDefaults(); }
    CDocumentData data;
};

inline int ReadInto(CDocumentData &data, const QByteArray &text, int version = 0)
{
    return CXmlSerializer(data).ReadDocumentText(text, version);
}

inline QByteArray WriteFrom(CDocumentData &data)
{
    return CXmlSerializer(data).DocumentText();
}
