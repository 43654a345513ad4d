// Inside the layer: one engine connection of a TDatabase, and what the data
// sets ask of it (table descriptions, quoting, the SQL that differs between
// the drivers, and the translation of engine errors). Not for the units.
#pragma once

#include "db/engine.h"
#include "db/field.h"
#include "db/rowvalues.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <QVector>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace vey::dbi {

class Connection;

// A prepared SELECT whose rows come back as value lists, for the cursors.
// The rows are read through the engine's C interface (sqlite3, libpq) on
// the handle of the connection's own Qt driver, so they see its attached
// companies, its session and its transaction: Qt's drivers turn every
// value into a Qt value and copy each row once more, which was most of
// what a step through a table cost. Rows arrive packed and become Qt
// values when first read (see RowValues). On PostgreSQL a statement whose
// result or parameters have types other than text, integer, real and
// boolean (dates, numerics, bytes) goes through Qt's driver instead, which
// alone knows how it converts them.
class RowReader {
public:
    RowReader(Connection& connection, const QString& sql);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Runs with params bound by position and returns every row, each of
    // `columns` values. Nothing stays locked afterwards. Raises
    // EDBEngineError with context on failure.
    std::vector<RowValues> Read(const QVariantList& params, int columns, const QString& context);

private:
    friend class Connection;
    // The connection closes: the statement goes before the handle does.
    void release();
    void readSqlite(const QVariantList& params, int columns, std::vector<RowValues>& out, const QString& context);
    // False (and nothing read) when the statement must go through Qt.
    bool readPostgres(const QVariantList& params, int columns, std::vector<RowValues>& out, const QString& context);
    void readQt(const QVariantList& params, int columns, std::vector<RowValues>& out, const QString& context);

    Connection* connection_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
    pg_conn* pg_ = nullptr;
    QByteArray pgName_;          // the server-side statement, once prepared
    bool pgThroughQt_ = false;   // the result has types only Qt converts
    std::unique_ptr<QSqlQuery> query_;
};

struct ColumnInfo {
    QString name;     // as the fields show it (upper case)
    QString sqlName;  // quoted, as it goes into SQL text
    TFieldType type = ftString;
    int size = 0;
    bool notNull = false;
};

struct TableInfo {
    QString ref;                 // quoted "owner"."table" for SQL text
    QList<ColumnInfo> columns;   // in the table's column order
    QList<int> keyColumns;       // columns of the index, in index order
    bool readOnly = false;       // the file or the grants forbid writing
};

class Connection {
public:
    // Opens a connection through the alias. checkLogin: the embedded
    // engine checks the user list (the administration command skips it).
    static std::unique_ptr<Connection> Open(const TAliasInfo& alias, const QString& userName,
                                            const QString& password, bool checkLogin);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    TDriverKind Kind() const { return alias_.driver; }
    const TAliasInfo& Alias() const { return alias_; }
    QSqlDatabase& Db() { return db_; }

    // Describes owner.table with the key of index (owner may be empty; an
    // empty index means the primary key). Cached per connection.
    const TableInfo& Describe(const QString& owner, const QString& table, const QString& index);
    void ForgetDescriptions() { tables_.clear(); }

    // Before free SQL text runs: makes the companies it names reachable
    // (SQLite attaches them).
    void PrepareSqlText(const QString& text);
    // Makes company code reachable; raises when it does not exist.
    void UseCompany(const QString& code);

    QString Quote(const QString& identifier) const;
    // "column IS ?" on SQLite, "column IS NOT DISTINCT FROM ?" on PostgreSQL.
    QString NullSafeEquals(const QString& sqlColumn) const;

    // Runs a prepared or fresh statement; raises EDBEngineError on failure.
    void Exec(QSqlQuery& query, const QString& context = QString());
    QSqlQuery Run(const QString& sql, const QVariantList& params = {}, const QString& context = QString());

    // A prepared statement for sql, shared by the data sets of this
    // connection (each runs and finishes it within one call).
    std::shared_ptr<QSqlQuery> Prepared(const QString& sql);
    // The same for row readers (see RowReader).
    std::shared_ptr<RowReader> PreparedRows(const QString& sql);

    // One transaction for one post or delete unless the database is in an
    // explicit transaction already.
    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    [[noreturn]] void Raise(const QSqlError& error, const QString& context = QString()) const;

private:
    friend class RowReader;
    explicit Connection(const TAliasInfo& alias);
    void attach(const QString& code);
    TableInfo describeSqlite(const QString& owner, const QString& table, const QString& index);
    TableInfo describePostgres(const QString& owner, const QString& table, const QString& index);

    TAliasInfo alias_;
    QString connectionName_;
    QSqlDatabase db_;
    QHash<QString, QString> attached_;  // company code (upper) -> schema name
    QHash<QString, TableInfo> tables_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    QHash<QString, std::shared_ptr<RowReader>> readers_;
    QList<RowReader*> liveReaders_;  // every reader on this connection, cached or not
    sqlite3* lite_ = nullptr;        // the SQLite handle under Qt's driver
    pg_conn* pg_ = nullptr;          // the libpq connection under Qt's driver
    int pgStatements_ = 0;           // names the readers' server-side statements
    bool inTransaction_ = false;
};

// Maps an engine error onto the platform's exception.
[[noreturn]] void RaiseEngineError(TDriverKind kind, const QSqlError& error, const QString& context);

}  // namespace vey::dbi
