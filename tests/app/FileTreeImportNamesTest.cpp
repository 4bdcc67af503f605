// Names the folder-tree import gives: one line each, every control character shown.

#include "app/FileTreeImport.h"
#include "support/DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileTreeImportNamesTest : public DocumentFixture
{
  protected:
    QTemporaryDir dir;
};

TEST_F(FileTreeImportNamesTest, EveryControlCharacterOfAFolderOrFileNameIsShownNotKept)
{
    // A C1 control (U+009B) and the C1 next-line (U+0085) in the folder's and the file's names.
    const QString folder = dir.filePath(QStringLiteral("root\u009Bname\u0085end"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/leaf\u0090.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ASSERT_EQ(FileTreeImport::ImportFolder(Data(), folder, {}), 1);
    EXPECT_EQ(Root().Name, QStringLiteral("root\uFFFDname\u2424end"));
    ASSERT_EQ(Root().Children.size(), 1);
    EXPECT_EQ(Root().Children[0]->Name, QStringLiteral("leaf\uFFFD.txt"));
}

} // namespace
