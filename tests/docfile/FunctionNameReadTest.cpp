#include "DocfileTestSupport.h"
#include "model/DerivedLineState.h"

#include <gtest/gtest.h>

namespace {

// A document written elsewhere with a line break or tab in a name reads as one
// line, and the Fn lines that call the unit function show that name.
TEST(FunctionNameReadTest, ANameReadFromAFileIsCleanedOnTheWayIn)
{
    ResetDocument written;
    CFunctionHolder &holder = written.data.functionHolder;
    CZupFunction &callee = *holder.CreateFunction(QStringLiteral("placeholder"));
    callee.Name = QStringLiteral("A\nB\tC");
    holder.GetRoot()->Children.append(&callee);
    stLogicLine line;
    line.ConstNo = LineKind::Fn;
    line.DataNum = 1;
    line.FunctionDescriptor = callee.InternalID;
    SetCalleeName(line, callee.Name);
    holder.GetRoot()->Lines.append(line);
    const QByteArray text = WriteFrom(written.data);

    ResetDocument read;
    ASSERT_EQ(ReadInto(read.data, text), CXmlSerializer::Read);
    const CZupFunction *root = read.data.functionHolder.GetRoot();
    ASSERT_EQ(root->Children.size(), 1);
    EXPECT_EQ(root->Children[0]->Name, QStringLiteral("A B C"));
    ASSERT_EQ(root->Lines.size(), 1);
    EXPECT_EQ(root->Lines[0].Parts[0].Text, QStringLiteral("A B C"));
}

} // namespace
