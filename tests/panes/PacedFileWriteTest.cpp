#include "panes/PacedFileWrite.h"

#include "panes/CPacedRunProgress.h"
#include "platform/ui/WidgetIds.h"
#include "support/FileBytes.h"
#include "support/LongOutputRun.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <gtest/gtest.h>

namespace {

class PacedFileWriteTest : public ::testing::Test
{
  protected:
    PacedFileWrite Write(const QByteArray &bytes, const std::function<void()> &beforeWriting = {})
    {
        CPacedRunProgress progress(QStringLiteral("write"));
        message.clear();
        return WriteFileUnderProgress(
            path,
            [&](QIODevice &file) {
                if (beforeWriting)
                    beforeWriting();
                return file.write(bytes) == bytes.size();
            },
            progress, &message);
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("out.rtf"));
    QString message;
};

// The writer waits for the user's Cancel, which the window shows once the run lasts: the
// written file is dropped and the old one stays whole; a write left alone replaces it. The
// writer goes on only at the tick after the click, once the run has taken the Cancel in.
TEST_F(PacedFileWriteTest, CancelWhileTheFileIsWrittenKeepsTheOldFile)
{
    ASSERT_EQ(Write("old"), PacedFileWrite::Written);
    bool clicked = false;
    std::atomic<bool> cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked) {
            cancelled = true;
            return;
        }
        if (CImportProgressDlg *window = RunProgressWindow()) {
            FindControl<QPushButton>(window, StandardControl::Cancel)->click();
            clicked = true;
        }
    });
    watch.start(5);
    EXPECT_EQ(Write("new",
                    [&cancelled] {
                        while (!cancelled)
                            QThread::msleep(1);
                    }),
              PacedFileWrite::Stopped);
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.rtf")});
    EXPECT_TRUE(message.isEmpty());

    ASSERT_EQ(Write("new"), PacedFileWrite::Written);
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

TEST_F(PacedFileWriteTest, AFailedWriteSaysWhyAndNamesTheFile)
{
    path = folder.filePath(QStringLiteral("missing/out.rtf"));
    EXPECT_EQ(Write("new"), PacedFileWrite::Failed);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
