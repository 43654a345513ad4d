// The engine: aliases, the user list, logins and the identifier check.
#include "dbfixture.h"

#include "db/engine.h"
#include "rtl/exceptions.h"
#include "win/windir.h"

#include <QDir>
#include <QFile>

using namespace vey;

// Each row pairs a text with the verdict expected of it: a letter of A to Z in either case comes
// first, then letters, digits or underscores. So "a1_b" passes, while "1ACME" and "_X" fail on
// their first character alone. Empty text is refused too.
TEST(Engine, PlainIdentifiersOnlyReachSql) {
    struct Case { const char* text; bool plain; };
    // The texts are UTF-8 bytes, which is why they are read with fromUtf8. The literal with \x84
    // is split before its B because B is a hex digit and would otherwise be taken into the escape.
    // It shows that a letter outside ASCII is refused.
    const Case cases[] = {
        {"ACME", true}, {"a1_b", true}, {"GL_SOURCE_CODE", true}, {"", false}, {"1ACME", false},
        {"_X", false}, {"AC ME", false}, {"AC-ME", false}, {"A;DROP", false}, {"A'B", false},
        {"A\"B", false}, {"\xc3\x84" "B", false}, {"A.B", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsPlainIdentifier(QString::fromUtf8(c.text)), c.plain) << c.text;
    // Every character here is allowed, so only the length can cause the refusal. PostgreSQL by
    // default keeps no more than 63 bytes of an identifier.
    EXPECT_FALSE(engine::IsPlainIdentifier(QString(64, QLatin1Char('A'))));
    EXPECT_THROW(engine::CheckPlainIdentifier(QStringLiteral("A;B"), QStringLiteral("company code")), EDBEngineError);
}

TEST(Engine, AliasesLiveInTheWindowsDirectoryOnePerSection) {
    veytest::WindowsDir win;
    engine::WriteAlias({QStringLiteral("VEY"), TDriverKind::Sqlite, QStringLiteral("/data/vey"), QString(), 1500});
    engine::WriteAlias({QStringLiteral("PG"), TDriverKind::Postgres, QString(), QStringLiteral("host=db1 dbname=vey"), 2000});
    // The same alias in another case overwrites the first: after this write, looking up "Vey"
    // gives /data/other, not /data/vey.
    engine::WriteAlias({QStringLiteral("vey"), TDriverKind::Sqlite, QStringLiteral("/data/other"), QString(), 1500});
    EXPECT_EQ(engine::ConfigFileName(), WindowsDirectory() + QStringLiteral("/VEYDB.INI"));

    const TAliasInfo a = engine::FindAlias(QStringLiteral("Vey"));
    EXPECT_EQ(a.driver, TDriverKind::Sqlite);
    EXPECT_EQ(a.path, QStringLiteral("/data/other"));  // replaced, not added
    const TAliasInfo p = engine::FindAlias(QStringLiteral("PG"));
    EXPECT_EQ(p.driver, TDriverKind::Postgres);
    EXPECT_EQ(p.connInfo, QStringLiteral("host=db1 dbname=vey"));

    QFile f(engine::ConfigFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The count compares exact bytes, so the section heading must carry the spelling of the last
    // write, "vey".
    EXPECT_EQ(f.readAll().count("[vey]") + 0, 1);

    // A try block rather than EXPECT_THROW, since both the error code and the message are
    // examined. The message must name the alias that was looked for.
    try {
        engine::FindAlias(QStringLiteral("NOPE"));
        FAIL() << "an unknown alias must raise";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), dbeUnknownAlias);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOPE")));
    }
    // A password has no place in an alias.
    EXPECT_THROW(engine::WriteAlias({QStringLiteral("X"), TDriverKind::Postgres, QString(), QStringLiteral("password=x"), 0}),
                 EDBEngineError);
}

TEST(Engine, PasswordsAreKeptOnlyAsArgon2idHashes) {
    const QString h = engine::HashPassword(QStringLiteral("TOPSECRET"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(h.contains(QStringLiteral("TOPSECRET")));
    EXPECT_TRUE(engine::VerifyPassword(h, QStringLiteral("TOPSECRET")));
    EXPECT_FALSE(engine::VerifyPassword(h, QStringLiteral("topsecret")));
    // Two hashes of one password differ, so a password can only be checked through VerifyPassword,
    // never by hashing it again and comparing.
    EXPECT_NE(engine::HashPassword(QStringLiteral("TOPSECRET")), h);  // salted

    veytest::WindowsDir win;
    QTemporaryDir data;
    engine::WriteAlias({QStringLiteral("VEY"), TDriverKind::Sqlite, data.path(), QString(), 300});
    // The alias has to be written first, because only its name is passed here. The user is stored
    // as "clerk" and found below as "CLERK": user names ignore case, passwords do not.
    engine::SetUserPassword(QStringLiteral("VEY"), QStringLiteral("clerk"), QStringLiteral("TOPSECRET"));
    // The user list is read as raw bytes, so the check does not depend on which table or column
    // holds the hash.
    QFile users(QDir(data.path()).filePath(QStringLiteral("VEYUSERS.DB")));
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    const QByteArray bytes = users.readAll();
    EXPECT_FALSE(bytes.contains("TOPSECRET"));
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    EXPECT_TRUE(engine::CheckUserPassword(engine::FindAlias(QStringLiteral("VEY")), QStringLiteral("CLERK"), QStringLiteral("TOPSECRET")));
}

TEST(Engine, NetworkUserNameComesFromTheSystem) { EXPECT_FALSE(engine::NetworkUserName().isEmpty()); }

// Adds nothing to DbTest but a suite name of its own, which lets the tests below run once per
// engine.
class EngineLogin : public DbTest {};

TEST_P(EngineLogin, WrongPasswordUnknownUserAndUnknownAliasRaiseEngineErrors) {
    // This login must work first: it shows that user_ and password_ are right, so each failure
    // below comes from the one value that was changed.
    auto good = connect(QStringLiteral("DB_GOOD"));
    EXPECT_TRUE(good->Connected());

    struct Case { QString alias, user, password; int code; };
    // A wrong password and an unknown user give the same code, dbeLogin. An empty alias counts as
    // an unknown one, not as a missing setting with a code of its own.
    const Case cases[] = {
        {QStringLiteral("VEY"), user_, password_ + QStringLiteral("X"), dbeLogin},
        {QStringLiteral("VEY"), QStringLiteral("NOBODY"), password_, dbeLogin},
        {QStringLiteral("NOALIAS"), user_, password_, dbeUnknownAlias},
        {QString(), user_, password_, dbeUnknownAlias},
    };
    for (const Case& c : cases) {
        // A new component for each case, so nothing from a failed login carries over into the
        // next.
        TDatabase db;
        db.SetDatabaseName(QStringLiteral("DB_LOGIN"));
        db.SetAliasName(c.alias);
        db.Params() << QStringLiteral("USER NAME=") + c.user << QStringLiteral("PASSWORD=") + c.password;
        try {
            db.SetConnected(true);
            ADD_FAILURE() << "login must fail for " << c.user.toStdString() << "@" << c.alias.toStdString();
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
            // No password is ever shown.
            EXPECT_FALSE(e.Message().contains(c.password)) << e.Message().toStdString();
        }
        EXPECT_FALSE(db.Connected());
    }
}

TEST_P(EngineLogin, ConnectedSetWhileLoadingConnectsInLoaded) {
    TDatabase db;
    db.BeginLoading();
    db.SetDatabaseName(QStringLiteral("DB_LOAD"));
    db.SetAliasName(QStringLiteral("VEY"));
    db.Params() << QStringLiteral("USER NAME=") + user_ << QStringLiteral("PASSWORD=") + password_;
    // Between BeginLoading and Loaded the property is only remembered, so properties may arrive in
    // any order. Loaded then makes the connection with whatever has been set by that time.
    db.setProperty("Connected", true);
    EXPECT_FALSE(db.Connected());
    db.Loaded();
    EXPECT_TRUE(db.Connected());
    // Components are found by database name regardless of case.
    EXPECT_EQ(TDatabase::Find(QStringLiteral("db_load")), &db);
}

TEST_P(EngineLogin, CompanyCodesAndTableNamesMustBePlainIdentifiers) {
    auto db = connect(QStringLiteral("DB"));
    // The names break the rule in different places: a semicolon or a space in the company part,
    // one dot too many, and a quote in the table part.
    for (const QString& name : {QStringLiteral("ACME;DROP TABLE X.GL_SOURCE_CODE"), QStringLiteral("A B.GL_SOURCE_CODE"),
                                QStringLiteral("A.B.GL_SOURCE_CODE"), QStringLiteral("ACME.GL\"X")}) {
        TTable t;
        t.SetDatabaseName(QStringLiteral("DB"));
        t.SetTableName(name);
        try {
            // The setters take any text; the name is checked on opening, and the table stays
            // inactive when it is refused.
            t.Open();
            ADD_FAILURE() << name.toStdString();
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), dbeBadName) << e.Message().toStdString();
        }
        EXPECT_FALSE(t.Active());
    }
    EXPECT_THROW(engine::CreateCompany(QStringLiteral("VEY"), QStringLiteral("X'); --")), EDBEngineError);
    // A well-formed name of a company that does not exist is a different error: dbeNoSuchTable,
    // not dbeBadName.
    TTable missing;
    missing.SetDatabaseName(QStringLiteral("DB"));
    missing.SetTableName(QStringLiteral("NOSUCH.GL_SOURCE_CODE"));
    try {
        missing.Open();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), dbeNoSuchTable) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineLogin, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
