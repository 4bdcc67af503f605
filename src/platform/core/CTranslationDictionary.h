#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One connection to the ODBC data source of the translation dictionary.
// Statements are fixed texts with "?" markers; every value is bound as a
// parameter (UTF-8 text or a 32-bit integer), never spliced into the text.
// The narrow ODBC calls are used because the driver manager finds a data
// source with a Japanese name only through them.
//
// The dictionary is another program's database: each lock a statement needs is
// waited for at most kLockWaitMs while another process holds it (SQLite's
// driver takes two, to prepare and to run, so about two seconds in all), and
// the driver is asked never to create a database file that does not exist.
class CTranslationDictionary
{
  public:
    static constexpr int kLockWaitMs = 1000;
    // The longest a statement waits for a dictionary another process holds.
    static constexpr int kLongestWaitSeconds = 2 * kLockWaitMs / 1000;

    // The rows of a query; a text column gives QString, an integer column
    // qint64 and a NULL an invalid QVariant.
    struct Rows
    {
        QStringList columns;
        QList<QVariantList> rows;
        int ColumnIndex(const QString &name) const { return columns.indexOf(name); }
    };

    // The data source the program's dictionary is, and the connection to it.
    static QString DataSourceName();
    static QString DefaultConnection();

    CTranslationDictionary();
    ~CTranslationDictionary();
    CTranslationDictionary(const CTranslationDictionary &) = delete;
    CTranslationDictionary &operator=(const CTranslationDictionary &) = delete;

    // False with ErrorText() when the data source cannot be reached.
    bool Open(const QString &connection = DefaultConnection());
    bool IsOpen() const { return m_connection != nullptr; }
    void Close();

    // Runs one change in a transaction of its own: committed when it
    // succeeds, rolled back with ErrorText() when the data source refuses it.
    bool Change(const QString &statement, const QVariantList &values = {});
    // A forward-only query; false with ErrorText() on an error, and the rows
    // fetched up to it are dropped.
    bool Query(const QString &statement, const QVariantList &values, Rows &rows);

    // The data source's or driver manager's text of the last failure.
    QString ErrorText() const { return m_errorText; }
    // Whether the last failure was a lock another process held beyond the wait.
    bool InUse() const { return m_inUse; }

  private:
    class Statement;
    void NoteError(short handleType, void *handle, const QString &fallback);

    void *m_environment = nullptr;
    void *m_connection = nullptr;
    QString m_errorText;
    bool m_inUse = false;
};
