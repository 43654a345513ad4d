// The table cursor against the engines' own calls.
//
// For every table size: open, First, Last, 1000 Next (also with every field
// read at each step), 1000 Prior, a key search, a key range reopen, a post
// and a delete through TTable, and the same work through the engine's C
// interface (sqlite3, libpq) as the floor; for the scan also Qt's driver
// alone.
// Tables are built once in --data=DIR (default /tmp/vey-bench) and kept, so
// a second run starts at once. The figures name the size in the benchmark
// name; "rss_kb" is the process's peak resident memory so far.
//
//   db_bench --rows=1000,100000,10000000 [--pg-rows=1000000] [--data=DIR]
//            [--benchmark_filter=...] [other Google Benchmark options]
// --pg-rows needs a server (PGHOST/PGPORT, e.g. inside pg_virtualenv).
#include "db/database.h"
#include "db/engine.h"
#include "db/table.h"
#include "rtl/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

// This is a macro and not a constant because Q_Next1000 joins it to the next literal inside
// QStringLiteral at compile time. The closing space keeps the joined WHERE apart from the table
// name. PGCOLS, defined further down, holds the same text, so change the two together.
#define PGCOLS_Q "SELECT source_code, source_desc, source_note FROM benchpg.gl_source_code "

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace vey;

namespace {

// The floor queries spell this number out as LIMIT 1000. Changing it here alone would make the
// layer and the floor read different numbers of rows.
constexpr int kSteps = 1000;

// The value is a high-water mark of the whole process and never falls, so a benchmark also reports
// the memory that earlier ones needed. Linux gives ru_maxrss in kilobytes.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Deterministic spread of existing codes.
qint64 pick(qint64 i, qint64 rows) { return 1 + (i * 7919 + 13) % rows; }

// Where the i-th scan starts, the same for the layer and the floor, so both
// read the same rows: 1000 after the start, or 1000 before it.
qint64 nextStart(qint64 i, qint64 rows) { return pick(i, std::max<qint64>(rows - kSteps, 1)); }
// With 100000 rows and i = 0, pick gives 14 and the start is 1014, which leaves 14 to 1013 to read
// backwards. The minimum keeps the start on an existing code: with 1000 rows the start is always
// 1000.
qint64 priorStart(qint64 i, qint64 rows) { return std::min<qint64>(rows, kSteps + pick(i, rows)); }

// One table of one size on one engine, with the layer's objects and the floor's own connection
// side by side. Either lite or pg is set by fill, never both. The table is declared after the
// database and so is destroyed before it.
struct Fixture {
    QString alias;
    QString company = QStringLiteral("ACME");
    qint64 rows = 0;
    bool postgres = false;
    QString sqliteFile;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TTable> table;
    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
    // The layer's and the floor's delete benchmarks both raise this before each insert. It isn't
    // reset when a benchmark function is called again, so no code is used twice within a run.
    qint64 serial = 0;
};

// Registered benchmarks keep plain pointers to the fixtures. Each one lives on the heap, so its
// address stays the same when the vector grows.
std::vector<std::unique_ptr<Fixture>> fixtures;

// Each size has its own directory and alias, for example rows1000 and BENCH1000, so all sizes can
// use the same company name without sharing a file.
void prepareSqlite(Fixture& f, const QString& dataDir) {
    const QString dir = QDir(dataDir).filePath(QStringLiteral("rows%1").arg(f.rows));
    QDir().mkpath(dir);
    f.alias = QStringLiteral("BENCH%1").arg(f.rows);
    engine::WriteAlias({f.alias, TDriverKind::Sqlite, dir, QString(), 5000});
    engine::CreateCompany(f.alias, f.company);
    engine::SetUserPassword(f.alias, QStringLiteral("BENCH"), QStringLiteral("BENCH"));
    // This must match the name CreateCompany gives the file: the company code in capitals with .DB
    // after it, in the alias's directory.
    f.sqliteFile = QDir(dir).filePath(QStringLiteral("ACME.DB"));
}

// Only the variables that are set go into the connection text. The company must stay BENCHPG,
// because the floor's SQL names the schema benchpg directly; Postgres folds unquoted names to
// lower case, so both spellings meet.
void preparePostgres(Fixture& f) {
    QStringList info;
    if (!qEnvironmentVariableIsEmpty("PGHOST")) info << QStringLiteral("host=") + qEnvironmentVariable("PGHOST");
    if (!qEnvironmentVariableIsEmpty("PGPORT")) info << QStringLiteral("port=") + qEnvironmentVariable("PGPORT");
    if (!qEnvironmentVariableIsEmpty("PGDATABASE")) info << QStringLiteral("dbname=") + qEnvironmentVariable("PGDATABASE");
    f.alias = QStringLiteral("BENCHPG");
    f.company = QStringLiteral("BENCHPG");
    engine::WriteAlias({f.alias, TDriverKind::Postgres, QString(), info.join(QLatin1Char(' ')), 5000});
    engine::CreateCompany(f.alias, f.company);
}

// Opens the layer's database and table, adds the sample rows if they are missing, then opens the
// floor's connection. The highest sample code serves as the test for a finished table:
// AddSampleRows commits its batches in rising order, so that code arrives with the last batch. A
// build that was broken off fails the test and is filled up, with rows already there skipped.
void fill(Fixture& f) {
    f.db = std::make_unique<TDatabase>();
    f.db->SetDatabaseName(f.alias);
    f.db->SetAliasName(f.alias);
    if (f.postgres) {
        f.db->Params() << QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER")
                       << QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD");
    } else {
        f.db->Params() << QStringLiteral("USER NAME=BENCH") << QStringLiteral("PASSWORD=BENCH");
    }
    f.db->Open();
    f.table = std::make_unique<TTable>();
    f.table->SetDatabaseName(f.alias);
    f.table->SetTableName(f.company + QStringLiteral(".GL_SOURCE_CODE"));
    f.table->SetIndexName(f.company + QStringLiteral(".GLPK_SOURCE_CODE"));
    f.table->SetUpdateMode(upWhereChanged);
    f.table->Open();
    // A table built by an earlier run (or by veydb sample) is used as it is.
    const bool built = f.table->FindKey({engine::SampleCode(f.rows)});
    f.table->Close();
    if (!built) {
        std::cerr << "preparing " << f.alias.toStdString() << " with " << f.rows << " rows..." << std::endl;
        // The callback runs after each batch of 100000, so every tenth call prints a line. A table
        // of fewer than a million rows prints none.
        engine::AddSampleRows(f.alias, f.company, f.rows, 100000, [&](qint64 done) {
            if (done % 1000000 == 0) std::cerr << "  " << done << std::endl;
        });
    }
    if (f.postgres) {
        // With an empty connection text libpq takes its settings from the PG environment variables
        // and its own defaults.
        f.pg = PQconnectdb("");
        if (PQstatus(f.pg) != CONNECTION_OK) throw EDBEngineError(QString::fromUtf8(PQerrorMessage(f.pg)));
        // Refreshes the planner's statistics after the bulk insert, so that the measured queries
        // are planned for the table's real size.
        PQclear(PQexec(f.pg, "ANALYZE benchpg.gl_source_code"));
    } else {
        // The company file is opened directly here, so its tables need no schema prefix in the
        // floor's SQL. Without the create flag a missing file is an error instead of a new empty
        // database.
        if (sqlite3_open_v2(f.sqliteFile.toUtf8().constData(), &f.lite, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw EDBEngineError(QStringLiteral("cannot open ") + f.sqliteFile);
        // The layer has the same file open through its own connection. The floor waits up to five
        // seconds for a lock before a statement fails as busy.
        sqlite3_busy_timeout(f.lite, 5000);
    }
}

// ---- the layer

void openTable(Fixture& f) {
    // L_Open and L_RangeReopen leave the table closed, and a filter can choose which benchmarks
    // run, so no benchmark may rely on the state the one before it left.
    if (!f.table->Active()) f.table->Open();
}

void L_Open(benchmark::State& st, Fixture* f) {
    // An earlier benchmark may have left the table open. Closing it here makes the first timed
    // Open start from the same state as the later ones.
    f->table->Close();
    for (auto _ : st) {
        f->table->Open();
        f->table->Close();
    }
    st.counters["rss_kb"] = static_cast<double>(peakRssKb());
}

void L_First(benchmark::State& st, Fixture* f) {
    openTable(*f);
    for (auto _ : st) f->table->First();
}

void L_Last(benchmark::State& st, Fixture* f) {
    openTable(*f);
    for (auto _ : st) f->table->Last();
}

void L_Next1000(benchmark::State& st, Fixture* f) {
    openTable(*f);
    qint64 i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // The search for the start is kept out of the timing, so only the 1000 steps count. With
        // 100000 rows the first start is C00000014.
        f->table->FindNearest({engine::SampleCode(nextStart(i++, f->rows))});
        st.ResumeTiming();
        for (int k = 0; k < kSteps; ++k) f->table->Next();
    }
    benchmark::DoNotOptimize(f->table->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString());
    st.counters["rss_kb"] = static_cast<double>(peakRssKb());
}

// The same scan with every field of every record read as text, as a screen
// that shows each record does (the floor reads the same rows).
void L_Next1000Shown(benchmark::State& st, Fixture* f) {
    openTable(*f);
    std::vector<TField*> fields;
    // The field objects are collected once before the loop, so the timing holds the reading of the
    // values and no search by name.
    for (int c = 0; c < f->table->FieldCount(); ++c) fields.push_back(f->table->Fields(c));
    qint64 i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        f->table->FindNearest({engine::SampleCode(nextStart(i++, f->rows))});
        st.ResumeTiming();
        for (int k = 0; k < kSteps; ++k) {
            f->table->Next();
            for (TField* field : fields) benchmark::DoNotOptimize(field->AsString());
        }
    }
}

void L_Prior1000(benchmark::State& st, Fixture* f) {
    openTable(*f);
    qint64 i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // The start lies at least 1000 records into the table, or on its last code when it is
        // smaller, so that the steps back have records to read.
        f->table->FindNearest({engine::SampleCode(priorStart(i++, f->rows))});
        st.ResumeTiming();
        for (int k = 0; k < kSteps; ++k) f->table->Prior();
    }
}

void L_KeySearch(benchmark::State& st, Fixture* f) {
    openTable(*f);
    TField* key = f->table->FieldByName(QStringLiteral("SOURCE_CODE"));
    qint64 i = 0;
    for (auto _ : st) {
        // SetKey has to come before the assignment, so that the value becomes the search key and
        // not a change to the current record. GotoNearest then searches with it.
        f->table->SetKey();
        key->SetAsString(engine::SampleCode(pick(i++, f->rows)));
        f->table->GotoNearest();
    }
}

// The prefix is the code without its last digit, so a range covers up to ten codes. For number 14
// the code is C00000014 and the prefix C0000001, which spans C00000010 to C00000019. Character 127
// sorts after all digits and so closes the range above them.
void L_RangeReopen(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) {
        const QString prefix = engine::SampleCode(pick(i++, f->rows)).left(8);
        f->table->Close();
        f->table->SetRange({prefix}, {prefix + QChar(127)});
        f->table->Open();
    }
    // The range is dropped once the table is closed, so that later benchmarks on this fixture open
    // the whole table again.
    f->table->Close();
    f->table->CancelRange();
}

void L_Post(benchmark::State& st, Fixture* f) {
    openTable(*f);
    TField* desc = f->table->FieldByName(QStringLiteral("SOURCE_DESC"));
    qint64 i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        f->table->FindNearest({engine::SampleCode(pick(i, f->rows))});
        st.ResumeTiming();
        f->table->Edit();
        // The counter moves on only here, after the search has used it, so record and text belong
        // to the same step. The changing number gives successive posts different texts.
        desc->SetAsString(QStringLiteral("posted %1").arg(i++));
        f->table->Post();
    }
}

// Each step inserts a record outside the timing and deletes it inside, so the table keeps its size
// however many iterations run. Delete acts on the current record, so nothing may move the cursor
// between Post and Delete.
void L_Delete(benchmark::State& st, Fixture* f) {
    openTable(*f);
    TField* code = f->table->FieldByName(QStringLiteral("SOURCE_CODE"));
    for (auto _ : st) {
        st.PauseTiming();
        f->table->Insert();
        // Codes such as D00000001 can't meet the sample rows, which begin with C, or the floor's,
        // which begin with E. They are nine characters long and fit the key's ten.
        code->SetAsString(QStringLiteral("D%1").arg(++f->serial, 8, 10, QLatin1Char('0')));
        f->table->Post();
        st.ResumeTiming();
        f->table->Delete();
    }
}

// ---- the floor: SQLite's C interface

struct Stmt {
    sqlite3_stmt* s = nullptr;
    // Compiles the statement once, so that callers can bind and drain it many times. On an error
    // SQLite leaves s null, so nothing is left to finalize when the constructor throws.
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw EDBEngineError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Every Stmt must be gone before main closes the connection, because sqlite3_close refuses
    // while statements remain. The benchmarks hold them as locals, which ensures this.
    ~Stmt() { sqlite3_finalize(s); }
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, which is needed
    // because callers pass temporary byte arrays that are gone before drain runs.
    void text(int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    // Runs the statement to its end and reads the three columns of each row, with DoNotOptimize
    // keeping the compiler from dropping the reads. BEGIN, COMMIT and the writing statements give
    // no rows and return 0.
    int drain() {
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
            ++n;
        }
        // The reset ends the statement's hold on the database and makes it ready to run again.
        // Bound values survive it until they are bound anew.
        sqlite3_reset(s);
        return n;
    }
};

const char* kCols = "SELECT SOURCE_CODE, SOURCE_DESC, SOURCE_NOTE FROM GL_SOURCE_CODE ";

// The statement is compiled anew in each iteration, as the counterpart of opening a table. S_First
// runs the same SQL but compiles it once, so the difference between the two is the cost of
// preparing.
void S_Open(benchmark::State& st, Fixture* f) {
    const std::string sql = std::string(kCols) + "ORDER BY SOURCE_CODE LIMIT 1";
    for (auto _ : st) {
        Stmt q(f->lite, sql.c_str());
        q.drain();
    }
}

void S_First(benchmark::State& st, Fixture* f) {
    // The joined string lives only until the constructor returns. That is long enough, since
    // SQLite doesn't need the text after preparing.
    Stmt q(f->lite, (std::string(kCols) + "ORDER BY SOURCE_CODE LIMIT 1").c_str());
    for (auto _ : st) q.drain();
}

void S_Last(benchmark::State& st, Fixture* f) {
    Stmt q(f->lite, (std::string(kCols) + "ORDER BY SOURCE_CODE DESC LIMIT 1").c_str());
    for (auto _ : st) q.drain();
}

void S_Next1000(benchmark::State& st, Fixture* f) {
    // The comparison leaves out the start itself, as the first Next also steps off the record the
    // cursor was placed on.
    Stmt q(f->lite, (std::string(kCols) + "WHERE SOURCE_CODE > ? ORDER BY SOURCE_CODE LIMIT 1000").c_str());
    qint64 i = 0;
    for (auto _ : st) {
        q.text(1, engine::SampleCode(nextStart(i++, f->rows)).toUtf8());
        q.drain();
    }
}

void S_Prior1000(benchmark::State& st, Fixture* f) {
    // Descending order makes LIMIT keep the rows nearest the start. From 1014 it reads 1013 down
    // to 14, the records Prior passes.
    Stmt q(f->lite, (std::string(kCols) + "WHERE SOURCE_CODE < ? ORDER BY SOURCE_CODE DESC LIMIT 1000").c_str());
    qint64 i = 0;
    for (auto _ : st) {
        q.text(1, engine::SampleCode(priorStart(i++, f->rows)).toUtf8());
        q.drain();
    }
}

void S_KeySearch(benchmark::State& st, Fixture* f) {
    // The first code at or after the key is what a nearest search looks for, so a missing key
    // would still find its successor.
    Stmt q(f->lite, (std::string(kCols) + "WHERE SOURCE_CODE >= ? ORDER BY SOURCE_CODE LIMIT 1").c_str());
    qint64 i = 0;
    for (auto _ : st) {
        q.text(1, engine::SampleCode(pick(i++, f->rows)).toUtf8());
        q.drain();
    }
}

void S_RangeReopen(benchmark::State& st, Fixture* f) {
    const std::string sql = std::string(kCols) + "WHERE SOURCE_CODE >= ? AND SOURCE_CODE <= ? ORDER BY SOURCE_CODE LIMIT 1";
    qint64 i = 0;
    for (auto _ : st) {
        const QString prefix = engine::SampleCode(pick(i++, f->rows)).left(8);
        // Preparing inside the loop is intended: reopening a range in the layer also sets up its
        // query each time.
        Stmt q(f->lite, sql.c_str());
        q.text(1, prefix.toUtf8());
        q.text(2, (prefix + QChar(127)).toUtf8());
        q.drain();
    }
}

// Every update has a transaction of its own, so the cost of a commit is part of each timed step.
// The three statements are compiled once, ahead of the loop.
void S_Post(benchmark::State& st, Fixture* f) {
    Stmt begin(f->lite, "BEGIN"), commit(f->lite, "COMMIT");
    Stmt q(f->lite, "UPDATE GL_SOURCE_CODE SET SOURCE_DESC = ? WHERE SOURCE_CODE = ?");
    qint64 i = 0;
    for (auto _ : st) {
        begin.drain();
        q.text(1, QStringLiteral("floor %1").arg(i).toUtf8());
        q.text(2, engine::SampleCode(pick(i++, f->rows)).toUtf8());
        q.drain();
        commit.drain();
    }
}

void S_Delete(benchmark::State& st, Fixture* f) {
    Stmt begin(f->lite, "BEGIN"), commit(f->lite, "COMMIT");
    Stmt ins(f->lite, "INSERT INTO GL_SOURCE_CODE (SOURCE_CODE) VALUES (?)");
    Stmt del(f->lite, "DELETE FROM GL_SOURCE_CODE WHERE SOURCE_CODE = ?");
    for (auto _ : st) {
        const QByteArray code = QStringLiteral("E%1").arg(++f->serial, 8, 10, QLatin1Char('0')).toUtf8();
        st.PauseTiming();
        // This insert runs outside BEGIN and COMMIT and so commits by itself while the clock is
        // stopped. Only the delete and its transaction are timed.
        ins.text(1, code);
        ins.drain();
        st.ResumeTiming();
        begin.drain();
        del.text(1, code);
        del.drain();
        commit.drain();
    }
}

// The same scan through Qt's driver alone: what reading rows into Qt values
// costs before the cursor does anything.
void Q_Next1000(benchmark::State& st, Fixture* f) {
    // The connection has a name of its own, so the default connection isn't touched. Google
    // Benchmark may call this function several times, and the name must be free again each time.
    QSqlDatabase db = QSqlDatabase::addDatabase(f->postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                QStringLiteral("qtfloor"));
    // For Postgres nothing is set, which leaves the choice of server to libpq's environment
    // variables and defaults.
    if (!f->postgres) db.setDatabaseName(f->sqliteFile);
    if (!db.open()) throw EDBEngineError(db.lastError().text());
    {
        // The query lives in an inner block because it must be destroyed before its connection is
        // removed below.
        QSqlQuery q(db);
        // Forward-only has to be set before the query runs. It spares the driver from keeping rows
        // for moving back, which this scan never does.
        q.setForwardOnly(true);
        q.prepare(f->postgres ? QStringLiteral(PGCOLS_Q "WHERE source_code > ? ORDER BY source_code LIMIT 1000")
                              : QStringLiteral("SELECT SOURCE_CODE, SOURCE_DESC, SOURCE_NOTE FROM GL_SOURCE_CODE "
                                               "WHERE SOURCE_CODE > ? ORDER BY SOURCE_CODE LIMIT 1000"));
        qint64 i = 0;
        for (auto _ : st) {
            q.bindValue(0, engine::SampleCode(nextStart(i++, f->rows)));
            q.exec();
            while (q.next()) {
                benchmark::DoNotOptimize(q.value(0));
                benchmark::DoNotOptimize(q.value(1));
                benchmark::DoNotOptimize(q.value(2));
            }
            // Releases the result but keeps the prepared statement, so the next iteration only
            // binds a new start.
            q.finish();
        }
    }
    // This handle still refers to the connection, so it is emptied first; Qt warns about removing
    // a connection that is in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("qtfloor"));
}

// ---- the floor: libpq

void pgRun(Fixture* f, const char* sql, std::initializer_list<QByteArray> params) {
    // The vector holds bare pointers into the byte arrays, which the caller's initializer list
    // keeps alive until the call returns.
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    // Types are left to the server to infer, and lengths aren't needed because text parameters end
    // at their null character. The last 0 asks for results as text.
    PGresult* r = PQexecParams(f->pg, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    // A SELECT reports tuples, while INSERT, UPDATE and DELETE report a finished command. Every
    // other status becomes an exception.
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        throw EDBEngineError(QString::fromUtf8(PQerrorMessage(f->pg)));
    for (int i = 0; i < PQntuples(r); ++i) benchmark::DoNotOptimize(PQgetvalue(r, i, 0));
    PQclear(r);
}

#define PGCOLS "SELECT source_code, source_desc, source_note FROM benchpg.gl_source_code "

void P_Open(benchmark::State& st, Fixture* f) {
    // The SQL is sent as text with each call and parsed again each time, so P_Open and P_First
    // issue the same request.
    for (auto _ : st) pgRun(f, PGCOLS "ORDER BY source_code LIMIT 1", {});
}
void P_First(benchmark::State& st, Fixture* f) {
    for (auto _ : st) pgRun(f, PGCOLS "ORDER BY source_code LIMIT 1", {});
}
void P_Last(benchmark::State& st, Fixture* f) {
    for (auto _ : st) pgRun(f, PGCOLS "ORDER BY source_code DESC LIMIT 1", {});
}
void P_Next1000(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) pgRun(f, PGCOLS "WHERE source_code > $1 ORDER BY source_code LIMIT 1000", {engine::SampleCode(nextStart(i++, f->rows)).toUtf8()});
}
void P_Prior1000(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) pgRun(f, PGCOLS "WHERE source_code < $1 ORDER BY source_code DESC LIMIT 1000", {engine::SampleCode(priorStart(i++, f->rows)).toUtf8()});
}
void P_KeySearch(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) pgRun(f, PGCOLS "WHERE source_code >= $1 ORDER BY source_code LIMIT 1", {engine::SampleCode(pick(i++, f->rows)).toUtf8()});
}
void P_RangeReopen(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) {
        const QString prefix = engine::SampleCode(pick(i++, f->rows)).left(8);
        pgRun(f, PGCOLS "WHERE source_code >= $1 AND source_code <= $2 ORDER BY source_code LIMIT 1", {prefix.toUtf8(), (prefix + QChar(127)).toUtf8()});
    }
}
void P_Post(benchmark::State& st, Fixture* f) {
    qint64 i = 0;
    for (auto _ : st) {
        // Without an explicit BEGIN, Postgres commits each statement by itself, so one call covers
        // the update and its commit.
        pgRun(f, "UPDATE benchpg.gl_source_code SET source_desc = $1 WHERE source_code = $2",
              {QStringLiteral("floor %1").arg(i).toUtf8(), engine::SampleCode(pick(i, f->rows)).toUtf8()});
        ++i;
    }
}
void P_Delete(benchmark::State& st, Fixture* f) {
    for (auto _ : st) {
        const QByteArray code = QStringLiteral("E%1").arg(++f->serial, 8, 10, QLatin1Char('0')).toUtf8();
        st.PauseTiming();
        pgRun(f, "INSERT INTO benchpg.gl_source_code (source_code) VALUES ($1)", {code});
        st.ResumeTiming();
        pgRun(f, "DELETE FROM benchpg.gl_source_code WHERE source_code = $1", {code});
    }
}

using Bench = void (*)(benchmark::State&, Fixture*);

// Builds names such as sqlite/1000/First/layer and sqlite/1000/First/floor, which the benchmark
// filter is matched against. The pointer f is stored with each benchmark and must stay valid until
// all have run.
void registerAll(Fixture* f) {
    const std::string size = std::to_string(f->rows);
    const std::string engineName = f->postgres ? "pg" : "sqlite";
    // One row pairs a layer operation with its floor on each engine. Next1000Shown shares the
    // floor of Next1000, which already reads the rows.
    const struct {
        const char* op;
        Bench layer;
        Bench floorSqlite;
        Bench floorPg;
    } ops[] = {
        {"Open", L_Open, S_Open, P_Open},
        {"First", L_First, S_First, P_First},
        {"Last", L_Last, S_Last, P_Last},
        {"Next1000", L_Next1000, S_Next1000, P_Next1000},
        {"Next1000Shown", L_Next1000Shown, S_Next1000, P_Next1000},
        {"Prior1000", L_Prior1000, S_Prior1000, P_Prior1000},
        {"KeySearch", L_KeySearch, S_KeySearch, P_KeySearch},
        {"RangeReopen", L_RangeReopen, S_RangeReopen, P_RangeReopen},
        {"Post", L_Post, S_Post, P_Post},
        {"Delete", L_Delete, S_Delete, P_Delete},
    };
    benchmark::RegisterBenchmark((engineName + "/" + size + "/Next1000/qt-driver").c_str(), Q_Next1000, f)
        ->Unit(benchmark::kMicrosecond);
    for (const auto& o : ops) {
        benchmark::RegisterBenchmark((engineName + "/" + size + "/" + o.op + "/layer").c_str(), o.layer, f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((engineName + "/" + size + "/" + o.op + "/floor").c_str(),
                                     f->postgres ? o.floorPg : o.floorSqlite, f)
            ->Unit(benchmark::kMicrosecond);
    }
}

// Empty parts are skipped, so "1000,,5000" gives two sizes and an empty list gives none.
std::vector<qint64> parseSizes(const QString& list) {
    std::vector<qint64> out;
    for (const QString& s : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) out.push_back(s.toLongLong());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString data = QStringLiteral("/tmp/vey-bench");
    std::vector<qint64> sizes = {1000, 100000};
    std::vector<qint64> pgSizes;
    // Google Benchmark expects the program name first. Options not recognized below are collected
    // behind it and passed on.
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // A given list replaces the default sizes instead of adding to them. The number passed to
        // mid is the length of the option's text, 7 for "--rows=".
        if (a.startsWith(QLatin1String("--rows="))) sizes = parseSizes(a.mid(7));
        else if (a.startsWith(QLatin1String("--pg-rows="))) pgSizes = parseSizes(a.mid(10));
        else if (a.startsWith(QLatin1String("--data="))) data = a.mid(7);
        else rest.push_back(argv[i]);
    }
    // A value already in the environment wins. It is set before the first fixture is prepared,
    // ahead of every alias written below.
    if (qEnvironmentVariableIsEmpty("VEY_WINDOWS_DIR")) qputenv("VEY_WINDOWS_DIR", QDir(data).filePath(QStringLiteral("windows")).toLocal8Bit());
    try {
        for (qint64 n : sizes) {
            auto f = std::make_unique<Fixture>();
            f->rows = n;
            prepareSqlite(*f, data);
            fill(*f);
            // The pointer taken here stays valid after the move below, because moving a unique_ptr
            // doesn't move the object it owns.
            registerAll(f.get());
            fixtures.push_back(std::move(f));
        }
        for (qint64 n : pgSizes) {
            auto f = std::make_unique<Fixture>();
            f->rows = n;
            f->postgres = true;
            preparePostgres(*f);
            fill(*f);
            registerAll(f.get());
            fixtures.push_back(std::move(f));
        }
    } catch (const Exception& e) {
        std::cerr << "db_bench: " << e.Message().toStdString() << "\n";
        return 1;
    }
    int n = static_cast<int>(rest.size());
    // Initialize takes out the options it knows and lowers n to match, which is why n must be a
    // variable.
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables and databases are closed here while the application object still exists. Left to
    // the global vector, they would be destroyed only after main had returned. The table goes
    // before the database it works on.
    for (auto& f : fixtures) {
        f->table.reset();
        f->db.reset();
        if (f->lite) sqlite3_close(f->lite);
        if (f->pg) PQfinish(f->pg);
    }
    return 0;
}
