/*
 * Holds one engine connection per TDatabase, and a program-wide list through which data sets find
 * their database by name. The connection is made on first need, by SetConnected(true) or by
 * Connection(), and a non-null connection_ is what being connected means here. Data sets register
 * when they open, so that disconnecting can close them before the connection goes. The transaction
 * calls check the state and pass through to the connection.
 */
#include "db/database.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/engine.h"
#include "rtl/exceptions.h"

namespace vey {

namespace {
QList<TDatabase*>& registry() {
    static QList<TDatabase*> list;
    return list;
}
}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner), TComponent(ComponentOf(owner)) { registry().append(this); }

TDatabase::~TDatabase() {
    // Leaving the list first means Find no longer returns this object while its data sets close.
    // An exception leaving a destructor would end the program, hence the catch around the
    // disconnect.
    registry().removeAll(this);
    try {
        SetConnected(false);
    } catch (...) {
    }
}

void TDatabase::SetDatabaseName(const QString& name) {
    if (Connected() && name != databaseName_)
        throw EDatabaseError(QStringLiteral("Cannot change the name of a connected database"));
    databaseName_ = name;
}

void TDatabase::SetAliasName(const QString& name) {
    if (Connected() && name != aliasName_)
        throw EDatabaseError(QStringLiteral("Cannot change the alias of a connected database"));
    aliasName_ = name;
}

TDatabase* TDatabase::Find(const QString& databaseName) {
    const auto& list = registry();
    // Searched backwards: of two databases with the same name, the one created last is found.
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if ((*it)->databaseName_.compare(databaseName, Qt::CaseInsensitive) == 0) return *it;
    return nullptr;
}

QString TDatabase::param(const QString& key) const {
    // The last line of a key wins, as the platform reads its lists.
    QString value;
    for (const QString& line : params_) {
        // Only the first '=' splits the line: "user name = a=b" gives " a=b" for USER NAME, the
        // key trimmed and the value kept as it stands. Without a matching line the result is a
        // null string.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) value = line.mid(eq + 1);
    }
    return value;
}

void TDatabase::SetConnected(bool connected) {
    if (Loading()) {
        connectPending_ = connected;
        return;
    }
    if (connected == Connected()) return;
    if (connected) {
        connect();
    } else {
        // Closing a data set takes it out of dataSets_ through unregisterDataSet, so the loop runs
        // over a copy.
        const auto sets = dataSets_;
        for (TDataSet* ds : sets) ds->Close();
        connection_.reset();
    }
}

void TDatabase::connect() {
    const TAliasInfo alias = engine::FindAlias(aliasName_);
    connection_ = dbi::Connection::Open(alias, param(QStringLiteral("USER NAME")), param(QStringLiteral("PASSWORD")), true);
}

void TDatabase::Loaded() {
    TComponent::Loaded();
    if (connectPending_) {
        connectPending_ = false;
        SetConnected(true);
    }
}

dbi::Connection& TDatabase::Connection() {
    if (!connection_) connect();
    return *connection_;
}

void TDatabase::StartTransaction() {
    dbi::Connection& c = Connection();
    if (c.InTransaction()) throw EDatabaseError(QStringLiteral("A transaction is already active"));
    c.Begin();
}

void TDatabase::Commit() {
    // InTransaction is false without a connection, so connection_ can be used below without
    // another test.
    if (!InTransaction()) throw EDatabaseError(QStringLiteral("No transaction is active"));
    connection_->Commit();
}

void TDatabase::Rollback() {
    if (!InTransaction()) throw EDatabaseError(QStringLiteral("No transaction is active"));
    connection_->Rollback();
}

bool TDatabase::InTransaction() const { return connection_ && connection_->InTransaction(); }

void TDatabase::registerDataSet(TDataSet* dataSet) {
    if (!dataSets_.contains(dataSet)) dataSets_.append(dataSet);
}

void TDatabase::unregisterDataSet(TDataSet* dataSet) { dataSets_.removeAll(dataSet); }

}  // namespace vey
