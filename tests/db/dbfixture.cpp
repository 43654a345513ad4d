/*
 * Gives each test a fresh company on the chosen engine and the helpers to work with it. SetUp
 * registers the alias VEY, creates the company and opens admin_, a connection apart from those
 * under test. Tests reach the data through connect and sourceTable, while exec, scalar and
 * addCodes go through admin_ and so act as another user. The alias must be written before anything
 * that looks it up, and connect depends on the user set up here.
 */
#include "dbfixture.h"

#include "db/engine.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace vey;

std::string engineName(const ::testing::TestParamInfo<EngineKind>& info) {
    return info.param == EngineKind::Sqlite ? "Sqlite" : "Postgres";
}

void DbTest::SetUp() {
    win_ = std::make_unique<veytest::WindowsDir>();
    TAliasInfo alias;
    alias.name = QStringLiteral("VEY");
    alias.busyTimeoutMs = 300;
    if (postgres()) {
        if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGPORT")) {
            if (qEnvironmentVariableIsSet("VEY_REQUIRE_PG")) FAIL() << "no PostgreSQL server (PGHOST/PGPORT unset)";
            GTEST_SKIP() << "no PostgreSQL server: PGHOST/PGPORT unset (run tests/db/run-pg-tests.sh)";
        }
        alias.driver = TDriverKind::Postgres;
        QStringList info;
        if (!qEnvironmentVariableIsEmpty("PGHOST")) info << QStringLiteral("host=") + qEnvironmentVariable("PGHOST");
        if (!qEnvironmentVariableIsEmpty("PGPORT")) info << QStringLiteral("port=") + qEnvironmentVariable("PGPORT");
        if (!qEnvironmentVariableIsEmpty("PGDATABASE")) info << QStringLiteral("dbname=") + qEnvironmentVariable("PGDATABASE");
        alias.connInfo = info.join(QLatin1Char(' '));
        // The server outlives the test, so a random schema name keeps concurrent runs and
        // leftovers apart.
        company_ = QStringLiteral("T%1").arg(QRandomGenerator::global()->bounded(1, 1 << 30));
        user_ = qEnvironmentVariable("PGUSER");
        password_ = qEnvironmentVariable("PGPASSWORD");
    } else {
        data_ = std::make_unique<QTemporaryDir>();
        alias.driver = TDriverKind::Sqlite;
        alias.path = data_->path();
        company_ = QStringLiteral("ACME");
        user_ = QStringLiteral("CLERK");
        password_ = QStringLiteral("SECRET1");
    }
    engine::WriteAlias(alias);
    engine::CreateCompany(QStringLiteral("VEY"), company_);
    if (!postgres()) engine::SetUserPassword(QStringLiteral("VEY"), user_, password_);
    admin_ = dbi::Connection::Open(engine::FindAlias(QStringLiteral("VEY")), QString(), QString(), false);
    admin_->UseCompany(company_);
}

void DbTest::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, when admin_ may still be null. A drop
    // that fails is ignored so that it doesn't hide the test's own result.
    if (admin_ && postgres()) {
        try {
            admin_->Run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(company_));
        } catch (...) {
        }
    }
    // Closed here, before the fixture's members are destroyed and the temporary data folder goes
    // with them.
    admin_.reset();
    win_.reset();
}

std::unique_ptr<TDatabase> DbTest::connect(const QString& name) {
    auto db = std::make_unique<TDatabase>();
    db->SetDatabaseName(name);
    db->SetAliasName(QStringLiteral("VEY"));
    db->Params() << QStringLiteral("USER NAME=") + user_ << QStringLiteral("PASSWORD=") + password_;
    db->SetLoginPrompt(false);
    db->SetConnected(true);
    return db;
}

std::unique_ptr<TTable> DbTest::sourceTable(const QString& databaseName) {
    auto t = std::make_unique<TTable>();
    t->SetDatabaseName(databaseName);
    t->SetTableName(company_ + QStringLiteral(".GL_SOURCE_CODE"));
    t->SetIndexName(company_ + QStringLiteral(".GLPK_SOURCE_CODE"));
    t->SetUpdateMode(upWhereChanged);
    return t;
}

QSqlQuery DbTest::exec(const QString& sql, const QVariantList& params) {
    QString text = sql;
    // On SQLite {C} becomes "ACME" in quotes; on PostgreSQL the bare name is used, which the
    // server folds to lower case.
    text.replace(QStringLiteral("{C}"), postgres() ? company_ : QStringLiteral("\"%1\"").arg(company_));
    return admin_->Run(text, params);
}

QString DbTest::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    // The marker keeps a missing row distinct from an empty or null value.
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void DbTest::addCodes(const QStringList& codes) {
    for (const QString& c : codes)
        exec(QStringLiteral("INSERT INTO {C}.GL_SOURCE_CODE (SOURCE_CODE, SOURCE_DESC) VALUES (?, ?)"),
             {c, QStringLiteral("Desc ") + c});
}
