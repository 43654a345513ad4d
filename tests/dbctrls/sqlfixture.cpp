/*
 * Builds a fresh company with a logged-in database, a table and a data source, and takes it all
 * down again. SetUp leaves the table closed, so a test can add rows before it calls openTable.
 * addCodes and stored open connections of their own and do not touch table_.
 */
#include "sqlfixture.h"

#include "db/connection.h"
#include "db/engine.h"

using namespace vey;

namespace {
const QString kAlias = QStringLiteral("VEY");
const QString kCompany = QStringLiteral("ACME");
}  // namespace

void SqlFixture::SetUp() {
    win_ = std::make_unique<veytest::WindowsDir>();
    data_ = std::make_unique<QTemporaryDir>();
    TAliasInfo alias;
    alias.name = kAlias;
    alias.driver = TDriverKind::Sqlite;
    alias.path = data_->path();
    engine::WriteAlias(alias);
    engine::CreateCompany(kAlias, kCompany);
    engine::SetUserPassword(kAlias, QStringLiteral("CLERK"), QStringLiteral("SECRET1"));
    db_ = std::make_unique<TDatabase>();
    db_->SetDatabaseName(QStringLiteral("DB_CTRL"));
    db_->SetAliasName(kAlias);
    db_->Params() << QStringLiteral("USER NAME=CLERK") << QStringLiteral("PASSWORD=SECRET1");
    // The name and password above answer the login, so no prompt has to stop an unattended run.
    db_->SetLoginPrompt(false);
    db_->SetConnected(true);
    table_ = std::make_unique<TTable>();
    table_->SetDatabaseName(QStringLiteral("DB_CTRL"));
    table_->SetTableName(kCompany + QStringLiteral(".GL_SOURCE_CODE"));
    table_->SetIndexName(kCompany + QStringLiteral(".GLPK_SOURCE_CODE"));
    table_->SetUpdateMode(upWhereChanged);
    source_ = std::make_unique<TDataSource>();
    source_->SetDataSet(table_.get());
}

void SqlFixture::TearDown() {
    // Users go before what they use: the source points at the table, the table names the database,
    // and the alias path lies in data_.
    source_.reset();
    table_.reset();
    db_.reset();
    data_.reset();
    win_.reset();
}

void SqlFixture::addCodes(const QStringList& codes) {
    auto c = dbi::Connection::Open(engine::FindAlias(kAlias), QString(), QString(), false);
    c->UseCompany(kCompany);
    for (const QString& code : codes)
        c->Run(QStringLiteral("INSERT INTO \"ACME\".GL_SOURCE_CODE (SOURCE_CODE, SOURCE_DESC, SOURCE_NOTE) VALUES (?, ?, ?)"),
               {code, QStringLiteral("Desc ") + code, QStringLiteral("Note ") + code});
}

void SqlFixture::addSampleRows(qint64 n) { engine::AddSampleRows(kAlias, kCompany, n); }

void SqlFixture::openTable() { table_->Open(); }

// The column name is pasted into the SQL text, so it must be a plain identifier; the code is bound
// as a value. A missing row gives "<no row>", which can be told from an empty column.
QString SqlFixture::stored(const QString& code, const QString& column) {
    auto c = dbi::Connection::Open(engine::FindAlias(kAlias), QString(), QString(), false);
    c->UseCompany(kCompany);
    QSqlQuery q = c->Run(QStringLiteral("SELECT %1 FROM \"ACME\".GL_SOURCE_CODE WHERE SOURCE_CODE = ?").arg(column), {code});
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}
