#pragma once

#include "platform/core/CTranslationDictionary.h"
#include "support/CTemporaryFolderCheck.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// A real ODBC data source "Zup対訳" over a SQLite file in a temporary folder,
// set up for the scope of a test through ODBCSYSINI and ODBCINI, with the four
// tables of the dictionary (原文 unique in the name tables).
//
// The driver manager keeps for the process what it can of its settings: the
// folder of the driver list (ODBCSYSINI) as first seen, and each data source
// it looked up, for twenty seconds. So the driver list lies in one folder for
// the whole process, and a test that needs "Zup対訳" missing runs in a process
// of its own (see OwnProcess.h).
class DictionaryDataSource
{
  public:
    // Without the data source the driver manager knows the driver only.
    explicit DictionaryDataSource(bool withDataSource = true)
        : m_oldSysIni(qgetenv("ODBCSYSINI")), m_oldIni(qgetenv("ODBCINI"))
    {
#if defined(__SANITIZE_ADDRESS__)
        // The driver manager loads its settings library for each connection and
        // unloads it afterwards; what that library keeps in its statics is lost
        // then and would be reported as our leak. A fresh load per connection
        // is also what lets every test use a data source of its own.
        __lsan_disable();
#endif
        Write(QStringLiteral("odbc.ini"),
              withDataSource ? "[Zup対訳]\nDriver=SQLite3\nDatabase=" + DatabasePath().toUtf8() + "\n"
                             : QByteArray());
        qputenv("ODBCSYSINI", DriverFolder().toUtf8());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }
    ~DictionaryDataSource()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        Restore("ODBCSYSINI", m_oldSysIni);
        Restore("ODBCINI", m_oldIni);
    }
    DictionaryDataSource(const DictionaryDataSource &) = delete;
    DictionaryDataSource &operator=(const DictionaryDataSource &) = delete;

    // Makes the four tables; a failure fails the test.
    void CreateTables()
    {
        // The program never creates the database; an empty file is an empty SQLite database.
        ASSERT_TRUE(WriteFile(DatabasePath(), QByteArray()));
        CTranslationDictionary dictionary;
        ASSERT_TRUE(dictionary.Open()) << dictionary.ErrorText().toStdString();
        for (const char *statement :
             {"create table 抽象化テーブル (原文 text, 意味_日本語 text, 意味_英語 text, 機能_日本語 text, "
              "機能_英語 text, 拡張1 text, 拡張2 text, 拡張3 text)",
              "create table メンバー名テーブル (原文 text unique, 日本語 text, 英語 text, 種別 integer)",
              "create table 状態名テーブル (原文 text unique, 日本語 text, 英語 text, 種別 integer)",
              "create table 単位機能名テーブル (原文 text unique, 日本語 text, 英語 text, 種別 integer)"})
            ASSERT_TRUE(dictionary.Change(QString::fromUtf8(statement)))
                << dictionary.ErrorText().toStdString();
    }

    // A connection of its own that holds the dictionary's write lock until it is closed, as
    // another program writing to the dictionary does.
    std::unique_ptr<CTranslationDictionary> HoldWriteLock()
    {
        auto holder = std::make_unique<CTranslationDictionary>();
        EXPECT_TRUE(holder->Open()) << holder->ErrorText().toStdString();
        EXPECT_TRUE(holder->Change(QStringLiteral("pragma locking_mode=exclusive")))
            << holder->ErrorText().toStdString();
        EXPECT_TRUE(holder->Change(QStringLiteral("create table 書き込み中 (x integer)")))
            << holder->ErrorText().toStdString();
        return holder;
    }

    // The rows of a table through a connection of its own, ordered by 原文.
    QList<QVariantList> Rows(const QString &table)
    {
        CTranslationDictionary dictionary;
        CTranslationDictionary::Rows rows;
        if (!dictionary.Open() ||
            !dictionary.Query(QStringLiteral("select * from ") + table + QStringLiteral(" order by 原文"), {},
                              rows))
            ADD_FAILURE() << dictionary.ErrorText().toStdString();
        return rows.rows;
    }

    QString DatabasePath() const
    {
        return dir.filePath(QStringLiteral("dict.db"));
    }

    QTemporaryDir dir;

  private:
    static constexpr char kDriverIni[] =
        "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n";

    // The folder of the driver list, the same for every test of the process
    // and kept until its end.
    static QString DriverFolder()
    {
        static QTemporaryDir folder(CTemporaryFolderCheck::ProcessFolderTemplate());
        static const bool written = WriteFile(folder.filePath(QStringLiteral("odbcinst.ini")), kDriverIni);
        EXPECT_TRUE(written);
        return folder.path();
    }
    static bool WriteFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    void Write(const QString &name, const QByteArray &text)
    {
        ASSERT_TRUE(WriteFile(dir.filePath(name), text));
    }
    static void Restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray m_oldSysIni;
    QByteArray m_oldIni;
};
