// A company on each available engine for one test: SQLite in a temporary
// folder, PostgreSQL in a fresh schema of the server that PGHOST/PGPORT name
// (pg_virtualenv sets them). The PostgreSQL cases skip without a server,
// unless VEY_REQUIRE_PG is set.
#pragma once

#include "db/connection.h"
#include "db/database.h"
#include "db/table.h"

#include "testsupport.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failures show texts as texts, not as arrays of UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

enum class EngineKind { Sqlite, Postgres };

std::string engineName(const ::testing::TestParamInfo<EngineKind>& info);

class DbTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool postgres() const { return GetParam() == EngineKind::Postgres; }
    // A connected database component named name, logged in as the test user.
    std::unique_ptr<vey::TDatabase> connect(const QString& name);
    // The source code table of the company through database name, closed.
    std::unique_ptr<vey::TTable> sourceTable(const QString& databaseName);
    // Stores codes (description "Desc <code>") directly through the engine.
    void addCodes(const QStringList& codes);
    // Runs SQL directly; {C} stands for the company's schema.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    QString scalar(const QString& sql, const QVariantList& params = {});

    QString company_;
    QString user_;
    QString password_;
    std::unique_ptr<veytest::WindowsDir> win_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<vey::dbi::Connection> admin_;
};
