// Failures from outside: another user, a locked or read-only file, a server
// gone in mid-session, a process killed in the middle of a large insert.
#include "dbfixture.h"

#include "db/engine.h"
#include "db/query.h"
#include "rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

using namespace vey;

// Gives these tests the company of DbTest on each engine. The two file tests skip on PostgreSQL
// and the lost-server test skips on SQLite; the killed insert runs on both.
class Reliability : public DbTest {};

TEST_P(Reliability, LockedCompanyFileGivesAClearErrorAndTheProgramGoesOn) {
    if (postgres()) GTEST_SKIP() << "file locks belong to the embedded engine";
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();

    // Runs an action that must meet a lock, and checks both the code and the wording. A missing
    // error is recorded without ending the test, so the locks are still released further down.
    auto expectLocked = [&](auto&& action) {
        try {
            action();
            ADD_FAILURE() << "the lock must be reported";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), dbeLocked) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("locked"))) << e.Message().toStdString();
        }
    };
    // A connection under its own name, separate from the one db uses, so that its locks stand
    // against the components as another program's would.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(QDir(data_->path()).filePath(QStringLiteral("ACME.DB")));
    ASSERT_TRUE(other.open());
    {
        // The query ends with this block, but the transaction belongs to the connection, so the
        // lock stays until COMMIT.
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << lock.lastError().text().toStdString();
        expectLocked([&] { t->Edit(); });  // the re-read meets the lock
    }
    // An Edit that fails leaves the table browsing, not half way into editing.
    EXPECT_EQ(t->State(), dsBrowse);
    expectLocked([&] { t->Refresh(); });
    {
        QSqlQuery unlock(other);
        ASSERT_TRUE(unlock.exec(QStringLiteral("COMMIT")));
        QSqlQuery writer(other);
        // BEGIN IMMEDIATE takes the write lock while others may still read, unlike the exclusive
        // lock above.
        ASSERT_TRUE(writer.exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    // Reading goes on under another writer's lock; posting waits, then fails.
    t->Refresh();
    t->Edit();
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("blocked"));
    expectLocked([&] { t->Post(); });
    // The failed Post keeps the table in dsEdit with the typed text, which is what lets the second
    // Post below succeed without entering it again.
    EXPECT_EQ(t->State(), dsEdit);
    {
        QSqlQuery unlock(other);
        ASSERT_TRUE(unlock.exec(QStringLiteral("COMMIT")));
    }
    other.close();
    // Qt wants no QSqlDatabase object or query left on a connection when it is removed, so the
    // handle is emptied first.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    t->Post();  // the same edit goes through once the lock is gone
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE")), QStringLiteral("blocked"));
}

TEST_P(Reliability, ReadOnlyCompanyFileOpensForReadingOnly) {
    if (postgres()) GTEST_SKIP() << "file attributes belong to the embedded engine";
    addCodes({QStringLiteral("AA")});
    // Closes the fixture's own connection before the file becomes read-only, so that no connection
    // opened with write access remains. It is opened again at the end of the test.
    admin_.reset();
    const QString file = QDir(data_->path()).filePath(QStringLiteral("ACME.DB"));
    const auto perms = QFile::permissions(file);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        auto db = connect(QStringLiteral("DB"));
        auto t = sourceTable(QStringLiteral("DB"));
        t->Open();
        EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(), QStringLiteral("AA"));
        EXPECT_FALSE(t->CanModify());
        EXPECT_THROW(t->Insert(), EDatabaseError);
        EXPECT_THROW(t->Edit(), EDatabaseError);
        TQuery q;
        q.SetDatabaseName(QStringLiteral("DB"));
        // A query does not pass through the table's CanModify check, so here the engine itself
        // refuses the write, with dbeReadOnly.
        q.SQL() << QStringLiteral("UPDATE ACME.GL_SOURCE_CODE SET SOURCE_DESC = 'x'");
        try {
            q.ExecSQL();
            ADD_FAILURE();
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), dbeReadOnly) << e.Message().toStdString();
        }
        EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_DESC"))->AsString(), QStringLiteral("Desc AA"));
    }
    QFile::setPermissions(file, perms);
    admin_ = dbi::Connection::Open(engine::FindAlias(QStringLiteral("VEY")), QString(), QString(), false);
}

TEST_P(Reliability, ServerGoneInMidSessionGivesAnEngineErrorAndReconnectingWorks) {
    if (!postgres()) GTEST_SKIP() << "only a server can go away";
    addCodes({QStringLiteral("AA"), QStringLiteral("BB")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    // The server ends every session but the fixture's own.
    exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                        "WHERE pid <> pg_backend_pid() AND datname = current_database() AND backend_type = 'client backend'"));
    try {
        // The first call to reach the server after the loss is the one that reports it.
        t->Refresh();
        ADD_FAILURE() << "the lost connection must be reported";
    } catch (const EDBEngineError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
        EXPECT_EQ(e.ErrorCode(), dbeConnectionLost) << e.Message().toStdString();
    }
    // The current row is still held in memory and can be read without the server.
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(), QStringLiteral("AA"));
    // Closing the database closes its tables as well, and opening it again does not reopen them,
    // so t needs its own Open.
    db->Close();
    EXPECT_FALSE(t->Active());
    db->Open();
    t->Open();
    t->Last();
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(), QStringLiteral("BB"));
}

TEST_P(Reliability, ProcessKilledDuringALargeInsertLeavesWholeBatches) {
    QProcess p;
    p.setProgram(QStringLiteral(VEYDB_TOOL));
    // The insert runs in a process of its own, so it can be killed without ending the test. The
    // row count is far more than it can finish before the kill.
    p.setArguments({QStringLiteral("sample"), QStringLiteral("VEY"), company_, QStringLiteral("5000000")});
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    QByteArray out;
    // Waits for the first reported commit. The loop also ends if the tool exits early, and the
    // assertion after it then shows the tool's output.
    while (!out.contains("committed") && p.state() == QProcess::Running) {
        p.waitForReadyRead(10000);
        out += p.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("committed")) << out.toStdString() << p.readAllStandardError().toStdString();
    QThread::msleep(150);  // well inside the next batch
    p.kill();
    // Waits until the process is really gone before its data is opened again.
    p.waitForFinished();

    admin_ = dbi::Connection::Open(engine::FindAlias(QStringLiteral("VEY")), QString(), QString(), false);
    admin_->UseCompany(company_);
    if (!postgres()) {
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA \"ACME\".integrity_check")), QStringLiteral("ok"));
    }
    const qint64 count = scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")).toLongLong();
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 5000000);
    // Rows are committed in batches of 50000. A kill during the third batch must leave 100000
    // rows; 120000 would leave a remainder of 20000 and mean that part of a batch was kept.
    EXPECT_EQ(count % 50000, 0) << count;
    // The highest code must be the one generated for the row count, so the rows kept are the first
    // ones in order, without a gap.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(SOURCE_CODE) FROM {C}.GL_SOURCE_CODE")), engine::SampleCode(count));
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    t->Last();
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(), engine::SampleCode(count));
}

INSTANTIATE_TEST_SUITE_P(Engines, Reliability, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
