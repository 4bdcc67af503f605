// The logic column in the running program: every unit function of the sample
// opened in its window, every text line checked against its record; a long unit
// function opened from its file.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "support/PatientWait.h"
#include "support/ShellSession.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

stLogicLine LineOf(uint8_t kind, std::initializer_list<QString> parts)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    int i = 0;
    for (const QString &part : parts)
        line.Parts[i++].Text = part;
    return line;
}

class LogicColumnEndToEndTest : public ShellSessionTest
{
  protected:
    CZupREdit *OpenLogicColumn(CZupFunction &function)
    {
        CChildFrame *window = OpenFunctionWindow(function);
        return window ? LogicOf(window) : nullptr;
    }
};

TEST_F(LogicColumnEndToEndTest, EveryFunctionOfTheSampleShowsItsRecordsLineByLine)
{
    Start();
    CDocumentData &data = GetDocumentData();
    qsizetype checkedLines = 0;
    qsizetype documentLines = 0;
    for (auto &[id, function] : data.functionHolder.Functions()) {
        SCOPED_TRACE(function.Name.toStdString());
        CZupREdit *edit = OpenLogicColumn(function);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->Function(), &function);
        documentLines += function.Lines.size();
        const CLineWriter writer = CZupREdit::MakeWriter();
        const QTextDocument *text = edit->document();
        ASSERT_EQ(text->blockCount(), std::max<qsizetype>(function.Lines.size(), 1));
        for (qsizetype i = 0; i < function.Lines.size(); ++i) {
            const QString shown = text->findBlockByNumber(int(i)).text();
            ASSERT_EQ(shown, writer.WriteText(function, i)) << "line " << i;
            // Reading a line back as it stands gives its record's parts again.
            const stLogicLine before = function.Lines[i];
            if (!shown.isEmpty()) {
                EXPECT_TRUE(edit->ReadLineBack(i, shown, false)) << "line " << i;
            }
            for (int part = 0; part < LineLimits::PartCount; ++part)
                EXPECT_EQ(function.Lines[i].Parts[part].Text, before.Parts[part].Text) << "line " << i;
            EXPECT_EQ(function.Lines[i].End, before.End) << "line " << i;
            ++checkedLines;
        }
        edit->GoToLine(int(function.Lines.size()) + 5);
        EXPECT_EQ(edit->CaretLine, std::max<qsizetype>(function.Lines.size() - 1, 0));
    }
    EXPECT_GT(checkedLines, 0);
    EXPECT_EQ(checkedLines, documentLines);
    EXPECT_EQ(m_app->m_bModified, 0);
    Close();
}

// A unit function of many lines opened from its file: the window comes up and handles events
// while its lines are still being written, and once they are all there every text line shows
// its record, every antecedent row stands level with its line, and a key typed right after the
// open goes into the line it was typed on.
TEST_F(LogicColumnEndToEndTest, ALongFunctionOpensWhileItsLinesAreWrittenAndEndsWholeAndLevel)
{
    Start();
    constexpr int kBlocks = 1200;
    CDocumentData written;
    written.ResetToDefaults();
    written.headerIO.Input = 1;
    CZupFunction &long_ = *written.functionHolder.GetRoot();
    long_.Name = QStringLiteral("long");
    for (int n = 0; n < kBlocks; ++n) {
        const QString member = QStringLiteral("m%1").arg(n);
        long_.Lines.append(LineOf(LineKind::If, {member, QStringLiteral("が"), QStringLiteral("s"), {}}));
        long_.Lines.append(LineOf(LineKind::Do, {member, QStringLiteral("を"), QStringLiteral("t"), {}}));
        long_.Lines.append(LineOf(LineKind::Else, {}));
        long_.Lines.append(LineOf(LineKind::Loop, {}));
        long_.Lines.append(LineOf(LineKind::ExitLp, {}));
        long_.Lines.append(LineOf(LineKind::EndLp, {}));
        long_.Lines.append(LineOf(LineKind::EndIf, {}));
    }
    long_.LineCount = long_.Lines.size();
    written.functionHolder.Update();
    const QString path = QFileInfo(m_path).absolutePath() + QStringLiteral("/long.zup");
    ASSERT_TRUE(CXmlSerializer(written).WriteDocument(path));
    const qsizetype lines = long_.Lines.size();

    // Each turn of the event loop notes how many lines the window had written by then.
    CChildFrame *window = nullptr;
    CZupREdit *edit = nullptr;
    bool partlyWrittenSeen = false;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        for (CChildFrame *frame : m_app->MainFrame()->findChildren<CChildFrame *>()) {
            CZupREdit *logic = LogicOf(frame);
            if (logic && logic->Function() && logic->Function()->Name == long_.Name) {
                window = frame;
                edit = logic;
            }
        }
        if (edit) {
            const int blocks = edit->document()->blockCount();
            partlyWrittenSeen = partlyWrittenSeen || (blocks > 1 && blocks < lines);
        }
    });
    turns.start(0);
    m_app->OpenDocumentFile(path);
    ASSERT_TRUE(WaitFor([&] { return partlyWrittenSeen; }))
        << "the window handled no event while its lines were written";
    CZupFunction &function = *edit->Function();

    // A key right after the open, into the first part of the second line.
    const int home = int(function.Lines[1].Home);
    QTextCursor caret(edit->document()->findBlockByNumber(1));
    caret.setPosition(caret.block().position() + home);
    edit->setTextCursor(caret);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Z);
    ASSERT_TRUE(WaitFor([&] { return !edit->RenderPending(); }));
    turns.stop();
    EXPECT_EQ(edit->document()->findBlockByNumber(1).text().mid(home, 3), QStringLiteral("zm0"));
    ASSERT_TRUE(edit->ReadCaretLineBack(false));
    EXPECT_EQ(function.Lines[1].Parts[0].Text, QStringLiteral("zm0"));

    // Every line there, each showing its record.
    ASSERT_EQ(edit->document()->blockCount(), lines);
    const CLineWriter writer = CZupREdit::MakeWriter();
    for (qsizetype i = 0; i < lines; ++i)
        ASSERT_EQ(edit->document()->findBlockByNumber(int(i)).text(), writer.WriteText(function, i)) << i;

    // The antecedent rows fill after the lines, each as high as its line.
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(input, nullptr);
    QTextDocument *rows = input->MemberEdit()->document();
    ASSERT_TRUE(WaitFor(
        [&] { return rows->blockCount() == lines && rows->lastBlock().blockFormat().lineHeight() > 0; }));
    const auto lineHeight = [edit](qsizetype i) {
        QTextDocument *text = edit->document();
        return text->documentLayout()->blockBoundingRect(text->findBlockByNumber(int(i))).height();
    };
    for (const qsizetype i : {qsizetype(0), lines / 2, lines - 1}) {
        const QTextBlock row = rows->findBlockByNumber(int(i));
        EXPECT_EQ(row.text(), i % 7 == 0 ? QStringLiteral("m%1").arg(i / 7) : QString()) << i;
        EXPECT_EQ(row.blockFormat().lineHeight(), lineHeight(i)) << i;
    }
    m_app->m_bModified = 0;
}

} // namespace
