// The logic column's structural commands, each timed to its repaint.
//
// In a 200- and a 2,000-line unit function: insert an if below the middle
// line, delete a 50-line block, paste 200 copied lines, wrap 100 lines in a
// loop. Beside each, a plain QTextEdit holding the same text makes the same
// text change and repaints (the ratio is the price of the records, formats
// and undo snapshot). Goal: every command under one 60 Hz frame (16.7 ms),
// and no growth with the function's length beyond the snapshot.
//
// Times are the best of a few runs; each run starts from the same lines.

#include "BenchSummary.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextEdit>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kBlockLines = 50;
constexpr int kPastedLines = 200;
constexpr int kWrappedLines = 100;

stLogicLine DoLine(int index, int64_t top)
{
    stLogicLine line;
    line.ConstNo = LineKind::Do;
    line.DataNum = 4;
    line.Parts[0].Text = QStringLiteral("member%1").arg(index % 7);
    line.Parts[1].Text = QStringLiteral("を");
    line.Parts[2].Text = QStringLiteral("state%1").arg(index % 5);
    line.Parts[3].Text = QStringLiteral("とせよ");
    line.Top = line.Next = top;
    return line;
}

// Top-level Do lines with one if block of kBlockLines lines in the middle.
QList<stLogicLine> Lines(int count)
{
    QList<stLogicLine> lines;
    const int blockStart = count / 2 + 10;
    for (int i = 0; i < count; ++i) {
        if (i == blockStart || i == blockStart + kBlockLines - 1) {
            stLogicLine line;
            line.ConstNo = i == blockStart ? LineKind::If : LineKind::EndIf;
            line.DataNum = i == blockStart ? 4 : 0;
            lines.append(line);
            continue;
        }
        const bool inside = i > blockStart && i < blockStart + kBlockLines - 1;
        lines.append(DoLine(i, inside ? 4 : 0));
    }
    return lines;
}

// Whole lines first..last with the line break after them (up to the end after the last line).
template <typename Edit> void Select(Edit &edit, int first, int last)
{
    QTextDocument *document = edit.document();
    const QTextBlock after = document->findBlockByNumber(last + 1);
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(first).position());
    cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1,
                       QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

struct stFigures
{
    double command = 0;
    double reference = 0;
    bool changed = false;
};

class CBench
{
  public:
    explicit CBench(int count) : m_count(count)
    {
        m_function = GetDocumentData().functionHolder.GetRoot();
        m_edit.resize(900, 700);
        m_edit.Attach(m_function, nullptr);
        m_edit.show();
        m_reference.resize(900, 700);
        m_reference.setLineWrapMode(QTextEdit::NoWrap);
        m_reference.setUndoRedoEnabled(false);
        m_reference.show();
    }

    // Times one command and the same text change in the reference, each from a fresh start.
    stFigures Measure(const std::function<void(CZupREdit &)> &prepare,
                      const std::function<void(CZupREdit &)> &command,
                      const std::function<void(QTextEdit &)> &change)
    {
        stFigures figures;
        figures.command = Best([&] {
            Reset();
            prepare(m_edit);
            const qsizetype before = m_function->Lines.size();
            const double ms = Time([&] {
                command(m_edit);
                m_edit.viewport()->repaint();
            });
            figures.changed = m_function->Lines.size() != before;
            return ms;
        });
        figures.reference = Best([&] {
            m_reference.setPlainText(m_text);
            return Time([&] {
                change(m_reference);
                m_reference.viewport()->repaint();
            });
        });
        return figures;
    }

    const QList<stLogicLine> &Text() const { return m_function->Lines; }
    QString LineText(int line) const { return m_edit.document()->findBlockByNumber(line).text(); }
    int Count() const { return m_count; }

  private:
    void Reset()
    {
        m_function->Lines = Lines(m_count);
        m_function->LineCount = m_count;
        m_edit.Render();
        m_edit.ClearUndoHistory();
        if (m_text.isEmpty())
            m_text = m_edit.toPlainText();
    }
    template <typename F> static double Time(F &&run)
    {
        QElapsedTimer timer;
        timer.start();
        run();
        return timer.nsecsElapsed() / 1e6;
    }
    template <typename F> static double Best(F &&run)
    {
        double best = 1e30;
        for (int i = 0; i < kRuns; ++i)
            best = std::min(best, run());
        return best;
    }

    int m_count;
    CZupFunction *m_function;
    CZupREdit m_edit;
    QTextEdit m_reference;
    QString m_text;
};

void Report(const char *name, int count, const stFigures &figures)
{
    if (!figures.changed)
        std::printf("%-24s %5d lines: the command changed nothing\n", name, count);
    std::printf("%-24s %5d lines: %8.2f ms (%s one frame), plain QTextEdit %8.2f ms, ratio %6.2f\n", name,
                count, figures.command, figures.command < kFrameMs ? "under" : "OVER", figures.reference,
                figures.command / figures.reference);
    const QByteArray figure =
        QStringLiteral("structure: %1, %2 lines").arg(QLatin1String(name)).arg(count).toUtf8();
    PrintFigure(figure.constData(), figures.changed ? figures.command : 1e9, GoalKind::AtMost, kFrameMs,
                " ms");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GetDocumentData().ResetToDefaults();
    for (int count : {200, 2000}) {
        CBench bench(count);
        const int middle = count / 2;
        const int blockStart = middle + 10;
        const auto insertText = [](QTextEdit &edit, int before, const QString &text) {
            QTextCursor cursor(edit.document()->findBlockByNumber(before));
            cursor.insertText(text);
        };

        const stFigures insert =
            bench.Measure([middle](CZupREdit &edit) { edit.SetCaretAt(middle, 0); },
                          [](CZupREdit &edit) { edit.InsertConstructBelow(LineKind::If); },
                          [&](QTextEdit &edit) {
                              insertText(edit, middle + 1, QStringLiteral("if <>が{}\nelse\nendif\n"));
                          });
        Report("insert if", count, insert);

        const stFigures block =
            bench.Measure([blockStart](CZupREdit &edit) { edit.SetCaretAt(blockStart, 0); },
                          [](CZupREdit &edit) { edit.DeleteBlock(); },
                          [blockStart](QTextEdit &edit) {
                              Select(edit, blockStart, blockStart + kBlockLines - 1);
                              edit.textCursor().removeSelectedText();
                          });
        Report("delete 50-line block", count, block);

        // The copied lines: the whole short function, a stretch of the long one.
        const int source = count > kPastedLines ? count / 10 : 0;
        const stFigures paste = bench.Measure(
            [source, middle](CZupREdit &edit) {
                Select(edit, source, source + kPastedLines - 1);
                edit.CopyLines();
                edit.SetCaretAt(middle, 0);
            },
            [](CZupREdit &edit) { edit.PasteLines(); },
            [&, source, middle](QTextEdit &edit) {
                Select(edit, source, source + kPastedLines - 1);
                const QString text =
                    edit.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
                insertText(edit, middle + 1, text);
            });
        Report("paste 200 lines", count, paste);

        const int wrapFirst = count / 10;
        const stFigures wrap = bench.Measure(
            [wrapFirst](CZupREdit &edit) { Select(edit, wrapFirst, wrapFirst + kWrappedLines - 1); },
            [](CZupREdit &edit) { edit.WrapSelection(LineKind::Loop); },
            [wrapFirst](QTextEdit &edit) {
                Select(edit, wrapFirst, wrapFirst + kWrappedLines - 1);
                QStringList lines =
                    edit.textCursor().selectedText().split(QChar::ParagraphSeparator, Qt::SkipEmptyParts);
                for (QString &line : lines)
                    line.prepend(QStringLiteral("    "));
                edit.textCursor().insertText(QStringLiteral("loop\n") + lines.join(u'\n') +
                                             QStringLiteral("\nendlp\n"));
            });
        Report("wrap 100 lines in loop", count, wrap);
    }
    return 0;
}
