/*
 * Checks two steps of signal handling: collecting rows from the functions of a document, and
 * writing the inspection expressions for selected rows. SignalListTest builds a small call tree,
 * lets CSignalList::Collect turn script lines into numbered rows, then changes the selection and
 * stores it back into the lines. InspectionExpressionTest needs no document: it hands
 * CSmdlVerification rows made by hand and compares the outcome, the bytes of the file and the
 * recorded messages.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CSignalList.h"
#include "importers/dictionary/CSmdlVerification.h"
#include "platform/core/CodePage.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// root (0.) -> p (1.) -> q (1.1.), r (1.2.) -> s (1.2.1.); t (2.)
class SignalListTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        p = &Create(u"p"_qs);
        q = &Create(u"q"_qs);
        r = &Create(u"r"_qs);
        s = &Create(u"s"_qs);
        t = &Create(u"t"_qs);
        Call(Root(), *p);
        Call(*p, *q);
        Call(*p, *r);
        Call(*r, *s);
        Call(Root(), *t);
        AppendScript(Root(), {u"Do root=1"_qs});
        for (CZupFunction *function : {p, q, r, s, t}) {
            AppendScript(*function, {u"if "_qs + function->Name + u"=1"_qs, u"else"_qs,
                                     u"Do "_qs + function->Name + u"Out=1"_qs, u"endif"_qs});
            function->FunctionCheckMark = 1;
        }
        Root().FunctionCheckMark = 1;
        // Comes last, when all calls and scripts are in place.
        Holder().Update();
    }

    // Joins outline number and signal name, for example "1.1.qOut", so one comparison covers both
    // the order and the content of the rows.
    QStringList Numbers() const
    {
        QStringList numbers;
        for (const stSignal &row : list.Rows())
            numbers.append(row.number + row.signalName);
        return numbers;
    }
    // One digit per row, in row order.
    QString Selection() const
    {
        QString marks;
        for (const stSignal &row : list.Rows())
            marks.append(row.selected ? u'1' : u'0');
        return marks;
    }

    CZupFunction *p = nullptr, *q = nullptr, *r = nullptr, *s = nullptr, *t = nullptr;
    CSignalList list;
};

TEST_F(SignalListTest, OnlyTickedUnitFunctionsOfTheRangeGiveRows)
{
    // Only r loses its tick. Its own rows disappear, but its child s keeps its rows and its number
    // 1.2.1.
    r->FunctionCheckMark = 0;
    r->Lines[0].SignalKind = 1;
    q->Lines[2].SignalKind = 2;
    q->Lines[2].SelectMark = 1;
    // The current function is p, yet All also takes in the root and t.
    list.Collect(*p, Holder().GetRoot(), FunctionRange::All);
    EXPECT_EQ(Numbers(), QStringList({u"0.root"_qs, u"1.p"_qs, u"1.pOut"_qs, u"1.1.q"_qs, u"1.1.qOut"_qs,
                                      u"1.2.1.s"_qs, u"1.2.1.sOut"_qs, u"2.t"_qs, u"2.tOut"_qs}));
    const stSignal &output = list.Rows()[4];
    EXPECT_EQ(output.function, q);
    EXPECT_EQ(output.line, 2);
    EXPECT_EQ(output.blockName, u"q"_qs);
    EXPECT_EQ(output.kind, u"出力"_qs);
    EXPECT_EQ(output.selected, 1);

    // The range starts at r, which is unticked, so only s is left; with Current nothing is left.
    list.Collect(*r, Holder().GetRoot(), FunctionRange::CurrentAndDescendants);
    EXPECT_EQ(Numbers(), QStringList({u"1.2.1.s"_qs, u"1.2.1.sOut"_qs}));
    list.Collect(*r, Holder().GetRoot(), FunctionRange::Current);
    EXPECT_TRUE(list.Rows().empty());
}

TEST_F(SignalListTest, EqualSignalsOfOneUnitFunctionGiveOneRow)
{
    AppendScript(*q, {u"if q=1"_qs, u"if q=2"_qs});
    q->Lines.last().Parts[0].Text = u"q"_qs;
    list.Collect(*q, Holder().GetRoot(), FunctionRange::Current);
    EXPECT_EQ(Numbers(), QStringList({u"1.1.q"_qs, u"1.1.qOut"_qs}));

    q->Lines.last().SignalKind = 1; // the same name as an input is another signal
    list.Collect(*q, Holder().GetRoot(), FunctionRange::Current);
    EXPECT_EQ(list.Rows().size(), 3u);
}

TEST_F(SignalListTest, SelectionByScopeFollowsTheOutlineNumbers)
{
    list.Collect(Root(), Holder().GetRoot(), FunctionRange::All);
    // rows: 0. | 1. 1. | 1.1. 1.1. | 1.2. 1.2. | 1.2.1. 1.2.1. | 2. 2.
    ASSERT_EQ(list.Rows().size(), 11u);
    struct Case
    {
        const char *before;
        bool select;
        bool allRows;
        qsizetype start;
        const char *after;
    };
    // A selection starts at the clicked row and covers the rows below it whose outline number lies
    // under the same function. From row 6 (1.2.) it takes 6, 7 and 8 (1.2.1.) but not 9 (2.); row
    // 5 has the same number but lies above the click and keeps its state. With allRows the start
    // does not matter.
    for (const Case &c :
         {Case{"00000000000", true, false, 6, "00000011100"},  // clicked the second row of 1.2.
          Case{"11111111111", false, false, 0, "00000000000"}, // the root's row: every row after it
          Case{"00000000000", true, false, 1, "01111111100"},  // 1. and below, up to 2.
          Case{"00000000000", true, false, -1, "11111111111"}, // no row clicked: from the root
          Case{"01010101010", true, true, 7, "11111111111"},
          Case{"01010101010", false, true, 7, "00000000000"}}) {
        // The list is shared by all cases, so every row is set afresh first.
        for (qsizetype row = 0; row < 11; ++row)
            list.SetSelected(row, c.before[row] == '1');
        list.SetSelection(c.select, c.allRows, c.start);
        EXPECT_EQ(Selection(), QString::fromLatin1(c.after)) << c.before << " from " << c.start;
    }
}

TEST_F(SignalListTest, TheSelectionIsStoredInTheLines)
{
    list.Collect(*q, Holder().GetRoot(), FunctionRange::Current);
    list.SetSelected(0, true);
    list.StoreSelectMarks();
    EXPECT_EQ(q->Lines[0].SelectMark, 1);
    EXPECT_EQ(q->Lines[2].SelectMark, 0);
    EXPECT_EQ(list.Selected().size(), 1u);
    EXPECT_EQ(list.Selected()[0].signalName, u"q"_qs);
}

class InspectionExpressionTest : public ::testing::Test
{
  protected:
    // Sets just the block name and the mark; the expression is chosen by the block name.
    static std::vector<stSignal> SelectedBlock(const QString &blockName)
    {
        stSignal signal;
        signal.blockName = blockName;
        signal.selected = 1;
        return {signal};
    }
    // Opened without text mode, so CR LF and the encoding reach the comparison unchanged. A file
    // that cannot be opened gives an empty array.
    QByteArray Written() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Collects the messages that verification gives, although it is not passed to it.
    CRecordingServices services;
    QTemporaryDir dir;
    // Uses dir in its initializer and so must be declared after it. The file does not exist until
    // a test writes it.
    QString path = dir.filePath(u"式.csv"_qs);
    CSmdlVerification verification;
};

TEST_F(InspectionExpressionTest, AKnownBlockIsWrittenInCp932WithCrLf)
{
    EXPECT_EQ(verification.WriteInspectionExpressions(path, SelectedBlock(u"Triggered time"_qs)),
              CSmdlVerification::Outcome::Written);
    EXPECT_EQ(Written(),
              CodePage::ToCp932(u"Triggered time\r\n\r\n(In1：↑)[(Digital Clock)，‐] ⇒Triggered time\r\n"
                                u"\r\n１．入力信号がオンになった場合、現在時刻を取得する。\r\n")
                  .bytes);
    // The expected bytes went through the same conversion, so a character replaced there would
    // match on both sides; this shows that none was.
    EXPECT_EQ(CodePage::ToCp932(u"(In1：↑)[(Digital Clock)，‐] ⇒Triggered time").replaced, 0);

    // Writes to the same path again. The file must then begin with the new block, so the earlier
    // text is replaced and not appended to.
    EXPECT_EQ(verification.WriteInspectionExpressions(path, SelectedBlock(u"Mitigation_Timer"_qs)),
              CSmdlVerification::Outcome::Written);
    EXPECT_TRUE(CodePage::FromCp932(Written()).startsWith(
        u"Mitigation_Timer\r\n\r\n１．Gate：↑ ⇒ EV1 Control：↑\r\n"));
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(InspectionExpressionTest, AnUnknownOrEmptySelectionWritesNothingAndSaysSo)
{
    // The first selection differs from a known block only in case, which shows that names are
    // compared case-sensitively.
    for (const std::vector<stSignal> &selected :
         {SelectedBlock(u"mitigation_timer"_qs), std::vector<stSignal>{}}) {
        // Messages pile up over the loop, and each case must add exactly one.
        services.messages.clear();
        EXPECT_EQ(verification.WriteInspectionExpressions(path, selected),
                  CSmdlVerification::Outcome::NoExpression);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(services.messages.size(), 1);
    }
}

TEST_F(InspectionExpressionTest, AFileThatCannotBeCreatedIsReported)
{
    // The folder does not exist, so creating the file fails, and the message names both the path
    // and that reason.
    EXPECT_EQ(verification.WriteInspectionExpressions(dir.filePath(u"無い/式.csv"_qs),
                                                      SelectedBlock(u"Mitigation_Timer"_qs)),
              CSmdlVerification::Outcome::CannotCreate);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().CannotWriteToFile(dir.filePath(u"無い/式.csv"_qs),
                                                    GetMessageCatalog().NoSuchFileOrFolder()));
}

} // namespace
