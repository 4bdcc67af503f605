// The logic column in the running program: every unit function of the sample
// opened in its window, every text line checked against its record.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "support/ShellSession.h"

#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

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

} // namespace
