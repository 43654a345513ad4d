// Tables: the keyset cursor, record commands, key search, ranges, fields
// and the optimistic update, on every engine.
#include "dbfixture.h"

#include "db/datalink.h"
#include "db/datasource.h"
#include "db/engine.h"
#include "rtl/exceptions.h"

#include <functional>

using namespace vey;

namespace {

// Relies on Next setting Eof when it fails to move, not when it reaches the last record, so the
// last code is still collected. It leaves the table on the last record with Eof set. On an empty
// table Eof is already true after First and the list stays empty.
QStringList walkForward(TTable& t) {
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) out << t.FieldByName(QStringLiteral("SOURCE_CODE"))->AsString();
    return out;
}

// The mirror of walkForward: Bof has to stay clear when a Prior arrives on the first record, or
// that record would be missing from the list. The table is left on the first record, so a test
// that needs another place must move again.
QStringList walkBackward(TTable& t) {
    QStringList out;
    for (t.Last(); !t.Bof(); t.Prior()) out << t.FieldByName(QStringLiteral("SOURCE_CODE"))->AsString();
    return out;
}

// Gives an empty string on an empty table and on a freshly inserted record, which the tests use to
// recognise a blank current record.
QString code(TDataSet& t) { return t.FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(); }

// A grid-like link that shows `rows` records.
class RowsLink : public TDataLink {
public:
    explicit RowsLink(int rows) { SetBufferCount(rows); }
    // Field reads follow the link's active record, so shifting it through the window reads the
    // buffered rows without moving the table.
    QStringList rows() {
        QStringList out;
        const int saved = ActiveRecord();
        for (int i = 0; i < RecordCount(); ++i) {
            SetActiveRecord(i);
            out << DataSet()->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString();
        }
        // Without putting the active row back, the table's fields would go on showing the last row
        // of the window instead of the current record.
        SetActiveRecord(saved);
        return out;
    }
};

}  // namespace

// The parameter is the engine, so a test body runs once for each engine listed at the end of the
// file. The subclass adds nothing but the suite name; the company, the connections and the cleanup
// come from DbTest.
class Table : public DbTest {};

TEST_P(Table, MovesInKeyOrderByCharacterCodeWithPlatformBofAndEof) {
    // Upper before lower case, '_' between them, shorter before longer.
    addCodes({QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("A_"),
              QStringLiteral("Z"), QStringLiteral("a")});
    // The table finds its database by this name alone, so the returned object must stay in scope
    // for as long as the table is used, even where the variable is not mentioned again.
    auto db = connect(QStringLiteral("DB_GL_SOURCE_CODE"));
    auto t = sourceTable(QStringLiteral("DB_GL_SOURCE_CODE"));
    t->Open();
    EXPECT_TRUE(t->Bof());
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(code(*t), QStringLiteral("A"));
    // The codes of the characters decide: 'A' is 65, 'B' 66, 'Z' 90, '_' 95 and 'a' 97. So AB
    // comes before A_ (66 against 95), and both come before B because the first character already
    // differs. A locale's collation would give another order.
    const QStringList order = {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("A_"), QStringLiteral("B"),
                               QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(walkForward(*t), order);
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(walkBackward(*t), reversed);

    // Next at the last record sets EOF and stays; Prior clears it.
    t->Last();
    // Last sets EOF at once, whereas a Next that arrives on the last record leaves it clear until
    // one more Next.
    EXPECT_TRUE(t->Eof());
    EXPECT_FALSE(t->Bof());
    t->Next();
    EXPECT_EQ(code(*t), QStringLiteral("b"));
    t->Prior();
    EXPECT_FALSE(t->Eof());
    EXPECT_EQ(code(*t), QStringLiteral("a"));
    // Prior onto the first record leaves BOF clear until one more Prior.
    t->First();
    t->Next();
    t->Prior();
    EXPECT_FALSE(t->Bof());
    t->Prior();
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(code(*t), QStringLiteral("A"));
    // MoveBy returns the distance really moved: from A over AB and A_ to B is the full 3. The call
    // below asks for 10 back, finds 3 records before B, returns -3 and sets BOF as a Prior on the
    // first record would.
    EXPECT_EQ(t->MoveBy(3), 3);
    EXPECT_EQ(code(*t), QStringLiteral("B"));
    EXPECT_EQ(t->MoveBy(-10), -3);
    EXPECT_TRUE(t->Bof());
}

TEST_P(Table, StepsAcrossManyReadAheadBatchesBothWays) {
    // 250 rows are more than the cursor is expected to fetch at once, so the walks have to
    // continue from the last key fetched, in either direction, without skipping or repeating a
    // record.
    engine::AddSampleRows(QStringLiteral("VEY"), company_, 250, 200);
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    QStringList expected;
    for (int i = 1; i <= 250; ++i) expected << engine::SampleCode(i);
    EXPECT_EQ(walkForward(*t), expected);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walkBackward(*t), expected);
    // Zig-zag near a batch boundary reads every record once more, in order.
    t->First();
    // From record 1 the moves lead to 41, then 6, then 76. The turn back and the turn forward
    // again both have to start from the current record, not from the end of what was already read.
    t->MoveBy(40);
    t->MoveBy(-35);
    t->MoveBy(70);
    EXPECT_EQ(code(*t), engine::SampleCode(76));
}

TEST_P(Table, EmptyTableHasBofAndEofAndEditInserts) {
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->Eof());
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(code(*t), QString());
    EXPECT_THROW(t->Delete(), EDatabaseError);
    // With no record to edit, Edit turns into an insert, so the Post that follows adds a row
    // instead of updating one.
    t->Edit();
    EXPECT_EQ(t->State(), dsInsert);
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("NEW"));
    t->Post();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(code(*t), QStringLiteral("NEW"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")), QStringLiteral("1"));
}

TEST_P(Table, InsertPostCancelAndDeleteWithTheirEvents) {
    addCodes({QStringLiteral("AA"), QStringLiteral("CC")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    QStringList events;
    t->OnNewRecord = [&](TDataSet*) { events << QStringLiteral("new"); };
    t->AfterPost = [&](TDataSet*) { events << QStringLiteral("afterPost"); };
    t->AfterCancel = [&](TDataSet*) { events << QStringLiteral("afterCancel"); };
    // Shared by reference with the handler below, so the test can switch the answer from no to yes
    // between two deletes.
    bool confirm = false;
    t->BeforeDelete = [&](TDataSet*) {
        events << QStringLiteral("beforeDelete");
        // Abort throws EAbort, which leaves Delete before the row is removed. The event is noted
        // first, so a refused delete still shows up in the list checked at the end.
        if (!confirm) Abort();
    };
    t->Open();
    t->Insert();
    EXPECT_EQ(t->State(), dsInsert);
    EXPECT_EQ(code(*t), QString());
    // Sixteen characters go into a ten character column, so the last six, "G_CODE", are dropped.
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("BB_TOO_LONG_CODE"));
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("Bank"));
    t->Post();
    // The code is cut to its ten characters; the new record is current.
    EXPECT_EQ(code(*t), QStringLiteral("BB_TOO_LON"));
    EXPECT_EQ(walkForward(*t), (QStringList{QStringLiteral("AA"), QStringLiteral("BB_TOO_LON"), QStringLiteral("CC")}));

    // Starting from a known record lets the Cancel below be checked: the table must be back on AA,
    // not on a neighbour of the place where XX would have sorted.
    t->First();
    t->Insert();
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("XX"));
    t->Cancel();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(code(*t), QStringLiteral("AA"));

    // A declined confirmation (the silent abort) keeps the record.
    EXPECT_THROW(t->Delete(), EAbort);
    EXPECT_EQ(code(*t), QStringLiteral("AA"));
    confirm = true;
    t->Delete();
    EXPECT_EQ(code(*t), QStringLiteral("BB_TOO_LON"));  // the next one
    // The last record is CC. Deleting it leaves no successor, so the record before it becomes
    // current.
    t->Last();
    t->Delete();
    EXPECT_EQ(code(*t), QStringLiteral("BB_TOO_LON"));  // no next: the one before
    EXPECT_TRUE(t->Eof() || !t->IsEmpty());
    // One posted insert and one cancelled insert give a pair of events each. The three
    // beforeDelete entries are the refused delete of AA, its repetition and the delete of CC.
    EXPECT_EQ(events, (QStringList{QStringLiteral("new"), QStringLiteral("afterPost"), QStringLiteral("new"),
                                   QStringLiteral("afterCancel"), QStringLiteral("beforeDelete"),
                                   QStringLiteral("beforeDelete"), QStringLiteral("beforeDelete")}));
    // Two rows at the start, one posted and two deleted leave one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")), QStringLiteral("1"));
}

TEST_P(Table, RequiredFieldsAndKeyViolationsAreRefusedAndTheEditStays) {
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    EXPECT_TRUE(t->FieldByName(QStringLiteral("SOURCE_CODE"))->Required());
    EXPECT_FALSE(t->FieldByName(QStringLiteral("SOURCE_DESC"))->Required());
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_DESC"))->Size(), 30);
    // This one insert lives through two refused posts and succeeds on the third, so the
    // description typed here must survive both failures.
    t->Insert();
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("no code"));
    try {
        t->Post();
        // Reached only when Post does not throw; without it a missing refusal would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'SOURCE_CODE' must have a value"));
    }
    EXPECT_EQ(t->State(), dsInsert);
    // AA is already in the table. The required check is now satisfied, and the refusal has to come
    // from the engine's primary key, reported as a key violation.
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("AA"));
    try {
        t->Post();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), dbeKeyViolation);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Key violation"))) << e.Message().toStdString();
    }
    // The record is still being inserted, so the user can correct the key and post again without
    // retyping the other fields.
    EXPECT_EQ(t->State(), dsInsert);
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_DESC"))->AsString(), QStringLiteral("no code"));
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("AB"));
    t->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = ?"), {QStringLiteral("AB")}),
              QStringLiteral("no code"));
    // Writing a field outside an editing state is refused.
    EXPECT_THROW(t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("x")), EDatabaseError);
    // On a closed table there is no current record to move from or to post, and both calls throw
    // instead of doing nothing.
    t->Close();
    EXPECT_THROW(t->Next(), EDatabaseError);
    EXPECT_THROW(t->Post(), EDatabaseError);
}

TEST_P(Table, AMovePostsAChangedRecordCancelsAnUnchangedOneAndCloseDropsTheEdit) {
    addCodes({QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    t->Edit();
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("changed"));
    // Leaving the record is what saves it: Next posts the changed AA first and then moves on to
    // BB.
    t->Next();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(code(*t), QStringLiteral("BB"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'")), QStringLiteral("changed"));

    t->Insert();  // unchanged insert: the move drops it
    t->Last();
    EXPECT_EQ(code(*t), QStringLiteral("CC"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")), QStringLiteral("3"));

    // Close differs from a move: the pending change is thrown away, so CC keeps the "Desc CC" that
    // addCodes gave it.
    t->Edit();
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("dropped"));
    t->Close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'CC'")), QStringLiteral("Desc CC"));
}

TEST_P(Table, KeySearchGoesToTheNearestRecord) {
    addCodes({QStringLiteral("AA"), QStringLiteral("AC"), QStringLiteral("B")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    struct Case { QString text, expected; };
    // The nearest record is the first whose key is not less than the text, or the last record if
    // there is none. ACZ passes AC and lands on B; 'a' (97) is above 'B' (66), so nothing follows
    // it; '!' (33) is below 'A', so the first record is taken.
    const Case cases[] = {
        {QStringLiteral("AB"), QStringLiteral("AC")}, {QStringLiteral("AC"), QStringLiteral("AC")},
        {QStringLiteral("A"), QStringLiteral("AA")},  {QStringLiteral("ACZ"), QStringLiteral("B")},
        {QStringLiteral("a"), QStringLiteral("B")},   // lower case sorts after: nearest is the last
        {QStringLiteral("!"), QStringLiteral("AA")},
    };
    for (const Case& c : cases) {
        t->DisableControls();
        // Starting from the first record in each case keeps the result of the previous search from
        // passing for the result of this one.
        t->First();
        // In the dsSetKey state a write to the field fills the search key and not the record.
        // GotoNearest uses that key and brings the table back to browsing.
        t->SetKey();
        EXPECT_EQ(t->State(), dsSetKey);
        t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(c.text);
        t->GotoNearest();
        t->EnableControls();
        EXPECT_EQ(t->State(), dsBrowse);
        EXPECT_EQ(code(*t), c.expected) << c.text.toStdString();
    }
    // FindNearest does SetKey, the field write and GotoNearest in one call; FindKey also takes its
    // values directly but wants an exact match and tells through its result whether there was one.
    t->FindNearest({QStringLiteral("AB")});
    EXPECT_EQ(code(*t), QStringLiteral("AC"));
    EXPECT_FALSE(t->FindKey({QStringLiteral("AB")}));
    EXPECT_EQ(code(*t), QStringLiteral("AC"));  // a failed exact search stays
    EXPECT_TRUE(t->FindKey({QStringLiteral("B")}));
    EXPECT_EQ(code(*t), QStringLiteral("B"));
    // A key search while editing posts the change first.
    t->First();
    // The change is made on AA and the search goes to B, so finding "kept" in the database proves
    // that the post came before the move.
    t->Edit();
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("kept"));
    t->FindNearest({QStringLiteral("B")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'")), QStringLiteral("kept"));
}

TEST_P(Table, KeyRangeSetWhileClosedAppliesOnOpen) {
    addCodes({QStringLiteral("AA"), QStringLiteral("AB"), QStringLiteral("ABX"), QStringLiteral("AB~"), QStringLiteral("ABa"),
              QStringLiteral("AC")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    // A persistent field, as the form creates it: a child of the table.
    auto* f = new TStringField(t.get());
    f->SetFieldName(QStringLiteral("SOURCE_CODE"));
    f->SetSize(10);
    t->Loaded();

    // Between SetRangeStart and SetRangeEnd a field write sets the lower bound, and after
    // SetRangeEnd the upper one. The table is closed at that time, which works because f exists
    // independently of an open cursor.
    auto range = [&](const QString& text) {
        t->Close();
        t->SetRangeStart();
        f->SetAsString(text);
        t->SetRangeEnd();
        // Character 127 lies just above '~' (126), so the range takes in any code that begins with
        // the text and goes on in printable ASCII. For AB the bounds are AB and AB plus 127: ABX,
        // ABa and AB~ fall inside, AC outside.
        f->SetAsString(text + QChar(127));
        t->ApplyRange();
        EXPECT_EQ(t->State(), dsInactive);
        t->Open();
        return walkForward(*t);
    };
    EXPECT_EQ(range(QStringLiteral("AB")),
              (QStringList{QStringLiteral("AB"), QStringLiteral("ABX"), QStringLiteral("ABa"), QStringLiteral("AB~")}));
    // A range without records opens normally and behaves like an empty table, with both flags set.
    EXPECT_EQ(range(QStringLiteral("ZZ")), QStringList());
    EXPECT_TRUE(t->Bof() && t->Eof());
    // Empty text gives bounds from the empty string to character 127, which cover the six codes.
    EXPECT_EQ(range(QString()).size(), 6);
    // Only the persistent field is a field of the table.
    EXPECT_EQ(t->FieldCount(), 1);
    EXPECT_EQ(t->Fields(0), f);

    // A range applied while open, and cancelled.
    t->SetRange({QStringLiteral("AB")}, {QStringLiteral("ABX")});
    EXPECT_EQ(walkForward(*t), (QStringList{QStringLiteral("AB"), QStringLiteral("ABX")}));
    t->FindNearest({QStringLiteral("AC")});  // outside: nearest inside is the last
    EXPECT_EQ(f->AsString(), QStringLiteral("ABX"));
    t->CancelRange();
    EXPECT_EQ(walkForward(*t).size(), 6);
}

TEST_P(Table, PersistentFieldsBindByNameAndTheirVisibilityChangesTheLayout) {
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    auto* codeField = new TStringField(t.get());
    codeField->SetFieldName(QStringLiteral("SOURCE_CODE"));
    // Created without a parent and attached through SetDataSet, the other way for a field to join
    // a table. Its lower case name must still find the column.
    auto* note = new TStringField(nullptr);
    note->SetFieldName(QStringLiteral("source_note"));
    note->SetDataSet(t.get());
    // Qt's property system opens the table here, and a failed open is not visible in the return
    // value that is ignored, hence the check that follows.
    t->setProperty("Active", true);
    ASSERT_TRUE(t->Active());
    EXPECT_EQ(codeField->AsString(), QStringLiteral("AA"));
    EXPECT_EQ(codeField->Size(), 10);
    // addCodes fills the code and the description but not the note, so the column is null.
    EXPECT_TRUE(note->IsNull());
    EXPECT_EQ(t->FieldByName(QStringLiteral("Source_Code")), codeField);
    // Once a table has persistent fields, no others are created for the remaining columns.
    // SOURCE_DESC exists in the database but not among the fields.
    EXPECT_THROW(t->FieldByName(QStringLiteral("SOURCE_DESC")), EDatabaseError);

    struct Layout : TDataLink {
        int layouts = 0;
        void LayoutChanged() override { ++layouts; }
    } link;
    TDataSource ds;
    ds.SetDataSet(t.get());
    link.SetDataSource(&ds);
    note->SetVisible(false);
    // The count covers the time since the link was attached as well, so connecting to a table that
    // is already open must not count as a layout change.
    EXPECT_EQ(link.layouts, 1);
    // Deleting a field while the table is open takes it out of the table's field list, so no
    // dangling pointer stays behind.
    delete note;
    EXPECT_EQ(t->FieldCount(), 1);
    t->Close();

    // A field name the table lacks fails the open and leaves it closed.
    auto* bad = new TStringField(t.get());
    bad->SetFieldName(QStringLiteral("NO_SUCH"));
    bad->SetDataSet(t.get());
    EXPECT_THROW(t->Open(), EDatabaseError);
    EXPECT_FALSE(t->Active());
}

// A field keeps the size it was declared with, however wide the column; a
// field declared without one takes the column's, and only for as long as it
// is bound to that column.
TEST_P(Table, PersistentFieldsKeepTheirDeclaredSizeAndUndeclaredOnesFollowTheColumn) {
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    auto* codeField = new TStringField(t.get());
    codeField->SetFieldName(QStringLiteral("SOURCE_CODE"));
    auto* desc = new TStringField(t.get());
    desc->SetFieldName(QStringLiteral("SOURCE_DESC"));
    desc->SetSize(12);
    // A second field on the same column as desc. It declares a display width but no size, which
    // shows that the two settings are independent: the size comes from the column and the width
    // stays 5.
    auto* other = new TStringField(t.get());
    other->SetFieldName(QStringLiteral("SOURCE_DESC"));
    other->SetDisplayWidth(5);
    t->Loaded();
    t->Open();
    EXPECT_EQ(codeField->Size(), 10);  // from the column: varchar(10)
    EXPECT_EQ(codeField->DisplayWidth(), 10);
    EXPECT_EQ(desc->Size(), 12);
    EXPECT_EQ(desc->DisplayWidth(), 12);
    EXPECT_EQ(other->Size(), 30);
    EXPECT_EQ(other->DisplayWidth(), 5);
    // Text is kept to the declared size.
    t->Edit();
    // Seventeen letters are cut to the declared twelve, although the column itself would take
    // thirty.
    desc->SetAsString(QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(desc->AsString(), QStringLiteral("abcdefghijkl"));
    t->Cancel();
    t->Close();

    // Bound to another column, the undeclared one follows that column.
    EXPECT_EQ(other->Size(), 30);  // what it showed stays while closed
    // Both fields are moved to the 255 character note while the table is closed. After the open,
    // other takes the new width, since its earlier 30 was borrowed from a column, while desc stays
    // at its declared 12.
    other->SetFieldName(QStringLiteral("SOURCE_NOTE"));
    desc->SetFieldName(QStringLiteral("SOURCE_NOTE"));
    t->Open();
    EXPECT_EQ(other->Size(), 255);
    EXPECT_EQ(desc->Size(), 12);
    t->Close();
    EXPECT_EQ(desc->Size(), 12);
}

TEST_P(Table, ActiveSetWhileLoadingOpensInLoaded) {
    addCodes({QStringLiteral("AA")});
    auto db = connect(QStringLiteral("DB"));
    TTable t;
    // From here until Loaded, setting Active is only remembered. The table is set up through named
    // properties, as a form loader does it, and opens when they are all in place.
    t.BeginLoading();
    t.setProperty("DatabaseName", QStringLiteral("DB"));
    t.setProperty("TableName", company_ + QStringLiteral(".GL_SOURCE_CODE"));
    t.setProperty("IndexName", company_ + QStringLiteral(".GLPK_SOURCE_CODE"));
    // The mode is given by its name as text, and the property has to turn it into the enum value
    // checked at the end.
    t.setProperty("UpdateMode", QStringLiteral("upWhereChanged"));
    t.setProperty("Active", true);
    EXPECT_FALSE(t.Active());
    t.Loaded();
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.UpdateMode(), upWhereChanged);
    EXPECT_EQ(code(t), QStringLiteral("AA"));
}

TEST_P(Table, TwoUsersEditingOneRowTheSecondPostFailsAndNothingIsOverwritten) {
    addCodes({QStringLiteral("AA"), QStringLiteral("BB")});
    // Two database names give two separate connections, so the tables behave like two users and
    // share neither a cursor nor a transaction.
    auto db1 = connect(QStringLiteral("DB1"));
    auto db2 = connect(QStringLiteral("DB2"));
    auto t1 = sourceTable(QStringLiteral("DB1"));
    auto t2 = sourceTable(QStringLiteral("DB2"));
    t1->Open();
    t2->Open();
    // Both edits must begin before the first post, so that both tables hold "Desc AA" as the old
    // value. The second post then finds "first" in its place and is refused.
    t1->Edit();
    t2->Edit();
    t1->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("first"));
    t2->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("second"));
    t1->Post();
    try {
        t2->Post();
        ADD_FAILURE() << "the second post must fail";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), dbeRecordChanged);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("changed by another user"))) << e.Message().toStdString();
    }
    // The refused edit stays open with the user's text in it; it is up to the caller to cancel.
    EXPECT_EQ(t2->State(), dsEdit);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'")), QStringLiteral("first"));
    // After a cancel and a fresh edit the second user sees the first's value.
    t2->Cancel();
    t2->Edit();
    EXPECT_EQ(t2->FieldByName(QStringLiteral("SOURCE_DESC"))->AsString(), QStringLiteral("first"));
    t2->Cancel();

    // Different fields of one row: each post keeps the other's change.
    t1->Edit();
    t2->Edit();
    t1->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("desc by 1"));
    t2->FieldByName(QStringLiteral("SOURCE_NOTE"))->SetAsString(QStringLiteral("note by 2"));
    t1->Post();
    t2->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SOURCE_DESC || '/' || SOURCE_NOTE FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'")),
              QStringLiteral("desc by 1/note by 2"));

    // A row removed by the other user.
    t1->Edit();
    t1->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("too late"));
    exec(QStringLiteral("DELETE FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'"));
    try {
        t1->Post();
        ADD_FAILURE();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), dbeRecordDeleted) << e.Message().toStdString();
    }
    // The edit of the vanished row must be ended first. Refresh then looks for AA, does not find
    // it and settles on the next key, BB.
    t1->Cancel();
    t1->Refresh();
    EXPECT_EQ(code(*t1), QStringLiteral("BB"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")), QStringLiteral("1"));
}

// A delete of a row that another user changed or removed meanwhile is
// refused with the engine's error and deletes nothing; the next one works.
TEST_P(Table, DeletingARowAnotherUserChangedOrRemovedFailsAndDeletesNothing) {
    // The changed case needs upWhereAll: a delete alters no field itself, so the old description
    // has to be part of the comparison for the other user's update to be noticed.
    const struct {
        const char* name;
        TUpdateMode mode;
        const char* meanwhile;
        int error;
        const char* left;  // rows left, by code
    } cases[] = {
        {"removed", upWhereChanged, "DELETE FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'BB'", dbeRecordDeleted, "AA,CC"},
        {"changed", upWhereAll, "UPDATE {C}.GL_SOURCE_CODE SET SOURCE_DESC = 'theirs' WHERE SOURCE_CODE = 'BB'", dbeRecordChanged,
         "AA,BB,CC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one company, so the rows of the previous round have to go before AA, BB
        // and CC can be added again.
        exec(QStringLiteral("DELETE FROM {C}.GL_SOURCE_CODE"));
        addCodes({QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC")});
        auto db = connect(QStringLiteral("DB"));
        auto t = sourceTable(QStringLiteral("DB"));
        t->SetUpdateMode(c.mode);
        t->Open();
        t->Next();
        ASSERT_EQ(code(*t), QStringLiteral("BB"));
        exec(QString::fromLatin1(c.meanwhile));
        try {
            t->Delete();
            ADD_FAILURE() << "the delete must be refused";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), c.error) << e.Message().toStdString();
        }
        // The expected count is derived from the list of codes: "AA,CC" splits into 2 and
        // "AA,BB,CC" into 3.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")),
                  QString::number(QString::fromLatin1(c.left).split(QLatin1Char(',')).size()));
        t->Refresh();
        EXPECT_EQ(walkForward(*t).join(QLatin1Char(',')), QString::fromLatin1(c.left));
        t->First();
        t->Delete();
        // The successor of AA depends on the case: BB if it was merely changed, CC if the other
        // user removed it.
        EXPECT_EQ(code(*t), QString::fromLatin1(c.error == dbeRecordDeleted ? "CC" : "BB"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AA'")), QStringLiteral("0"));
    }
}

TEST_P(Table, RefreshShowsOtherUsersChangesAndKeepsThePlace) {
    addCodes({QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("CC")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    t->Open();
    t->Next();
    // exec runs on the fixture's own connection, so to the table these are another user's changes.
    exec(QStringLiteral("UPDATE {C}.GL_SOURCE_CODE SET SOURCE_DESC = 'new' WHERE SOURCE_CODE = 'BB'"));
    exec(QStringLiteral("INSERT INTO {C}.GL_SOURCE_CODE (SOURCE_CODE) VALUES ('AB')"));
    t->Refresh();
    EXPECT_EQ(code(*t), QStringLiteral("BB"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("SOURCE_DESC"))->AsString(), QStringLiteral("new"));
    // AB was inserted between AA and BB after the open. Arriving on it, and not on AA, shows that
    // the refresh dropped the rows read earlier.
    t->Prior();
    EXPECT_EQ(code(*t), QStringLiteral("AB"));
    exec(QStringLiteral("DELETE FROM {C}.GL_SOURCE_CODE WHERE SOURCE_CODE = 'AB'"));
    t->Refresh();
    EXPECT_EQ(code(*t), QStringLiteral("BB"));  // the removed record's successor
}

TEST_P(Table, AGridLinkSeesAWindowOfRecordsAroundTheCurrentOne) {
    QStringList codes;
    // Padding to two digits makes the text order match the number order: K02 sorts before K10,
    // while K2 would sort after it.
    for (int i = 0; i < 12; ++i) codes << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    addCodes(codes);
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    TDataSource ds;
    ds.SetDataSet(t.get());
    RowsLink grid(4);
    grid.SetDataSource(&ds);
    t->Open();
    EXPECT_EQ(grid.RecordCount(), 4);
    EXPECT_EQ(grid.rows(), codes.mid(0, 4));
    EXPECT_EQ(grid.ActiveRecord(), 0);
    // K03 is already in the window of K00 to K03, so only the active row moves. The Next after it
    // goes to K04 and scrolls the window by one, with the active row staying at the bottom.
    t->MoveBy(3);
    EXPECT_EQ(grid.ActiveRecord(), 3);
    t->Next();
    EXPECT_EQ(grid.ActiveRecord(), 3);
    EXPECT_EQ(grid.rows(), codes.mid(1, 4));
    EXPECT_EQ(code(*t), QStringLiteral("K04"));  // reading the rows did not move the table
    t->Last();
    EXPECT_EQ(grid.rows(), codes.mid(8, 4));
    EXPECT_EQ(grid.ActiveRecord(), 3);
    t->FindNearest({QStringLiteral("K05")});
    EXPECT_EQ(grid.RecordCount(), 4);
    // Where K05 lands inside the window is left open; what counts is that the active row is the
    // one that shows it.
    EXPECT_EQ(grid.rows().at(grid.ActiveRecord()), QStringLiteral("K05"));
}

// Cancel of an insert goes back to the record that was current, with its
// flags, wherever it stood: alone in the window (no grid), or on any row of
// a grid's window, including the one the new record pushed out of it.
TEST_P(Table, CancelledInsertReturnsToTheRecordThatWasCurrent) {
    struct Case {
        const char* what;
        int rows;      // in the table
        int gridRows;  // 0: no grid link
        std::function<void(TTable&)> standOn;
        bool append;
        QString want;
    };
    // The number is captured by value because the returned function runs long after this call has
    // ended.
    const auto at = [](qint64 n) { return [n](TTable& t) { t.FindNearest({engine::SampleCode(n)}); }; };
    const auto first = [](TTable& t) { t.First(); };
    const auto last = [](TTable& t) { t.Last(); };
    // The rows differ in where the window has room: on a grid's bottom row the new record pushes
    // another one out, on the last row there is nothing below, and on an empty table there is no
    // record to return to.
    const Case cases[] = {
        {"on the second row", 8, 0, at(2), false, engine::SampleCode(2)},
        {"on the first row", 8, 0, first, false, engine::SampleCode(1)},
        {"on the last row", 8, 0, last, false, engine::SampleCode(8)},
        {"on an empty table", 0, 0, first, false, QString()},
        {"append on the second row", 8, 0, at(2), true, engine::SampleCode(2)},
        {"append on the last row", 8, 0, last, true, engine::SampleCode(8)},
        {"grid: on its second row", 8, 4, at(2), false, engine::SampleCode(2)},
        {"grid: on its bottom row", 8, 4, [](TTable& t) { t.First(); t.MoveBy(3); }, false, engine::SampleCode(4)},
        {"grid: on the last row", 8, 4, last, false, engine::SampleCode(8)},
        {"grid: larger than the table", 3, 5, at(2), false, engine::SampleCode(2)},
        {"grid: on an empty table", 0, 4, first, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM {C}.GL_SOURCE_CODE"));
        if (c.rows > 0) engine::AddSampleRows(QStringLiteral("VEY"), company_, c.rows);
        auto db = connect(QStringLiteral("DB"));
        auto t = sourceTable(QStringLiteral("DB"));
        TDataSource ds;
        ds.SetDataSet(t.get());
        // The link is built in either case but attached only for a grid case. A buffer of at least
        // one row keeps the count valid when gridRows is 0.
        RowsLink grid(std::max(c.gridRows, 1));
        if (c.gridRows > 0) grid.SetDataSource(&ds);
        t->Open();
        c.standOn(*t);
        ASSERT_EQ(code(*t), c.want);
        // Place, flags and window are noted before the insert, since they depend on how standOn
        // got there: First leaves BOF set, Last leaves EOF set.
        const bool bof = t->Bof(), eof = t->Eof();
        const QStringList gridRows = grid.rows();
        const int gridActive = grid.ActiveRecord();

        c.append ? t->Append() : t->Insert();
        ASSERT_EQ(t->State(), dsInsert);
        EXPECT_EQ(code(*t), QString());
        t->Cancel();

        EXPECT_EQ(t->State(), dsBrowse);
        EXPECT_EQ(code(*t), c.want);
        EXPECT_EQ(t->Bof(), bof);
        EXPECT_EQ(t->Eof(), eof);
        EXPECT_EQ(t->IsEmpty(), c.rows == 0);
        if (c.gridRows > 0) {
            EXPECT_EQ(grid.rows(), gridRows);
            EXPECT_EQ(grid.ActiveRecord(), gridActive);
        }
        // The cursor goes on from there in both directions.
        if (c.rows > 0) {
            // A sample code is one character followed by its number, so the rest of the text gives
            // the position back.
            const qint64 n = code(*t).mid(1).toLongLong();
            t->Next();
            EXPECT_EQ(code(*t), engine::SampleCode(std::min<qint64>(n + 1, c.rows)));
            t->Prior();
            // On row 2 of 8, Next goes to 3 and Prior back to 2. On row 8, Next stays at 8, so
            // Prior ends on 7.
            EXPECT_EQ(code(*t), engine::SampleCode(n < c.rows ? n : n - 1));
            t->FindNearest({c.want});
            t->Prior();
            // One step back from the wanted record, stopping at 1 if it is the first.
            EXPECT_EQ(code(*t), engine::SampleCode(std::max<qint64>(n - 1, 1)));
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM {C}.GL_SOURCE_CODE")), QString::number(c.rows));
    }
}

// An insert that its OnNewRecord handler refuses is cancelled the same way.
TEST_P(Table, InsertRefusedByOnNewRecordLeavesTheCurrentRecord) {
    engine::AddSampleRows(QStringLiteral("VEY"), company_, 8);
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    // The exception must reach the caller of Insert, but not before the table has returned to
    // browsing on the record that was current.
    t->OnNewRecord = [](TDataSet*) { Abort(); };
    t->Open();
    t->Next();
    EXPECT_THROW(t->Insert(), EAbort);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(code(*t), engine::SampleCode(2));
    // Moving on to record 3 shows that the cursor's place was restored too, and not just the
    // fields on display.
    t->Next();
    EXPECT_EQ(code(*t), engine::SampleCode(3));
}

// engineName supplies the last part of the test name. Without a configured server the Postgres
// half is skipped by the fixture, or fails if the environment demands one.
INSTANTIATE_TEST_SUITE_P(Engines, Table, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
