/*
 * Creates a company's tables and fills them with numbered sample rows, on SQLite or Postgres. A
 * company is a schema on Postgres and an attached database file on SQLite, and most differences
 * between the branches follow from that. CreateCompany has to run before AddSampleRows, which
 * expects the table to exist. Both check the company code before it enters any SQL and write
 * inside transactions. Both can be repeated: existing tables and rows are left as they are.
 */
#include "db/connection.h"
#include "db/engine.h"
#include "rtl/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vey::engine {

namespace {

// Takes s ready for use in SQL, quoted for SQLite and bare for Postgres, and returns the
// statements in the order they must run.
QStringList companyDdl(TDriverKind kind, const QString& s) {
    const bool pg = kind == TDriverKind::Postgres;
    // Character-code order of the text keys on both engines.
    const QString keyText = pg ? QStringLiteral("varchar(10) COLLATE \"C\" NOT NULL") : QStringLiteral("varchar(10) COLLATE BINARY NOT NULL");
    const QString dateType = pg ? QStringLiteral("timestamp") : QStringLiteral("timestamp");
    QStringList out;
    if (pg) {
        out << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s);
        // Passing both texts to one arg call fills all places in a single pass, so a percent sign
        // in an inserted text isn't taken for another place.
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.GL_SOURCE_CODE (SOURCE_CODE %2, SOURCE_DESC varchar(30), "
                              "SOURCE_NOTE varchar(255), CONSTRAINT GLPK_SOURCE_CODE PRIMARY KEY (SOURCE_CODE))").arg(s, keyText);
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.VEY_CONTROL (MODULE varchar(10) COLLATE \"C\" NOT NULL, CONTROL_NO integer NOT NULL, "
                              "FIELD_DESC varchar(40), ALPHANUM varchar(40), NUM integer, REAL_NUM double precision, "
                              "DATE1 %2, DATE2 %2, CONSTRAINT VEYPK_CONTROL PRIMARY KEY (MODULE, CONTROL_NO))").arg(s, dateType);
    } else {
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.GL_SOURCE_CODE (SOURCE_CODE %2, SOURCE_DESC varchar(30), "
                              "SOURCE_NOTE varchar(255))").arg(s, keyText);
        // In SQLite the schema stands before the index name, and the table after ON takes none. A
        // named index replaces the primary key constraint because SQLite picks its own names for
        // the indexes behind such constraints.
        out << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1.GLPK_SOURCE_CODE ON GL_SOURCE_CODE (SOURCE_CODE)").arg(s);
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.VEY_CONTROL (MODULE varchar(10) COLLATE BINARY NOT NULL, CONTROL_NO integer NOT NULL, "
                              "FIELD_DESC varchar(40), ALPHANUM varchar(40), NUM integer, REAL_NUM double precision, "
                              "DATE1 %2, DATE2 %2)").arg(s, dateType);
        out << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1.VEYPK_CONTROL ON VEY_CONTROL (MODULE, CONTROL_NO)").arg(s);
    }
    // This comes last because it needs the table and its unique key. The key on MODULE and
    // CONTROL_NO makes a repeated run skip existing rows, so a journal number that has moved on
    // isn't set back to 1.
    out << QStringLiteral("INSERT INTO %1.VEY_CONTROL (MODULE, CONTROL_NO, FIELD_DESC, ALPHANUM, NUM, REAL_NUM) VALUES "
                          "('GL', 1, 'Data Access', 'Live', NULL, NULL), "
                          "('GL', 2, 'Allow Out of Balance Posting', 'No', NULL, NULL), "
                          "('GL', 3, 'Allow Year End Close', 'No', NULL, NULL), "
                          "('GL', 4, 'Next Journal Number', NULL, NULL, 1) "
                          "ON CONFLICT DO NOTHING").arg(s);
    return out;
}

std::unique_ptr<dbi::Connection> adminConnection(const QString& aliasName) {
    const TAliasInfo alias = FindAlias(aliasName);
    return dbi::Connection::Open(alias, QString(), QString(), false);
}

}  // namespace

// Padding to eight digits makes text order equal number order up to 99999999: 2 gives C00000002,
// which sorts before C00000010. A larger number would lengthen the code and break that order.
QString SampleCode(qint64 n) { return QStringLiteral("C%1").arg(n, 8, 10, QLatin1Char('0')); }

void CreateCompany(const QString& aliasName, const QString& code) {
    // The code becomes part of SQL as a name, which can't be a bound parameter, so it must be
    // checked before anything is built from it.
    CheckPlainIdentifier(code, QStringLiteral("company code"));
    auto conn = adminConnection(aliasName);
    const QString upper = code.toUpper();
    if (conn->Kind() == TDriverKind::Sqlite) {
        const QString file = QDir(conn->Alias().path).filePath(upper + QStringLiteral(".DB"));
        // Full encoding keeps characters such as ? or # in the path from being read as parts of
        // the URI. The mode rwc lets SQLite create the file if it doesn't exist.
        const QString uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=rwc");
        conn->Run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(conn->Quote(upper)), {uri},
                  QStringLiteral("Cannot create company ") + upper);
    }
    const QString schema = conn->Kind() == TDriverKind::Sqlite ? conn->Quote(upper) : upper;
    // One transaction covers all statements, so a failure midway leaves no partly built set of
    // tables.
    conn->Begin();
    try {
        for (const QString& sql : companyDdl(conn->Kind(), schema)) conn->Run(sql, {}, QStringLiteral("Cannot create company ") + upper);
        conn->Commit();
    } catch (...) {
        conn->Rollback();
        throw;
    }
}

qint64 AddSampleRows(const QString& aliasName, const QString& code, qint64 count, int batchSize,
                     const std::function<void(qint64)>& progress) {
    CheckPlainIdentifier(code, QStringLiteral("company code"));
    auto conn = adminConnection(aliasName);
    conn->UseCompany(code);
    const QString table = conn->Kind() == TDriverKind::Sqlite ? conn->Quote(code.toUpper()) + QStringLiteral(".GL_SOURCE_CODE")
                                                              : code.toUpper() + QStringLiteral(".GL_SOURCE_CODE");
    // Each row binds two values, so a full statement carries 400 parameters and saves 199 separate
    // executions.
    constexpr int kRowsPerStatement = 200;
    QStringList rows;
    for (int i = 0; i < kRowsPerStatement; ++i) rows << QStringLiteral("(?, ?, NULL)");
    QSqlQuery full(conn->Db());
    const QString head = QStringLiteral("INSERT INTO %1 (SOURCE_CODE, SOURCE_DESC, SOURCE_NOTE) VALUES ").arg(table);
    const QString tail = QStringLiteral(" ON CONFLICT DO NOTHING");
    if (!full.prepare(head + rows.join(QStringLiteral(", ")) + tail)) conn->Raise(full.lastError());
    QSqlQuery single(conn->Db());
    if (!single.prepare(head + QStringLiteral("(?, ?, NULL)") + tail)) conn->Raise(single.lastError());

    qint64 added = 0;
    qint64 n = 1;
    // A smaller batch would never fill the 200-row statement, so the size is raised to at least
    // that.
    batchSize = std::max(batchSize, kRowsPerStatement);
    while (n <= count) {
        conn->Begin();
        try {
            const qint64 batchEnd = std::min(count, n + batchSize - 1);
            while (n <= batchEnd) {
                // The batch's remainder goes in row by row: 450 rows take two full statements and
                // then 50 single ones.
                const bool whole = batchEnd - n + 1 >= kRowsPerStatement;
                QSqlQuery& q = whole ? full : single;
                const int k = whole ? kRowsPerStatement : 1;
                for (int i = 0; i < k; ++i) {
                    // Positions count from 0, two for each row: row 3 of a statement uses 6 and 7.
                    q.bindValue(2 * i, SampleCode(n + i));
                    q.bindValue(2 * i + 1, QStringLiteral("Sample source code %1").arg(n + i));
                }
                conn->Exec(q, QStringLiteral("Cannot add sample rows"));
                // Rows skipped by the conflict clause aren't counted, so the result can be less
                // than count, and 0 when all were there.
                added += q.numRowsAffected();
                q.finish();
                n += k;
            }
            conn->Commit();
        } catch (...) {
            // Only the current batch is undone. Earlier batches stay committed, and a later call
            // skips them.
            conn->Rollback();
            throw;
        }
        // Called after the commit, when n has already passed the batch, so n - 1 is the last
        // number stored.
        if (progress) progress(n - 1);
    }
    return added;
}

}  // namespace vey::engine
