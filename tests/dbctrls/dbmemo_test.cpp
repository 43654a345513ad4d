/*
 * Binds a TDBMemo to the fixture's SOURCE_NOTE column and drives it with simulated keys. Typed
 * text puts the record into edit state and reaches the stored row on Post, while Cancel throws it
 * away. The tests compare the memo's text, the data source's state and the row that stored() reads
 * back.
 */
#include "dbctrls/dbctrls.h"

#include "sqlfixture.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vey;

class DbMemo : public SqlFixture {};

TEST_F(DbMemo, ShowsEditsAndPostsTheNote) {
    addCodes({"AA", "AB"});
    openTable();
    TDBMemo memo(nullptr, nullptr);
    memo.SetDataSource(source_.get());
    memo.SetDataField(QStringLiteral("SOURCE_NOTE"));
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AA"));
    table_->Next();
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AB"));
    // The caret goes to the end first, so that the typed text follows the note instead of landing
    // before it.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral(" more"));
    EXPECT_EQ(source_->State(), dsEdit);
    table_->Post();
    EXPECT_EQ(stored("AB", "SOURCE_NOTE"), QStringLiteral("Note AB more"));

    // Escape drops what was typed.
    QTest::keyClicks(&memo, QStringLiteral("!"));
    QTest::keyClick(&memo, Qt::Key_Escape);
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AB more"));
    table_->Cancel();
    EXPECT_EQ(stored("AB", "SOURCE_NOTE"), QStringLiteral("Note AB more"));
}

TEST_F(DbMemo, WantTabsTypesTabsAndReadOnlyRefuses) {
    addCodes({"AA"});
    openTable();
    TDBMemo memo(nullptr, nullptr);
    memo.SetDataSource(source_.get());
    memo.SetDataField(QStringLiteral("SOURCE_NOTE"));
    memo.SetWantTabs(true);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Tab);
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AA\t"));
    // Cancelling the record brings the stored text back into the memo, so the tab is gone.
    table_->Cancel();
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AA"));
    memo.SetReadOnly(true);
    QTest::keyClicks(&memo, QStringLiteral("x"));
    EXPECT_EQ(memo.Text(), QStringLiteral("Note AA"));
    EXPECT_EQ(source_->State(), dsBrowse);
}
