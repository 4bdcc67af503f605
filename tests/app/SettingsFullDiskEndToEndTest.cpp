#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/SystemErrorText.h"
#include "platform/core/Registry.h"
#include "support/FileBytes.h"
#include "support/ModalScript.h"
#include "support/PatientWait.h"
#include "support/FileSizeLimit.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QLockFile>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <cerrno>
#include <gtest/gtest.h>

namespace {

class SettingsFullDiskEndToEndTest : public ShellSessionTest
{
  protected:
    // View > Language > English, which asks for a restart and says nothing else.
    void SwitchToEnglish()
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::LanguageEnglish);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_EQ(script.messages,
                  QStringList{QStringLiteral(
                      "Restart Zup to show English messages.\nZupを再起動すると英語で表示されます。")});
    }
};

} // namespace

// The language switch on a disk without room stores nothing and says so: the settings file is
// named with the reason, in the interface language, and never as a lock another holds; the
// file keeps what it held. Once there is room the same command stores the language.
TEST_F(SettingsFullDiskEndToEndTest, ASettingsWriteOnAFullDiskIsToldAndTheNextOneIsWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString file = RegistryFileName();
    const QByteArray before = ReadAll(file);
    const QString notWritten = GetMessageCatalog().SettingsFileNotWritten(file, SystemErrorText(EFBIG));
    {
        ModalScript script;
        script.Press(QMessageBox::Ok).Press(QMessageBox::Ok);
        const FileSizeLimit full(1);
        m_app->MainFrame()->OnCommand(MainCommand::LanguageEnglish);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_TRUE(script.messages.contains(notWritten)) << script.messages.join(u'|').toStdString();
        EXPECT_TRUE(script.messages.contains(QStringLiteral("Fail to register English mode.\n"
                                                            "英語モードへの切り替えに失敗しました。")))
            << script.messages.join(u'|').toStdString();
        EXPECT_FALSE(script.messages.join(u'|').contains(QStringLiteral(".lock")));
    }
    EXPECT_EQ(ReadAll(file), before);

    ASSERT_NO_FATAL_FAILURE(SwitchToEnglish());
    const QString copy = m_home.filePath(QStringLiteral("copy.conf"));
    ASSERT_TRUE(QFile::copy(file, copy));
    const QSettings stored(copy, QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("language")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("ClearRegistryStateInNextExecution")).toInt(), 1);
}

// The language switch while another process holds the settings file's lock: the command ends
// without waiting for the lock (it is still held when the command has said its message, and
// nothing says the file is locked), the event loop runs on, and once the holder lets go the
// file gets the language without another change.
TEST_F(SettingsFullDiskEndToEndTest, ASettingsChangeUnderAnotherHoldersLockGoesOnAndIsSavedOnceItIsLetGo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString file = RegistryFileName();
    const auto stored = [this, &file](const QString &name) {
        const QString copy = m_home.filePath(QStringLiteral("copy.conf"));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(file, copy));
        return QSettings(copy, QSettings::IniFormat).value(name).toString();
    };
    // The file and its folder are there: another process may have made them.
    ASSERT_TRUE(SetRegistryString(QStringLiteral("another"), QStringLiteral("value")));
    ASSERT_NE(stored(QStringLiteral("language")), QStringLiteral("0"));
    QLockFile holder(file + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.tryLock(0));

    ASSERT_NO_FATAL_FAILURE(SwitchToEnglish());
    EXPECT_TRUE(holder.isLocked());
    EXPECT_NE(stored(QStringLiteral("language")), QStringLiteral("0")) << "the file waits for the lock";
    // The program reads back what it changed meanwhile.
    EXPECT_EQ(GetRegistryDword(QStringLiteral("language"), 1), 0);
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    EXPECT_TRUE(WaitFor([&turned] { return turned; })) << "the event loop runs on";

    holder.unlock();
    EXPECT_TRUE(WaitFor([&] { return stored(QStringLiteral("language")) == QStringLiteral("0"); }));
    EXPECT_EQ(stored(QStringLiteral("ClearRegistryStateInNextExecution")), QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(Close());
}
