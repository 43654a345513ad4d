// Queries: SQL lines replaced by index, typed parameters, a read-only result
// that streams.
#include "dbfixture.h"

#include "db/datasource.h"
#include "db/engine.h"
#include "db/query.h"
#include "rtl/exceptions.h"

#include <vector>

using namespace vey;

// Runs each test below against both engines, with the company made by DbTest. Components find
// their connection by database name, so a test keeps the TDatabase that connect returns alive for
// as long as its queries and tables are in use.
class Query : public DbTest {};

TEST_P(Query, SetupLoadAndSaveThroughReplacedLinesAndTypedParameters) {
    auto db = connect(QStringLiteral("DB_SETUP"));
    TQuery load;
    load.SetDatabaseName(QStringLiteral("DB_SETUP"));
    load.SQL() << QStringLiteral("SELECT FIELD_DESC,") << QStringLiteral("  ALPHANUM, ") << QStringLiteral("  NUM, ")
               << QStringLiteral("  REAL_NUM,") << QStringLiteral("  DATE1, ") << QStringLiteral("  DATE2 ") << QStringLiteral("FROM ")
               << QStringLiteral("OWNER") << QStringLiteral(".VEY_CONTROL") << QStringLiteral("WHERE MODULE = 'GL' and ")
               << QStringLiteral("CONTROL_NO BETWEEN 1 AND 4") << QStringLiteral("ORDER BY CONTROL_NO");
    // Lines count from 0, so index 7 is the OWNER line. The schema and ".VEY_CONTROL" stand on
    // separate lines, which SQL accepts because white space may come before the dot. Adding a line
    // above OWNER would shift the index.
    load.SQL()[7] = company_;
    load.Open();
    EXPECT_FALSE(load.CanModify());
    EXPECT_EQ(load.Fields(1)->AsString(), QStringLiteral("Live"));
    load.Next();
    EXPECT_EQ(load.Fields(1)->AsString(), QStringLiteral("No"));
    load.Next();
    load.Next();
    // This is the fourth row, after three calls of Next. Its text is NULL and its number 1.0, so
    // IsNull is a matter of the single field, not of the row.
    EXPECT_TRUE(load.Fields(1)->IsNull());
    EXPECT_EQ(load.Fields(3)->AsFloat(), 1.0);
    load.Next();  // past the last row: the last stays current
    EXPECT_TRUE(load.Eof());
    EXPECT_EQ(load.Fields(3)->AsFloat(), 1.0);
    EXPECT_THROW(load.Edit(), EDatabaseError);
    load.Close();

    TQuery save;
    save.SetDatabaseName(QStringLiteral("DB_SETUP"));
    save.SQL() << QStringLiteral("UPDATE ") << QStringLiteral("OWNER") << QStringLiteral(".VEY_CONTROL")
               << QStringLiteral("SET REAL_NUM = :rnum") << QStringLiteral("WHERE MODULE = 'GL' AND CONTROL_NO = :ctrl");
    save.SQL()[1] = company_;
    // The parameters are taken from the :names in the SQL text, numbered in order of appearance:
    // rnum is 0 and ctrl is 1.
    EXPECT_EQ(save.ParamCount(), 2);
    EXPECT_EQ(save.Params(0)->Name(), QStringLiteral("rnum"));
    EXPECT_THROW(save.ExecSQL(), EDatabaseError);  // no values yet
    // RNUM finds :rnum, as names ignore case. The value is beyond a 32-bit integer (at most
    // 2147483647) and is not exact in single precision, so it comes back equal only if it is
    // carried as a double all the way.
    save.ParamByName(QStringLiteral("RNUM"))->SetAsFloat(123456789012.0);
    save.ParamByName(QStringLiteral("ctrl"))->SetAsInteger(4);
    save.ExecSQL();
    EXPECT_EQ(save.RowsAffected(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT REAL_NUM FROM {C}.VEY_CONTROL WHERE CONTROL_NO = 4")).toDouble(), 123456789012.0);
    // Only ctrl changes; rnum keeps its value from the first run, so the statement can run again
    // without setting every parameter.
    save.ParamByName(QStringLiteral("ctrl"))->SetAsInteger(99);
    save.ExecSQL();
    EXPECT_EQ(save.RowsAffected(), 0);  // a missing row changes nothing and is no error
    // The name must occur in this query's own SQL. The query below does have :alpha, but this one
    // does not.
    EXPECT_THROW(save.ParamByName(QStringLiteral("alpha")), EDatabaseError);

    // A text parameter never changes what the statement does.
    TQuery text;
    text.SetDatabaseName(QStringLiteral("DB_SETUP"));
    text.SQL() << QStringLiteral("UPDATE ") + company_ + QStringLiteral(".VEY_CONTROL SET ALPHANUM = :alpha WHERE MODULE = 'GL' AND CONTROL_NO = :ctrl");
    // The quote in this value would end the literal if the value were pasted into the SQL. As a
    // parameter it is plain data: the four rows remain and the text is stored unchanged.
    text.ParamByName(QStringLiteral("alpha"))->SetAsString(QStringLiteral("x'; DELETE FROM VEY_CONTROL; --"));
    text.ParamByName(QStringLiteral("ctrl"))->SetAsInteger(2);
    text.ExecSQL();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.VEY_CONTROL")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ALPHANUM FROM {C}.VEY_CONTROL WHERE CONTROL_NO = 2")),
              QStringLiteral("x'; DELETE FROM VEY_CONTROL; --"));

    // Engine failures come as engine errors with the engine's text.
    TQuery bad;
    bad.SetDatabaseName(QStringLiteral("DB_SETUP"));
    bad.SQL() << QStringLiteral("SELECT NO_SUCH_COLUMN FROM ") + company_ + QStringLiteral(".VEY_CONTROL");
    try {
        bad.Open();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        // PostgreSQL folds unquoted names to lower case and SQLite repeats them as written, so the
        // comparison ignores case.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no_such_column"), Qt::CaseInsensitive)) << e.Message().toStdString();
    }
    EXPECT_FALSE(bad.Active());
}

TEST_P(Query, SearchListScansInOrderAndLocatesLikeTheDialog) {
    // With the three codes added next this makes 503 rows. The expected order is A1, B2, the 500
    // samples, then b3: lower case sorts after the capitals, and an order that ignored case would
    // put b3 right after B2.
    engine::AddSampleRows(QStringLiteral("VEY"), company_, 500, 200);
    addCodes({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("b3")});
    auto db = connect(QStringLiteral("DB_SRCH"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("DB_SRCH"));
    q.SQL() << QStringLiteral("SELECT DISTINCT source_code, source_desc") << QStringLiteral("FROM ") << QString()
            << QStringLiteral(".gl_source_code ") << QStringLiteral("ORDER BY source_code");
    q.SQL()[2] = company_;
    // Fields created on the query before Loaded are bound to the result columns by name when it
    // opens, so these pointers can be used directly instead of looking up the field for each row.
    auto* codeField = new TStringField(&q);
    codeField->SetFieldName(QStringLiteral("SOURCE_CODE"));
    codeField->SetSize(10);
    auto* desc = new TStringField(&q);
    desc->SetFieldName(QStringLiteral("SOURCE_DESC"));
    q.Loaded();
    q.Open();
    // Locate B: scan from the first row while the code is less.
    q.DisableControls();
    q.First();
    while (!q.Eof() && codeField->AsString() < QStringLiteral("B")) q.Next();
    q.EnableControls();
    // A1 is less than B and is passed over; B2 is not, so the scan stops there.
    EXPECT_EQ(codeField->AsString(), QStringLiteral("B2"));
    int rows = 0;
    for (q.First(); !q.Eof(); q.Next()) ++rows;
    EXPECT_EQ(rows, 503);
    // Running past the end leaves the last row current, so the field still reads b3 after the
    // loop.
    EXPECT_EQ(codeField->AsString(), QStringLiteral("b3"));
    q.Last();
    EXPECT_EQ(codeField->AsString(), QStringLiteral("b3"));
    q.Prior();
    EXPECT_EQ(codeField->AsString(), engine::SampleCode(500));
    // Refreshing a query goes back to its first row; it does not keep the place, which was the
    // last sample code.
    q.Refresh();
    EXPECT_EQ(codeField->AsString(), QStringLiteral("A1"));
}

// The search dialog's grid sizes its columns by the fields it declares; a
// query's result column says little about its width (SQLite says nothing),
// so a declared size must survive the open.
TEST_P(Query, PersistentFieldsKeepTheirDeclaredSizeAndUndeclaredOnesFollowTheResult) {
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB_SRCH"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("DB_SRCH"));
    q.SQL() << QStringLiteral("SELECT source_code, source_desc, source_note FROM ") + company_ +
                   QStringLiteral(".gl_source_code ORDER BY source_code");
    // A declared size of 0 means undeclared. The 4 for SOURCE_DESC is shorter than the stored
    // "Desc AA" with its 7 characters, so a size taken from the data would show up as a failure.
    struct Case {
        const char* name;
        int declared;
        int displayWidth;
    } cases[] = {{"SOURCE_CODE", 10, 0}, {"SOURCE_DESC", 4, 0}, {"SOURCE_NOTE", 0, 0}};
    std::vector<TStringField*> fields;
    for (const Case& c : cases) {
        auto* f = new TStringField(&q);
        f->SetFieldName(QString::fromLatin1(c.name));
        f->SetSize(c.declared);
        fields.push_back(f);
    }
    q.Loaded();
    for (int round = 0; round < 2; ++round) {  // a reopen reads the sizes the same way
        q.Open();
        for (size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            if (cases[i].declared > 0)
                EXPECT_EQ(fields[i]->Size(), cases[i].declared);
            else
                EXPECT_GT(fields[i]->Size(), 0);
            // No display width is set on the fields, so it must follow the size, declared or not.
            EXPECT_EQ(fields[i]->DisplayWidth(), fields[i]->Size());
        }
        EXPECT_EQ(fields[0]->AsString(), QStringLiteral("AA"));
        q.Close();
    }
}

// A table's cursor reads its rows past Qt's driver; every kind of value must
// read as a query (through the driver) reads it.
TEST_P(Query, ATableReadsEveryKindOfValueAsAQueryDoes) {
    // SQLite has no boolean storage class and keeps truth values as integers 0 and 1.
    const QString boolType = postgres() ? QStringLiteral("boolean") : QStringLiteral("integer");
    exec(QStringLiteral("CREATE TABLE {C}.KINDS (K varchar(10) NOT NULL PRIMARY KEY, I integer, B bigint, F double precision, "
                        "T varchar(20), X text, C char(4), L %1)").arg(boolType));
    // The values are those a reader easily spoils. The first bigint is -(2^53 + 1), which a double
    // cannot hold; -0.1 has no exact binary form; the text has letters outside ASCII; and "ab" in
    // a char(4) column is padded to four characters by PostgreSQL. Row c has no numbers at all.
    const QVariantList rows[] = {
        {QStringLiteral("a"), 42, Q_INT64_C(-9007199254740993), 1.25, QStringLiteral("gr\u00fc\u00dfe \u20ac"), QStringLiteral("it's"),
         QStringLiteral("ab"), true},
        {QStringLiteral("b"), -7, Q_INT64_C(0), -0.1, QString(), QStringLiteral(""), QString(), false},
        {QStringLiteral("c"), QVariant(), QVariant(), QVariant(), QString(), QString(), QString(), QVariant()},
    };
    for (const QVariantList& r : rows) exec(QStringLiteral("INSERT INTO {C}.KINDS VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), r);
    auto db = connect(QStringLiteral("DB"));
    // The table and the query are declared after db and so are destroyed before the connection
    // they read through.
    TTable t;
    t.SetDatabaseName(QStringLiteral("DB"));
    t.SetTableName(company_ + QStringLiteral(".KINDS"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("DB"));
    // The columns are named in the order of CREATE TABLE and the rows sorted by the primary key,
    // so row n and column c mean the same in both data sets.
    q.SQL() << QStringLiteral("SELECT K, I, B, F, T, X, C, L FROM ") + company_ + QStringLiteral(".KINDS ORDER BY K");
    t.Open();
    q.Open();
    // Fatal on a mismatch, since the loop uses one column index for both.
    ASSERT_EQ(t.FieldCount(), q.FieldCount());
    // Both cursors step together. The assertion inside catches a table that ends early, and the
    // Eof check after the loop one that has rows left over.
    for (int row = 0; !q.Eof(); ++row, t.Next(), q.Next()) {
        ASSERT_FALSE(t.Eof());
        for (int c = 0; c < q.FieldCount(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(q.Fields(c)->FieldName()).toStdString());
            EXPECT_EQ(t.Fields(c)->IsNull(), q.Fields(c)->IsNull());
            EXPECT_EQ(t.Fields(c)->AsString(), q.Fields(c)->AsString());
        }
        // Compared as 64-bit integers: through a double, -9007199254740993 would become
        // -9007199254740992 on both sides and a loss would go unnoticed.
        EXPECT_EQ(t.FieldByName(QStringLiteral("B"))->Value().toLongLong(), q.FieldByName(QStringLiteral("B"))->Value().toLongLong());
        EXPECT_EQ(t.FieldByName(QStringLiteral("F"))->AsFloat(), q.FieldByName(QStringLiteral("F"))->AsFloat());
    }
    EXPECT_TRUE(t.Eof());
    // And the cursor finds its rows again by the values it read.
    t.Last();
    EXPECT_EQ(t.FieldByName(QStringLiteral("K"))->AsString(), QStringLiteral("c"));
    t.Prior();
    EXPECT_EQ(t.FieldByName(QStringLiteral("K"))->AsString(), QStringLiteral("b"));
    EXPECT_TRUE(t.FindKey({QStringLiteral("a")}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("I"))->AsInteger(), 42);
    // Posting has to find the row again by its key, so this also shows that the key read by the
    // cursor matches the stored one. The result is then read back with separate SQL, not from the
    // table's own buffer.
    t.Edit();
    t.FieldByName(QStringLiteral("F"))->SetAsFloat(2.5);
    t.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT F FROM {C}.KINDS WHERE K = 'a'")).toDouble(), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, Query, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
