#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// The user stopped the parser before it had answered.
struct stParserStopped : std::runtime_error
{
    stParserStopped() : std::runtime_error("the dependency parser was stopped") {}
};

// The dependency parser as a child process: its program, its arguments, and one run
// per batch of lines with the batch on its standard input and XML on its output.
class CCaboChaProcess
{
  public:
    // The parser's input is sent in batches of at most this many lines or characters.
    static constexpr qsizetype kBatchLines = 63;
    static constexpr qsizetype kBatchCharacters = 1024;
    static constexpr int kDefaultTimeoutMs = 60 * 1000;

    QString ExecutablePath;
    QStringList Arguments;
    // Each batch is given this long before the parser is stopped and the run fails.
    int TimeoutMs = kDefaultTimeoutMs;
    // Asked while the parser works; true ends it and the run throws stParserStopped.
    std::function<bool()> StopRequested;

    // The parser's output for one batch. Throws std::runtime_error when the parser
    // cannot be started, ends with an error, takes too long or writes too much.
    QString Run(const QString &batch) const;

    // The text's non-empty lines, each with a line feed, and one lone line feed at the end.
    static QStringList SplitTextLines(const QString &text);
};

// The parser the user chose, with the model paths below the folder of this program.
CCaboChaProcess MakeCaboChaCommand();
// The parser's output for the whole text, batch after batch. Batches of blank lines
// are not sent. Throws as CCaboChaProcess::Run does. everyLineAnswered, when given, tells
// whether each batch was answered with at least a sentence for each of its lines.
QString AnalyzeTextWithCaboCha(const CCaboChaProcess &process, const QString &text,
                               bool *everyLineAnswered = nullptr);
