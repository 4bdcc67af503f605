/*
 * Runs parameterised SQL over one ODBC connection and hands back rows as Qt values or a failure
 * text. Open sets up an environment and a connection, which Change and Query then share; each of
 * those two builds a short-lived Statement that binds the values, runs the text and frees its
 * handle on leaving scope. Change wraps its statement in a transaction, while Query walks the
 * result row by row and picks a reader for each column by its SQL type. Failures pass through
 * NoteError, which must read the diagnostics while the failing handle still exists and before
 * another call on it replaces them.
 */
#include "platform/core/CTranslationDictionary.h"

#include <QByteArrayView>

#include <algorithm>
#include <deque>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace {

constexpr SQLSMALLINT kNameBufferSize = 1024;
constexpr SQLSMALLINT kMessageBufferSize = 2048;
// Includes the terminating null that the driver writes, so one full chunk carries 1023 bytes of
// text.
constexpr SQLLEN kChunkSize = 1024;

// Types not listed here, decimals and floating-point numbers among them, are read as text by
// Query.
bool IsIntegerType(SQLSMALLINT type)
{
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT ||
           type == SQL_BIT;
}

// SQLite's codes of a database another connection holds.
constexpr SQLINTEGER kSqliteBusy = 5;
constexpr SQLINTEGER kSqliteLocked = 6;

struct stDictionaryDiagnostic
{
    QString text;
    // A lock held elsewhere outlasted the wait: a timeout of the statement, or
    // SQLite's own busy or locked answer.
    bool inUse = false;
};

// Walks the handle's diagnostic records from number 1 until the driver has no more and joins their
// messages with line breaks. A null handle yields no record, so the text comes back empty and the
// caller's fallback is used.
stDictionaryDiagnostic DictionaryDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QStringList messages;
    bool inUse = false;
    for (SQLSMALLINT record = 1;; ++record) {
        // Five characters of SQLSTATE and the terminating null.
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[kMessageBufferSize] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result =
            SQLGetDiagRec(handleType, handle, record, state, &native, message, kMessageBufferSize, &length);
        if (!SQL_SUCCEEDED(result))
            break;
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(message));
        const QByteArrayView code(reinterpret_cast<const char *>(state));
        // One matching record is enough to mark the whole failure as a lock. The HYT states are
        // ODBC's timeouts. The native codes 5 and 6 may mean something else in another driver, so
        // they count only when the message also speaks of a lock or of being busy.
        inUse = inUse || code.startsWith("HYT") ||
                ((native == kSqliteBusy || native == kSqliteLocked) &&
                 (text.contains(QStringLiteral("locked"), Qt::CaseInsensitive) ||
                  text.contains(QStringLiteral("busy"), Qt::CaseInsensitive)));
        messages.append(text);
    }
    return {messages.join(u'\n'), inUse};
}

} // namespace

// A statement handle with the buffers of its bound parameters, which must
// outlive the execution.
class CTranslationDictionary::Statement
{
  public:
    // A failed allocation leaves the null handle, which PrepareAndExecute answers with false, so
    // callers need no check of their own.
    explicit Statement(SQLHDBC connection)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle)))
            m_handle = SQL_NULL_HSTMT;
    }
    ~Statement()
    {
        if (m_handle != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    SQLHSTMT Handle() const { return m_handle; }

    // Prepares the text, binds the values in list order to the markers and executes. It stops at
    // the first step that fails, leaving that step's diagnostics on the handle for NoteError.
    bool PrepareAndExecute(const QString &text, const QVariantList &values)
    {
        if (m_handle == SQL_NULL_HSTMT)
            return false;
        m_text = text.toUtf8();
        if (!SQL_SUCCEEDED(SQLPrepare(m_handle, reinterpret_cast<SQLCHAR *>(m_text.data()), SQL_NTS)))
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            // ODBC counts markers from 1, so values.at(0) goes to the first "?".
            if (!Bind(static_cast<SQLUSMALLINT>(i + 1), values.at(i)))
                return false;
        }
        // Drivers that know no lock wait of their own stop a statement after it.
        SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(SQLULEN((kLockWaitMs + 999) / 1000)), 0);
        // The driver reads the bound buffers only now, through the pointers given in Bind.
        const SQLRETURN result = SQLExecute(m_handle);
        // A searched change that touches no row answers SQL_NO_DATA.
        return SQL_SUCCEEDED(result) || result == SQL_NO_DATA;
    }

  private:
    struct Parameter
    {
        QByteArray text;
        SQLINTEGER number = 0;
        SQLLEN indicator = 0;
    };

    // Int and LongLong values go as SQL integers, any other type as its UTF-8 string form. An
    // invalid QVariant therefore arrives as an empty text and not as NULL.
    bool Bind(SQLUSMALLINT position, const QVariant &value)
    {
        Parameter &parameter = m_parameters.emplace_back();
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            parameter.number = static_cast<SQLINTEGER>(value.toLongLong());
            return SQL_SUCCEEDED(SQLBindParameter(m_handle, position, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                  SQL_INTEGER, 0, 0, &parameter.number, 0, nullptr));
        }
        parameter.text = value.toString().toUtf8();
        // The length is in bytes, not characters: "Zup対訳" gives 3 + 2 * 3 = 9.
        parameter.indicator = parameter.text.size();
        // An empty text still declares a size of 1, because a driver may refuse a VARCHAR
        // parameter of size 0; the indicator of 0 keeps the value itself empty.
        const SQLULEN columnSize = std::max<SQLULEN>(1, parameter.text.size());
        return SQL_SUCCEEDED(SQLBindParameter(m_handle, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                              columnSize, 0, parameter.text.data(), parameter.text.size(),
                                              &parameter.indicator));
    }

    SQLHSTMT m_handle = SQL_NULL_HSTMT;
    QByteArray m_text;
    // A deque keeps the addresses of the bound buffers while more are added.
    std::deque<Parameter> m_parameters;
};

namespace {

// Collects a column of any length by repeated SQLGetData calls, each continuing where the last one
// stopped. A text of 2500 bytes arrives as 1023, 1023 and 454 bytes. False means a driver error; a
// NULL column succeeds with an invalid QVariant.
bool ReadText(SQLHSTMT statement, SQLUSMALLINT column, QVariant &value)
{
    QByteArray bytes;
    char chunk[kChunkSize];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(statement, column, SQL_C_CHAR, chunk, kChunkSize, &indicator);
        if (result == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(result))
            return false;
        if (indicator == SQL_NULL_DATA) {
            value = QVariant();
            return true;
        }
        // The indicator gives the bytes that were left before this call, or SQL_NO_TOTAL when the
        // driver cannot tell. At 1023 the rest fitted; at 1024 the null took the last place, so
        // 1023 bytes are kept and one more call follows.
        const bool whole = indicator != SQL_NO_TOTAL && indicator < kChunkSize;
        bytes.append(chunk, whole ? indicator : kChunkSize - 1);
        if (result == SQL_SUCCESS)
            break;
    }
    // Decoded only once complete, since a chunk may end in the middle of a multi-byte character.
    value = QString::fromUtf8(bytes);
    return true;
}

// Fetches every integer type as 64 bits, so the caller sees one value type whatever the column's
// width.
bool ReadInteger(SQLHSTMT statement, SQLUSMALLINT column, QVariant &value)
{
    SQLBIGINT number = 0;
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(statement, column, SQL_C_SBIGINT, &number, 0, &indicator)))
        return false;
    // The number stays 0 for a NULL, so only the indicator tells the two apart.
    value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(static_cast<qint64>(number));
    return true;
}

} // namespace

QString CTranslationDictionary::DataSourceName()
{
    return QStringLiteral("Zup対訳");
}

QString CTranslationDictionary::DefaultConnection()
{
    return QStringLiteral("DSN=") + DataSourceName();
}

CTranslationDictionary::CTranslationDictionary() = default;

CTranslationDictionary::~CTranslationDictionary()
{
    Close();
}

// Drops any earlier connection first, so a failed call leaves the object closed. The error state
// is cleared here and filled again by the step that fails.
bool CTranslationDictionary::Open(const QString &connection)
{
    Close();
    m_errorText.clear();
    m_inUse = false;
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) {
        m_errorText = QStringLiteral("ODBC environment could not be allocated.");
        return false;
    }
    // Stored at once so that Close can free it on the failure paths below.
    m_environment = environment;
    // ODBC requires the version to be declared before a connection is allocated from the
    // environment.
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC handle = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle))) {
        NoteError(SQL_HANDLE_ENV, environment, QStringLiteral("ODBC connection could not be allocated."));
        Close();
        return false;
    }
    // SQLite's driver waits 100 s for a lock by default and creates a missing database
    // file; other drivers pass over keywords they do not know.
    QByteArray text = (connection + QStringLiteral(";Timeout=%1;NoCreat=1").arg(kLockWaitMs)).toUtf8();
    SQLCHAR completed[kNameBufferSize] = {};
    SQLSMALLINT completedLength = 0;
    // With SQL_DRIVER_NOPROMPT an incomplete connection string fails instead of opening a dialog.
    const SQLRETURN result =
        SQLDriverConnect(handle, nullptr, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS, completed,
                         kNameBufferSize, &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result)) {
        NoteError(SQL_HANDLE_DBC, handle, QStringLiteral("The data source could not be opened."));
        // The handle never connected and is not yet in m_connection, so Close would not free it.
        // It has to go before the environment it belongs to.
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        Close();
        return false;
    }
    m_connection = handle;
    return true;
}

// Goes from the inside out, as ODBC demands: disconnect, free the connection, then the
// environment. The null checks make repeated calls harmless, and the error text stays, so Open can
// call this after noting a failure.
void CTranslationDictionary::Close()
{
    if (m_connection) {
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        m_connection = nullptr;
    }
    if (m_environment) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
        m_environment = nullptr;
    }
}

// Records the handle's own messages, or the fallback when it has none. The in-use flag only
// accumulates here; Open, Change and Query reset it at their start.
void CTranslationDictionary::NoteError(short handleType, void *handle, const QString &fallback)
{
    const stDictionaryDiagnostic diagnostic = DictionaryDiagnostic(handleType, handle);
    m_errorText = diagnostic.text.isEmpty() ? fallback : diagnostic.text;
    m_inUse = m_inUse || diagnostic.inUse;
}

// A statement that touches no row still counts as done and is committed. A failed commit is
// reported like a failed statement and also ends in the rollback.
bool CTranslationDictionary::Change(const QString &statement, const QVariantList &values)
{
    m_errorText.clear();
    m_inUse = false;
    if (!m_connection) {
        m_errorText = QStringLiteral("The data source is not open.");
        return false;
    }
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        NoteError(SQL_HANDLE_DBC, m_connection, QStringLiteral("A transaction could not be started."));
        return false;
    }
    bool done = false;
    {
        // The inner scope frees the statement before the transaction ends, and its error is noted
        // while the handle still lives.
        Statement change(m_connection);
        done = change.PrepareAndExecute(statement, values);
        if (!done)
            NoteError(SQL_HANDLE_STMT, change.Handle(), QStringLiteral("The statement failed."));
    }
    if (done && !SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT))) {
        NoteError(SQL_HANDLE_DBC, m_connection, QStringLiteral("The change could not be committed."));
        done = false;
    }
    if (!done)
        SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_ROLLBACK);
    // Reached on success and failure alike, so a later Query does not run inside a left-over
    // transaction. Turning autocommit on commits whatever is still open, so the rollback has to
    // come first.
    SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return done;
}

// Describes the columns once, then fetches until SQL_NO_DATA. A result without rows is a success
// that still fills the column names.
bool CTranslationDictionary::Query(const QString &statement, const QVariantList &values, Rows &rows)
{
    rows = {};
    m_errorText.clear();
    m_inUse = false;
    if (!m_connection) {
        m_errorText = QStringLiteral("The data source is not open.");
        return false;
    }
    Statement query(m_connection);
    // Shared by the failures after the statement was built: it notes the error before the handle
    // is freed and empties the rows, so a caller never sees a partial result.
    const auto fail = [this, &query, &rows] {
        NoteError(SQL_HANDLE_STMT, query.Handle(), QStringLiteral("The query failed."));
        rows = {};
        return false;
    };
    if (!query.PrepareAndExecute(statement, values))
        return fail();
    SQLSMALLINT columnCount = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(query.Handle(), &columnCount)))
        return fail();
    std::vector<bool> integers;
    for (SQLUSMALLINT column = 1; column <= columnCount; ++column) {
        SQLCHAR name[kNameBufferSize] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(query.Handle(), column, name, kNameBufferSize, &nameLength, &type,
                                          &size, &digits, &nullable)))
            return fail();
        rows.columns.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
        integers.push_back(IsIntegerType(type));
    }
    for (;;) {
        const SQLRETURN fetched = SQLFetch(query.Handle());
        if (fetched == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(fetched))
            return fail();
        QVariantList row;
        // Columns are read from left to right because many drivers allow SQLGetData only in rising
        // order. Column numbers start at 1, the entries of integers at 0.
        for (SQLUSMALLINT column = 1; column <= columnCount; ++column) {
            QVariant value;
            const bool read = integers[column - 1] ? ReadInteger(query.Handle(), column, value)
                                                   : ReadText(query.Handle(), column, value);
            if (!read)
                return fail();
            row.append(value);
        }
        rows.rows.append(row);
    }
    return true;
}
