// veydb: administration of the database engine.
//
//   veydb alias NAME sqlite DIR          an embedded alias over folder DIR
//   veydb alias NAME postgres CONNINFO   a server alias ("host=... dbname=...")
//   veydb company ALIAS CODE             creates company CODE's tables
//   veydb user ALIAS NAME                sets NAME's password, read from stdin
//   veydb sample ALIAS CODE N            adds N generated source codes
//
// The configuration file is VEYDB.INI in the Windows directory
// ($VEY_WINDOWS_DIR, else ~/.config/vey). PostgreSQL commands log in as the
// alias and the environment say (PGUSER, PGPASSWORD, ...). Passwords never
// appear on the command line, in the output or in a file in the clear.
#include "db/connection.h"
#include "db/engine.h"
#include "rtl/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTextStream>

#include <libpq-fe.h>

#include <cstdio>
#include <iostream>
#include <string>

using namespace vey;

namespace {

int usage() {
    std::cerr << "usage:\n"
                 "  veydb alias NAME sqlite DIR\n"
                 "  veydb alias NAME postgres CONNINFO\n"
                 "  veydb company ALIAS CODE\n"
                 "  veydb user ALIAS NAME        (password on standard input)\n"
                 "  veydb sample ALIAS CODE N\n";
    return 2;
}

QString readPassword() {
    std::string line;
    std::getline(std::cin, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    QString pw = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    return pw;
}

// A server role: the verifier is computed here, so the password itself never
// travels in a statement the server could log.
void setServerRole(const QString& aliasName, const QString& name, const QString& password) {
    engine::CheckPlainIdentifier(name, QStringLiteral("user name"));
    auto conn = dbi::Connection::Open(engine::FindAlias(aliasName), QString(), QString(), false);
    const QVariant handle = conn->Db().driver()->handle();
    if (const QByteArray type(handle.typeName()); !type.contains("PGconn") && !type.contains("pg_conn"))
        throw EDBEngineError(QStringLiteral("No server connection handle (%1)").arg(QString::fromLatin1(handle.typeName())));
    PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
    const QByteArray role = name.toLower().toUtf8();
    QByteArray pw = password.toUtf8();
    char* verifier = PQencryptPasswordConn(pg, pw.constData(), role.constData(), nullptr);
    std::fill(pw.begin(), pw.end(), '\0');
    if (!verifier) throw EDBEngineError(QString::fromUtf8(PQerrorMessage(pg)).trimmed());
    const QString v = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    QSqlQuery exists = conn->Run(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name.toLower()});
    const bool known = exists.next();
    exists.finish();
    QSqlQuery text = conn->Run(known ? QStringLiteral("SELECT format('ALTER ROLE %I LOGIN PASSWORD %L', ?::text, ?::text)")
                                     : QStringLiteral("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', ?::text, ?::text)"),
                               {name.toLower(), v});
    if (!text.next()) throw EDBEngineError(QStringLiteral("Cannot build the role statement"));
    const QString statement = text.value(0).toString();
    text.finish();
    conn->Run(statement, {}, QStringLiteral("Cannot set the role"));
}

int run(const QStringList& a) {
    if (a.size() < 2) return usage();
    const QString cmd = a[1];
    if (cmd == QLatin1String("alias") && a.size() == 5) {
        TAliasInfo alias;
        alias.name = a[2];
        const QString driver = a[3].toLower();
        if (driver == QLatin1String("sqlite")) {
            alias.driver = TDriverKind::Sqlite;
            alias.path = QDir(a[4]).absolutePath();
            if (!QDir().mkpath(alias.path)) throw EDBEngineError(QStringLiteral("Cannot create folder ") + alias.path);
        } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
            alias.driver = TDriverKind::Postgres;
            alias.connInfo = a[4];
        } else {
            return usage();
        }
        engine::WriteAlias(alias);
        std::cout << "alias " << alias.name.toStdString() << " written to " << engine::ConfigFileName().toStdString() << "\n";
        return 0;
    }
    if (cmd == QLatin1String("company") && a.size() == 4) {
        engine::CreateCompany(a[2], a[3]);
        std::cout << "company " << a[3].toUpper().toStdString() << " ready in alias " << a[2].toStdString() << "\n";
        return 0;
    }
    if (cmd == QLatin1String("user") && a.size() == 4) {
        const QString password = readPassword();
        if (engine::FindAlias(a[2]).driver == TDriverKind::Postgres)
            setServerRole(a[2], a[3], password);
        else
            engine::SetUserPassword(a[2], a[3], password);
        std::cout << "user " << a[3].toUpper().toStdString() << " set\n";
        return 0;
    }
    if (cmd == QLatin1String("sample") && a.size() == 5) {
        bool ok = false;
        const qint64 n = a[4].toLongLong(&ok);
        if (!ok || n < 0) return usage();
        QElapsedTimer timer;
        timer.start();
        const qint64 added = engine::AddSampleRows(a[2], a[3], n, 50000, [&](qint64 done) {
            std::cout << "committed " << done << " of " << n << "\n" << std::flush;
        });
        std::cout << "added " << added << " rows in " << timer.elapsed() / 1000.0 << " s\n";
        return 0;
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const Exception& e) {
        std::cerr << "veydb: " << e.Message().toStdString() << "\n";
        return 1;
    }
}
