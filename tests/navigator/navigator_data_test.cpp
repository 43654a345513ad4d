// The navigator over real data: a company of the embedded engine in a
// temporary folder, its source code table and a query over it.
#include "db/database.h"
#include "db/datasource.h"
#include "db/engine.h"
#include "db/query.h"
#include "db/table.h"
#include "forms/formreader.h"
#include "forms/forms.h"
#include "forms/extctrls.h"
#include "forms/timers.h"
#include "navfixture.h"
#include "testsupport.h"
#include "veynav.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace vey;

namespace {

// Drives the navigator through a chain of database, table and data source, and checks which
// buttons are enabled, what a click does to the table and when OnClick runs. The fixture builds
// the chain afresh for each test but leaves the table closed and the navigator unbound, so a test
// picks the order of binding and opening itself. Clicks are sent as mouse events and the handler
// gathers them in clicks_, which shows their order and whether a command let OnClick run. The
// tests of a held button run on a test clock, and one test reads the same arrangement from a form
// layout.
constexpr TNavigateBtn all[10] = {nbInsert, nbDelete, nbEdit, nbSave, nbCancel, nbRefresh, nbFirst, nbPrior, nbNext, nbLast};

// The buttons that are enabled, as a set.
TButtonSet enabledButtons(const TVEYNavigator& nav) {
    // Enabled() gives the button's own setting, not whether its parents are enabled too; the test
    // with the disabled bar at the end relies on that.
    TButtonSet s;
    for (TNavigateBtn b : all)
        if (nav.NavButtons(b)->Enabled()) s = s + b;
    return s;
}

// Turns a set into text so that a failed comparison reads as button names: {nbFirst, nbPrior}
// gives "First Prior". The name table is indexed by the enumerator's value, so its order must
// match the values of TNavigateBtn.
std::string names(TButtonSet s) {
    static const char* n[10] = {"Insert", "Delete", "Edit", "Save", "Cancel", "Refresh", "First", "Prior", "Next", "Last"};
    std::string out;
    for (TNavigateBtn b : all)
        if (s.Contains(b)) out += std::string(out.empty() ? "" : " ") + n[b];
    return out.empty() ? "(none)" : out;
}

// A company "ACME" with rows C00000001 to C0000000<rows>, a database
// logged in to it, and the navigator on a shown window.
class NavigatorData : public ::testing::Test {
protected:
    // The alias comes first because the password, the company and its rows are all stored under
    // its name. The password is made up anew for each test, kept in password_ and handed to the
    // database through Params, which must be filled before Open; with the login prompt off, no
    // dialog waits for a user.
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        TAliasInfo alias;
        alias.name = QStringLiteral("VEY");
        alias.driver = TDriverKind::Sqlite;
        alias.path = data_.path();
        engine::WriteAlias(alias);
        password_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        engine::SetUserPassword(QStringLiteral("VEY"), QStringLiteral("clerk"), password_);
        engine::CreateCompany(QStringLiteral("VEY"), QStringLiteral("ACME"));
        engine::AddSampleRows(QStringLiteral("VEY"), QStringLiteral("ACME"), rows());

        db_ = std::make_unique<TDatabase>();
        db_->SetDatabaseName(QStringLiteral("VEY"));
        db_->SetAliasName(QStringLiteral("VEY"));
        db_->Params() << QStringLiteral("USER NAME=clerk") << QStringLiteral("PASSWORD=") + password_;
        db_->SetLoginPrompt(false);
        db_->Open();

        // The table is set up but not opened, and the source is joined to the table but not to the
        // navigator. Tests rely on both, for instance to see the buttons before and after Open.
        table_ = std::make_unique<TTable>();
        table_->SetDatabaseName(QStringLiteral("VEY"));
        table_->SetTableName(QStringLiteral("ACME.GL_SOURCE_CODE"));
        table_->SetIndexName(QStringLiteral("ACME.GLPK_SOURCE_CODE"));
        source_ = std::make_unique<TDataSource>();
        source_->SetDataSet(table_.get());

        bar_ = std::make_unique<TPanel>(nullptr, &window_);
        bar_->SetBounds(0, 0, 420, 35);
        bar_->SetBevelOuter(TCustomPanel::bvNone);
        // The navigator is a child of the bar and is held by a plain pointer; TearDown deletes it
        // while the bar still exists, which also takes it off the bar's list of children.
        nav_ = new TVEYNavigator(nullptr, bar_.get());
        nav_->SetBounds(8, 4, 223, 25);
        nav_->OnClick = [this](TObject* sender, TNavigateBtn b) {
            EXPECT_EQ(sender, nav_);
            clicks_.push_back(b);
        };
        window_.activate();
    }
    // Runs even when an assertion ended the test early, so the test clock cannot leak into the
    // next test. If SetUp stopped before creating the navigator, nav_ is still null and the delete
    // does nothing.
    void TearDown() override {
        timerseam::UseTestClock(false);
        delete nav_;
    }
    // Derived fixtures override this to change the size of the table. It works because SetUp calls
    // it, when the object is complete; a call from the constructor would get the 5 of this class.
    virtual int rows() const { return 5; }

    QString code() const { return table_->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(); }
    // Press and release at the same point inside the button make one full click. The point (5, 5)
    // fits even the smallest button, which is 22 pixels wide and high.
    void click(TNavigateBtn b) {
        navtest::press(nav_->NavButtons(b), {5, 5});
        navtest::release(nav_->NavButtons(b), {5, 5});
    }

    // Members are destroyed from the last to the first, so the order here matters: the bar goes
    // before the window that is its parent, then the source before its table, and the table before
    // its database. The folder with the data outlives them.
    veytest::WindowsDir windir_;
    QTemporaryDir data_;
    QString password_;
    std::unique_ptr<TDatabase> db_;
    std::unique_ptr<TTable> table_;
    std::unique_ptr<TDataSource> source_;
    navtest::Window window_;
    std::unique_ptr<TPanel> bar_;
    TVEYNavigator* nav_ = nullptr;
    std::vector<TNavigateBtn> clicks_;
};

const TButtonSet none;
// The sets differ by position and state. At the first record First and Prior are off, at the end
// Next and Last are off, and while editing Edit gives way to Save and Cancel.
const TButtonSet browseAtFirst{nbInsert, nbDelete, nbEdit, nbRefresh, nbNext, nbLast};
const TButtonSet browseInside{nbInsert, nbDelete, nbEdit, nbRefresh, nbFirst, nbPrior, nbNext, nbLast};
const TButtonSet browseAtEnd{nbInsert, nbDelete, nbEdit, nbRefresh, nbFirst, nbPrior};
const TButtonSet editingInside{nbInsert, nbDelete, nbSave, nbCancel, nbRefresh, nbFirst, nbPrior, nbNext, nbLast};

TEST_F(NavigatorData, ButtonsFollowTheTablesStateAndPosition) {
    struct Step {
        const char* what;
        std::function<void()> act;
        TButtonSet want;
    };
    // The steps share one table, so each starts where the one before left it and they cannot be
    // reordered. "Edit state", for example, begins on record 1 after First and moves to record 2,
    // so that First and Prior belong to the expected set. The read-only step closes the table to
    // change the property, then reopens it and moves off the first record again.
    const Step steps[] = {
        {"unbound", [&] { nav_->SetEnabled(false); nav_->SetEnabled(true); }, none},
        {"bound to the closed table", [&] { nav_->SetDataSource(source_.get()); }, none},
        {"opened: at the first record", [&] { table_->Open(); }, browseAtFirst},
        {"after Next", [&] { table_->Next(); }, browseInside},
        {"after Last", [&] { table_->Last(); }, browseAtEnd},
        {"after First", [&] { table_->First(); }, browseAtFirst},
        {"edit state", [&] { table_->Next(); table_->Edit(); }, editingInside},
        {"insert state", [&] { table_->Cancel(); table_->Insert(); }, editingInside},
        {"set-key state", [&] { table_->Cancel(); table_->Next(); table_->SetKey(); }, editingInside},
        {"browsing again", [&] { table_->Cancel(); }, browseInside},
        {"navigator disabled", [&] { nav_->SetEnabled(false); }, none},
        {"navigator enabled again", [&] { nav_->SetEnabled(true); }, browseInside},
        {"read-only table", [&] { table_->Close(); table_->SetReadOnly(true); table_->Open(); table_->Next(); },
         TButtonSet{nbRefresh, nbFirst, nbPrior, nbNext, nbLast}},
        {"closed", [&] { table_->Close(); }, none},
        {"unbound again", [&] { table_->SetReadOnly(false); table_->Open(); nav_->SetDataSource(nullptr); }, none},
    };
    for (const Step& s : steps) {
        // The buttons are read straight after the action with no event processing between, so the
        // navigator has to follow the table's notices at once.
        s.act();
        EXPECT_EQ(names(enabledButtons(*nav_)), names(s.want)) << s.what;
    }
}

// Closing from the browse state leaves no button on, as the "closed" step above expects; closing
// from the edit state ends differently because of the second notice.
TEST_F(NavigatorData, ClosingWhileEditingLeavesOnlyRefreshWhichThenRunsNothing) {
    nav_->SetDataSource(source_.get());
    table_->Open();
    table_->Edit();
    table_->Close();  // the activity notice first, then the editing one
    EXPECT_EQ(names(enabledButtons(*nav_)), names(TButtonSet{nbRefresh}));
    // The click goes through and OnClick is called, but the table must stay closed: Refresh on an
    // inactive table neither opens it nor fails.
    click(nbRefresh);
    EXPECT_EQ(clicks_, std::vector<TNavigateBtn>{nbRefresh});
    EXPECT_EQ(table_->State(), dsInactive);
}

TEST_F(NavigatorData, QueryNeverOffersRefreshNorEditing) {
    TQuery query;
    query.SetDatabaseName(QStringLiteral("VEY"));
    query.SQL() << QStringLiteral("SELECT SOURCE_CODE FROM ACME.GL_SOURCE_CODE") << QStringLiteral("ORDER BY SOURCE_CODE");
    TDataSource qsource;
    qsource.SetDataSet(&query);
    nav_->SetDataSource(&qsource);
    EXPECT_EQ(names(enabledButtons(*nav_)), names(none));
    query.Open();
    // A fresh query stands on its first record, so just the two forward moves are on; after Last
    // it is the two backward ones. Insert, Delete, Edit and Refresh stay off in both places.
    EXPECT_EQ(names(enabledButtons(*nav_)), names(TButtonSet{nbNext, nbLast}));
    query.Last();
    EXPECT_EQ(names(enabledButtons(*nav_)), names(TButtonSet{nbFirst, nbPrior}));
    // The query and its source are locals that end before TearDown deletes the navigator, so the
    // binding is cut while both still exist.
    nav_->SetDataSource(nullptr);
}

class EmptyTable : public NavigatorData {
protected:
    int rows() const override { return 0; }
};

TEST_F(EmptyTable, OffersOnlyInsertAndRefresh) {
    nav_->SetDataSource(source_.get());
    table_->Open();
    // With no rows the table is at its beginning and its end at once, which turns the four moves
    // off, and Delete has no record to act on. Edit is on as well, but the default visible set
    // leaves it out, so a user sees just Insert and Refresh enabled.
    EXPECT_EQ(names(enabledButtons(*nav_)), names(TButtonSet{nbInsert, nbEdit, nbRefresh}));
}

TEST_F(NavigatorData, EachButtonRunsItsCommandThenOnClick) {
    nav_->SetDataSource(source_.get());
    table_->Open();
    click(nbLast);
    EXPECT_EQ(code(), "C00000005");
    click(nbPrior);
    EXPECT_EQ(code(), "C00000004");
    click(nbFirst);
    EXPECT_EQ(code(), "C00000001");
    click(nbNext);
    EXPECT_EQ(code(), "C00000002");
    // Edit is hidden by default, so the whole set is shown before it is clicked.
    nav_->SetVisibleButtons(TButtonSet::All());
    click(nbEdit);
    EXPECT_EQ(table_->State(), dsEdit);
    // Gives Save a real change to post; the same text is read back after Refresh to show that it
    // was stored.
    table_->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("changed"));
    click(nbSave);
    EXPECT_EQ(table_->State(), dsBrowse);
    click(nbInsert);
    EXPECT_EQ(table_->State(), dsInsert);
    click(nbCancel);
    EXPECT_EQ(table_->State(), dsBrowse);
    click(nbRefresh);
    EXPECT_EQ(code(), "C00000002");
    EXPECT_EQ(table_->FieldByName(QStringLiteral("SOURCE_DESC"))->AsString(), "changed");
    // One entry for each click, in order, proves that OnClick ran once per command. Delete is
    // missing because it opens a box and has its own test.
    EXPECT_EQ(clicks_, (std::vector<TNavigateBtn>{nbLast, nbPrior, nbFirst, nbNext, nbEdit, nbSave, nbInsert, nbCancel,
                                                  nbRefresh}));
}

TEST_F(NavigatorData, DeleteAsksFirstAndKeepsTheRecordOnCancel) {
    navtest::Boxes boxes;
    nav_->SetDataSource(source_.get());
    table_->Open();
    table_->Next();

    // The answer must be queued before the click, because the box is answered as it opens. With an
    // empty script it would take its default button, which is OK, and the record would be deleted.
    boxes.answer(QStringLiteral("Cancel"));
    click(nbDelete);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "Confirm");
    EXPECT_EQ(boxes.shown()[0].text, "Delete record?");
    EXPECT_EQ(boxes.shown()[0].buttons, QStringList({"OK", "Cancel"}));
    EXPECT_EQ(boxes.shown()[0].defaultIndex, 0);
    EXPECT_EQ(code(), "C00000002") << "declined: nothing deleted";
    // Declining is not a failure: the command ends normally, so OnClick still runs. A command that
    // fails skips it, as the failing Save shows.
    EXPECT_EQ(clicks_, std::vector<TNavigateBtn>{nbDelete}) << "OnClick all the same";

    boxes.answer(QStringLiteral("OK"));
    click(nbDelete);
    EXPECT_NE(code(), "C00000002");
    // FindNearest stops at the first key equal to or above the one asked for. Landing on C00000003
    // therefore proves that C00000002 no longer exists, and also makes C00000003 the record that
    // the next Delete removes.
    table_->FindNearest({QStringLiteral("C00000002")});
    EXPECT_EQ(code(), "C00000003") << "the record is gone";

    nav_->SetConfirmDelete(false);
    click(nbDelete);
    EXPECT_EQ(boxes.shown().size(), 2) << "no question without ConfirmDelete";
    // Moves away first, so that the position checked afterwards comes from the search and not from
    // where the deletion left the table.
    table_->First();
    table_->FindNearest({QStringLiteral("C00000003")});
    EXPECT_EQ(code(), "C00000004");
    EXPECT_EQ(clicks_.size(), 3u);
}

TEST_F(NavigatorData, FailingSaveIsShownAndSkipsOnClick) {
    navtest::Boxes boxes;
    nav_->SetDataSource(source_.get());
    table_->Open();
    click(nbInsert);
    // The key already belongs to the first sample row, so posting fails. The table stays in the
    // insert state, where the entry can still be corrected or cancelled.
    table_->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("C00000001"));  // taken
    click(nbSave);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(table_->State(), dsInsert);
    EXPECT_EQ(clicks_, std::vector<TNavigateBtn>{nbInsert}) << "no OnClick after a failed command";
}

TEST_F(NavigatorData, FreeingTheDataSourceUnbindsAndDisables) {
    nav_->SetDataSource(source_.get());
    table_->Open();
    ASSERT_EQ(names(enabledButtons(*nav_)), names(browseAtFirst));
    // The table stays open, so the buttons go off because the source is gone and not because of a
    // change in the data. The assertion before it makes sure that they were on.
    source_.reset();
    EXPECT_EQ(nav_->DataSource(), nullptr);
    EXPECT_EQ(names(enabledButtons(*nav_)), names(none));
}

// Holds a button down in simulated time. The clock is switched before the first press, so the
// repeat timer runs on it, and it starts at 0, so the times in at_ count from a press made at the
// start of a test. Eight rows leave seven steps for Next.
class HeldNext : public NavigatorData {
protected:
    int rows() const override { return 8; }
    void SetUp() override {
        NavigatorData::SetUp();
        timerseam::UseTestClock(true);
        nav_->SetDataSource(source_.get());
        table_->Open();
        nav_->OnClick = [this](TObject*, TNavigateBtn b) {
            clicks_.push_back(b);
            at_.push_back(timerseam::Now());
        };
    }
    std::vector<qint64> at_;
};

TEST_F(HeldNext, ShortPressGivesOneNext) {
    TNavButton* next = nav_->NavButtons(nbNext);
    navtest::press(next, {5, 5});
    // One millisecond short of the first repeat at 400, so the single click comes from the
    // release. The further 1000 ms show that the release also stopped the timer.
    timerseam::Advance(399);
    navtest::release(next, {5, 5});
    timerseam::Advance(1000);
    EXPECT_EQ(clicks_, std::vector<TNavigateBtn>{nbNext});
    EXPECT_EQ(code(), "C00000002");
    // The right button runs no command, so the table stays as it is while the other eight buttons
    // are tried. None of them may create a repeat timer; Prior and Next are skipped because they
    // do.
    for (TNavigateBtn b : all) {
        if (b == nbPrior || b == nbNext) continue;
        navtest::press(nav_->NavButtons(b), {5, 5}, Qt::RightButton);
        navtest::release(nav_->NavButtons(b), {5, 5}, Qt::RightButton);
        EXPECT_FALSE(nav_->NavButtons(b)->RepeatTimer()) << "button " << int(b) << " never repeats";
    }
}

TEST_F(HeldNext, RepeatsEvery100msAfter400msUntilEndOfDataDisablesIt) {
    TNavButton* next = nav_->NavButtons(nbNext);
    navtest::press(next, {5, 5});
    // Ticks at 400 to 1000 make the seven steps from record 1 to record 8, and the one at 1100
    // finds the end. Nine more ticks fit into the 2000 ms and must add nothing.
    timerseam::Advance(2000);
    // Seven steps reach the last record, the eighth finds no more and sets
    // EOF, which disables Next; once painted so, the ticks stop clicking.
    EXPECT_EQ(at_, (std::vector<qint64>{400, 500, 600, 700, 800, 900, 1000, 1100}));
    EXPECT_TRUE(table_->Eof());
    EXPECT_EQ(code(), "C00000008");
    EXPECT_FALSE(next->Enabled());
    ASSERT_TRUE(next->RepeatTimer());
    EXPECT_TRUE(next->RepeatTimer()->Running()) << "idle until the release";
    navtest::release(next, {5, 5});
    EXPECT_FALSE(next->RepeatTimer()->Running());
    EXPECT_EQ(at_.size(), 8u) << "no click at the release of a disabled button";
}

TEST_F(HeldNext, PointerOffTheButtonPausesTheRepeatAndReleaseOverItClicksOnceMore) {
    TNavButton* next = nav_->NavButtons(nbNext);
    navtest::press(next, {5, 5});
    timerseam::Advance(450);  // one at 400
    // The point lies outside the 25 pixel wide button. The timer keeps its rhythm while the
    // pointer is away, so the next click falls on the tick at 800 and not 100 ms after the return
    // at 750.
    navtest::move(next, {60, 5});
    timerseam::Advance(300);  // ticks at 500, 600, 700 click nothing
    navtest::move(next, {5, 5});
    timerseam::Advance(100);  // 800
    navtest::release(next, {5, 5});
    timerseam::Advance(500);
    EXPECT_EQ(at_, (std::vector<qint64>{400, 800, 850}));
}

TEST_F(HeldNext, RightPressStartsTheTimerButNeverClicks) {
    TNavButton* prior = nav_->NavButtons(nbPrior);
    // The table opens on its first record, where Prior is disabled, so it is moved to the end to
    // give Prior an enabled state.
    table_->Last();
    navtest::press(prior, {5, 5}, Qt::RightButton);
    ASSERT_TRUE(prior->RepeatTimer());
    EXPECT_TRUE(prior->RepeatTimer()->Running());
    timerseam::Advance(1000);
    navtest::release(prior, {5, 5}, Qt::RightButton);
    EXPECT_FALSE(prior->RepeatTimer()->Running());
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(HeldNext, FailingCommandDuringARepeatIsReportedOnce) {
    navtest::Boxes boxes;
    // A pending change that cannot be posted: every Next must post it first.
    table_->Edit();
    table_->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("C00000005"));
    TNavButton* next = nav_->NavButtons(nbNext);
    navtest::press(next, {5, 5});
    // Without a stop after the first failure, the ticks from 400 to 3000 would report the error 27
    // times. The timer has to be stopped while the mouse button is still down.
    timerseam::Advance(3000);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(next->RepeatTimer()->Running());
    EXPECT_TRUE(clicks_.empty());
    // Released beside the button, so the release itself does not run Next and meet the same error
    // again.
    navtest::release(next, {60, 5});
    EXPECT_EQ(boxes.shown().size(), 1);
    table_->Cancel();
}

TEST_F(HeldNext, WithoutATimerLeftThePressIsReportedAndGivesNoRepeats) {
    navtest::Boxes boxes;
    // The limit applies to the whole timer seam, so it is put back right after the press, before
    // an assertion can leave the test and carry it into the next one.
    timerseam::SetTimerLimit(0);
    TNavButton* next = nav_->NavButtons(nbNext);
    navtest::press(next, {5, 5});
    timerseam::SetTimerLimit(-1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Not enough timers available.");
    timerseam::Advance(1000);
    EXPECT_TRUE(clicks_.empty());
    navtest::release(next, {5, 5});
    EXPECT_EQ(clicks_, std::vector<TNavigateBtn>{nbNext}) << "the release still clicks";
}

TEST_F(NavigatorData, ScreensEnabledDisabledFocused) {
    nav_->SetDataSource(source_.get());
    nav_->SetTabStop(true);
    table_->Open();
    table_->Next();
    // Pending paint events are handled before each picture, so that it shows the state just set.
    QApplication::processEvents();
    const QString enabled = veytest::saveScreen(bar_.get(), QStringLiteral("navigator_enabled"));
    nav_->SetEnabled(false);
    QApplication::processEvents();
    const QString disabled = veytest::saveScreen(bar_.get(), QStringLiteral("navigator_disabled"));
    nav_->SetEnabled(true);
    // With TabStop on, the press also brings the input focus to the navigator, which the third
    // picture needs.
    click(nbNext);
    ASSERT_TRUE(nav_->hasFocus());
    QApplication::processEvents();
    const QString focused = veytest::saveScreen(bar_.get(), QStringLiteral("navigator_focused"));
    // All ten, Edit included, in edit state: Save and Cancel on, Edit off.
    nav_->SetVisibleButtons(TButtonSet::All());
    table_->Edit();
    QApplication::processEvents();
    const QString tenEditing = veytest::saveScreen(bar_.get(), QStringLiteral("navigator_all_editing"));
    table_->Cancel();
    // Enlarged copies, to look at the pictures closely.
    for (const QString& path : {enabled, disabled, focused, tenEditing}) {
        QImage img(path);
        ASSERT_FALSE(img.isNull()) << path.toStdString();
        QString big = path;
        big.replace(QStringLiteral(".png"), QStringLiteral("_x4.png"));
        // Fast transformation repeats pixels without smoothing, so single pixels of the frame and
        // glyphs stay sharp.
        img.scaled(img.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(big);
    }
}

// A form whose layout holds the navigator, its table and data source, with
// the navigator's OnClick bound to the form's handler by name.
class TNavTestForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    std::vector<TNavigateBtn> clicks;
public slots:
    // The layout names this slot as text in its OnClick line, so renaming it here means changing
    // the layout too. The button type carries its namespace because moc records the signature as
    // written.
    void VEYNavClick(QObject* Sender, vey::TNavigateBtn Button) {
        EXPECT_EQ(Sender->objectName(), QStringLiteral("VEYNav"));
        clicks.push_back(Button);
    }
};

// The navigator refers to DataSource1 and that to Table1, and the navigator comes before both, so
// the reader must join the references after the objects exist. The width of 230 is chosen to be
// one that the row cannot keep, and the empty second hint to leave Delete its default.
const char* const formLayout = R"(object NavTestForm: TNavTestForm
  Width = 420
  Height = 60
  object BtnBar: TPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 35
    BevelOuter = bvNone
    BorderWidth = 2
    object VEYNav: TVEYNavigator
      Left = 8
      Top = 4
      Width = 230
      Height = 25
      DataSource = DataSource1
      VisibleButtons = [nbInsert, nbDelete, nbEdit, nbSave, nbCancel, nbFirst, nbPrior, nbNext, nbLast]
      ShowHint = True
      Hints = (
        'Insert'
        ''
        'Change')
      OnClick = VEYNavClick
    end
  end
  object Table1: TTable
    DatabaseName = 'VEY'
    TableName = 'ACME.GL_SOURCE_CODE'
    IndexName = 'ACME.GLPK_SOURCE_CODE'
  end
  object DataSource1: TDataSource
    DataSet = Table1
  end
end
)";

TEST_F(NavigatorData, WorksOnAFormFromItsLayoutAgainstTheTable) {
    TNavTestForm form(nullptr);
    ReadFormLayout(&form, QString::fromLatin1(formLayout));
    auto* nav = form.Find<TVEYNavigator>(QStringLiteral("VEYNav"));
    auto* table = form.Find<TTable>(QStringLiteral("Table1"));
    ASSERT_TRUE(nav && table);
    EXPECT_FALSE(nav->Loading());
    // Nine buttons overlapping by one pixel, plus the gap, take 9 * (26 - 1) + 7 = 232, the
    // nearest width to the 230 asked for.
    EXPECT_EQ(nav->geometry(), QRect(8, 4, 232, 25)) << "laid out once loading ended";
    EXPECT_EQ(nav->BtnWidth(), 26);
    EXPECT_EQ(nav->VisibleButtons(), TButtonSet::All() - nbRefresh);
    EXPECT_EQ(nav->NavButtons(nbInsert)->Hint(), "Insert");
    EXPECT_EQ(nav->NavButtons(nbDelete)->Hint(), "Delete record");
    EXPECT_EQ(nav->NavButtons(nbEdit)->Hint(), "Change");
    EXPECT_TRUE(nav->ShowHint());
    EXPECT_EQ(nav->DataSource(), form.Find<TDataSource>(QStringLiteral("DataSource1")));
    EXPECT_EQ(names(enabledButtons(*nav)), names(none)) << "the table is closed";

    form.show();
    QApplication::processEvents();
    // The form's table finds its database by the name VEY, the one that SetUp has already logged
    // in.
    table->Open();
    EXPECT_EQ(names(enabledButtons(*nav)), names(browseAtFirst));
    navtest::press(nav->NavButtons(nbLast), {5, 5});
    navtest::release(nav->NavButtons(nbLast), {5, 5});
    EXPECT_EQ(table->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString(), "C00000005");
    EXPECT_EQ(form.clicks, std::vector<TNavigateBtn>{nbLast});
    veytest::saveScreen(&form, QStringLiteral("navigator_on_form"));
}

}  // namespace

#include "navigator_data_test.moc"

// The main window's bar is disabled until the login; a maintenance screen
// that binds and enables the navigator before then still gets its rules
// run, so the buttons are right the moment the bar opens.
TEST_F(NavigatorData, EnablingInsideADisabledBarRunsTheRules) {
    table_->Open();
    bar_->setEnabled(false);
    nav_->SetEnabled(false);
    // Binding to an open table while the navigator itself is off must not turn buttons on.
    nav_->SetDataSource(source_.get());
    EXPECT_EQ(names(enabledButtons(*nav_)), names(none));
    // The navigator has to go by its own setting here. Its effective state as a Qt widget is still
    // disabled because of the bar, and rules run from that would leave the buttons off.
    nav_->SetEnabled(true);
    EXPECT_EQ(names(enabledButtons(*nav_)), names(browseAtFirst));
    bar_->setEnabled(true);
    EXPECT_EQ(names(enabledButtons(*nav_)), names(browseAtFirst));
}
