// glbench's road of a search: the stand-alone maintenance screen, built as
// glbench builds it, calls the program's own search dialog (not a stand-in)
// and applies the code picked there.
#include "srch.h"
#include "tab_unit.h"

#include "benchfixture.h"
#include "searchdriver.h"
#include "testsupport.h"

#include "db/table.h"

#include <QPointer>

using namespace vey;
using namespace searchtest;

namespace {

class GlbenchScreen : public BenchDbTest {
protected:
    void TearDown() override {
        delete screen_.data();
        BenchDbTest::TearDown();
    }
    // The screen with glbench's presets, or with a real company instead of
    // the slide show.
    TFGL_sourcecode* open(const QString& comp) {
        user_name = user_;
        user_password = password_;
        company = comp;
        alias_name = comp == "SLIDE" ? "abced" : "VEY";
        data_access = "Live";
        screen_ = NewForm<TFGL_sourcecode>(Application);
        screen_->Show();
        return screen_;
    }
    QPointer<TFGL_sourcecode> screen_;
};

}  // namespace

TEST_P(GlbenchScreen, WithThePresetSlideShowTheSearchOpensAnEmptyListAndChangesNothing) {
    addCodes({"A1", "B2"});
    TFGL_sourcecode* s = open("SLIDE");
    veytest::saveScreen(s, "glbench_main");
    int rows = -1;
    QString sqlLine;
    whenSearchShows([&](TForm* d) {
        rows = part<TDBGrid>(d, "DBGrid1")->RowCount();
        sqlLine = part<TQuery>(d, "q_search")->SQL().value(2);
        clickButton(d, "b_select");
    });
    s->m_searchClick(s);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(sqlLine, "SLIDE");
    EXPECT_FALSE(s->Table1->Active());
    EXPECT_TRUE(boxes_.isEmpty());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_P(GlbenchScreen, ACodePickedInTheProgramsOwnDialogBecomesTheScreensRecord) {
    addCodes({"A1", "B2", "C3"});
    TFGL_sourcecode* s = open(company_);
    ASSERT_TRUE(s->Table1->Active());
    ASSERT_EQ(s->Table1SOURCE_CODE->AsString(), "A1");
    QStringList listed;
    whenSearchShows([&](TForm* d) {
        listed = shownCodes(d);
        typeLocate(d, "C");
        clickButton(d, "b_locate");
        pressKey(d, Qt::Key_Return);
    });
    s->m_searchClick(s);
    EXPECT_EQ(listed, (QStringList{"A1", "B2", "C3"}));
    EXPECT_EQ(s->Table1SOURCE_CODE->AsString(), "C3");
    EXPECT_TRUE(boxes_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, GlbenchScreen, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         engineName);
