#pragma once

#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "support/PatientWait.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// One running helper instance (tests/helpers/InstanceHelper.cpp) and the lines
// it reported.
class CInstanceHelperProcess
{
  public:
    explicit CInstanceHelperProcess(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(ZupInstanceHelper(), arguments);
    }
    ~CInstanceHelperProcess() { Kill(); }

    // Waits until the helper reported a line starting with the text; the line, or
    // an empty text when the helper ended without it.
    QString WaitFor(const QString &start)
    {
        const QDeadlineTimer deadline(kPatientWaitMs);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
                m_lines.append(line);
            }
            for (const QString &line : m_lines) {
                if (line.startsWith(start))
                    return line;
            }
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
                return {};
        }
    }
    bool Ready() { return !WaitFor(QStringLiteral("ready")).isEmpty(); }

    qint64 ProcessId() const { return m_process.processId(); }
    void Kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(kPatientWaitMs);
    }
    // True when the helper ended by itself with exit code 0.
    bool EndsCleanly()
    {
        return m_process.waitForFinished(kPatientWaitMs) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

  private:
    QProcess m_process;
    QStringList m_lines;
};

// Gives each test its own runtime folder, so its instance table and sockets are
// its own and no editor of the same user running meanwhile sees them.
class InstanceProcessFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // Opened before any helper, so this process creates the shared objects
        // and removes them at its end even when every helper was killed.
        table.emplace();
        ASSERT_TRUE(table->Open());
    }
    void TearDown() override
    {
        helpers.clear();
        if (m_previousRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    CInstanceHelperProcess &StartHelper(const QStringList &arguments)
    {
        helpers.push_back(std::make_unique<CInstanceHelperProcess>(arguments));
        return *helpers.back();
    }
    // A helper that joined the table with the path and mode and listens.
    CInstanceHelperProcess &StartJoined(const QString &path = {}, int mode = 0)
    {
        CInstanceHelperProcess &helper = StartHelper({QStringLiteral("--join"), path, QString::number(mode)});
        EXPECT_EQ(helper.WaitFor(QStringLiteral("joined")), QStringLiteral("joined"));
        EXPECT_TRUE(helper.Ready());
        return helper;
    }

    // Sends the request to the helper through the table's entry of it.
    bool Ask(const CInstanceHelperProcess &helper, InstanceRequest request)
    {
        for (const stInstanceEntry &entry : table->Entries()) {
            if (entry.processId == helper.ProcessId())
                return CInstanceChannel::SendRequest(entry.serverName, request);
        }
        return false;
    }

    QTemporaryDir runtime;
    QTemporaryDir documents;
    std::optional<CInstanceTable> table;
    std::vector<std::unique_ptr<CInstanceHelperProcess>> helpers;

  private:
    QByteArray m_previousRuntime;
};
