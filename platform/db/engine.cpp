/*
 * Reads and writes database aliases in the INI file and keeps the login list of SQLite aliases. An
 * alias goes from the file through FindAlias into a TAliasInfo, which the login calls hand to
 * dbi::Connection::Open; each of those calls opens its own connection. Passwords pass through
 * HashPassword on the way in and VerifyPassword on the way back, and both start libsodium first.
 * User names are upper-cased in the storing, deleting and checking calls alike, so those three
 * must keep the same folding. Bad input and failed calls are raised as EDBEngineError.
 */
#include "db/engine.h"

#include "db/connection.h"
#include "rtl/exceptions.h"
#include "win/inifiles.h"
#include "win/windir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

#include <sodium.h>

#include <pwd.h>
#include <unistd.h>

namespace vey::engine {

QString ConfigFileName() { return WindowsDirectory() + QStringLiteral("/VEYDB.INI"); }

// Compares against ASCII ranges instead of using QChar::isLetter, so accented and other non-Latin
// letters are refused. GL_1 passes; 1GL and _GL fail, because the first character must be a
// letter.
bool IsPlainIdentifier(const QString& text) {
    if (text.isEmpty() || text.size() > 63) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (i == 0 ? !letter : !(letter || digit || c == '_')) return false;
    }
    return true;
}

// The parameter what names the kind of text in the message, such as "alias name". The rejected
// text is cut to 64 characters so that a huge input cannot flood the message.
void CheckPlainIdentifier(const QString& text, const QString& what) {
    if (!IsPlainIdentifier(text))
        throw EDBEngineError(QStringLiteral("Invalid %1: '%2'. Only letters, digits and underscores, "
                                            "starting with a letter, are allowed.")
                                 .arg(what, text.left(64)),
                             dbeBadName);
}

namespace {

// A file that cannot be opened reads as empty, so FindAlias then reports an unknown alias instead
// of a file error.
QByteArray readConfig() {
    QFile f(ConfigFileName());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

TAliasInfo FindAlias(const QString& name) {
    const QByteArray contents = readConfig();
    // Upper-casing lets the file spell the driver in any case: "postgresql" still reaches the
    // Postgres branch below. A missing section and a section without DRIVER both give empty text
    // and the same error.
    const QString driver = ReadProfileString(contents, name, QStringLiteral("DRIVER"), QString()).toUpper();
    if (name.trimmed().isEmpty() || driver.isEmpty())
        throw EDBEngineError(QStringLiteral("Unknown database alias: '%1'").arg(name), dbeUnknownAlias);
    TAliasInfo a;
    a.name = name;
    if (driver == QLatin1String("SQLITE")) {
        a.driver = TDriverKind::Sqlite;
        a.path = ReadProfileString(contents, name, QStringLiteral("PATH"), QString());
        if (a.path.isEmpty())
            throw EDBEngineError(QStringLiteral("Alias '%1' names no PATH").arg(name), dbeUnknownAlias);
    } else if (driver == QLatin1String("POSTGRES") || driver == QLatin1String("POSTGRESQL")) {
        a.driver = TDriverKind::Postgres;
        a.connInfo = ReadProfileString(contents, name, QStringLiteral("CONNINFO"), QString());
    } else {
        throw EDBEngineError(QStringLiteral("Alias '%1' names an unknown driver: '%2'").arg(name, driver),
                             dbeUnknownAlias);
    }
    bool ok = false;
    // A missing or non-numeric timeout leaves ok false and a negative one fails the range test, so
    // the default of TAliasInfo stays. Zero is accepted as a real setting.
    const int timeout = ReadProfileString(contents, name, QStringLiteral("BUSY TIMEOUT"), QString()).toInt(&ok);
    if (ok && timeout >= 0) a.busyTimeoutMs = timeout;
    return a;
}

void WriteAlias(const TAliasInfo& alias) {
    CheckPlainIdentifier(alias.name, QStringLiteral("alias name"));
    // A line break inside a value would start a new line in the file, which could then be read as
    // another key or section header.
    for (const QString& v : {alias.path, alias.connInfo})
        if (v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')))
            throw EDBEngineError(QStringLiteral("Alias settings must be one line each"), dbeBadName);
    if (alias.connInfo.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        throw EDBEngineError(QStringLiteral("An alias must not hold a password"), dbeBadName);

    // Keep every other section as it stands; replace this alias's section.
    const QStringList lines = QString::fromUtf8(readConfig()).split(QLatin1Char('\n'));
    QStringList out;
    // Starts false so that lines ahead of the first section header are kept. Each header then
    // decides afresh for the lines below it, up to the next header.
    bool skipping = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            skipping = line.mid(1, line.size() - 2).trimmed().compare(alias.name, Qt::CaseInsensitive) == 0;
        // Lines go out untrimmed; trimming serves only to recognise headers. With alias VEY, a
        // section headed "[ vey ]" is left out whole, its comments included, and the new one is
        // appended at the end.
        if (!skipping) out << raw;
    }
    while (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    // Trailing blank lines were just removed, so exactly one blank line separates the sections
    // however often the file is rewritten.
    if (!out.isEmpty()) out << QString();
    out << QStringLiteral("[%1]").arg(alias.name);
    if (alias.driver == TDriverKind::Sqlite) {
        out << QStringLiteral("DRIVER=SQLITE") << QStringLiteral("PATH=%1").arg(alias.path);
    } else {
        out << QStringLiteral("DRIVER=POSTGRES") << QStringLiteral("CONNINFO=%1").arg(alias.connInfo);
    }
    out << QStringLiteral("BUSY TIMEOUT=%1").arg(alias.busyTimeoutMs) << QString();

    QDir().mkpath(WindowsDirectory());
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // write leaves the old configuration in place.
    QSaveFile f(ConfigFileName());
    if (!f.open(QIODevice::WriteOnly) || f.write(out.join(QLatin1Char('\n')).toUtf8()) < 0 || !f.commit())
        throw EDBEngineError(QStringLiteral("Cannot write %1: %2").arg(ConfigFileName(), f.errorString()));
}

QString NetworkUserName() {
    // Looks up the effective user ID in the system's user database. USER is only the fallback, and
    // the result is empty when that is unset too.
    if (const struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

namespace {

void ensureSodium() {
    // The static runs sodium_init once per process and remembers the outcome, so after a failure
    // each later call raises as well. A return of 1 means already initialised, hence the test for
    // >= 0.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw EDBEngineError(QStringLiteral("The password library cannot start"));
}

// Stops the user list calls before they open a connection when the alias is a PostgreSQL one,
// whose logins are server roles.
TAliasInfo sqliteAlias(const QString& name) {
    TAliasInfo a = FindAlias(name);
    if (a.driver != TDriverKind::Sqlite)
        throw EDBEngineError(QStringLiteral("Alias '%1' keeps its logins in the server").arg(name), dbeGeneral);
    return a;
}

}  // namespace

// The resulting string carries its own random salt and cost settings, so hashing one password
// twice gives two different strings. Compare through VerifyPassword, never by equality.
QString HashPassword(const QString& password) {
    ensureSodium();
    QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before rc is checked, so the path that throws clears this copy too.
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    if (rc != 0) throw EDBEngineError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& hash, const QString& password) {
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    QByteArray pw = password.toUtf8();
    // Salt and cost are read from the hash string itself, so hashes made with other limits still
    // verify. An empty or malformed hash gives false.
    const bool ok = crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
    sodium_memzero(pw.data(), static_cast<size_t>(pw.size()));
    return ok;
}

void SetUserPassword(const QString& aliasName, const QString& userName, const QString& password) {
    const TAliasInfo alias = sqliteAlias(aliasName);
    if (userName.trimmed().isEmpty() || userName.size() > 40)
        throw EDBEngineError(QStringLiteral("A user name has 1 to 40 characters"), dbeBadName);
    if (password.isEmpty()) throw EDBEngineError(QStringLiteral("A password must not be empty"), dbeBadName);
    // Hashing is slow on purpose; doing it before Open keeps the connection from being held
    // meanwhile.
    const QString hash = HashPassword(password);
    auto conn = dbi::Connection::Open(alias, QString(), QString(), false);
    // One statement both adds a user and changes a password. The conflict clause needs USER_NAME
    // to be unique in VEY_USERS.
    conn->Run(QStringLiteral("INSERT INTO VEY_USERS (USER_NAME, PASSWORD_HASH) VALUES (?, ?) "
                             "ON CONFLICT (USER_NAME) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH"),
              {userName.toUpper(), hash}, QStringLiteral("Cannot store the user"));
}

bool RemoveUser(const QString& aliasName, const QString& userName) {
    const TAliasInfo alias = sqliteAlias(aliasName);
    auto conn = dbi::Connection::Open(alias, QString(), QString(), false);
    QSqlQuery q = conn->Run(QStringLiteral("DELETE FROM VEY_USERS WHERE USER_NAME = ?"), {userName.toUpper()});
    // False means that no row had this name, which is not treated as an error.
    return q.numRowsAffected() > 0;
}

bool CheckUserPassword(const TAliasInfo& alias, const QString& userName, const QString& password) {
    QString hash;
    {
        // The inner block ends the query and releases conn before the slow hash check begins.
        auto conn = dbi::Connection::Open(alias, QString(), QString(), false);
        QSqlQuery q = conn->Run(QStringLiteral("SELECT PASSWORD_HASH FROM VEY_USERS WHERE USER_NAME = ?"),
                                {userName.toUpper()});
        if (q.next()) hash = q.value(0).toString();
    }
    // An unknown user costs the same as a wrong password.
    static const QString dummy = HashPassword(QStringLiteral("not a password of anyone"));
    const bool ok = VerifyPassword(hash.isEmpty() ? dummy : hash, password);
    // The second test matters: without it, someone giving an unknown name and the dummy's password
    // would be let in.
    return ok && !hash.isEmpty();
}

}  // namespace vey::engine
