/*
 * Checks the search for unbalanced control keywords in a logic text. Check walks through the
 * lines, remembers which closers are still expected and returns one formatted finding for each
 * mismatch. CheckFileToResults does this for a file and shows the path and the findings in the
 * results pane. The order of the findings and the line they name are part of what is expected
 * here.
 */
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/specconv/CLogicTextChecker.h"
#include "support/CRecordingServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Finding(int number, int line, const char *closer)
{
    return QStringLiteral("%1 %2行が%3構文エラー").arg(number, 4).arg(line, 6).arg(QString::fromUtf8(closer));
}

TEST(LogicTextCheckerTest, FindingsForBadLogicTexts)
{
    const struct
    {
        const char *name;
        QStringList lines;
        // Closers left open are listed from the outermost inwards, and inside one structure the
        // final closer comes first: endif, else, endloop for a loop inside an if.
        QStringList findings;
    } cases[] = {
        {"endif before else, then both left open",
         {QStringLiteral("if <a>{b}"), QStringLiteral("    Do<c>{d}"), QStringLiteral("endif")},
         {Finding(1, 3, "endif"), Finding(2, 3, "endif"), Finding(3, 3, "else")}},
        {"closed in order",
         {QStringLiteral("if <a>{b}"), QStringLiteral("else"), QStringLiteral("endif")},
         {}},
        {"closer with nothing open", {QStringLiteral("endif"), QStringLiteral("endsw")}, {}},
        {"a heading reports what is still open",
         {QStringLiteral("<1.>機能"), QStringLiteral("switch <a>"), QStringLiteral("<2.>次"),
          QStringLiteral("elsw"), QStringLiteral("endsw")},
         {Finding(1, 3, "endsw"), Finding(2, 3, "elsw")}},
        {"keywords count only at the start of a line",
         {QStringLiteral("if <a>{b}"), QStringLiteral("    Do<else>{endif}せよ"),
          QStringLiteral("    (:endif"), QStringLiteral("else"), QStringLiteral("endif")},
         {}},
        {"indented keywords count",
         {QStringLiteral("if <a>{b}"), QStringLiteral("    loop"), QStringLiteral("    endif")},
         {Finding(1, 3, "endif"), Finding(2, 3, "endif"), Finding(3, 3, "else"), Finding(4, 3, "endloop")}},
        {"loops, whiles and fors",
         {QStringLiteral("loop"), QStringLiteral("endlp"), QStringLiteral("while <a>{b}"),
          QStringLiteral("endwhile"), QStringLiteral("for <i>{0}; <i>{n}; <i>{+1}"), QStringLiteral("endfor"),
          QStringLiteral("for <i>{0}"), QStringLiteral("endwhile")},
         {}},
        {"source text is never classified",
         {QStringLiteral("/+原文+/"), QStringLiteral("if <a>{b}"), QStringLiteral("/-原文-/"),
          QStringLiteral("endif")},
         {}},
    };
    // A heading reports what is open and forgets it, so the elsw and endsw after <2.> meet nothing
    // open and pass without a finding. A loop also closes with endlp, and a for also with
    // endwhile.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLogicTextChecker::Check(c.lines), c.findings);
    }
}

TEST(LogicTextCheckerTest, StopsAfterAHundredFindings)
{
    QStringList lines{QStringLiteral("if <a>{b}")};
    for (int i = 0; i < 150; ++i)
        lines.append(QStringLiteral("endif"));
    const QStringList findings = CLogicTextChecker::Check(lines);
    ASSERT_EQ(findings.size(), CLogicTextChecker::kMaxFindings);
    EXPECT_EQ(findings.last(), Finding(100, 101, "endif"));
}

TEST(LogicTextCheckerTest, WritesThePathAndTheFindingsIntoTheResultsPane)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("論理.txt"));
    WriteBytes(path, Cp932Lines({QStringLiteral("<1.>機能"), QStringLiteral("if <a>{b}")}));
    // CheckFileToResults is not handed these services, so they have to exist before the call to
    // catch its output.
    CRecordingServices services;
    ASSERT_TRUE(CLogicTextChecker::CheckFileToResults(path));
    ASSERT_EQ(services.results.size(), 3);
    EXPECT_EQ(services.results[0].text, path);
    EXPECT_EQ(services.results[1].text, Finding(1, 2, "endif"));
    EXPECT_EQ(services.results[2].functionId, 0u);

    // The count of one covers both calls: the readable file raised no message and the missing one
    // raised a single message.
    EXPECT_FALSE(CLogicTextChecker::CheckFileToResults(dir.filePath(QStringLiteral("none.txt"))));
    EXPECT_EQ(services.messages.size(), 1);
}

} // namespace
