// The database engine: aliases, drivers, the embedded engine's user list,
// and the checks that keep outside text from changing what SQL does.
//
// Aliases live in the engine's configuration file VEYDB.INI in the Windows
// directory, one section per alias:
//
//   [VEY]                        [VEYPG]
//   DRIVER=SQLITE                DRIVER=POSTGRES
//   PATH=/srv/vey/data           CONNINFO=host=db1 port=5432 dbname=vey
//   BUSY TIMEOUT=2000            (optional; milliseconds a locked file is waited for)
//
// SQLite: the alias names a folder. Each company is the file <CODE>.DB in it,
// attached to the connection under the company code, so ACME.GL_SOURCE_CODE
// names company ACME's table. The folder's VEYUSERS.DB holds the engine's own
// user list (Argon2id hashes from libsodium, nothing else). A company file
// whose owner-write permission bit is off is attached read-only.
// PostgreSQL: the alias names server and database; a company is a schema;
// logins are the server's roles (the user name goes to the server in lower
// case, as unquoted role names are stored).
//
// Every failure is an EDBEngineError carrying the engine's message.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vey {

// Error codes carried by EDBEngineError (ErrorCode()).
enum TDBErrorCode : int {
    dbeGeneral = 1,
    dbeUnknownAlias = 2,
    dbeLogin = 3,
    dbeNoSuchTable = 4,
    dbeKeyViolation = 5,
    dbeRecordChanged = 6,
    dbeRecordDeleted = 7,
    dbeReadOnly = 8,
    dbeLocked = 9,
    dbeBadName = 10,
    dbeConnectionLost = 11,
};

enum class TDriverKind { Sqlite, Postgres };

struct TAliasInfo {
    QString name;
    TDriverKind driver = TDriverKind::Sqlite;
    QString path;      // SQLite: the folder of the company files
    QString connInfo;  // PostgreSQL: libpq "key=value" pairs, no password
    int busyTimeoutMs = 2000;
};

namespace engine {

// The configuration file's full path.
QString ConfigFileName();

// True when text is a plain identifier: a letter, then letters, digits and
// underscores, at most 63 characters. Only such names ever go into SQL text.
bool IsPlainIdentifier(const QString& text);
// Raises EDBEngineError (dbeBadName) unless IsPlainIdentifier(text).
void CheckPlainIdentifier(const QString& text, const QString& what);

// Reads an alias; raises EDBEngineError (dbeUnknownAlias) when it is missing.
TAliasInfo FindAlias(const QString& name);
// Writes (creates or replaces) an alias section of the configuration file.
void WriteAlias(const TAliasInfo& alias);

// The name under which the user is known to the operating system, or an
// empty text when it cannot be found.
QString NetworkUserName();

// The embedded engine's user list (SQLite aliases only). The password is
// hashed with Argon2id before it leaves this call and never stored.
void SetUserPassword(const QString& alias, const QString& userName, const QString& password);
bool RemoveUser(const QString& alias, const QString& userName);
// Checks a login against the user list; false for an unknown user or a
// wrong password alike.
bool CheckUserPassword(const TAliasInfo& alias, const QString& userName, const QString& password);

// Administration (the veydb command and test fixtures). They connect with
// the alias alone: files of the embedded engine, or the server login that
// the alias and the environment (PGUSER, PGPASSWORD...) give.
//
// Creates company code: the SQLite file <CODE>.DB or the PostgreSQL schema,
// with GL_SOURCE_CODE (SOURCE_CODE varchar(10), the key, through the unique
// index GLPK_SOURCE_CODE; SOURCE_DESC varchar(30); SOURCE_NOTE varchar(255))
// and VEY_CONTROL (its rows 'GL' 1 to 4). Text keys order by character code.
// Existing tables and rows are kept.
void CreateCompany(const QString& alias, const QString& code);
// Adds count generated source codes (C00000001, C00000002, ...), skipping
// codes that exist; commits every batchSize rows, so an interrupted run
// leaves whole batches. Returns the rows added. progress gets the count
// done after each batch.
qint64 AddSampleRows(const QString& alias, const QString& code, qint64 count, int batchSize = 50000,
                     const std::function<void(qint64)>& progress = {});
// The generated code of sample row number n (1-based).
QString SampleCode(qint64 n);

// Hash helpers, exposed for tests: an Argon2id string and its check.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& hash, const QString& password);

}  // namespace engine
}  // namespace vey
