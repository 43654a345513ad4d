// The navigator without data: creation, the row's layout, hints, published
// properties, loading, focus by mouse and keys, and its pictures.
#include "forms/extctrls.h"
#include "navfixture.h"
#include "testsupport.h"
#include "veynav.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace vey;

namespace {

// Checks the navigator by itself, with no data source bound. The layout tests set a visible set,
// an alignment and a size, then compare the buttons' positions with worked tables. Others read the
// defaults and published properties and follow hints and bounds through loading. The last ones
// send mouse and key events and tell apart the navigator's own focused button from the window's
// input focus, partly by comparing pictures of a button pixel by pixel.
constexpr TNavigateBtn all[10] = {nbInsert, nbDelete, nbEdit, nbSave, nbCancel, nbRefresh, nbFirst, nbPrior, nbNext, nbLast};

struct Span {
    int x;
    int w;
    bool operator==(const Span&) const = default;
};
// Lets a failed comparison of rows print positions such as (24,25) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << "(" << s.x << "," << s.w << ")"; }

// The visible buttons' (x, width), in button order.
std::vector<Span> row(const TVEYNavigator& nav) {
    // Visible() is the button's own setting, so the row can be read from a navigator that has not
    // been shown yet.
    std::vector<Span> r;
    for (TNavigateBtn b : all)
        if (nav.NavButtons(b)->Visible()) r.push_back({nav.NavButtons(b)->x(), nav.NavButtons(b)->width()});
    return r;
}

struct LayoutCase {
    const char* name;
    TButtonSet visible;
    TAlign align;
    int width, height;  // asked for
    // The width after the navigator has adjusted it, and the common button width. The latter
    // leaves out extra pixels given to one button: in the 305 case it is 34 although the fifth
    // button is 35 wide.
    int wantWidth, wantHeight, wantBtnWidth;
    std::vector<Span> wantRow;
};

// What a new navigator shows: nine buttons, with Edit hidden.
const TButtonSet defaultSet = TButtonSet::All() - nbEdit;
const TButtonSet moves{nbFirst, nbPrior, nbNext, nbLast};

// Neighbours share one pixel and a gap of 6 precedes First, so n buttons of width w take n * (w -
// 1) + 7. Above six buttons w is rounded to the nearest: 224 gives 217 / 9 = 24.1, so w = 25 and
// the width becomes 223, while 230 gives 24.8, so w = 26 and 232. An aligned navigator keeps its
// width: at 305 the row takes 304 and the spare pixel goes to the fifth button, at 300 it runs 4
// past the edge. An empty set is measured as one button: 21 + 7 = 28.
const LayoutCase layoutCases[] = {
    {"default nine", defaultSet, TCustomPanel::alNone, 223, 25, 223, 25, 25,
     {{0, 25}, {24, 25}, {48, 25}, {72, 25}, {96, 25}, {126, 25}, {150, 25}, {174, 25}, {198, 25}}},
    {"all ten grow the width", TButtonSet::All(), TCustomPanel::alNone, 223, 25, 227, 25, 23,
     {{0, 23}, {22, 23}, {44, 23}, {66, 23}, {88, 23}, {110, 23}, {138, 23}, {160, 23}, {182, 23}, {204, 23}}},
    {"too small grows to the minimum", defaultSet, TCustomPanel::alNone, 100, 10, 196, 22, 22,
     {{0, 22}, {21, 22}, {42, 22}, {63, 22}, {84, 22}, {111, 22}, {132, 22}, {153, 22}, {174, 22}}},
    {"224 snaps down to 223", defaultSet, TCustomPanel::alNone, 224, 25, 223, 25, 25,
     {{0, 25}, {24, 25}, {48, 25}, {72, 25}, {96, 25}, {126, 25}, {150, 25}, {174, 25}, {198, 25}}},
    {"230 snaps up to 232", defaultSet, TCustomPanel::alNone, 230, 30, 232, 30, 26,
     {{0, 26}, {25, 26}, {50, 26}, {75, 26}, {100, 26}, {131, 26}, {156, 26}, {181, 26}, {206, 26}}},
    {"aligned 305 widens the fifth", defaultSet, TCustomPanel::alTop, 305, 25, 305, 25, 34,
     {{0, 34}, {33, 34}, {66, 34}, {99, 34}, {132, 35}, {172, 34}, {205, 34}, {238, 34}, {271, 34}}},
    {"aligned 300 runs past the edge", defaultSet, TCustomPanel::alTop, 300, 25, 300, 25, 34,
     {{0, 34}, {33, 34}, {66, 34}, {99, 34}, {132, 34}, {171, 34}, {204, 34}, {237, 34}, {270, 34}}},
    {"First hidden: no gap, six short", TButtonSet::All() - nbFirst, TCustomPanel::alNone, 223, 25, 223, 25, 25,
     {{0, 25}, {24, 25}, {48, 25}, {72, 25}, {96, 25}, {120, 25}, {144, 25}, {168, 25}, {192, 25}}},
    // Six or fewer: the widest buttons whose row fits the width asked for.
    {"four moves at 223", moves, TCustomPanel::alNone, 223, 25, 223, 25, 55, {{6, 55}, {60, 55}, {114, 55}, {168, 55}}},
    {"four moves at 100", moves, TCustomPanel::alNone, 100, 25, 99, 25, 24, {{6, 24}, {29, 24}, {52, 24}, {75, 24}}},
    {"six edits at 160", TButtonSet{nbInsert, nbDelete, nbEdit, nbSave, nbCancel, nbRefresh}, TCustomPanel::alNone, 160,
     25, 157, 25, 26, {{0, 26}, {25, 26}, {50, 26}, {75, 26}, {100, 26}, {125, 26}}},
    {"none visible", TButtonSet(), TCustomPanel::alNone, 10, 25, 28, 25, 22, {}},
};

TEST(NavigatorLayout, RowFollowsTheWidthRules) {
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        TVEYNavigator nav(nullptr);
        nav.SetVisibleButtons(c.visible);
        nav.SetAlign(c.align);
        // Comes after the visible set and the alignment, because both decide how the width asked
        // for is adjusted.
        nav.SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(nav.width(), c.wantWidth);
        EXPECT_EQ(nav.height(), c.wantHeight);
        EXPECT_EQ(nav.BtnWidth(), c.wantBtnWidth);
        EXPECT_EQ(row(nav), c.wantRow);
        for (TNavigateBtn b : all) {
            TNavButton* btn = nav.NavButtons(b);
            EXPECT_EQ(btn->height(), nav.height());
            EXPECT_EQ(btn->y(), 0);
            // Hidden buttons are parked at the right edge, outside the navigator's area, instead
            // of keeping their old place in the row.
            if (!btn->Visible()) {
                EXPECT_EQ(btn->x(), nav.width()) << "hidden button " << int(b);
            }
        }
        // The size handling lays the row out again on the width it produced:
        // it must stay as it is, shown or not.
        const auto before = row(nav);
        // For 230 the first pass gives 232, and (232 - 7) / 9 is exactly 25, so a second pass
        // finds the same 26 pixel buttons. If the rule drifted, each resize would change the width
        // again.
        nav.SetBounds(0, 0, nav.width(), nav.height());
        nav.show();
        QApplication::processEvents();
        EXPECT_EQ(nav.width(), c.wantWidth);
        EXPECT_EQ(row(nav), before);
    }
}

TEST(NavigatorLayout, AlignedNavigatorTakesItsParentsWidth) {
    TPanel bar(nullptr);
    bar.SetBounds(0, 0, 305, 35);
    TVEYNavigator nav(nullptr, &bar);
    nav.SetAlign(TCustomPanel::alTop);
    EXPECT_EQ(nav.width(), 305);
    // Refresh is the fifth visible button of the default set, the one that takes the spare pixel:
    // 305 - 304 = 1.
    EXPECT_EQ(nav.NavButtons(nbRefresh)->width(), 35);
    bar.SetBounds(0, 0, 300, 35);
    EXPECT_EQ(nav.width(), 300);
    // The bar's new width reaches the navigator at once, without the window being shown. Nine
    // buttons of 34 still need 304, so the last one ends 4 pixels beyond the 300.
    EXPECT_EQ(nav.NavButtons(nbLast)->x() + nav.NavButtons(nbLast)->width(), 304);
}

TEST(NavigatorLayout, NewNavigatorHasTheDefaults) {
    TVEYNavigator nav(nullptr);
    EXPECT_EQ(nav.width(), 223);
    EXPECT_EQ(nav.height(), 25);
    // The focused button starts as First, although Insert is the leftmost one.
    EXPECT_EQ(nav.FocusedButton(), nbFirst);
    EXPECT_EQ(nav.BtnMinSize(), QPoint(22, 22));
    EXPECT_EQ(nav.NavButtons(nbEdit)->x(), 223);
    EXPECT_FALSE(nav.NavButtons(nbEdit)->Visible());
    EXPECT_EQ(nav.BevelOuter(), TCustomPanel::bvNone);
    EXPECT_EQ(nav.BevelInner(), TCustomPanel::bvNone);
    EXPECT_TRUE(nav.ControlStyle() & csFramed);
    EXPECT_FALSE(nav.ControlStyle() & csAcceptsControls);
    // Without this flag, setting the name would also set the panel's caption, and the text could
    // appear between the buttons; the lines after it check the result.
    EXPECT_FALSE(nav.ControlStyle() & csSetCaption);
    nav.SetName(QStringLiteral("VEYNav"));
    EXPECT_EQ(nav.Caption(), QString()) << "the name does not become a caption";
    for (TNavigateBtn b : all) {
        EXPECT_EQ(nav.NavButtons(b)->Index(), b);
        // Each button knows its own value, and the navigator is both its owner and its parent
        // widget.
        EXPECT_EQ(nav.NavButtons(b)->Owner(), &nav);
        EXPECT_EQ(nav.NavButtons(b)->parentWidget(), &nav);
        EXPECT_EQ(nav.NavButtons(b)->NumGlyphs(), 2);
        // Two images side by side in one strip of 40 by 20, so each is 20 by 20.
        EXPECT_EQ(nav.NavButtons(b)->Glyph().size(), QSize(40, 20)) << "glyph of button " << int(b);
        const bool repeats = b == nbPrior || b == nbNext;
        EXPECT_EQ(bool(nav.NavButtons(b)->Style() & TNavButton::AutoRepeat), repeats);
    }
    const QStringList hints{"Insert record", "Delete record", "Edit record", "Post edit", "Cancel edit",
                            "Refresh data", "First record", "Prior record", "Next record", "Last record"};
    for (TNavigateBtn b : all) EXPECT_EQ(nav.NavButtons(b)->Hint(), hints[b]);
}

TEST(NavigatorLayout, PublishesItsPropertiesInOrderWithTheirDefaults) {
    TVEYNavigator nav(nullptr);
    const QMetaObject& mo = TVEYNavigator::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset() leaves out what the base classes declare, so the list holds
    // just the navigator's own properties in the order of their declaration. Adding or moving one
    // there means changing the expected list.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) names << QString::fromLatin1(mo.property(i).name());
    EXPECT_EQ(names, QStringList({"DataSource", "VisibleButtons", "Align", "DragCursor", "DragMode", "Enabled", "Ctl3D",
                                  "Hints", "ParentCtl3D", "ParentShowHint", "PopupMenu", "ConfirmDelete", "ShowHint",
                                  "TabOrder", "TabStop", "Visible"}));
    EXPECT_EQ(nav.property("DataSource").value<TDataSource*>(), nullptr);
    // The set is stored as one bit for each button value: all ten make 1023, and without Edit, bit
    // 2, it is 1023 - 4 = 1019.
    EXPECT_EQ(nav.property("VisibleButtons").toInt(), 1019);
    EXPECT_EQ(nav.property("Align").toInt(), TCustomPanel::alNone);
    EXPECT_EQ(nav.property("DragCursor").toInt(), -12);
    EXPECT_EQ(nav.property("DragMode").toInt(), TCustomPanel::dmManual);
    EXPECT_TRUE(nav.property("Enabled").toBool());
    EXPECT_TRUE(nav.property("Hints").toStringList().isEmpty());
    EXPECT_TRUE(nav.property("ParentCtl3D").toBool());
    EXPECT_TRUE(nav.property("ParentShowHint").toBool());
    EXPECT_EQ(nav.property("PopupMenu").value<QObject*>(), nullptr);
    EXPECT_TRUE(nav.property("ConfirmDelete").toBool());
    EXPECT_EQ(nav.property("TabOrder").toInt(), -1);
    EXPECT_FALSE(nav.property("TabStop").toBool());
    EXPECT_TRUE(nav.property("Visible").toBool());
    for (const char* e : {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnResize"})
        EXPECT_NE(nav.FindEvent(QString::fromLatin1(e)), nullptr) << e;

    // A layout names the set's members.
    ASSERT_TRUE(nav.setProperty("VisibleButtons", QStringLiteral("nbFirst|nbLast")));
    EXPECT_EQ(nav.VisibleButtons(), (TButtonSet{nbFirst, nbLast}));
    // The same property can also be read from a list of names. An unknown name makes the call
    // return false instead of being skipped quietly.
    EXPECT_TRUE(nav.ReadProperty(QStringLiteral("VisibleButtons"), QStringList{"nbInsert", "nbNext"}));
    EXPECT_EQ(nav.VisibleButtons(), (TButtonSet{nbInsert, nbNext}));
    EXPECT_FALSE(nav.ReadProperty(QStringLiteral("VisibleButtons"), QStringList{"nbBogus"}));
}

TEST(NavigatorLayout, HintsGoToButtonsByValueOverTheDefaults) {
    TVEYNavigator nav(nullptr);
    // The main window's list of nine: the third lands on the hidden Edit.
    nav.SetHints({"Insert", "Delete", "Save", "Undo", "Refresh", "First", "Prior", "Next", "Last"});
    // Hints are matched by button value and not by place in the visible row. Entry 2 goes to Edit
    // even though it is hidden, so the later ones sit one button further on, and Last, value 9,
    // has no entry in a list of nine and keeps its default.
    EXPECT_EQ(nav.NavButtons(nbEdit)->Hint(), "Save");
    EXPECT_EQ(nav.NavButtons(nbSave)->Hint(), "Undo");
    EXPECT_EQ(nav.NavButtons(nbNext)->Hint(), "Last");
    EXPECT_EQ(nav.NavButtons(nbLast)->Hint(), "Last record");

    // Two entries more than there are buttons: h10 and h11 have no button and must be ignored
    // without harm.
    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << QStringLiteral("h%1").arg(i);
    twelve[2].clear();
    QStringList callers = twelve;
    nav.SetHints(callers);
    callers[0] = QStringLiteral("changed later");
    EXPECT_EQ(nav.NavButtons(nbInsert)->Hint(), "h0") << "the navigator keeps its own copy";
    EXPECT_EQ(nav.NavButtons(nbEdit)->Hint(), "Edit record") << "an empty entry keeps the default";
    EXPECT_EQ(nav.NavButtons(nbLast)->Hint(), "h9");

    // A new list replaces the old one completely, so hints that came from the longer list do not
    // linger.
    nav.SetHints({"only Insert"});
    EXPECT_EQ(nav.NavButtons(nbDelete)->Hint(), "Delete record") << "a removed entry gives the default back";
}

TEST(NavigatorLayout, LoadingLaysTheRowOutOnceWhenItEnds) {
    TVEYNavigator nav(nullptr);
    nav.BeginLoading();
    nav.SetVisibleButtons(TButtonSet::All());
    nav.SetBounds(8, 4, 240, 25);
    nav.SetHints({"a", "b"});
    EXPECT_EQ(nav.width(), 240) << "no layout while loading";
    // Last is still where the constructor's layout for 223 put it, although the width is already
    // 240.
    EXPECT_EQ(nav.NavButtons(nbLast)->x(), 198);
    // Ends the loading and applies in one go what was held back: the row for ten buttons, the
    // hints and the enabling rules.
    nav.Loaded();
    EXPECT_FALSE(nav.Loading());
    EXPECT_EQ(nav.width(), 237);  // ten buttons of 24: 10 * 23 + 7
    EXPECT_EQ(row(nav).back(), (Span{213, 24}));
    EXPECT_EQ(nav.NavButtons(nbDelete)->Hint(), "b");
    for (TNavigateBtn b : all) EXPECT_FALSE(nav.NavButtons(b)->Enabled()) << "no data source: all off";
}

struct Clicks {
    std::vector<TNavigateBtn> got;
    void attach(TVEYNavigator& nav) {
        // The handler keeps a pointer to this object, so the object must stay in place for as long
        // as the navigator can click.
        nav.OnClick = [this](TObject*, TNavigateBtn b) { got.push_back(b); };
    }
};

void focusOn(TVEYNavigator& nav, TNavigateBtn b) {
    // A press moves the focus there; TabStop off keeps the input focus away.
    navtest::press(nav.NavButtons(b), {3, 3}, Qt::RightButton);
    // The right button moves the focused button without running a command. The release matters
    // too: a press on Prior or Next starts the repeat timer, and the release stops it.
    navtest::release(nav.NavButtons(b), {3, 3}, Qt::RightButton);
}

TEST(NavigatorKeys, ArrowsMoveAmongVisibleButtonsAndSpaceClicksTheEnabledOne) {
    TVEYNavigator nav(nullptr);
    Clicks clicks;
    clicks.attach(nav);
    struct Step {
        TNavigateBtn from;
        int key;
        TNavigateBtn to;
    };
    // Right from Delete passes over the hidden Edit to Save, and Left goes back the same way. At
    // both ends the focus stays put instead of wrapping round, and Up does nothing.
    const Step steps[] = {
        {nbDelete, Qt::Key_Right, nbSave},  {nbSave, Qt::Key_Left, nbDelete}, {nbLast, Qt::Key_Right, nbLast},
        {nbInsert, Qt::Key_Left, nbInsert}, {nbFirst, Qt::Key_Up, nbFirst},
    };
    for (const Step& s : steps) {
        // Sets the start for each step, so the steps do not depend on one another.
        focusOn(nav, s.from);
        ASSERT_EQ(nav.FocusedButton(), s.from);
        navtest::key(&nav, s.key);
        EXPECT_EQ(nav.FocusedButton(), s.to) << "from " << int(s.from) << " key " << s.key;
    }

    // With Last hidden, Right on Next lands on the hidden Last; Space clicks
    // it while it is enabled, whatever its visibility.
    nav.SetVisibleButtons(TButtonSet::All() - nbLast);
    focusOn(nav, nbNext);
    navtest::key(&nav, Qt::Key_Right);
    EXPECT_EQ(nav.FocusedButton(), nbLast);
    // No data source is there to enable the button, so the test does it by hand. The click that
    // follows shows that Space looks at the enabled state alone.
    nav.NavButtons(nbLast)->SetEnabled(true);
    navtest::key(&nav, Qt::Key_Space);
    EXPECT_EQ(clicks.got, std::vector<TNavigateBtn>{nbLast});
    nav.NavButtons(nbLast)->SetEnabled(false);
    navtest::key(&nav, Qt::Key_Space);
    EXPECT_EQ(clicks.got.size(), 1u) << "a disabled focused button ignores Space";

    // Sent directly so that its accepted flag can be read afterwards. A key event starts out
    // accepted, so the navigator has to refuse it for the form to handle Return.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&nav, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "keys other than the arrows and Space stay with the form";
}

TEST(NavigatorFocus, PressTakesTheFocusOnlyWithTabStop) {
    // The window is declared first so that it is destroyed last; its children here live on the
    // stack and must be gone before it would delete them.
    navtest::Window w;
    TVEYNavigator nav(nullptr, &w);
    nav.SetBounds(8, 4, 223, 25);
    QWidget other(&w);
    other.setGeometry(300, 4, 50, 25);
    other.setFocusPolicy(Qt::StrongFocus);
    w.activate();
    other.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other.hasFocus());

    navtest::press(nav.NavButtons(nbNext), {5, 5});
    navtest::release(nav.NavButtons(nbNext), {5, 5});
    // The navigator remembers the pressed button even when the input focus does not come to it.
    EXPECT_EQ(nav.FocusedButton(), nbNext);
    EXPECT_TRUE(other.hasFocus()) << "TabStop off: the focus stays where it was";

    nav.SetTabStop(true);
    // A press on the panel between the buttons is no press of a button.
    const QPoint gap(nav.NavButtons(nbFirst)->x() - 3, 10);
    // Through the window system, where Qt gives focus on a click.
    QTest::mouseClick(&nav, Qt::LeftButton, {}, gap);
    // At this size Refresh ends at 96 + 25 = 121 and First starts at 126, so the point at 123 hit
    // the panel itself.
    EXPECT_TRUE(other.hasFocus()) << "a press beside the buttons takes no focus";

    navtest::press(nav.NavButtons(nbPrior), {5, 5});
    navtest::release(nav.NavButtons(nbPrior), {5, 5});
    EXPECT_TRUE(nav.hasFocus());
    EXPECT_EQ(nav.FocusedButton(), nbPrior);
}

TEST(NavigatorFocus, FocusFrameSitsThreePixelsInAndFollowsThePress) {
    navtest::Window w;
    TVEYNavigator nav(nullptr, &w);
    nav.SetBounds(8, 4, 223, 25);
    nav.SetTabStop(true);
    QWidget other(&w);
    other.setGeometry(300, 4, 50, 25);
    other.setFocusPolicy(Qt::StrongFocus);
    w.activate();
    TNavButton* first = nav.NavButtons(nbFirst);
    // The frame positions below hold for a button of 25 by 25, so another size must stop the test
    // here.
    ASSERT_EQ(first->size(), QSize(25, 25));

    other.setFocus();
    QApplication::processEvents();
    // Pictures without the focus, taken as the base for the comparisons that follow.
    const QImage plain = navtest::image(first);
    const QImage plainPrior = navtest::image(nav.NavButtons(nbPrior));
    nav.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(nav.hasFocus());
    // Three pixels are left free on each side: 0 to 2 before the frame and 22 to 24 after it,
    // which makes it 19 by 19.
    EXPECT_EQ(navtest::difference(plain, navtest::image(first)), QRect(QPoint(3, 3), QPoint(21, 21)));
    EXPECT_EQ(navtest::difference(plainPrior, navtest::image(nav.NavButtons(nbPrior))), QRect())
        << "only the focused button has the frame";

    navtest::press(first, {5, 5});
    // Takes the focus away while the button is still held down, so that the pressed look is in
    // both pictures and the frame is what differs.
    const QImage downNoFrame = [&] {
        other.setFocus();
        QApplication::processEvents();
        return navtest::image(first);
    }();
    nav.setFocus();
    QApplication::processEvents();
    // The frame moves one pixel right and down with the pressed button and keeps its size of 19 by
    // 19.
    EXPECT_EQ(navtest::difference(downNoFrame, navtest::image(first)), QRect(QPoint(4, 4), QPoint(22, 22)));
    // Brings the button up again, since the last comparison is with the picture of the raised
    // button.
    navtest::release(first, {5, 5});

    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(navtest::difference(plain, navtest::image(first)), QRect()) << "the frame goes with the focus";
}

}  // namespace
