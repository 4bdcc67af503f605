/*
 * Checks that TaggedText::CheckBalance returns an empty string when the section tags of a line
 * list pair up, and otherwise a message naming the tag at fault. Rows cover nesting, tags that
 * count as plain text, and missing or crossed ends.
 */
#include "nlp/analyser/CTaggedText.h"

#include <gtest/gtest.h>

namespace {

TEST(TaggedTextTest, UnbalancedSectionsAreNamedWithTheirLine)
{
    const struct
    {
        const char *name;
        QStringList lines;
        const char *message; // a part of the message; empty when the sections close
    } cases[] = {
        {"balanced and nested",
         {QStringLiteral("[構文F001+]"), QStringLiteral("[コメントC001+]"), QStringLiteral("[構文F002-]"),
          QStringLiteral("x"), QStringLiteral("[コメントC001-]"), QStringLiteral("[構文F001-]")},
         ""},
        {"remark and blank tags are text",
         {QStringLiteral("#[構文F001+]"), QStringLiteral(" [構文F001+]")},
         ""},
        {"source text holds anything",
         {QStringLiteral("[原文S001+]"), QStringLiteral("[構文F003-]"), QStringLiteral("[原文S001-]")},
         ""},
        {"missing end",
         {QStringLiteral("x"), QStringLiteral("[構文F004+]")},
         "2行目のタグの終了タグ[構文F004-]"},
        {"crossed ends",
         {QStringLiteral("[構文F001+]"), QStringLiteral("[構文F002+]"), QStringLiteral("[構文F001-]")},
         "3行目の[構文F001-]"},
        {"a comment's first line is its title even when it is the end tag",
         {QStringLiteral("[コメントC001+]"), QStringLiteral("[コメントC001-]")},
         "[コメントC001-]がありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = TaggedText::CheckBalance(c.lines);
        // An empty expectation needs its own branch, since contains() with an empty string is true
        // for any message.
        if (*c.message == '\0')
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        else
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

} // namespace
