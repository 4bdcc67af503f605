#pragma once

#include "docfile/CXmlTextWriter.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

// A fixture of settings-element cases: a "Cases" root holding one "Case" per
// situation, named by its "Name". A case stands for a "Document" element and
// holds the "Environment" the readers are given.
class SettingsCases
{
  public:
    explicit SettingsCases(const char *fileName)
    {
        const QString path = ZupTestData("/settings/") + QString::fromLatin1(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray text = file.readAll();
        // Blank texts are kept, as the document reader keeps them.
        EXPECT_TRUE(m_document.load_buffer(text.constData(), size_t(text.size()),
                                           pugi::parse_default | pugi::parse_ws_pcdata))
            << path.toStdString();
    }

    pugi::xml_node Document(const char *name) const
    {
        const pugi::xml_node found = m_document.child("Cases").find_child_by_attribute("Case", "Name", name);
        EXPECT_TRUE(found) << "no case " << name;
        return found;
    }

    pugi::xml_node Environment(const char *name) const { return Document(name).child("Environment"); }

  private:
    pugi::xml_document m_document;
};

// The element as the file holds it, without indentation.
inline std::string ElementText(pugi::xml_node element)
{
    std::ostringstream out;
    element.print(out, "", pugi::format_raw);
    return out.str();
}

// One row of a reader's case table: the case read into a copy of the record
// as it was before, and the record expected afterwards.
template <typename Record> struct ReadCase
{
    const char *name;
    Record expected;
};

template <typename Record, typename Reader>
void ExpectReadCases(const SettingsCases &cases, const Record &before, Reader read,
                     const std::vector<ReadCase<Record>> &table)
{
    for (const ReadCase<Record> &row : table) {
        SCOPED_TRACE(row.name);
        Record record = before;
        read(cases.Environment(row.name), record);
        EXPECT_TRUE(record == row.expected);
    }
}

// What a writer gives inside one element named by the root, as text and parsed
// the way the document reader parses it.
class WrittenElements
{
  public:
    template <typename Write> explicit WrittenElements(Write write, const char *root = "Environment")
    {
        CXmlTextWriter writer;
        writer.StartElement(root);
        write(writer);
        writer.EndElement();
        m_text = writer.Buffer();
        EXPECT_TRUE(m_document.load_buffer(m_text.data(), m_text.size(),
                                           pugi::parse_default | pugi::parse_ws_pcdata));
    }

    const std::string &Text() const { return m_text; }
    pugi::xml_node Root() const { return m_document.first_child(); }
    // The first element written.
    std::string FirstText() const { return ElementText(Root().first_child()); }

  private:
    std::string m_text;
    pugi::xml_document m_document;
};
