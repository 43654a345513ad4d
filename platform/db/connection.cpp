/*
 * Opens one SQLite or PostgreSQL session per alias, runs SQL on it, and turns engine failures into
 * EDBEngineError with a dbe code. Open picks the driver, then takes the native handle out of Qt's
 * driver so that RowReader can fetch rows without QSqlQuery; readQt is the way that remains when
 * there is no handle or a type is not handled directly. Connection and its readers point at each
 * other: liveReaders_ lets the connection release readers before it closes. On SQLite a company is
 * a database file attached as a schema, so attach has to come before SQL that names it; on
 * PostgreSQL it is a schema of the server. Describe gathers columns and key order once per table
 * and index and keeps them in tables_.
 */
#include "db/connection.h"

#include "rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QUrl>
#include <QVarLengthArray>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace vey::dbi {

namespace {

// Qt registers connections by name for the whole process, so each Connection takes a fresh number:
// vey-db-1, vey-db-2 and so on. Being atomic, it gives two threads that open at once different
// names.
std::atomic<int> connectionCounter{0};

// PostgreSQL is judged by its SQLSTATE alone. SQLite is judged by the extended result code or,
// when the caller has only a plain code to pass on, by the words of the message.
bool isKeyViolation(TDriverKind kind, const QSqlError& e) {
    const QString code = e.nativeErrorCode();
    if (kind == TDriverKind::Postgres) return code == QLatin1String("23505");
    const QString text = e.databaseText();
    return code == QLatin1String("2067") || code == QLatin1String("1555") ||
           text.contains(QLatin1String("UNIQUE constraint failed")) ||
           text.contains(QLatin1String("PRIMARY KEY constraint failed"));
}

// The order of the tests matters: a key violation is settled first for both engines, and for
// PostgreSQL a lost connection wins over the login, missing table and read-only codes. Whatever
// matches nothing becomes dbeGeneral.
int errorCodeOf(TDriverKind kind, const QSqlError& e) {
    if (isKeyViolation(kind, e)) return dbeKeyViolation;
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText() + e.driverText();
    if (kind == TDriverKind::Sqlite) {
        bool ok = false;
        // SQLite keeps the primary code in the low byte of an extended one, so the mask makes both
        // forms compare alike: 517 & 0xff is 5, which gives dbeLocked. Text that is no number
        // leaves ok false and falls through to the message tests.
        const int primary = code.toInt(&ok) & 0xff;
        if (ok && (primary == 5 || primary == 6)) return dbeLocked;
        if (ok && primary == 8) return dbeReadOnly;
        if (text.contains(QLatin1String("database is locked"))) return dbeLocked;
        if (text.contains(QLatin1String("readonly database"))) return dbeReadOnly;
    } else {
        // The error type is tested along with the SQLSTATE because a broken link often yields no
        // SQLSTATE at all; readPostgres sets ConnectionError itself for that case.
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")) ||
            e.type() == QSqlError::ConnectionError || text.contains(QLatin1String("server closed the connection")) ||
            text.contains(QLatin1String("no connection to the server")) ||
            text.contains(QLatin1String("terminating connection")))
            return dbeConnectionLost;
        if (code == QLatin1String("28P01") || code == QLatin1String("28000")) return dbeLogin;
        if (code == QLatin1String("42P01")) return dbeNoSuchTable;
        if (code == QLatin1String("25006") || code == QLatin1String("42501")) return dbeReadOnly;
    }
    return dbeGeneral;
}

// Takes the first text that isn't blank: the database's, then the driver's, then Qt's combined
// one.
QString engineText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    // libpq prefixes its severity and ends with the statement's position.
    if (t.startsWith(QLatin1String("ERROR:"))) t = t.mid(6).trimmed();
    return t;
}

// Works by substring, so the order decides: INT is tried first, then the character types, then the
// reals. VARCHAR(40) gives ftString with size 40, plain TEXT gives ftString with 255, and
// DECIMAL(10,2) gives ftFloat with size 10, the first number in the brackets. An empty or
// unfamiliar declaration ends as ftString with 255.
TFieldType typeFromDeclared(const QString& declared, int* size) {
    const QString t = declared.toUpper();
    *size = 0;
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    if (const auto m = sizeRe.match(t); m.hasMatch()) *size = m.captured(1).toInt();
    if (t.contains(QLatin1String("INT"))) return ftInteger;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))) {
        if (*size == 0) *size = 255;
        return ftString;
    }
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
        t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return ftFloat;
    if (t.contains(QLatin1String("BOOL"))) return ftBoolean;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return ftDateTime;
    *size = 255;
    return ftString;
}

// Blanks out single-quoted literals, quotes included, and keeps the length, so positions still
// match the original text. A doubled quote inside a literal closes it and opens it again at once,
// which blanks both. Double-quoted identifiers stay, because PrepareSqlText accepts one after the
// dot.
QString stripLiterals(const QString& text) {
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'')) {
            quote = c;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Never returns: it always throws EDBEngineError, and callers rely on that by going on without a
// check after it.
void RaiseEngineError(TDriverKind kind, const QSqlError& error, const QString& context) {
    const int code = errorCodeOf(kind, error);
    QString text = engineText(error);
    if (code == dbeKeyViolation) text = QStringLiteral("Key violation: a record with this key already exists. (%1)").arg(text);
    // The prefix is added only if the engine's own words don't mention a connection, so that the
    // message doesn't say it twice.
    if (code == dbeConnectionLost && !text.contains(QLatin1String("connection")))
        text = QStringLiteral("Connection to the server lost. (%1)").arg(text);
    // A key violation says so first; the screens show it as it stands.
    if (!context.isEmpty() && code != dbeKeyViolation) text = context + QStringLiteral(": ") + text;
    throw EDBEngineError(text, code);
}

// Only names the connection; Open does the work that can fail. If Open throws, the unique_ptr
// destroys this half-built object, so the destructor must cope with a db_ that was never set.
Connection::Connection(const TAliasInfo& alias)
    : alias_(alias), connectionName_(QStringLiteral("vey-db-%1").arg(++connectionCounter)) {}

Connection::~Connection() {
    // A reader that a data set still holds must not outlive the handle; the
    // server drops their statements with the session.
    for (RowReader* r : std::as_const(liveReaders_)) r->release();
    // release has cleared each reader's connection_, so destroying the cached readers next neither
    // touches this list nor sends DEALLOCATE to the server.
    liveReaders_.clear();
    readers_.clear();
    statements_.clear();
    tables_.clear();
    if (db_.isValid()) db_.close();
    // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is emptied
    // first; otherwise removeDatabase warns that the connection is still in use.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

// Returns a connected object or throws. checkLogin matters only for SQLite, where the program
// itself checks the password; PostgreSQL checks the user and password while connecting.
std::unique_ptr<Connection> Connection::Open(const TAliasInfo& alias, const QString& userName,
                                             const QString& password, bool checkLogin) {
    std::unique_ptr<Connection> c(new Connection(alias));
    if (alias.driver == TDriverKind::Sqlite) {
        if (!QFileInfo(alias.path).isDir())
            throw EDBEngineError(QStringLiteral("The folder of alias '%1' does not exist: %2").arg(alias.name, alias.path),
                                 dbeUnknownAlias);
        if (checkLogin && !engine::CheckUserPassword(alias, userName, password))
            throw EDBEngineError(QStringLiteral("Invalid user name or password."), dbeLogin);
        c->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->connectionName_);
        // This file becomes SQLite's main schema. Company files are attached beside it later, and
        // a table described without an owner is looked up here.
        c->db_.setDatabaseName(QDir(alias.path).filePath(QStringLiteral("VEYUSERS.DB")));
        c->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(alias.busyTimeoutMs));
        if (!c->db_.open()) RaiseEngineError(alias.driver, c->db_.lastError(), QStringLiteral("Cannot open alias ") + alias.name);
        // The handle is Qt's driver's own (the system's SQLite library, the
        // one this library links): rows are read through it directly.
        if (const QVariant h = c->db_.driver()->handle(); h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            c->lite_ = *static_cast<sqlite3* const*>(h.constData());
        c->Run(QStringLiteral("CREATE TABLE IF NOT EXISTS VEY_USERS (USER_NAME varchar(40) NOT NULL PRIMARY KEY, "
                              "PASSWORD_HASH varchar(255) NOT NULL)"));
    } else {
        c->db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), c->connectionName_);
        // The alias's key=value pairs go to libpq as they are; host, port and
        // database have fields of their own.
        QStringList options;
        // A value is either a single-quoted string, in which a backslash may escape a character,
        // or a run without blanks. From host=db1 application_name='my app' it yields the pairs
        // host, db1 and application_name, 'my app'; the outer quotes are cut off below.
        static const QRegularExpression pairRe(QStringLiteral("(\\w+)\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"));
        for (auto it = pairRe.globalMatch(alias.connInfo); it.hasNext();) {
            const auto m = it.next();
            const QString key = m.captured(1).toLower();
            QString value = m.captured(2);
            if (value.startsWith(QLatin1Char('\''))) value = value.mid(1, value.size() - 2);
            if (key == QLatin1String("host")) c->db_.setHostName(value);
            else if (key == QLatin1String("port")) c->db_.setPort(value.toInt());
            else if (key == QLatin1String("dbname")) c->db_.setDatabaseName(value);
            else if (key == QLatin1String("user")) c->db_.setUserName(value);
            else if (key != QLatin1String("password")) options << key + QLatin1Char('=') + value;
        }
        if (!options.contains(QStringLiteral("connect_timeout"), Qt::CaseInsensitive))
            options << QStringLiteral("connect_timeout=10");
        c->db_.setConnectOptions(options.join(QLatin1Char(';')));
        // A user name given by the caller overrides the one from the alias and is lowered, as
        // PostgreSQL does with unquoted role names. A blank one leaves the alias's user in place.
        // A password in the alias is skipped above; only the argument is used.
        if (!userName.trimmed().isEmpty()) c->db_.setUserName(userName.trimmed().toLower());
        if (!c->db_.open(c->db_.userName(), password)) {
            const QSqlError e = c->db_.lastError();
            const int code = errorCodeOf(alias.driver, e);
            // Qt reports a failed open as a connection error, which errorCodeOf turns into
            // dbeConnectionLost before it looks at the login codes. The message text is therefore
            // tested too, so a wrong password gets the same answer as on SQLite.
            if (code == dbeLogin || e.databaseText().contains(QLatin1String("password authentication failed")))
                throw EDBEngineError(QStringLiteral("Invalid user name or password."), dbeLogin);
            RaiseEngineError(alias.driver, e, QStringLiteral("Cannot connect to alias ") + alias.name);
        }
        // Qt names the handle's type by the struct or by libpq's typedef,
        // depending on how it was registered.
        if (const QVariant h = c->db_.driver()->handle();
            h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
            c->pg_ = *static_cast<PGconn* const*>(h.constData());
        c->Run(QStringLiteral("SET client_min_messages = warning"));
    }
    return c;
}

// Doubles inner quotes and wraps the name, so A"B becomes "A""B". The result keeps its letter
// case, which makes it exact on PostgreSQL; the describe functions therefore quote the name as the
// catalogue spells it.
QString Connection::Quote(const QString& identifier) const {
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A plain = with a null on either side is never true, so a row with a null column could not be
// found by its old values. Both forms treat two nulls as equal and take one positional parameter.
QString Connection::NullSafeEquals(const QString& sqlColumn) const {
    return alias_.driver == TDriverKind::Sqlite ? sqlColumn + QStringLiteral(" IS ?")
                                                : sqlColumn + QStringLiteral(" IS NOT DISTINCT FROM ?");
}

void Connection::Raise(const QSqlError& error, const QString& context) const {
    RaiseEngineError(alias_.driver, error, context);
}

void Connection::Exec(QSqlQuery& query, const QString& context) {
    if (!query.exec()) Raise(query.lastError(), context);
}

// Returns an executed query placed before its first row, so the caller must call next before it
// reads a value. It is forward only: rows can't be revisited. Failures throw, with context in
// front of the message.
QSqlQuery Connection::Run(const QString& sql, const QVariantList& params, const QString& context) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // The server prepares only plain statements; the rest runs directly.
    if (params.isEmpty()) {
        if (!q.exec(sql)) Raise(q.lastError(), context);
        return q;
    }
    if (!q.prepare(sql)) Raise(q.lastError(), context);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    Exec(q, context);
    return q;
}

// The same text gives the same query object, so two users of one statement share its bindings and
// its position; one must finish with its rows before the other executes.
std::shared_ptr<QSqlQuery> Connection::Prepared(const QString& sql) {
    if (auto it = statements_.constFind(sql); it != statements_.constEnd()) return *it;
    // Free text (ranges, other tables) must not grow the cache without end.
    if (statements_.size() > 256) statements_.clear();
    auto q = std::make_shared<QSqlQuery>(db_);
    q->setForwardOnly(true);
    // Raise throws before the insert, so a statement that fails to prepare is never cached and is
    // tried anew next time.
    if (!q->prepare(sql)) Raise(q->lastError());
    statements_.insert(sql, q);
    return q;
}

// Works like Prepared, but for readers. Clearing the cache destroys the readers nobody else holds,
// and their destructors take them off liveReaders_ and free their server statements.
std::shared_ptr<RowReader> Connection::PreparedRows(const QString& sql) {
    if (auto it = readers_.constFind(sql); it != readers_.constEnd()) return *it;
    if (readers_.size() > 256) readers_.clear();
    auto r = std::make_shared<RowReader>(*this, sql);
    readers_.insert(sql, r);
    return r;
}

// ---------------------------------------------------------------- rows

RowReader::RowReader(Connection& connection, const QString& sql) : connection_(&connection), sql_(sql) {
    if (sqlite3* db = connection.lite_) {
        const QByteArray text = sql.toUtf8();
        // Persistent: the statement lives as long as the table that uses it.
        const int rc = sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                          &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            // The message and code are read before the finalize, while they still describe this
            // failure. The statement is freed by hand because a constructor that throws gets no
            // destructor call.
            const QSqlError e(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(db)),
                              QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db)));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            connection.Raise(e);
        }
    } else if (connection.pg_) {
        // Prepared on the server at the first read: a table's open names
        // statements (Last, Prior) that a short visit never runs.
        pg_ = connection.pg_;
    } else {
        query_ = std::make_unique<QSqlQuery>(connection.db_);
        query_->setForwardOnly(true);
        if (!query_->prepare(sql)) connection.Raise(query_->lastError());
    }
    // Registered last, once nothing more can throw for the statement: a reader whose constructor
    // failed would otherwise leave a dangling pointer in the list.
    connection.liveReaders_.append(this);
}

// connection_ is null if the connection went first; then release has already run, and the second
// call below finds nothing left to free.
RowReader::~RowReader() {
    if (connection_) {
        connection_->liveReaders_.removeOne(this);
        // The session outlives the reader: its statement must not pile up
        // on the server (the cache of free texts is cleared now and then).
        if (pg_ && !pgName_.isEmpty()) PQclear(PQexec(pg_, QByteArray("DEALLOCATE " + pgName_).constData()));
    }
    release();
}

// Can be called more than once. Clearing connection_ is what makes a later Read throw instead of
// using a closed handle. No DEALLOCATE is sent here, so the destructor does that beforehand, while
// pgName_ is still known.
void RowReader::release() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    pg_ = nullptr;
    pgName_.clear();
    query_.reset();
    connection_ = nullptr;
}

// Runs the statement with the parameters in order and returns all rows at once, so no cursor stays
// open between calls. An empty result is an empty vector, and a failure throws.
std::vector<RowValues> RowReader::Read(const QVariantList& params, int columns, const QString& context) {
    if (!connection_) throw EDBEngineError(QStringLiteral("The database connection is closed"));
    std::vector<RowValues> out;
    if (stmt_) {
        readSqlite(params, columns, out, context);
        return out;
    }
    // readPostgres returns false only while out is still empty, so readQt can start over without
    // doubling rows.
    if (pg_ && !pgThroughQt_ && readPostgres(params, columns, out, context)) return out;
    readQt(params, columns, out, context);
    return out;
}

// The query is prepared here on first use when the reader was built for PostgreSQL and has to fall
// back; otherwise the constructor prepared it.
void RowReader::readQt(const QVariantList& params, int columns, std::vector<RowValues>& out, const QString& context) {
    if (!query_) {
        query_ = std::make_unique<QSqlQuery>(connection_->db_);
        query_->setForwardOnly(true);
        if (!query_->prepare(sql_)) connection_->Raise(query_->lastError(), context);
    }
    QSqlQuery& q = *query_;
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    connection_->Exec(q, context);
    while (q.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i) row[i] = q.value(i);
        out.emplace_back(std::move(row));
    }
    // A finished statement holds no lock and no server cursor.
    q.finish();
}

namespace {

// Binds as Qt's SQLite driver does, so a value finds the same rows
// whichever way the statement runs.
int bindSqlite(sqlite3_stmt* s, int index, const QVariant& v) {
    // A null goes first whatever its type, so an empty QString that is null binds as NULL and not
    // as ''.
    if (v.isNull()) return sqlite3_bind_null(s, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::ULong:
    // SQLite integers are signed 64-bit, so a value above 9223372036854775807 is stored as the
    // negative number with the same bits.
    case QMetaType::ULongLong: return sqlite3_bind_int64(s, index, static_cast<sqlite3_int64>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the byte array
        // dies when this function returns, before the statement is stepped. The text case below
        // needs it for the same reason.
        return sqlite3_bind_blob64(s, index, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        QString text;
        if (v.typeId() == QMetaType::QDateTime) text = v.toDateTime().toString(Qt::ISODateWithMs);
        else if (v.typeId() == QMetaType::QTime) text = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        else text = v.toString();
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text64(s, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

}  // namespace

// Resets the statement at both ends: first because bindings can't be changed on a statement that
// has been stepped, and last to give up the lock.
void RowReader::readSqlite(const QVariantList& params, int columns, std::vector<RowValues>& out,
                           const QString& context) {
    sqlite3_stmt* s = stmt_;
    sqlite3* db = sqlite3_db_handle(s);
    // Always leaves by exception, since Raise throws. The error is built before the reset, while
    // the handle still holds this failure's message, and the reset leaves the statement fit for
    // the next Read.
    auto fail = [&](int rc) {
        const QSqlError e(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(db)),
                          QSqlError::StatementError, QString::number(rc));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        connection_->Raise(e, context);
    };
    sqlite3_reset(s);
    // SQLite counts parameters from 1 and the list from 0, hence i + 1.
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bindSqlite(s, i + 1, params.at(i)); rc != SQLITE_OK) fail(rc);
    // The statement may return fewer columns than the caller asks for; the loop reads only those
    // that exist. Extra columns of the statement are ignored.
    const int n = std::min(columns, sqlite3_column_count(s));
    // One buffer serves all rows. Its text and blob pointers belong to SQLite and go stale at the
    // next step, so each row must go to the packer before the loop comes round.
    QVarLengthArray<RowValues::Raw, 16> raw(columns);
    RowValues::Packer packer(columns);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            RowValues::Raw& v = raw[i];
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER:
                v.kind = RowValues::Raw::Integer;
                v.integer = sqlite3_column_int64(s, i);
                break;
            case SQLITE_FLOAT:
                v.kind = RowValues::Raw::Real;
                v.real = sqlite3_column_double(s, i);
                break;
            case SQLITE_NULL: v.kind = RowValues::Raw::Null; break;
            case SQLITE_BLOB:
                v.kind = RowValues::Raw::Blob;
                v.bytes = static_cast<const char*>(sqlite3_column_blob(s, i));
                v.size = sqlite3_column_bytes(s, i);
                break;
            default:
                v.kind = RowValues::Raw::Text;
                v.bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                // The length is asked for after the text: sqlite3_column_text may convert the
                // value to UTF-8, and the byte count must be that of the converted form.
                v.size = sqlite3_column_bytes(s, i);
                break;
            }
        }
        packer.Add(raw.data());
    }
    // The loop ends on any code other than a row. Only SQLITE_DONE is a full result; a lock or an
    // I/O error midway throws, and the rows packed so far are dropped instead of passing for the
    // whole.
    if (rc != SQLITE_DONE) fail(rc);
    packer.TakeInto(out);
    // A reset statement holds no lock on the file.
    sqlite3_reset(s);
}

namespace {

// The server's numbered markers for the positional ones, outside quotes.
QByteArray numberedMarkers(const QString& sql) {
    QString out;
    out.reserve(sql.size() + 8);
    QChar quote;
    int n = 0;
    for (QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            // NO = ? AND NAME = '?' AND CITY = ? becomes NO = $1 AND NAME = '?' AND CITY = $2. The
            // numbers follow the order of the markers, which is the order of the parameter list.
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// A parameter that goes to the server as text the way Qt's driver would
// write it; false for the types whose text Qt's driver chooses itself.
bool pgParamText(const QVariant& v, QByteArray* text) {
    // The text is left untouched for a null; readPostgres passes a null pointer for it instead.
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: *text = v.toString().toUtf8(); return true;
    case QMetaType::Bool: *text = v.toBool() ? "t" : "f"; return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: *text = QByteArray::number(v.toLongLong()); return true;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: *text = QByteArray::number(v.toULongLong()); return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (qIsNaN(d)) *text = "NaN";
        else if (qIsInf(d)) *text = d > 0 ? "Infinity" : "-Infinity";
        else *text = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    // Dates, times and byte arrays end here, and the whole call then goes through readQt.
    default: return false;
    }
}

// Type OIDs of the server's built-in types, as its catalogue fixes them.
RowValues::Raw::Kind pgKind(Oid type, bool* known) {
    *known = true;
    switch (type) {
    case 16: return RowValues::Raw::Boolean;                  // bool
    case 20: case 21: case 23: case 26: return RowValues::Raw::Integer;  // int8, int2, int4, oid
    case 700: case 701: return RowValues::Raw::Real;          // float4, float8
    case 18: case 19: case 25: case 1042: case 1043: return RowValues::Raw::Text;  // char, name, text, bpchar, varchar
    // A type outside this list, numeric or timestamp for instance, makes readPostgres hand the
    // statement to Qt. The Null returned here is only a filler; the caller looks at known first.
    default: *known = false; return RowValues::Raw::Null;
    }
}

// The server writes reals in the C locale whatever the program's is.
double pgReal(const char* text, int size) {
    // Wraps the text without copying it, so t must not outlive the result that owns the
    // characters.
    const QByteArray t = QByteArray::fromRawData(text, size);
    if (t == "NaN") return qQNaN();
    if (t == "Infinity") return qInf();
    if (t == "-Infinity") return -qInf();
    return t.toDouble();
}

}  // namespace

// Returns true when out holds the rows, and false when Qt must run the statement instead; engine
// errors throw. Parameters and results travel as text.
bool RowReader::readPostgres(const QVariantList& params, int columns, std::vector<RowValues>& out,
                             const QString& context) {
    const int n = static_cast<int>(params.size());
    QVarLengthArray<QByteArray, 8> texts(n);
    QVarLengthArray<const char*, 8> values(n);
    for (int i = 0; i < n; ++i) {
        if (!pgParamText(params.at(i), &texts[i])) return false;
        // values points into texts, so texts must stay alive and unchanged until the statement has
        // been executed. A null pointer is how libpq is told NULL; an empty string stays an empty
        // string.
        values[i] = params.at(i).isNull() ? nullptr : texts[i].constData();
    }
    // r is null when libpq could not build a result; then the message comes from the connection,
    // and PQclear accepts the null. The SQLSTATE points into r, so it is copied into the error
    // before r is cleared.
    auto fail = [&](PGresult* r) {
        const QString message = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg_)).trimmed();
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const QSqlError e(QStringLiteral("Unable to execute statement"),
                          message.isEmpty() ? QString::fromUtf8(PQerrorMessage(pg_)).trimmed() : message,
                          PQstatus(pg_) == CONNECTION_BAD ? QSqlError::ConnectionError : QSqlError::StatementError,
                          state ? QString::fromLatin1(state) : QString());
        PQclear(r);
        connection_->Raise(e, context);
    };
    // The statement is prepared once and then reused by name. The counter belongs to the
    // connection, so names don't collide within a session: vey_rows_1, vey_rows_2.
    if (pgName_.isEmpty()) {
        const QByteArray name = "vey_rows_" + QByteArray::number(++connection_->pgStatements_);
        PGresult* r = PQprepare(pg_, name.constData(), numberedMarkers(sql_).constData(), n, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
        PQclear(r);
        // Stored only after the server accepted the statement. After a failure the name stays
        // empty, so the next Read prepares again under a new number, and the destructor has
        // nothing to deallocate.
        pgName_ = name;
    }
    PGresult* r = PQexecPrepared(pg_, pgName_.constData(), n, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(r);
    const int fields = std::min(columns, PQnfields(r));
    // The column types are the same for every row, so they are looked up once, before any row is
    // packed.
    QVarLengthArray<RowValues::Raw::Kind, 16> kinds(fields);
    for (int i = 0; i < fields; ++i) {
        bool known = false;
        kinds[i] = pgKind(PQftype(r, i), &known);
        if (!known) {
            PQclear(r);
            // Remembered for the life of the reader, since the result types come from the SQL and
            // would fail again. The statement has already run once at this point and runs a second
            // time in readQt. An unsuitable parameter sets no such mark, because the next call may
            // bring other types.
            pgThroughQt_ = true;
            return false;
        }
    }
    QVarLengthArray<RowValues::Raw, 16> raw(columns);
    RowValues::Packer packer(columns);
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < fields; ++i) {
            RowValues::Raw& v = raw[i];
            if (PQgetisnull(r, row, i)) {
                v.kind = RowValues::Raw::Null;
                continue;
            }
            const char* text = PQgetvalue(r, row, i);
            v.kind = kinds[i];
            switch (v.kind) {
            case RowValues::Raw::Integer: v.integer = std::strtoll(text, nullptr, 10); break;
            // The server writes a boolean as t or f.
            case RowValues::Raw::Boolean: v.integer = text[0] == 't' ? 1 : 0; break;
            case RowValues::Raw::Real: v.real = pgReal(text, PQgetlength(r, row, i)); break;
            default:
                v.bytes = text;
                v.size = PQgetlength(r, row, i);
                break;
            }
        }
        packer.Add(raw.data());
    }
    // The raw text pointers refer to memory owned by r, so the packer hands over its rows before r
    // is cleared.
    packer.TakeInto(out);
    PQclear(r);
    return true;
}

// The flag is set only once the transaction has really started; attach reads it to refuse opening
// a company file meanwhile.
void Connection::Begin() {
    if (!db_.transaction()) Raise(db_.lastError(), QStringLiteral("Cannot start a transaction"));
    inTransaction_ = true;
}

// The flag falls before the attempt because the transaction is over either way: a failed commit is
// rolled back here before the error is raised, so the caller need not call Rollback.
void Connection::Commit() {
    inTransaction_ = false;
    if (!db_.commit()) {
        // Saved first, as the rollback may replace the connection's last error.
        const QSqlError e = db_.lastError();
        db_.rollback();
        Raise(e, QStringLiteral("Cannot commit"));
    }
}

// Reports no failure, so it can be called while another error is being handled without hiding that
// one.
void Connection::Rollback() {
    inTransaction_ = false;
    db_.rollback();
}

// Makes a company's file known to SQLite under its upper-case code. A second call for the same
// company in any letter case returns at once, even inside a transaction, where a new company is
// refused.
void Connection::attach(const QString& code) {
    const QString key = code.toUpper();
    if (attached_.contains(key)) return;
    const QDir dir(alias_.path);
    QString file = dir.filePath(code + QStringLiteral(".DB"));
    // File names may be case-sensitive: acme is looked for as acme.DB and then as ACME.DB. The
    // schema is called ACME in both cases.
    if (!QFileInfo::exists(file)) file = dir.filePath(key + QStringLiteral(".DB"));
    if (!QFileInfo::exists(file))
        throw EDBEngineError(QStringLiteral("Company '%1' does not exist in alias '%2'.").arg(code, alias_.name),
                             dbeNoSuchTable);
    // The owner-write bit is the file's read-only attribute, for root too.
    const bool readOnly = !(QFile::permissions(file) & QFileDevice::WriteOwner);
    QString uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    if (inTransaction_)
        throw EDBEngineError(QStringLiteral("Company '%1' cannot be opened inside a transaction.").arg(code));
    Run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Quote(key)), {uri},
        QStringLiteral("Cannot open company ") + code);
    // Recorded only after the ATTACH succeeded. describeSqlite reads the value to set readOnly, so
    // the file's attribute is judged when the company is attached, not at every table.
    attached_.insert(key, readOnly ? QStringLiteral("ro") : QStringLiteral("rw"));
}

// Checks that the company exists, and on SQLite attaches it too. The code becomes part of a file
// name or a schema name, so its form is checked before anything else.
void Connection::UseCompany(const QString& code) {
    engine::CheckPlainIdentifier(code, QStringLiteral("company code"));
    if (alias_.driver == TDriverKind::Sqlite) {
        attach(code);
        return;
    }
    // nspname is compared as stored, so only a schema with a lower-case name is found, whatever
    // case the code has.
    QSqlQuery q = Run(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {code.toLower()});
    if (!q.next())
        throw EDBEngineError(QStringLiteral("Company '%1' does not exist in alias '%2'.").arg(code, alias_.name),
                             dbeNoSuchTable);
}

// Call it before running free SQL, since SQLite can't resolve a schema that isn't attached. It
// does nothing for PostgreSQL, where schemas need no opening.
void Connection::PrepareSqlText(const QString& text) {
    if (alias_.driver != TDriverKind::Sqlite) return;
    static const QRegularExpression refRe(QStringLiteral("\\b([A-Za-z][A-Za-z0-9_]*)\\s*\\.\\s*[A-Za-z_\"]"));
    // In SELECT * FROM ACME.ITEMS i WHERE i.NO = 1 both ACME and i match. An alias such as i does
    // no harm: a name is attached only if a file for it exists, and others are left for the engine
    // to judge.
    for (auto it = refRe.globalMatch(stripLiterals(text)); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QString key = name.toUpper();
        if (attached_.contains(key) || key == QLatin1String("MAIN") || key == QLatin1String("TEMP")) continue;
        const QDir dir(alias_.path);
        if (QFileInfo::exists(dir.filePath(name + QStringLiteral(".DB"))) ||
            QFileInfo::exists(dir.filePath(key + QStringLiteral(".DB"))))
            attach(name);
    }
}

// The answer comes from the cache when there is one, so a column added later isn't seen through an
// existing entry. Letter case doesn't matter: owner acme, table items and no index give the key
// ACME.ITEMS/. The index is part of the key because keyColumns depends on it.
const TableInfo& Connection::Describe(const QString& owner, const QString& table, const QString& index) {
    const QString cacheKey = owner.toUpper() + QLatin1Char('.') + table.toUpper() + QLatin1Char('/') + index.toUpper();
    if (auto it = tables_.constFind(cacheKey); it != tables_.constEnd()) return *it;
    if (!owner.isEmpty()) engine::CheckPlainIdentifier(owner, QStringLiteral("owner name"));
    engine::CheckPlainIdentifier(table, QStringLiteral("table name"));
    if (!index.isEmpty()) engine::CheckPlainIdentifier(index, QStringLiteral("index name"));
    TableInfo info = alias_.driver == TDriverKind::Sqlite ? describeSqlite(owner, table, index)
                                                          : describePostgres(owner, table, index);
    // The reference points into tables_. A description that fails throws before this, so nothing
    // wrong is kept.
    return *tables_.insert(cacheKey, info);
}

// Names are looked up without regard to case, and the spelling found in sqlite_master is used from
// then on. Without an index name the key is the primary key, or else the first unique index; a
// table with neither is refused.
TableInfo Connection::describeSqlite(const QString& owner, const QString& table, const QString& index) {
    TableInfo info;
    QString schema = QStringLiteral("main");
    if (!owner.isEmpty()) {
        attach(owner);
        // Must match the name attach gave the schema, which is the code in upper case.
        schema = owner.toUpper();
        info.readOnly = attached_.value(schema) == QLatin1String("ro");
    }
    const QString qs = Quote(schema);
    const QString shown = owner.isEmpty() ? table : owner + QLatin1Char('.') + table;
    QSqlQuery t = Run(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE").arg(qs),
                      {table}, QStringLiteral("Cannot open table ") + shown);
    if (!t.next())
        throw EDBEngineError(QStringLiteral("Table does not exist: %1").arg(shown), dbeNoSuchTable);
    const QString realTable = t.value(0).toString();
    info.ref = qs + QLatin1Char('.') + Quote(realTable);

    QSqlQuery cols = Run(QStringLiteral("PRAGMA %1.table_info(%2)").arg(qs, Quote(realTable)));
    QList<QPair<int, int>> pk;  // (pk order, column)
    while (cols.next()) {
        ColumnInfo c;
        c.name = cols.value(1).toString().toUpper();
        c.sqlName = Quote(cols.value(1).toString());
        c.type = typeFromDeclared(cols.value(2).toString(), &c.size);
        c.notNull = cols.value(3).toInt() != 0;
        if (cols.value(5).toInt() > 0) pk.append({cols.value(5).toInt(), static_cast<int>(info.columns.size())});
        info.columns.append(c);
    }
    if (index.isEmpty()) {
        // The key's own order counts, not the table's. With columns A, B and PRIMARY KEY (B, A)
        // the list holds (2, 0) and (1, 1); sorted it is (1, 1), (2, 0), so keyColumns becomes 1,
        // 0.
        std::sort(pk.begin(), pk.end());
        for (const auto& p : pk) info.keyColumns.append(p.second);
        if (info.keyColumns.isEmpty()) {
            // No declared key: the first unique index stands for it.
            QSqlQuery il = Run(QStringLiteral("PRAGMA %1.index_list(%2)").arg(qs, Quote(realTable)));
            QString unique;
            while (unique.isEmpty() && il.next())
                if (il.value(2).toInt() != 0) unique = il.value(1).toString();
            il.finish();
            if (!unique.isEmpty()) {
                QSqlQuery ii = Run(QStringLiteral("PRAGMA %1.index_info(%2)").arg(qs, Quote(unique)));
                while (ii.next()) info.keyColumns.append(ii.value(1).toInt());
            }
        }
        if (info.keyColumns.isEmpty())
            throw EDBEngineError(QStringLiteral("Table %1 has no primary key; name an index.").arg(shown), dbeNoSuchTable);
    } else {
        QSqlQuery ix = Run(QStringLiteral("SELECT name, tbl_name FROM %1.sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE").arg(qs),
                           {index});
        // An index of that name on another table counts as missing, since its column numbers would
        // point into the wrong table.
        if (!ix.next() || ix.value(1).toString().compare(realTable, Qt::CaseInsensitive) != 0)
            throw EDBEngineError(QStringLiteral("Index does not exist: %1 on %2").arg(index, shown), dbeNoSuchTable);
        QSqlQuery ii = Run(QStringLiteral("PRAGMA %1.index_info(%2)").arg(qs, Quote(ix.value(0).toString())));
        while (ii.next()) info.keyColumns.append(ii.value(1).toInt());
    }
    // SQLite allows nulls in some primary keys and in unique indexes; key columns are marked as
    // required whatever the declaration says.
    for (int k : info.keyColumns) info.columns[k].notNull = true;
    return info;
}

// Finds the table by name without regard to case, in the owner's schema or, with no owner, in the
// session's current one. Unlike the SQLite side, it never falls back to a unique index when the
// table has no primary key.
TableInfo Connection::describePostgres(const QString& owner, const QString& table, const QString& index) {
    TableInfo info;
    const QString shown = owner.isEmpty() ? table : owner + QLatin1Char('.') + table;
    QSqlQuery t = Run(QStringLiteral(
                          "SELECT c.oid::bigint, c.relname, n.nspname, has_table_privilege(c.oid, 'UPDATE') "
                          "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE lower(c.relname) = lower(?) AND c.relkind IN ('r','v','p') AND "
                          "(CASE WHEN ? = '' THEN n.nspname = current_schema() ELSE lower(n.nspname) = lower(?) END)"),
                      {table, owner, owner}, QStringLiteral("Cannot open table ") + shown);
    if (!t.next()) throw EDBEngineError(QStringLiteral("Table does not exist: %1").arg(shown), dbeNoSuchTable);
    const qint64 oid = t.value(0).toLongLong();
    info.ref = Quote(t.value(2).toString()) + QLatin1Char('.') + Quote(t.value(1).toString());
    // A user without the UPDATE privilege sees the table as read-only.
    info.readOnly = !t.value(3).toBool();

    // The server's column numbers keep gaps after a column is dropped, while info.columns has
    // none. If column 2 of three was dropped, numbers 1 and 3 map to positions 0 and 1.
    QHash<int, int> byAttnum;
    QSqlQuery cols = Run(QStringLiteral("SELECT a.attnum, a.attname, t.typname, a.attnotnull, a.atttypmod "
                                        "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                                        "WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                         {oid});
    while (cols.next()) {
        ColumnInfo c;
        c.name = cols.value(1).toString().toUpper();
        c.sqlName = Quote(cols.value(1).toString());
        const QString type = cols.value(2).toString();
        const int typmod = cols.value(4).toInt();
        if (type == QLatin1String("varchar") || type == QLatin1String("bpchar")) {
            c.type = ftString;
            // The server stores the declared length plus 4: varchar(40) has 44 here and gives 40.
            // Without a declared length it is -1, which gives 255.
            c.size = typmod > 4 ? typmod - 4 : 255;
        } else if (type == QLatin1String("text")) {
            c.type = ftString;
            c.size = 255;
        } else if (type.startsWith(QLatin1String("int"))) {
            c.type = ftInteger;
        } else if (type.startsWith(QLatin1String("float")) || type == QLatin1String("numeric")) {
            c.type = ftFloat;
        } else if (type == QLatin1String("bool")) {
            c.type = ftBoolean;
        } else if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date")) {
            c.type = ftDateTime;
        } else {
            // Types without a counterpart here are treated as text of the default size.
            c.type = ftString;
            c.size = 255;
        }
        c.notNull = cols.value(3).toBool();
        byAttnum.insert(cols.value(0).toInt(), static_cast<int>(info.columns.size()));
        info.columns.append(c);
    }
    // The key comes as text in index order, for example 3,1, which is then mapped to positions
    // through byAttnum.
    QSqlQuery ix = index.isEmpty()
                       ? Run(QStringLiteral("SELECT array_to_string(i.indkey::int2[], ',') FROM pg_index i WHERE i.indrelid = ? AND i.indisprimary"), {oid})
                       : Run(QStringLiteral("SELECT array_to_string(i.indkey::int2[], ',') FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                                            "WHERE i.indrelid = ? AND lower(ic.relname) = lower(?)"),
                             {oid, index});
    if (!ix.next())
        throw EDBEngineError(index.isEmpty() ? QStringLiteral("Table %1 has no primary key; name an index.").arg(shown)
                                             : QStringLiteral("Index does not exist: %1 on %2").arg(index, shown),
                             dbeNoSuchTable);
    const QString keys = ix.value(0).toString();
    for (const QString& k : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An index member that is an expression has the number 0 in indkey. No column has that
        // number, so the lookup gives -1 and the index is refused.
        const int col = byAttnum.value(k.trimmed().toInt(), -1);
        if (col < 0) throw EDBEngineError(QStringLiteral("Index %1 is on an expression; it cannot serve as a key").arg(index));
        info.keyColumns.append(col);
    }
    for (int k : info.keyColumns) info.columns[k].notNull = true;
    return info;
}

}  // namespace vey::dbi
