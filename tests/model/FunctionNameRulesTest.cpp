#include "model/FunctionNameRules.h"

#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FunctionNameRulesTest, ANameHoldsNoLineBreakTabOrOtherControlCharacter)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A\nB"), QStringLiteral("A B")},
        {QStringLiteral("A\r\nB"), QStringLiteral("A B")},
        {QStringLiteral("A\tB"), QStringLiteral("A B")},
        {QStringLiteral("A\n\n\tB"), QStringLiteral("A B")},
        // A line copied with its line end, or a cell with its tab, keeps no blank for them.
        {QStringLiteral("釣銭を返す\r\n"), QStringLiteral("釣銭を返す")},
        {QStringLiteral("\tA"), QStringLiteral("A")},
        {QStringLiteral("A") + QChar(0x2028) + QStringLiteral("B") + QChar(0x85), QStringLiteral("A B")},
        {QStringLiteral("A\x01\x1b") + QChar(0x7F) + QStringLiteral("B"), QStringLiteral("AB")},
        {QStringLiteral("\n"), QString()},
        // Blanks inside stay; those at either end pad nothing, and blanks alone are no name.
        {QStringLiteral(" A  B "), QStringLiteral("A  B")},
        {QStringLiteral("　商品を選択する "), QStringLiteral("商品を選択する")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("\t　\n "), QString()},
    };
    for (const auto &[typed, held] : cases)
        EXPECT_EQ(CleanFunctionName(typed), held) << typed.toStdString();
}

class FunctionNamePathsTest : public DocumentFixture
{
  protected:
    CRecordingServices services;
};

TEST_F(FunctionNamePathsTest, CreatingAndRenamingCleanTheNameAndTheCallersFnLines)
{
    Data().environment.EnableDuplicateFunctionName = 0;
    CZupFunction &created = Create(QStringLiteral("New\nName"));
    EXPECT_EQ(created.Name, QStringLiteral("New Name"));
    EXPECT_EQ(Holder().CreateRawFunction(QStringLiteral("Raw\t"))->Name, QStringLiteral("Raw"));

    CZupFunction &callee = Create(QStringLiteral("Old"));
    Call(Root(), callee);
    RenameFunction(Data(), callee, QStringLiteral("A\nB"));
    EXPECT_EQ(callee.Name, QStringLiteral("A B"));
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, QStringLiteral("A B"));

    // The duplicate check sees the name as it would be set.
    EXPECT_FALSE(AcceptFunctionName(Data(), QStringLiteral("New\r\nName"), &callee));
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_FALSE(AcceptFunctionName(Data(), QStringLiteral("New Name "), &callee));
    EXPECT_FALSE(AcceptFunctionName(Data(), QStringLiteral("　New Name"), &callee));
    EXPECT_EQ(services.messages.size(), 3);

    // A name of blanks is the empty name, whichever way it comes.
    EXPECT_TRUE(Create(QStringLiteral("   ")).Name.isEmpty());
    RenameFunction(Data(), callee, QStringLiteral(" 　 "));
    EXPECT_TRUE(callee.Name.isEmpty());
    EXPECT_TRUE(Root().Lines[0].Parts[0].Text.isEmpty());
}

} // namespace
