// Main menus: items from the layout, the menu bar above the client area,
// and merging by group index, by hand and while a merging window is active.
#include "forms/formreader.h"
#include "forms/forms.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace vey;

namespace {

// The layout refers to this class by name: the properties receive the components called MainMenu,
// m_File and l_top, and the slots are the targets of the OnClick entries. Renaming one side alone
// breaks the link. The calls list records which handlers ran, in order.
class TF_Main : public TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMainMenu* MainMenu MEMBER MainMenu)
    Q_PROPERTY(vey::TMenuItem* m_File MEMBER m_File)
    Q_PROPERTY(vey::TLabel* l_top MEMBER l_top)
public:
    explicit TF_Main(TComponent* owner) : TForm(owner) {}
    TMainMenu* MainMenu = nullptr;
    TMenuItem* m_File = nullptr;
    TLabel* l_top = nullptr;
    QStringList calls;
public slots:
    void Exit1Click(QObject*) { calls << QStringLiteral("exit"); }
    void Contents1Click(QObject*) { calls << QStringLiteral("contents"); }
};

// The window whose menu is merged into that of TF_Main. It keeps its own calls list, so a test can
// tell whose handler an item reached.
class TF_Screen : public TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMainMenu* MainMenu1 MEMBER MainMenu1)
public:
    explicit TF_Screen(TComponent* owner) : TForm(owner) {}
    TMainMenu* MainMenu1 = nullptr;
    QStringList calls;
public slots:
    void m_insertClick(QObject*) { calls << QStringLiteral("insert"); }
};

// The top-level groups are 0, 2, 3, 3 and 7. Two items share group 3, and the gap before 7 leaves
// room for a merged group.
const char* const kMainLayout = R"(
object F_Main: TF_Main
  ClientWidth = 640
  ClientHeight = 36
  Menu = MainMenu
  object l_top: TLabel
    Left = 8
    Top = 2
    Caption = 'client'
  end
  object MainMenu: TMainMenu
    object m_File: TMenuItem
      Caption = '&File'
      GroupIndex = 0
      object PrinterSetup1: TMenuItem
        Caption = '&Printer Setup...'
      end
      object N2: TMenuItem
        Caption = '-'
        Enabled = False
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = Exit1Click
      end
    end
    object m_Maintenance: TMenuItem
      Caption = '&Maintenance'
      GroupIndex = 2
      object TabUnit1: TMenuItem
        Caption = '&Tab Unit'
      end
    end
    object m_MarketSegment: TMenuItem
      Caption = '&Market Segment'
      GroupIndex = 3
    end
    object m_processing: TMenuItem
      Caption = '&Processing'
      GroupIndex = 3
    end
    object m_Help: TMenuItem
      Caption = '&Help'
      GroupIndex = 7
      object Contents1: TMenuItem
        Caption = '&Contents'
        ShortCut = 'F1'
        OnClick = Contents1Click
      end
    end
  end
end
)";

// Group 0 also exists in the main layout and so replaces its File menu; group 5 does not and is
// put in between. This File has no ampersand, which tells it apart from the main window's &File in
// the captions.
const char* const kScreenLayout = R"(
object F_Screen: TF_Screen
  ClientWidth = 300
  ClientHeight = 200
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object search: TMenuItem
      Caption = 'File'
      GroupIndex = 0
      object m_insert: TMenuItem
        Caption = '&Insert'
        OnClick = m_insertClick
      end
    end
    object m_window: TMenuItem
      Caption = '&Window'
      GroupIndex = 5
    end
  end
end
)";

// Hidden actions are left out, so the list is what a user would see. A null bar gives an empty
// list.
QStringList barCaptions(const QMenuBar* bar) {
    QStringList list;
    if (!bar) return list;
    for (const QAction* a : bar->actions())
        if (a->isVisible()) list << a->text();
    return list;
}

const QStringList kOwnBar{QStringLiteral("&File"), QStringLiteral("&Maintenance"), QStringLiteral("&Market Segment"),
                          QStringLiteral("&Processing"), QStringLiteral("&Help")};
// Group 0 now comes from the screen, 2 and both items of 3 stay, and the screen's 5 goes in before
// 7.
const QStringList kMergedBar{QStringLiteral("File"), QStringLiteral("&Maintenance"), QStringLiteral("&Market Segment"),
                             QStringLiteral("&Processing"), QStringLiteral("&Window"), QStringLiteral("&Help")};

// Activation is asked for explicitly and the events are processed, so that the reaction to the
// change of window is complete before the caller checks the bar.
void activate(TForm* form) {
    form->Show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
}

TEST(Menus, ItemsFromTheLayoutInTheFormsMenuBar) {
    TF_Main form(nullptr);
    ReadFormLayout(&form, QString::fromLatin1(kMainLayout));
    ASSERT_NE(form.Menu(), nullptr);
    EXPECT_EQ(form.Menu(), form.MainMenu);
    TMainMenu* menu = form.MainMenu;
    ASSERT_EQ(menu->Count(), 5);
    EXPECT_EQ(menu->Items(0), form.m_File);
    ASSERT_EQ(form.m_File->Count(), 3);
    EXPECT_TRUE(form.m_File->Items(1)->IsSeparator());
    EXPECT_TRUE(form.m_File->Items(1)->Action()->isSeparator());
    EXPECT_FALSE(form.m_File->Items(1)->Enabled());
    EXPECT_EQ(menu->Items(4)->Items(0)->Action()->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(barCaptions(menu->MenuBar()), kOwnBar);

    // Choosing an item runs its handler; a disabled one runs nothing.
    form.m_File->Items(2)->Action()->trigger();
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("exit")});
    // The first run went through the action; this one calls Click directly, which has to respect
    // the disabled state too. The list therefore still holds a single exit.
    form.m_File->Items(2)->SetEnabled(false);
    form.m_File->Items(2)->Click();
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("exit")});

    // A short cut works while the window is active.
    form.Show();
    QApplication::setActiveWindow(&form);
    // The key goes to the form and not to the item, so only the short cut can lead it to
    // Contents1Click.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(form.calls, (QStringList{QStringLiteral("exit"), QStringLiteral("contents")}));

    // Items added by code show in the drop-down.
    auto* extra = new TMenuItem(&form);
    extra->SetCaption(QStringLiteral("&Extra"));
    form.m_File->Add(extra);
    ASSERT_NE(form.m_File->Action()->menu(), nullptr);
    EXPECT_EQ(form.m_File->Action()->menu()->actions().last(), extra->Action());
    form.m_File->Remove(extra);
    EXPECT_EQ(form.m_File->Count(), 3);
    // Remove only takes the item out of the menu, so the object is still there to be deleted.
    delete extra;
}

TEST(Menus, TheMenuBarSitsAboveTheClientArea) {
    TF_Main form(nullptr);
    ReadFormLayout(&form, QString::fromLatin1(kMainLayout));
    QMenuBar* bar = form.MainMenu->MenuBar();
    ASSERT_NE(bar, nullptr);
    const int h = bar->height();
    EXPECT_GT(h, 0);
    // The bar is added on top of the client height and pushes the controls down by its own height.
    // With a bar of 22 pixels the form is 58 high and l_top, laid out at 2, sits at 24.
    EXPECT_EQ(form.height(), 36 + h);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 640, h));
    EXPECT_EQ(form.l_top->y(), 2 + h);
    form.show();
    veytest::saveScreen(&form, QStringLiteral("controls_menubar"));

    // Without its menu the window is as its layout gave it.
    form.SetMenu(nullptr);
    // Taking the menu off removes the bar and undoes both shifts, so the sizes are those of the
    // layout again.
    EXPECT_EQ(form.MainMenu->MenuBar(), nullptr);
    EXPECT_EQ(form.height(), 36);
    EXPECT_EQ(form.l_top->y(), 2);
}

TEST(Menus, MergeReplacesTheSameGroupAndKeepsTheOthersInGroupOrder) {
    TF_Main main(nullptr);
    ReadFormLayout(&main, QString::fromLatin1(kMainLayout));
    TF_Screen screen(nullptr);
    ReadFormLayout(&screen, QString::fromLatin1(kScreenLayout));

    main.MainMenu->Merge(screen.MainMenu1);
    EXPECT_EQ(barCaptions(main.MainMenu->MenuBar()), kMergedBar);
    EXPECT_EQ(main.MainMenu->Merged(), screen.MainMenu1);
    // The merged File menu is the screen's, with its handlers.
    main.MainMenu->MenuBar()->actions().first()->menu()->actions().first()->trigger();
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("insert")});

    main.MainMenu->Unmerge(screen.MainMenu1);
    EXPECT_EQ(barCaptions(main.MainMenu->MenuBar()), kOwnBar);
    EXPECT_EQ(main.MainMenu->Merged(), nullptr);

    // A merged menu that goes away takes its items out of the bar.
    {
        // Destroyed at the end of this block while still merged, without an Unmerge. The main menu
        // must drop the items by itself, or its bar would keep pointers to freed ones.
        TF_Screen gone(nullptr);
        ReadFormLayout(&gone, QString::fromLatin1(kScreenLayout));
        main.MainMenu->Merge(gone.MainMenu1);
        EXPECT_EQ(barCaptions(main.MainMenu->MenuBar()), kMergedBar);
    }
    EXPECT_EQ(barCaptions(main.MainMenu->MenuBar()), kOwnBar);
}

TEST(Menus, AutoMergeWhileTheMergingWindowIsActive) {
    TF_Main* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    // CreateForm hands back a raw pointer; from here on the test owns the form and decides when it
    // goes.
    std::unique_ptr<TF_Main> mainOwner(main);
    ReadFormLayout(main, QString::fromLatin1(kMainLayout));

    auto screen = std::make_unique<TF_Screen>(Application);
    ReadFormLayout(screen.get(), QString::fromLatin1(kScreenLayout));
    // Set after the layout was read, so the bar the form already had must go and its height must
    // return to 200.
    screen->MainMenu1->SetAutoMerge(true);
    // A merging window shows no menu bar of its own.
    EXPECT_EQ(screen->MainMenu1->MenuBar(), nullptr);
    EXPECT_EQ(screen->height(), 200);

    // A plain form without a menu. Activating it is what ends the merge further down.
    auto other = std::make_unique<TForm>(Application);
    other->resize(100, 100);

    // Fetched once and used throughout: merging has to change this same bar and not replace it.
    const QMenuBar* bar = main->MainMenu->MenuBar();
    activate(main);
    EXPECT_EQ(barCaptions(bar), kOwnBar);

    activate(screen.get());
    ASSERT_TRUE(screen->isActiveWindow());
    EXPECT_EQ(barCaptions(bar), kMergedBar);

    // Going to the main window to use the merged menu keeps it.
    activate(main);
    EXPECT_EQ(barCaptions(bar), kMergedBar);

    activate(other.get());
    EXPECT_EQ(barCaptions(bar), kOwnBar);

    activate(screen.get());
    EXPECT_EQ(barCaptions(bar), kMergedBar);
    // Closing ends the merge although the form object lives on, so it can be shown and merged
    // again below.
    screen->Close();
    EXPECT_EQ(barCaptions(bar), kOwnBar);

    activate(screen.get());
    EXPECT_EQ(barCaptions(bar), kMergedBar);
    // This time the form is destroyed while merged, which has to restore the bar just as closing
    // did.
    screen.reset();
    EXPECT_EQ(barCaptions(bar), kOwnBar);
    EXPECT_EQ(main->MainMenu->Merged(), nullptr);

    other.reset();
    mainOwner.reset();
    // The application must forget the main form with its deletion. The next test relies on this,
    // as its own first form has to become the main one.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Menus, TheMainWindowShowsItsMenuAlsoWhenMarkedForMerging) {
    TF_Screen* main = nullptr;
    Application->CreateForm(main);
    std::unique_ptr<TF_Screen> owner(main);
    ReadFormLayout(main, QString::fromLatin1(kScreenLayout));
    // The same flag took the bar away from the screen in the test before. The main window has no
    // other bar to merge into, so here the bar stays and still adds its height to the 200 of the
    // layout.
    main->MainMenu1->SetAutoMerge(true);
    main->Show();
    ASSERT_NE(main->MainMenu1->MenuBar(), nullptr);
    EXPECT_EQ(barCaptions(main->MainMenu1->MenuBar()), (QStringList{QStringLiteral("File"), QStringLiteral("&Window")}));
    EXPECT_EQ(main->height(), 200 + main->MainMenu1->MenuBar()->height());
}

}  // namespace

#include "menus_test.moc"
