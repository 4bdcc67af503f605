// The logic column's structural commands, each timed to its repaint.
//
// In a 200- and a 2,000-line unit function: insert an if below the middle
// line, delete a 50-line block, paste 200 copied lines, wrap 100 lines in a
// loop. Beside each, a plain QTextEdit holding the same text makes the same
// text change and repaints (the ratio is the price of the records, formats
// and undo snapshot). Goal: every command under one 60 Hz frame (16.7 ms),
// and no growth with the function's length beyond the snapshot.
//
// Times are the best of a few runs; each run starts from the same lines. Each command
// runs where its context menu offers it enabled, as a user reaches it, and must change
// the lines; when it is not offered or changes nothing the benchmark says so and fails.

#include "BenchSummary.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "platform/ui/WidgetIds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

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

int BlockStart(int count)
{
    return count / 2 + 10;
}

// Top-level Do lines with one if/else block of kBlockLines lines in the middle, its
// else line halfway.
QList<stLogicLine> Lines(int count)
{
    QList<stLogicLine> lines;
    const int blockStart = BlockStart(count);
    const int blockEnd = blockStart + kBlockLines - 1;
    const int elseLine = blockStart + kBlockLines / 2;
    for (int i = 0; i < count; ++i) {
        if (i == blockStart || i == elseLine || i == blockEnd) {
            stLogicLine line;
            line.ConstNo = i == blockStart ? LineKind::If : i == elseLine ? LineKind::Else : LineKind::EndIf;
            line.DataNum = i == blockStart ? 4 : 0;
            if (i == blockStart) {
                line.Parts[0].Text = QStringLiteral("switch");
                line.Parts[2].Text = QStringLiteral("on");
            }
            lines.append(line);
            continue;
        }
        const bool inside = i > blockStart && i < blockEnd;
        lines.append(DoLine(i, inside ? 4 : 0));
    }
    return lines;
}

// Whether the context menu of the caret or the selection offers the command enabled,
// in a submenu that is enabled too.
bool Offered(CZupREdit &edit, int command)
{
    const std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    const QAction *action = FindCommand(menu.get(), command);
    if (!action || !action->isEnabled())
        return false;
    for (const QObject *holder = action->parent(); holder && holder != menu.get();
         holder = holder->parent()) {
        const auto *submenu = qobject_cast<const QMenu *>(holder);
        if (submenu && !submenu->menuAction()->isEnabled())
            return false;
    }
    return true;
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
    bool offered = true;
    bool changed = true;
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

    // Times one command, run as its menu item runs it, and the same text change in the
    // reference, each from a fresh start. Every run checks that the menu offers the
    // command there and that it changes the lines.
    stFigures Measure(const std::function<void(CZupREdit &)> &prepare, int command,
                      const std::function<void(QTextEdit &)> &change)
    {
        stFigures figures;
        figures.command = Best([&] {
            Reset();
            prepare(m_edit);
            figures.offered = figures.offered && Offered(m_edit, command);
            const QString before = m_edit.toPlainText();
            const double ms = Time([&] {
                m_edit.RunCommand(command);
                m_edit.viewport()->repaint();
            });
            figures.changed = figures.changed && m_edit.toPlainText() != before;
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

// False, after saying so, when the command was not offered or changed nothing: its
// time would measure no work.
bool Report(const char *name, int count, const stFigures &figures)
{
    const QByteArray figure =
        QStringLiteral("structure: %1, %2 lines").arg(QLatin1String(name)).arg(count).toUtf8();
    if (!figures.offered || !figures.changed) {
        std::fprintf(stderr, "%s, %d lines: %s\n", name, count,
                     figures.offered ? "the command changed nothing"
                                     : "the menu does not offer the command here");
        const QByteArray check = figure + " changed the lines";
        PrintCheck(check.constData(), false, "yes");
        return false;
    }
    std::printf("%-24s %5d lines: %8.2f ms (%s one frame), plain QTextEdit %8.2f ms, ratio %6.2f\n", name,
                count, figures.command, figures.command < kFrameMs ? "under" : "OVER", figures.reference,
                figures.command / figures.reference);
    PrintFigure(figure.constData(), figures.command, GoalKind::AtMost, kFrameMs, " ms");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    namespace Ed = EditorCommand;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GetDocumentData().ResetToDefaults();
    bool measured = true;
    for (int count : {200, 2000}) {
        CBench bench(count);
        const int middle = count / 2;
        const int blockStart = BlockStart(count);
        const auto insertText = [](QTextEdit &edit, int before, const QString &text) {
            QTextCursor cursor(edit.document()->findBlockByNumber(before));
            cursor.insertText(text);
        };

        const stFigures insert =
            bench.Measure([middle](CZupREdit &edit) { edit.SetCaretAt(middle, 0); }, Ed::InsertIfBelow,
                          [&](QTextEdit &edit) {
                              insertText(edit, middle + 1, QStringLiteral("if <>が{}\nelse\nendif\n"));
                          });
        measured &= Report("insert if", count, insert);

        const stFigures block =
            bench.Measure([blockStart](CZupREdit &edit) { edit.SetCaretAt(blockStart, 0); }, Ed::DeleteBlock,
                          [blockStart](QTextEdit &edit) {
                              Select(edit, blockStart, blockStart + kBlockLines - 1);
                              edit.textCursor().removeSelectedText();
                          });
        measured &= Report("delete 50-line block", count, block);

        // The copied lines: the whole short function, a stretch of the long one; pasted
        // below a top-level line before the block.
        const int source = count > kPastedLines ? count / 10 : 0;
        const stFigures paste = bench.Measure(
            [source, middle](CZupREdit &edit) {
                Select(edit, source, source + kPastedLines - 1);
                edit.CopyLines();
                edit.SetCaretAt(middle, 0);
            },
            Ed::PasteLines,
            [&, source, middle](QTextEdit &edit) {
                Select(edit, source, source + kPastedLines - 1);
                const QString text =
                    edit.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
                insertText(edit, middle + 1, text);
            });
        measured &= Report("paste 200 lines", count, paste);

        // Whole top-level lines before the block: a wrap may not cut a block.
        const int wrapFirst = std::min(count / 10, blockStart - kWrappedLines - 1);
        const stFigures wrap = bench.Measure(
            [wrapFirst](CZupREdit &edit) { Select(edit, wrapFirst, wrapFirst + kWrappedLines - 1); },
            Ed::WrapInLoop,
            [wrapFirst](QTextEdit &edit) {
                Select(edit, wrapFirst, wrapFirst + kWrappedLines - 1);
                QStringList lines =
                    edit.textCursor().selectedText().split(QChar::ParagraphSeparator, Qt::SkipEmptyParts);
                for (QString &line : lines)
                    line.prepend(QStringLiteral("    "));
                edit.textCursor().insertText(QStringLiteral("loop\n") + lines.join(u'\n') +
                                             QStringLiteral("\nendlp\n"));
            });
        measured &= Report("wrap 100 lines in loop", count, wrap);
    }
    return measured ? 0 : 1;
}
