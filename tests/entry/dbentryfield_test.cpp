/*
 * Checks a TOvcDbSimpleField bound through the fixture's data source to one column of the source
 * code table. The field shows the current record and follows opening, moving and closing; typing
 * puts the data set into edit state, and Post or a move writes the text to the row. Results are
 * read both from the field and from the stored row.
 */
#include "entry/ovcdbfields.h"

#include "sqlfixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vey;

class DbSimpleField : public SqlFixture {};

TEST_F(DbSimpleField, ShowsTheFieldOfTheCurrentRecordAndFollowsMoves) {
    addCodes({"AA", "AB", "AC"});
    TOvcDbSimpleField desc(nullptr, nullptr);
    // The field is bound while the table is still closed, so the text must arrive through the
    // opening itself, without a new binding.
    desc.SetDataSource(source_.get());
    desc.SetDataField(QStringLiteral("SOURCE_DESC"));
    desc.SetMaxLength(30);
    EXPECT_EQ(desc.AsString(), QString());  // closed: nothing to show
    // Nobody has set the flag: without an open data set the field counts as read-only, and it
    // becomes writable on opening.
    EXPECT_TRUE(desc.ReadOnly());
    openTable();
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AA"));
    EXPECT_FALSE(desc.ReadOnly());
    table_->Next();
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AB"));
    table_->Last();
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AC"));
    table_->Close();
    EXPECT_EQ(desc.AsString(), QString());
}

TEST_F(DbSimpleField, TypingEditsTheRecordAndPostWritesItBack) {
    addCodes({"AA", "AB"});
    openTable();
    TOvcDbSimpleField desc(nullptr, nullptr);
    desc.SetDataSource(source_.get());
    desc.SetDataField(QStringLiteral("SOURCE_DESC"));
    desc.SetMaxLength(30);
    ASSERT_EQ(source_->State(), dsBrowse);
    // End puts the caret behind "Desc AA", so that " NEW" is appended.
    QTest::keyClick(&desc, Qt::Key_End);
    EXPECT_EQ(source_->State(), dsBrowse);  // a move is no edit
    QTest::keyClicks(&desc, QStringLiteral(" NEW"));
    EXPECT_EQ(source_->State(), dsEdit);
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AA NEW"));
    table_->Post();
    EXPECT_EQ(source_->State(), dsBrowse);
    EXPECT_EQ(stored("AA", "SOURCE_DESC"), QStringLiteral("Desc AA NEW"));
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AA NEW"));

    // A move posts the typed text, as the data set's rule says.
    QTest::keyClick(&desc, Qt::Key_Backspace);
    table_->Next();
    EXPECT_EQ(stored("AA", "SOURCE_DESC"), QStringLiteral("Desc AA NE"));
    EXPECT_EQ(desc.AsString(), QStringLiteral("Desc AB"));
}

TEST_F(DbSimpleField, EscapeDropsTypedTextAndCancelLeavesTheRow) {
    addCodes({"AA"});
    openTable();
    TOvcDbSimpleField code(nullptr, nullptr);
    code.SetDataSource(source_.get());
    code.SetDataField(QStringLiteral("SOURCE_CODE"));
    QTest::keyClick(&code, Qt::Key_End);
    QTest::keyClicks(&code, QStringLiteral("X"));
    EXPECT_EQ(code.AsString(), QStringLiteral("AAX"));
    QTest::keyClick(&code, Qt::Key_Escape);
    EXPECT_EQ(code.AsString(), QStringLiteral("AA"));
    // Posting after Escape shows that the dropped X is gone from the record too, not just from the
    // display.
    table_->Post();
    EXPECT_EQ(stored("AA", "SOURCE_CODE"), QStringLiteral("AA"));
    QTest::keyClicks(&code, QStringLiteral("Y"));
    // This time the text is dropped by the data set and not by a key in the field, and the field
    // must follow.
    table_->Cancel();
    EXPECT_EQ(code.AsString(), QStringLiteral("AA"));
}

TEST_F(DbSimpleField, ReadOnlyWhenTheFieldOrTableCannotChange) {
    addCodes({"AA"});
    // The table's read-only flag is set before opening here, and below it is cleared between Close
    // and the next opening.
    table_->SetReadOnly(true);
    openTable();
    TOvcDbSimpleField f(nullptr, nullptr);
    f.SetDataSource(source_.get());
    f.SetDataField(QStringLiteral("SOURCE_DESC"));
    EXPECT_TRUE(f.ReadOnly());
    QTest::keyClicks(&f, QStringLiteral("zz"));
    EXPECT_EQ(f.AsString(), QStringLiteral("Desc AA"));
    EXPECT_EQ(source_->State(), dsBrowse);

    table_->Close();
    table_->SetReadOnly(false);
    openTable();
    // The same bound field turns writable again after the reopening, so its answer follows the
    // table and is not fixed at binding time.
    EXPECT_FALSE(f.ReadOnly());
    // The control's own flag (an aqua display field).
    f.SetReadOnly(true);
    QTest::keyClicks(&f, QStringLiteral("zz"));
    EXPECT_EQ(f.AsString(), QStringLiteral("Desc AA"));
    EXPECT_EQ(source_->State(), dsBrowse);
    // A field name the data set does not have shows nothing, edits nothing.
    f.SetReadOnly(false);
    f.SetDataField(QStringLiteral("NO_SUCH_FIELD"));
    EXPECT_TRUE(f.ReadOnly());
    EXPECT_EQ(f.AsString(), QString());
}

TEST_F(DbSimpleField, InsertedRecordTakesTheTypedCode) {
    addCodes({"AA"});
    openTable();
    TOvcDbSimpleField code(nullptr, nullptr);
    code.SetDataSource(source_.get());
    code.SetDataField(QStringLiteral("SOURCE_CODE"));
    code.SetMaxLength(10);
    // The mask turns letters into capitals while they are typed, so "bb1" enters the record as
    // "BB1".
    code.SetPictureMask(QStringLiteral("!"));
    table_->Insert();
    EXPECT_EQ(code.AsString(), QString());
    QTest::keyClicks(&code, QStringLiteral("bb1"));
    table_->Post();
    // The lookup uses the capital form; if the insert had not reached the table, it would give
    // "<no row>".
    EXPECT_EQ(stored("BB1", "SOURCE_CODE"), QStringLiteral("BB1"));
}
