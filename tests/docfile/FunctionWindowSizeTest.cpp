#include "DocfileTestSupport.h"

#include <gtest/gtest.h>

namespace {

QByteArray WithHeaderSizes(const QByteArray &sizes)
{
    return "<Zup Version=\"0.4.0\"><Document><Functions/><FunctionHolder Root=\"1\"><Function "
           "InternalID=\"1\">"
           "<Header" +
           sizes + "/></Function></FunctionHolder></Document></Zup>";
}

} // namespace

// Earlier versions wrote a size of 0 or less as -1 and read it back so; a
// window then opened a column or row without room. Such sizes read as the defaults.
TEST(FunctionWindowSizeTest, SizesOfZeroOrLessReadAsTheDefaults)
{
    ResetDocument document;
    ASSERT_EQ(ReadInto(document.data,
                       WithHeaderSizes(" FunctionHeight=\"-1\" InputWidth=\"0\" FunctionWidth=\"5\"")),
              CXmlSerializer::Read);
    const CZupFunction *function = document.data.functionHolder.FindById(1);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->FunctionHeight, FunctionDefaults::FunctionHeight);
    EXPECT_EQ(function->InputWidth, FunctionDefaults::InputWidth);
    EXPECT_EQ(function->FunctionWidth, 5);
    EXPECT_EQ(function->OutputWidth, FunctionDefaults::OutputWidth);

    ResetDocument source;
    source.data.functionHolder.GetRoot()->OutputWidth = 0;
    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, WriteFrom(source.data)), CXmlSerializer::Read);
    EXPECT_EQ(target.data.functionHolder.GetRoot()->OutputWidth, FunctionDefaults::OutputWidth);
}
