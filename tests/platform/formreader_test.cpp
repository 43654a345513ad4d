/*
 * Builds forms from layout texts and checks what the reader makes of them, then how forms are
 * shown, closed, run modally, ordered and freed. TTestButton stands for a control with a number, a
 * list, an enumeration, a reference and two events; TF_Test holds the handlers and the member the
 * layout binds to. ReadFormLayout fills a form that already exists, and Init() then runs its
 * creation handler and shows it if the layout asks for that. The forms belong to the global
 * Application and enter the global Screen's list, so each test frees what it creates.
 */
#include "forms/formreader.h"
#include "forms/forms.h"
#include "rtl/exceptions.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vey;

namespace {

// A small control of the kind the layouts hold.
class TTestButton : public QPushButton, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(Kind Style READ Style WRITE SetStyle)
    Q_PROPERTY(QObject* Buddy MEMBER buddy)
public:
    enum Kind { bkPlain, bkBold };
    // Registers the enumeration with Qt's meta-object system, where the names bkPlain and bkBold
    // can be looked up as values.
    Q_ENUM(Kind)
    TTestButton(TComponent* owner, QWidget* parent) : QPushButton(parent), TComponent(owner) {
        // The names given here are the ones a layout uses on the left side of an event line, as in
        // "BeforeClick = b_okClick".
        RegisterEvent("OnClick", &OnClick);
        RegisterEvent("BeforeClick", &BeforeClick);
        // Passes Qt's clicked signal on to OnClick. It is an ordinary connection of the button, so
        // a disconnect() on the button cuts it too.
        connect(this, &QPushButton::clicked, this, [this] { OnClick(this); });
    }
    int Tag() const { return tag_; }
    void SetTag(int t) {
        tag_ = t;
        // Remembers whether the reader was still loading when it set the property, since Loading()
        // is false again by the time a test can ask.
        tagSetWhileLoading = Loading();
    }
    Kind Style() const { return style_; }
    void SetStyle(Kind k) { style_ = k; }
    void Loaded() override {
        TComponent::Loaded();
        loadedCalls++;
    }
    TNotifyEvent OnClick;
    TNotifyEvent BeforeClick;  // events need not be named On…
    QStringList items;
    QObject* buddy = nullptr;
    bool tagSetWhileLoading = false;
    int loadedCalls = 0;

private:
    int tag_ = 0;
    Kind style_ = bkPlain;
};
VEY_REGISTER_COMPONENT(TTestButton);

class TF_Test : public TForm {
    Q_OBJECT
    Q_PROPERTY(TTestButton* b_ok MEMBER b_ok)
public:
    explicit TF_Test(TComponent* owner) : TForm(owner) {}
    // Nothing in this class sets it: the reader fills it with the component of the same name.
    TTestButton* b_ok = nullptr;
    QStringList calls;
public slots:
    void FormCreate(QObject*) { calls << "create"; }
    void b_okClick(QObject* Sender) { calls << "click:" + Sender->objectName(); }
    // Choosing caFree turns a close into a deferred delete of the form.
    void FormClose(QObject*, vey::TCloseAction* Action) {
        calls << "close";
        *Action = caFree;
    }
    // Takes a number instead of a sender, so it exists by name but cannot serve as an OnClick
    // handler.
    void WrongShape(int) {}
};

// Covers the notations in one form: #39 is an apostrophe between two quoted pieces, + joins a text
// across lines, and parentheses hold a list. Buddy names b_other, which is declared further down,
// so the reader can settle that reference only after it has built the later component.
const char* const layout = R"(
object F_Test: TF_Test
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Test '#39'window'#39
  Color = clSilver
  PixelsPerInch = 96
  OnCreate = FormCreate
  OnClose = FormClose
  object b_ok: TTestButton
    Left = 8
    Top = 9
    Width = 75
    Height = 25
    Caption = '&OK' +
      ' now'
    Tag = -3
    Style = bkBold
    Items = ( 'SLIDE' 'ACME' )
    Buddy = b_other
    Hint = 'Press it'
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    OnClick = b_okClick
    BeforeClick = b_okClick
  end
  object b_other: TTestButton
    Visible = False
  end
end
)";

}  // namespace

TEST(FormReader, BuildsComponentsSetsPropertiesAndBindsHandlers) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, layout);
    EXPECT_EQ(f->Name(), "F_Test");
    EXPECT_EQ(f->Caption(), "Test 'window'");
    EXPECT_EQ(f->geometry(), QRect(10, 20, 300, 200));
    ASSERT_NE(f->b_ok, nullptr);
    // The name is stored as b_ok, so this lookup must ignore case.
    EXPECT_EQ(f->Find<TTestButton>("B_OK"), f->b_ok);
    EXPECT_EQ(f->b_ok->text(), "&OK now");
    EXPECT_EQ(f->b_ok->geometry(), QRect(8, 9, 75, 25));
    EXPECT_EQ(f->b_ok->Tag(), -3);
    EXPECT_TRUE(f->b_ok->tagSetWhileLoading);
    EXPECT_EQ(f->b_ok->loadedCalls, 1);
    EXPECT_FALSE(f->b_ok->Loading());
    EXPECT_EQ(f->b_ok->Style(), TTestButton::bkBold);
    EXPECT_EQ(f->b_ok->items, (QStringList{"SLIDE", "ACME"}));
    EXPECT_EQ(f->b_ok->buddy, f->Find<TTestButton>("b_other"));
    EXPECT_EQ(f->b_ok->toolTip(), "Press it");
    EXPECT_TRUE(f->b_ok->font().bold());
    EXPECT_EQ(f->b_ok->parentWidget(), f);
    // isHidden() tells that the control itself was hidden; isVisible() would be false for both
    // buttons because the form has not been shown.
    EXPECT_TRUE(f->Find<TTestButton>("b_other")->isHidden());

    f->b_ok->click();
    EXPECT_EQ(f->calls, (QStringList{"click:b_ok"}));
    // Calls the event directly, since no click raises it. A second entry in calls proves that one
    // handler can be bound to two events.
    f->b_ok->BeforeClick(f->b_ok);
    EXPECT_EQ(f->calls.size(), 2);
    delete f;
}

TEST(FormReader, AVisibleFormIsShownAfterItsCreationHandler) {
    auto* f = new TF_Test(Application);
    bool visibleInCreate = true;
    // The layout below has no OnCreate line, so this handler stays in place until Init() runs it.
    f->OnCreate = [&](QObject*) { visibleInCreate = f->isVisible(); };
    ReadFormLayout(f, "object F: TF_Test\n  Visible = True\nend\n");
    // Reading only notes the wish to be visible. Init() acts on it, after the creation handler, so
    // the handler can still prepare the form unseen.
    EXPECT_FALSE(f->isVisible());
    f->Init();
    EXPECT_FALSE(visibleInCreate);
    EXPECT_TRUE(f->isVisible());
    delete f;
}

TEST(FormReader, BadLayoutsAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"object F: TF_Test\n  object x: TNoSuchClass\n  end\nend\n", "Class TNoSuchClass not found"},
        {"object F: TF_Test\n  NoSuchProperty = 1\nend\n", "Property does not exist"},
        {"object F: TF_Test\n  object b: TTestButton\n    OnClick = Missing\n  end\nend\n", "Missing"},
        {"object F: TF_Test\n  object b: TTestButton\n    OnClick = WrongShape\n  end\nend\n", "WrongShape"},
        {"object F: TF_Test\n  object b: TTestButton\n    Style = bkNone\n  end\nend\n", "Invalid property value"},
        {"object F: TF_Test\n  object b: TTestButton\n    Buddy = nobody\n  end\nend\n", "nobody not found"},
        {"object F: TF_Test\n  Caption = 'unterminated\nend\n", "line 2"},
        {"object F: TF_Test\n", "'end' expected"},
    };
    for (const Case& c : cases) {
        // A failed read may leave a form half filled, so each case gets a new one. The delete
        // stands after the catch and runs on both paths.
        auto* f = new TF_Test(Application);
        try {
            ReadFormLayout(f, c.text);
            // ADD_FAILURE goes on to the delete and the next case, where FAIL would return and
            // leave the form behind.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.fragment)) << e.Message().toStdString();
        }
        delete f;
    }
}

TEST(Forms, CloseAsksTheHandlerAndFreesLater) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, layout);
    // Turns null when the form is destroyed, so it can be tested after f itself has become a
    // dangling pointer.
    QPointer<TF_Test> guard(f);
    f->Show();
    EXPECT_TRUE(f->isVisible());
    f->Close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->calls.contains("close"));
    ASSERT_TRUE(guard);  // the free is deferred to the loop
    // Asks for the deferred deletes by type, because no event loop is running here that would
    // carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST(Forms, ShowModalReturnsTheResultSetInsideTheRun) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, layout);
    // Removes all connections from the button's signals, including the one that calls OnClick, so
    // the click only sets the modal result.
    f->b_ok->disconnect();
    QObject::connect(f->b_ok, &QPushButton::clicked, f, [f] { f->SetModalResult(mrOk); });
    // ShowModal() blocks, so the click is queued beforehand and runs once the modal loop starts.
    QTimer::singleShot(0, f->b_ok, [f] { f->b_ok->click(); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->isVisible());

    // The window's close command ends the run with Cancel.
    QTimer::singleShot(0, f, [f] { f->Close(); });
    // The same form runs a second time, so the mrOk of the first run must not survive into this
    // one.
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;
}

TEST(Screen, FormsOrderedByMostRecentActivationSkippingHidden) {
    auto* a = new TF_Test(Application);
    auto* b = new TF_Test(Application);
    a->Show();
    b->Show();
    // Reports the activation directly, so the order does not depend on the window system granting
    // focus.
    Screen->activated(a);
    Screen->activated(b);
    EXPECT_EQ(Screen->Forms(0), b);
    Screen->activated(a);
    EXPECT_EQ(Screen->Forms(0), a);
    b->Hide();
    EXPECT_FALSE(Screen->VisibleForms().contains(b));
    EXPECT_TRUE(Screen->VisibleForms().contains(a));
    // b is hidden by now but still counted, as the count drops by one when it is deleted.
    const int before = Screen->FormCount();
    delete b;
    EXPECT_EQ(Screen->FormCount(), before - 1);
    delete a;
}

TEST(FormReader, AFormsColourIsItsBackgroundOnly) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, "object F: TF_Test\n  Color = clFuchsia\n  object b: TTestButton\n  end\n"
                      "  object c: TTestButton\n    Color = clYellow\n  end\nend\n");
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(255, 0, 255));
    auto* plain = f->Find<TTestButton>("b");
    // Only b is left without a colour of its own; a background handed down to the children would
    // show up here in its field or button colour.
    EXPECT_NE(plain->palette().color(QPalette::Base), QColor(255, 0, 255));
    EXPECT_NE(plain->palette().color(QPalette::Button), QColor(255, 0, 255));
    EXPECT_EQ(f->Find<TTestButton>("c")->palette().color(QPalette::Base), QColor(255, 255, 0));
    delete f;
}

TEST(FormReader, AFixedPitchFontMapsToAnInstalledFixedPitchFace) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, "object F: TF_Test\n  object b: TTestButton\n    Font.Name = 'System'\n"
                      "    Font.Pitch = fpFixed\n  end\n  object c: TTestButton\n    Font.Name = 'System'\n  end\nend\n");
    // Both buttons ask for the same font name and differ only in pitch. QFontInfo describes the
    // face really in use, where QFont would repeat the request.
    EXPECT_TRUE(QFontInfo(f->Find<TTestButton>("b")->font()).fixedPitch());
    EXPECT_FALSE(QFontInfo(f->Find<TTestButton>("c")->font()).fixedPitch());
    delete f;
}

TEST(Forms, BoundsOfAFixedSizeWindowBecomeItsFixedSize) {
    auto* f = new TF_Test(Application);
    ReadFormLayout(f, "object F: TF_Test\n  BorderStyle = bsSingle\n  ClientWidth = 640\n  ClientHeight = 36\nend\n");
    // The size from the layout is already fixed when this call comes, so the old limits must give
    // way before 637 by 79 can take effect. Equal minimum and maximum sizes mean the user cannot
    // resize the window.
    f->SetBounds(2, 0, 637, 79);
    EXPECT_EQ(f->size(), QSize(637, 79));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    delete f;
}

namespace {
// Names a layout that does not exist, so creating this form through NewForm or CreateForm throws.
class TF_Failing : public TF_Test {
    Q_OBJECT
public:
    using TF_Test::TF_Test;
    QString LayoutName() const override { return QStringLiteral("no_such_layout"); }
};
}  // namespace

TEST(Forms, AFormWhoseCreationFailsIsFreed) {
    // Comparing the count before and after shows whether a failed form stays in the screen's list.
    // The caller gets no pointer to free, so the creating function must do it.
    const int before = Screen->FormCount();
    TF_Failing* reference = nullptr;
    EXPECT_THROW(Application->CreateForm(reference), Exception);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(Screen->FormCount(), before);
    EXPECT_THROW(NewForm<TF_Failing>(Application), Exception);
    EXPECT_EQ(Screen->FormCount(), before);
}

#include "formreader_test.moc"
