/*
 * Feeds a text to the dependency parser in small batches and joins the answers. The text is cut
 * into lines, the lines are gathered until a batch is full, and each batch gets a process of its
 * own that is started, fed, watched and checked. A failed or stopped run leaves by an exception,
 * so no partial output reaches the caller. A run that ends well but answers too few sentences is
 * reported through a flag instead.
 */
#include "nlp/analysis/CCaboChaProcess.h"

#include "nlp/analysis/CaboChaResult.h"
#include "nlp/analysis/DependencyParserProgram.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

namespace {

bool IsBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Each line sent is at least one sentence of the answer: a parser that answers fewer has
// dropped lines, and what it did answer would stand for the whole text.
bool AnswersEveryCaboChaLine(const QString &batch, const QString &output)
{
    // For "a\nb\n\n" two lines are not blank, so two closing tags are enough; more are accepted,
    // as one line may hold several sentences.
    const QStringList lines = batch.split(u'\n');
    const qsizetype sent = std::count_if(lines.begin(), lines.end(), [](const QString &line) { return !IsBlank(line); });
    return output.count(QStringLiteral("</sentence>")) >= sent;
}

[[noreturn]] void Fail(const char *what)
{
    throw std::runtime_error(what);
}

} // namespace

CCaboChaProcess MakeCaboChaCommand()
{
    CCaboChaProcess process;
    process.ExecutablePath = GetDependencyParserProgram();
    // The folder is joined without a separator, so ProgramFolder must return it with one at its
    // end.
    const QString models = ProgramFolder() + QStringLiteral("model/");
    process.Arguments = {QStringLiteral("-f"), QStringLiteral("3"),
                         QStringLiteral("--parser-model=") + models + QStringLiteral("dep.model"),
                         QStringLiteral("--chunker-model=") + models + QStringLiteral("chunk.model")};
    return process;
}

QStringList CCaboChaProcess::SplitTextLines(const QString &text)
{
    // Lines of spaces alone survive this split; "a\n\nb" becomes "a\n", "b\n" and the closing
    // "\n".
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line += u'\n';
    lines.append(QStringLiteral("\n"));
    return lines;
}

QString AnalyzeTextWithCaboCha(const CCaboChaProcess &process, const QString &text, bool *everyLineAnswered)
{
    if (everyLineAnswered)
        *everyLineAnswered = true;
    QString output;
    QString batch;
    qsizetype batchLines = 0;
    const auto send = [&] {
        // After exactly 63 lines the closing line feed starts a batch of its own, which is blank
        // and starts no process.
        if (!IsBlank(batch)) {
            const QString answer = process.Run(batch);
            if (everyLineAnswered && !AnswersEveryCaboChaLine(batch, answer))
                *everyLineAnswered = false;
            output += answer;
        }
        batch.clear();
        batchLines = 0;
    };
    for (const QString &line : CCaboChaProcess::SplitTextLines(text)) {
        // The limits are tested before the line is added, so a line is never cut: a batch of 1000
        // characters still takes a line of 500.
        if (batchLines >= CCaboChaProcess::kBatchLines || batch.size() >= CCaboChaProcess::kBatchCharacters)
            send();
        batch += line;
        ++batchLines;
    }
    if (!batch.isEmpty())
        send();
    return output;
}

QString CCaboChaProcess::Run(const QString &batch) const
{
    QByteArray input = batch.toUtf8();
    // A carriage return would otherwise reach the parser inside a line; "\r\n" becomes two line
    // feeds.
    input.replace('\r', '\n');
    QProcess process;
    process.setProgram(ExecutablePath);
    process.setArguments(Arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(TimeoutMs))
        Fail("the dependency parser cannot be started");
    // QProcess writes the input while its waits read the output, so a parser that
    // answers before it has read everything cannot block us or itself.
    process.write(input);
    // The parser sees the end of its input only once this channel closes, after the pending bytes
    // are written.
    process.closeWriteChannel();
    QByteArray bytes;
    // The time starts anew here, so by default a batch may use up to 60 seconds to start and
    // another 60 to answer.
    const QDeadlineTimer deadline(TimeoutMs);
    while (process.state() != QProcess::NotRunning) {
        if (StopRequested && StopRequested()) {
            process.kill();
            // Waiting after the kill makes sure the child has ended before the exception destroys
            // the QProcess.
            process.waitForFinished(-1);
            // This type derives from std::runtime_error, so a caller that treats a stop
            // differently must catch it first.
            throw stParserStopped();
        }
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(-1);
            Fail("the dependency parser did not finish in time");
        }
        // Waiting at most 100 ms at a time keeps the stop request and the deadline watched while
        // the parser is silent.
        process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
        bytes += process.readAllStandardOutput();
        if (bytes.size() > kMaxParserOutputBytes) {
            process.kill();
            process.waitForFinished(-1);
            Fail("the dependency parser wrote too much");
        }
    }
    // Output that arrived just before the end may still be buffered, so it is read here and the
    // size is tested once more.
    bytes += process.readAllStandardOutput();
    if (bytes.size() > kMaxParserOutputBytes)
        Fail("the dependency parser wrote too much");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail("the dependency parser ended with an error");
    // Decoding waits until all bytes are there, since a read may end in the middle of a character.
    return QString::fromUtf8(bytes);
}
