#pragma once

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Watches the run's folder of temporary files: whatever a test makes there and
// leaves once its fixture is gone fails that test, by name. Folders made for the
// whole process (ProcessFolderTemplate) go at its end and are not counted.
class CTemporaryFolderCheck : public ::testing::EmptyTestEventListener
{
  public:
    explicit CTemporaryFolderCheck(const QString &folder) : m_folder(folder) {}

    // The template of a temporary folder that lives as long as the process.
    static QString ProcessFolderTemplate()
    {
        return QDir::tempPath() + u'/' + ProcessPrefix() + QStringLiteral("XXXXXX");
    }

    void OnTestStart(const ::testing::TestInfo &) override { m_before = Entries(); }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        QStringList left;
        for (const QString &name : Entries()) {
            if (!m_before.contains(name) && !name.startsWith(ProcessPrefix()))
                left.append(name);
        }
        if (!left.isEmpty())
            ADD_FAILURE() << "the test left " << left.join(u", ").toStdString() << " in "
                          << m_folder.toStdString();
    }

  private:
    static QString ProcessPrefix() { return QStringLiteral("zup-process-"); }

    QSet<QString> Entries() const
    {
        const QStringList names =
            QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        return {names.begin(), names.end()};
    }

    QString m_folder;
    QSet<QString> m_before;
};
