/*
 * Checks the entry fields and their controller without a database. Keys are sent to a field, where
 * the picture mask and the length limit decide what stays, and the controller's command tables
 * decide which keys are commands. Events are counted or logged to tell the user's changes from the
 * program's. The last test reads the same kinds of field from layout text and checks properties,
 * slots and focus together.
 */
#include "entry/ovccontroller.h"
#include "entry/ovcfields.h"
#include "forms/formreader.h"
#include "forms/forms.h"

#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace vey;

namespace {

// Types text as the keyboard does, also beyond what QTest knows of keys.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// A window that holds fields, so that focus moves between them.
struct FieldWindow {
    FieldWindow() {
        window = std::make_unique<QWidget>();
        window->resize(300, 120);
    }
    // The window is the field's Qt parent and deletes it, so the returned pointer is good only as
    // long as the FieldWindow lives.
    template <class F>
    F* add(int top) {
        auto* f = new F(nullptr, window.get());
        f->setGeometry(8, top, 150, 22);
        return f;
    }
    void show() {
        // Keyboard focus goes to a widget in the active window, so the window is shown and
        // activated before a test relies on hasFocus.
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
    std::unique_ptr<QWidget> window;
};

}  // namespace

// A mask of one character applies to every position of the text. The table pairs each mask with
// text that holds characters it must change or drop.
TEST(SimpleField, PictureMaskShapesTypedAndSetText) {
    struct Case {
        const char* mask;
        QString typed;
        QString expected;
    };
    // "A" and "a" both drop digits and hyphens, but only "A" makes capitals: "a1b-c" gives "ABC",
    // while "a1B-c" gives "aBc". "!" and "L" change the case and keep the digits, "9" keeps digits
    // alone, and an empty mask lets the text through.
    const Case cases[] = {
        {"!", QStringLiteral("ab-c 1\u00e9"), QStringLiteral("AB-C 1\u00c9")},
        {"X", QStringLiteral("ab-C 1"), QStringLiteral("ab-C 1")},
        {"L", QStringLiteral("AbC1"), QStringLiteral("abc1")},
        {"A", QStringLiteral("a1b-c"), QStringLiteral("ABC")},
        {"a", QStringLiteral("a1B-c"), QStringLiteral("aBc")},
        {"9", QStringLiteral("a1b2-3"), QStringLiteral("123")},
        {"", QStringLiteral("aB"), QStringLiteral("aB")},
    };
    for (const Case& c : cases) {
        // Adds the mask to a failure message, since all cases share the same expectations.
        SCOPED_TRACE(c.mask);
        TOvcSimpleField field(nullptr, nullptr);
        field.SetPictureMask(QString::fromLatin1(c.mask));
        typeText(&field, c.typed);
        EXPECT_EQ(field.AsString(), c.expected);
        // The program's text obeys the same picture.
        field.SetAsString(c.typed);
        EXPECT_EQ(field.AsString(), c.expected);
    }
}

TEST(SimpleField, MaxLengthCutsTypingPastingAndSetText) {
    TOvcSimpleField field(nullptr, nullptr);
    field.SetPictureMask(QStringLiteral("!"));
    field.SetMaxLength(10);
    // Fifteen letters are typed and the first ten stay; the text set below is cut from fourteen to
    // ten in the same way.
    QTest::keyClicks(&field, QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(field.AsString(), QStringLiteral("ABCDEFGHIJ"));
    field.SetAsString(QStringLiteral("zyxwvutsrqponm"));
    EXPECT_EQ(field.AsString(), QStringLiteral("ZYXWVUTSRQ"));
    // A full field takes no more, also in the middle.
    QTest::keyClick(&field, Qt::Key_Home);
    // With the caret at the start, the new character is refused; it doesn't push the last one out.
    QTest::keyClicks(&field, QStringLiteral("k"));
    EXPECT_EQ(field.AsString(), QStringLiteral("ZYXWVUTSRQ"));
}

TEST(SimpleField, ChangeEventsComeFromTheUserOnly) {
    TOvcSimpleField field(nullptr, nullptr);
    int changes = 0;
    field.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &field);
        ++changes;
    };
    // Setting text from the program must not raise OnChange, or a handler that sets the text would
    // call itself again.
    field.SetAsString(QStringLiteral("ABC"));
    EXPECT_EQ(changes, 0);
    QTest::keyClick(&field, Qt::Key_End);
    // Each accepted key raises one event: two letters make 2, and the Backspace that turns "ABCde"
    // into "ABCd" makes 3.
    QTest::keyClicks(&field, QStringLiteral("de"));
    EXPECT_EQ(changes, 2);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(field.AsString(), QStringLiteral("ABCd"));
    // A refused character changes nothing and says nothing.
    field.SetPictureMask(QStringLiteral("9"));
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(changes, 3);
}

TEST(SimpleField, ReadOnlyRefusesEveryEdit) {
    TOvcSimpleField field(nullptr, nullptr);
    field.SetAsString(QStringLiteral("KEEP"));
    field.SetReadOnly(true);
    int changes = 0;
    field.OnChange = [&](TObject*) { ++changes; };
    QTest::keyClicks(&field, QStringLiteral("xy"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Besides plain typing, the shortcuts are tried too: Ctrl+Y for redo and Ctrl+V for paste must
    // leave the text alone.
    QTest::keyClick(&field, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.AsString(), QStringLiteral("KEEP"));
    EXPECT_EQ(changes, 0);
}

TEST(SimpleField, InsertKeySwitchesTheControllersFieldsToOverwrite) {
    FieldWindow w;
    TOvcController controller(nullptr);
    auto* a = w.add<TOvcSimpleField>(8);
    auto* b = w.add<TOvcSimpleField>(40);
    a->SetController(&controller);
    b->SetController(&controller);
    a->SetAsString(QStringLiteral("ABC"));
    b->SetAsString(QStringLiteral("123"));
    QTest::keyClick(a, Qt::Key_Home);
    // Insert is pressed in one field but changes the mode held by the controller, which both
    // fields share.
    QTest::keyClick(a, Qt::Key_Insert);
    EXPECT_FALSE(controller.InsertMode());
    // Overwriting starts at the caret: x replaces A, y replaces B, and C stays.
    QTest::keyClicks(a, QStringLiteral("xy"));
    EXPECT_EQ(a->AsString(), QStringLiteral("xyC"));
    // The mode belongs to the controller: the other field overwrites too.
    QTest::keyClick(b, Qt::Key_Home);
    QTest::keyClicks(b, QStringLiteral("9"));
    EXPECT_EQ(b->AsString(), QStringLiteral("923"));
    // Pressing Insert in the second field switches the shared mode back. The caret stands behind
    // the 9, so 8 goes in between and "923" becomes "9823".
    QTest::keyClick(b, Qt::Key_Insert);
    QTest::keyClicks(b, QStringLiteral("8"));
    EXPECT_EQ(b->AsString(), QStringLiteral("9823"));
}

// A key is looked up in the active tables only; a key that none of them knows gives ccNone. Table
// names are found without regard to case, as "default" shows.
TEST(Controller, CommandTablesDecideByActiveTable) {
    TOvcController c(nullptr);
    // This refers to the controller's own processor, so flags changed below through the controller
    // show up here.
    const TOvcCommandProcessor& p = c.EntryCommands();
    EXPECT_EQ(p.TableNames(), (QStringList{"Default", "WordStar", "Grid"}));
    EXPECT_TRUE(p.TableActive("default"));
    EXPECT_FALSE(p.TableActive("WordStar"));
    EXPECT_FALSE(p.TableActive("Grid"));
    const QKeyCombination ctrlS(Qt::ControlModifier, Qt::Key_S);
    const QKeyCombination enter(Qt::NoModifier, Qt::Key_Return);
    // Ctrl+S belongs to WordStar and Enter to Grid. Both tables start inactive, so neither key is
    // a command yet.
    EXPECT_EQ(p.Translate(ctrlS), ccNone);
    EXPECT_EQ(p.Translate(enter), ccNone);
    c.EntryCommands().SetTableActive("WordStar", true);
    c.EntryCommands().SetTableActive("Grid", true);
    EXPECT_EQ(p.Translate(ctrlS), ccLeft);
    EXPECT_EQ(p.Translate(enter), ccNextField);
    EXPECT_EQ(p.Translate(QKeyCombination(Qt::NoModifier, Qt::Key_Up)), ccPrevField);
    // The earlier table wins: Down is no command of Default, so Grid's.
    EXPECT_EQ(p.Translate(QKeyCombination(Qt::NoModifier, Qt::Key_Down)), ccNextField);

    // The layout's table list sets the flags.
    EXPECT_TRUE(c.ReadProperty("EntryCommands.TableList",
                               QStringList{"Default", "False", "0", "WordStar", "False", "0", "Grid", "True", "0"}));
    // The list holds three entries for each table: name, active flag and a number. Its flags
    // replace the earlier ones, so Default and WordStar go from active to inactive.
    EXPECT_FALSE(p.TableActive("Default"));
    EXPECT_FALSE(p.TableActive("WordStar"));
    EXPECT_TRUE(p.TableActive("Grid"));
}

// Focus follows the order in which the fields were added: Enter and Down go on to the second, Up
// goes back to the first.
TEST(Controller, GridTableMovesBetweenFieldsOnEnterAndArrows) {
    FieldWindow w;
    TOvcController controller(nullptr);
    auto* a = w.add<TOvcSimpleField>(8);
    auto* b = w.add<TOvcSimpleField>(40);
    a->SetController(&controller);
    b->SetController(&controller);
    w.show();
    a->setFocus();
    // Focus may arrive only after the window system has activated the window, so the test waits
    // instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->hasFocus(); }));
    // Default only: Enter stays in the field.
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(a->hasFocus());
    // The fields are already attached; a table switched on now must work for them without setting
    // the controller again.
    controller.EntryCommands().SetTableActive("Grid", true);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Up);
    EXPECT_TRUE(a->hasFocus());
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_TRUE(b->hasFocus());
}

TEST(Controller, WordStarKeysEditWhenActive) {
    TOvcController controller(nullptr);
    TOvcSimpleField f(nullptr, nullptr);
    f.SetController(&controller);
    f.SetAsString(QStringLiteral("ONE TWO"));
    // The caret starts behind the last letter, where a delete would find nothing. Ctrl+S therefore
    // steps left first, and Ctrl+G then removes the O.
    QTest::keyClick(&f, Qt::Key_End);
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.AsString(), QStringLiteral("ONE TWO"));  // Qt's redo: nothing
    controller.EntryCommands().SetTableActive("WordStar", true);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);   // left
    QTest::keyClick(&f, Qt::Key_G, Qt::ControlModifier);   // delete
    EXPECT_EQ(f.AsString(), QStringLiteral("ONE TW"));
    // The same key did nothing while WordStar was inactive; now it empties the field.
    QTest::keyClick(&f, Qt::Key_Y, Qt::ControlModifier);   // delete line
    EXPECT_EQ(f.AsString(), QString());
}

TEST(SimpleField, MouseDownReportsButtonShiftAndPlace) {
    FieldWindow w;
    auto* f = w.add<TOvcSimpleField>(8);
    w.show();
    struct Press {
        // One recorded OnMouseDown call, kept so that the arguments can be checked after both
        // buttons were used.
        TObject* sender;
        TMouseButton button;
        TShiftState shift;
        int x, y;
    };
    QList<Press> presses;
    f->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { presses << Press{s, b, sh, x, y}; };
    int clicks = 0;
    f->OnClick = [&](TObject*) { ++clicks; };
    // Positions are relative to the field, not to the window; the handler must report the same 12
    // and 7.
    QTest::mousePress(f, Qt::RightButton, Qt::NoModifier, QPoint(12, 7));
    QTest::mouseRelease(f, Qt::RightButton, Qt::NoModifier, QPoint(12, 7));
    QTest::mousePress(f, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 5));
    QTest::mouseRelease(f, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 5));
    ASSERT_EQ(presses.size(), 2);
    EXPECT_EQ(presses[0].sender, f);
    EXPECT_EQ(presses[0].button, mbRight);
    // The shift state holds the pressed button's own bit as well as keys such as Shift, so it is
    // tested bit by bit.
    EXPECT_TRUE(presses[0].shift & ssRight);
    EXPECT_FALSE(presses[0].shift & ssLeft);
    EXPECT_EQ(presses[0].x, 12);
    EXPECT_EQ(presses[0].y, 7);
    EXPECT_EQ(presses[1].button, mbLeft);
    EXPECT_TRUE(presses[1].shift & ssShift);
    EXPECT_TRUE(presses[1].shift & ssLeft);
    EXPECT_EQ(clicks, 1);  // the right button is no click
}

TEST(NumericField, TwelveDigitPictureReadsAndShowsWholeNumbers) {
    TOvcNumericField f(nullptr, nullptr);
    f.SetPictureMask(QStringLiteral("############"));
    // Each # is one digit, and without a point in the mask there are no decimals.
    EXPECT_EQ(f.IntegerDigits(), 12);
    EXPECT_EQ(f.Decimals(), 0);
    // A field that never got a value reads as 0 rather than failing.
    EXPECT_EQ(f.AsFloat(), 0.0);
    int changes = 0;
    f.OnChange = [&](TObject*) { ++changes; };

    f.SetAsFloat(1234.0);
    EXPECT_EQ(f.AsString(), QStringLiteral("1234"));
    EXPECT_EQ(changes, 0);  // the program's value raises nothing
    // The value is rounded to what the mask can show, and the rounded number is what AsFloat gives
    // back: 1235, not 1234.56.
    f.SetAsFloat(1234.56);
    EXPECT_EQ(f.AsString(), QStringLiteral("1235"));
    EXPECT_EQ(f.AsFloat(), 1235.0);
    f.SetAsFloat(999999999999.0);
    EXPECT_EQ(f.AsFloat(), 999999999999.0);

    f.SetAsFloat(0);
    // With everything selected, the first accepted key replaces the 0 instead of joining it.
    f.selectAll();
    // Of eight keys five are accepted: the letter, the point (no decimals in this mask) and the
    // minus behind digits are refused. Hence five change events.
    QTest::keyClicks(&f, QStringLiteral("12a3.4-5"));
    EXPECT_EQ(f.AsString(), QStringLiteral("12345"));
    EXPECT_EQ(f.AsFloat(), 12345.0);
    EXPECT_EQ(changes, 5);
    // Twelve positions and no more.
    f.selectAll();
    // A leading minus is accepted and uses up none of the twelve digits; the last two digits, 3
    // and 4, are refused.
    QTest::keyClicks(&f, QStringLiteral("-12345678901234"));
    EXPECT_EQ(f.AsFloat(), -123456789012.0);
}

TEST(NumericField, DecimalsAndValuesThePictureCannotShow) {
    TOvcNumericField f(nullptr, nullptr);
    f.SetPictureMask(QStringLiteral("####.##"));
    EXPECT_EQ(f.Decimals(), 2);
    f.SetAsFloat(12.345);
    EXPECT_EQ(f.AsString(), QStringLiteral("12.35"));
    f.selectAll();
    // The second point is refused, and so is the final 5, because two decimals are already there:
    // what remains is 7.52.
    QTest::keyClicks(&f, QStringLiteral("7.5.25"));
    EXPECT_EQ(f.AsString(), QStringLiteral("7.52"));
    EXPECT_DOUBLE_EQ(f.AsFloat(), 7.52);
    // Too many digits: stars shown, the value kept.
    f.SetAsFloat(123456.0);
    // The number needs six digits before the point and the mask has four. The stars fill the
    // mask's whole width: four, the point and two make seven.
    EXPECT_EQ(f.AsString(), QStringLiteral("*******"));
    EXPECT_EQ(f.AsFloat(), 123456.0);
    // A range the value leaves shows the error colours.
    f.SetAsFloat(50);
    f.SetRangeHi(100);
    EXPECT_FALSE(f.InError());
    // 50 lies within the limit of 100 and 150 does not. The value is still taken; the field only
    // marks it as an error.
    f.SetAsFloat(150);
    EXPECT_TRUE(f.InError());
    EXPECT_EQ(f.palette().color(QPalette::Base), QColor(255, 0, 0));
}

// ---------------------------------------------------------------- layouts

namespace {

// Its slots are found by the names in the layout and write each call into one list, so a test can
// ask what was called and with which arguments.
class TF_FieldForm : public TForm {
    Q_OBJECT
public:
    explicit TF_FieldForm(TComponent* owner) : TForm(owner) {}
    QStringList calls;
    TObject* lastSender = nullptr;
public slots:
    // The button and shift state are logged as plain numbers, so an expected entry has to be built
    // from the same enum values.
    void fieldMouseDown(QObject* Sender, vey::TMouseButton Button, unsigned Shift, int X, int Y) {
        lastSender = Sender;
        calls << QStringLiteral("down %1 %2 %3,%4").arg(Button).arg(Shift).arg(X).arg(Y);
    }
    void fieldEnter(QObject*) { calls << QStringLiteral("enter"); }
    void fieldExit(QObject*) { calls << QStringLiteral("exit"); }
    void numberChange(QObject*) { calls << QStringLiteral("change"); }
};

// The controller stands before the fields that name it. Enter, exit and mouse events are connected
// for sle_locate alone, and the change event for sle_journal_no alone, so a log entry tells which
// field it came from.
const char* const kFieldLayout = R"(
object F_FieldForm: TF_FieldForm
  Width = 360
  Height = 150
  Caption = 'Fields'
  object OvcController1: TOvcController
    EntryCommands.TableList = ('Default' True 0 'WordStar' False 0 'Grid' False 0)
  end
  object sle_locate: TOvcSimpleField
    Left = 100
    Top = 16
    Width = 129
    Height = 20
    Cursor = crIBeam
    CaretOvr.Shape = csBlock
    Controller = OvcController1
    EFColors.Error.BackColor = clRed
    EFColors.Error.TextColor = clBlack
    EFColors.Highlight.BackColor = clHighlight
    Color = clTeal
    MaxLength = 10
    PictureMask = '!'
    OnEnter = fieldEnter
    OnExit = fieldExit
    OnMouseDown = fieldMouseDown
  end
  object sle_journal_no: TOvcNumericField
    Left = 100
    Top = 48
    Width = 109
    Height = 22
    Controller = OvcController1
    DataType = nftExtended
    PictureMask = '############'
    RangeHi = '1.1E+4932'
    RangeLo = '-1.1E+4932'
    OnChange = numberChange
  end
  object ro_field: TOvcSimpleField
    Left = 100
    Top = 80
    Width = 129
    Height = 20
    Color = clAqua
    ReadOnly = True
    TabStop = False
  end
end
)";

}  // namespace

TEST(EntryLayout, FieldsAndControllerReadFromALayout) {
    auto* form = new TF_FieldForm(nullptr);
    ReadFormLayout(form, QString::fromLatin1(kFieldLayout));
    // The form declares no members for its controls, so they are fetched by their layout names,
    // and the assertion below stops the test if one is missing or of another type.
    auto* ctl = form->Find<TOvcController>("OvcController1");
    auto* locate = form->Find<TOvcSimpleField>("sle_locate");
    auto* number = form->Find<TOvcNumericField>("sle_journal_no");
    auto* ro = form->Find<TOvcSimpleField>("ro_field");
    ASSERT_TRUE(ctl && locate && number && ro);
    EXPECT_EQ(locate->Controller(), ctl);
    EXPECT_EQ(locate->PictureMask(), QStringLiteral("!"));
    EXPECT_EQ(locate->MaxLength(), 10);
    // The colour names become fixed values: clTeal is 0,128,128 and, further down, clAqua is
    // 0,255,255.
    EXPECT_EQ(locate->Color(), QColor(0, 128, 128));
    EXPECT_EQ(number->IntegerDigits(), 12);
    EXPECT_TRUE(ro->ReadOnly());
    EXPECT_FALSE(ro->TabStop());
    EXPECT_EQ(ro->Color(), QColor(0, 255, 255));

    form->Show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::mouseClick(locate, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(form->lastSender, locate);
    ASSERT_FALSE(form->calls.isEmpty());
    // No key is held, so the shift state is the right button's bit and nothing else.
    EXPECT_EQ(form->calls.last(), QStringLiteral("down %1 %2 5,6").arg(mbRight).arg(ssRight));
    locate->setFocus();
    QTest::keyClicks(locate, QStringLiteral("ab"));
    EXPECT_EQ(locate->AsString(), QStringLiteral("AB"));
    // Moving the focus to the number field makes sle_locate lose it, which must log "exit" after
    // the earlier "enter".
    number->setFocus();
    EXPECT_TRUE(form->calls.contains(QStringLiteral("enter")));
    EXPECT_TRUE(form->calls.contains(QStringLiteral("exit")));
    // The program's 42 must log nothing; only the typed 7 that follows may add "change".
    number->SetAsFloat(42);
    EXPECT_FALSE(form->calls.contains(QStringLiteral("change")));
    QTest::keyClicks(number, QStringLiteral("7"));
    EXPECT_TRUE(form->calls.contains(QStringLiteral("change")));
    ro->SetAsString(QStringLiteral("READ ONLY"));
    veytest::saveScreen(form, QStringLiteral("entry_fields"));
    delete form;
}

#include "entryfields_test.moc"
