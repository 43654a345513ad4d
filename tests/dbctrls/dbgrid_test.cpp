#include "dbctrls/dbgrids.h"

#include "db/engine.h"
#include "sqlfixture.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vey;

namespace {

// Codes as the engine generates them.
QString code(qint64 n) { return engine::SampleCode(n); }

}  // namespace

class DbGrid : public SqlFixture {
protected:
    void SetUp() override {
        SqlFixture::SetUp();
        grid_ = std::make_unique<TDBGrid>(nullptr, nullptr);
        grid_->resize(373, 193);
        grid_->SetDataSource(source_.get());
    }
    void TearDown() override {
        grid_.reset();
        SqlFixture::TearDown();
    }
    // The code column of every shown row.
    QStringList shownCodes() const {
        QStringList codes;
        for (int r = 0; r < grid_->RowCount(); ++r) codes << grid_->CellText(r, 0);
        return codes;
    }
    QStringList expectedCodes(qint64 first, int count) const {
        QStringList codes;
        for (int i = 0; i < count; ++i) codes << code(first + i);
        return codes;
    }
    std::unique_ptr<TDBGrid> grid_;
};

TEST_F(DbGrid, ShowsOnlyTheRowsThatFitAroundTheCurrentRecordOfALargeTable) {
    constexpr qint64 kRows = 100000;
    addSampleRows(kRows);
    openTable();
    const int rows = grid_->VisibleRowCount();
    ASSERT_GT(rows, 3);
    EXPECT_EQ(grid_->DataLink().BufferCount(), rows);
    EXPECT_EQ(grid_->RowCount(), rows);
    EXPECT_EQ(shownCodes(), expectedCodes(1, rows));
    EXPECT_EQ(grid_->CurrentRow(), 0);
    EXPECT_EQ(grid_->ScrollPosition(), 0);
    // The data set holds the shown window only (plus its small read-ahead,
    // which is not in the window).
    EXPECT_LE(table_->BufferRecordCount(), rows);

    // A key search in the middle: the found record is shown and current,
    // its neighbours after it; only the shown rows were read.
    grid_->ResetRowReads();
    table_->FindNearest({code(50000)});
    EXPECT_EQ(grid_->CellText(grid_->CurrentRow(), 0), code(50000));
    const int top = grid_->CurrentRow();
    EXPECT_EQ(shownCodes(), expectedCodes(50000 - top, grid_->RowCount()));
    EXPECT_LE(grid_->RowReads(), 2LL * rows);
    EXPECT_EQ(grid_->ScrollPosition(), 1);
    EXPECT_LE(table_->BufferRecordCount(), rows);

    table_->Last();
    EXPECT_EQ(grid_->CellText(grid_->CurrentRow(), 0), code(kRows));
    EXPECT_EQ(grid_->CurrentRow(), rows - 1);
    EXPECT_EQ(shownCodes(), expectedCodes(kRows - rows + 1, rows));
    EXPECT_EQ(grid_->ScrollPosition(), 2);
}

TEST_F(DbGrid, KeysAndScrollBarMoveTheDataSetAndTheViewFollows) {
    addSampleRows(200);
    openTable();
    const int rows = grid_->VisibleRowCount();
    // Down to the last shown row: no scrolling yet.
    for (int i = 1; i < rows; ++i) QTest::keyClick(grid_.get(), Qt::Key_Down);
    EXPECT_EQ(table_->FieldByName("SOURCE_CODE")->AsString(), code(rows));
    EXPECT_EQ(grid_->CurrentRow(), rows - 1);
    EXPECT_EQ(grid_->CellText(0, 0), code(1));
    // One more: the view scrolls by one, the current row stays at the bottom.
    QTest::keyClick(grid_.get(), Qt::Key_Down);
    EXPECT_EQ(grid_->CurrentRow(), rows - 1);
    EXPECT_EQ(shownCodes(), expectedCodes(2, rows));
    // A page down moves a page of records.
    QTest::keyClick(grid_.get(), Qt::Key_PageDown);
    EXPECT_EQ(table_->FieldByName("SOURCE_CODE")->AsString(), code(2 * rows + 1));
    EXPECT_EQ(grid_->CellText(grid_->CurrentRow(), 0), code(2 * rows + 1));
    // Up at the top row scrolls back.
    QTest::keyClick(grid_.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid_->CurrentRow(), 0);
    EXPECT_EQ(shownCodes(), expectedCodes(1, rows));
    QTest::keyClick(grid_.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table_->FieldByName("SOURCE_CODE")->AsString(), code(200));
    // The scroll bar's arrows step and its ends jump.
    QScrollBar* bar = grid_->verticalScrollBar();
    EXPECT_EQ(bar->value(), 2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(table_->FieldByName("SOURCE_CODE")->AsString(), code(199));
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(table_->FieldByName("SOURCE_CODE")->AsString(), code(1));
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(DbGrid, ColumnsAreTheVisibleFieldsWithTheirWidths) {
    addCodes({"AA", "AB"});
    openTable();
    ASSERT_EQ(grid_->ColumnCount(), 3);
    EXPECT_EQ(grid_->Columns(0)->FieldName(), QStringLiteral("SOURCE_CODE"));
    EXPECT_EQ(grid_->Columns(1)->FieldName(), QStringLiteral("SOURCE_DESC"));
    // Thirty characters are wider than ten.
    EXPECT_GT(grid_->ColumnWidth(1), 2 * grid_->ColumnWidth(0));
    EXPECT_EQ(grid_->CellText(1, 1), QStringLiteral("Desc AB"));
    table_->FieldByName("SOURCE_NOTE")->SetVisible(false);
    ASSERT_EQ(grid_->ColumnCount(), 2);
    EXPECT_EQ(grid_->CellText(0, 1), QStringLiteral("Desc AA"));
    table_->FieldByName("SOURCE_NOTE")->SetVisible(true);
    EXPECT_EQ(grid_->ColumnCount(), 3);
    table_->Close();
    EXPECT_EQ(grid_->RowCount(), 0);
    EXPECT_EQ(grid_->ColumnCount(), 0);
}

TEST_F(DbGrid, TypingIntoACellEditsTheRecord) {
    addCodes({"AA", "AB"});
    openTable();
    grid_->show();
    QApplication::setActiveWindow(grid_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid_.get()));
    grid_->setFocus();
    grid_->SetSelectedIndex(1);
    QTest::keyClicks(grid_.get(), QStringLiteral("New text"));
    EXPECT_EQ(source_->State(), dsEdit);
    ASSERT_TRUE(grid_->EditorMode());
    ASSERT_NE(QApplication::focusWidget(), grid_.get());  // the cell's editor has it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(grid_->hasFocus());
    EXPECT_FALSE(grid_->EditorMode());
    EXPECT_EQ(grid_->CellText(0, 1), QStringLiteral("New text"));
    QTest::keyClick(grid_.get(), Qt::Key_Down);  // the move posts
    EXPECT_EQ(source_->State(), dsBrowse);
    EXPECT_EQ(stored("AA", "SOURCE_DESC"), QStringLiteral("New text"));

    // Read only: typing edits nothing and Enter goes on to the window.
    grid_->SetReadOnly(true);
    QTest::keyClicks(grid_.get(), QStringLiteral("zz"));
    EXPECT_EQ(source_->State(), dsBrowse);
    EXPECT_FALSE(grid_->EditorMode());
}

TEST_F(DbGrid, InsertShowsTheNewRowAndCancelTakesItAway) {
    addCodes({"AA", "AC"});
    openTable();
    table_->Next();
    table_->Insert();
    EXPECT_EQ(grid_->RowCount(), 3);
    EXPECT_EQ(grid_->CurrentRow(), 1);
    EXPECT_EQ(grid_->CellText(1, 0), QString());
    table_->FieldByName("SOURCE_CODE")->SetAsString("AB");
    EXPECT_EQ(grid_->CellText(1, 0), QStringLiteral("AB"));
    table_->Cancel();
    EXPECT_EQ(grid_->RowCount(), 2);
    EXPECT_EQ(grid_->CellText(1, 0), QStringLiteral("AC"));
}

TEST_F(DbGrid, ScreenOfAGridWithTitles) {
    addSampleRows(40);
    openTable();
    QWidget window;
    window.resize(400, 220);
    grid_->setParent(&window);
    grid_->setGeometry(10, 10, 373, 193);
    QFont tf = grid_->TitleFont();
    tf.setBold(true);
    grid_->SetTitleFont(tf);
    table_->MoveBy(3);
    window.show();
    grid_->setFocus();
    const QString file = veytest::saveScreen(&window, QStringLiteral("dbgrid"));
    EXPECT_FALSE(file.isEmpty());
    grid_->setParent(nullptr);
}
