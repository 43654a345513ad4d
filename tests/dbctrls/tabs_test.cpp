/*
 * Reads a form with a tab set, a two-page notebook and two scroll boxes from layout text, then
 * works it with mouse clicks and calls. A click on a tab runs the form's slot, which hands the
 * tab's index to the notebook. The second test uses the same layout to swap the two scroll boxes
 * on the first page and to check alignment and scrolling.
 */
#include "forms/formreader.h"
#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "forms/tabs.h"

#include "testsupport.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vey;

namespace {

// The property names match the object names in the layout. Both pointers start null, and the
// notebook test asserts that reading the layout has set them.
class TF_Pages : public TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TTabSet* TabSet1 MEMBER TabSet1)
    Q_PROPERTY(vey::TNotebook* Notebook1 MEMBER Notebook1)
public:
    explicit TF_Pages(TComponent* owner) : TForm(owner) {}
    TTabSet* TabSet1 = nullptr;
    TNotebook* Notebook1 = nullptr;
    int clicks = 0;
public slots:
    // The layout names this slot as the tab set's OnClick. It passes the tab index on as the page
    // index, so tabs and pages must stand in the same order.
    void TabSet1Click(QObject*) {
        ++clicks;
        Notebook1->SetPageIndex(TabSet1->TabIndex());
    }
};

// The heights add up to the form's: 238 for the notebook and 21 for the tabs make 259. Label2 sits
// at top 400 in a box 238 high, so it can be reached only by scrolling.
const char* const kPagesLayout = R"(
object F_Pages: TF_Pages
  Width = 627
  Height = 259
  Caption = 'Pages'
  object TabSet1: TTabSet
    Left = 0
    Top = 238
    Width = 627
    Height = 21
    Align = alBottom
    OnClick = TabSet1Click
  end
  object Notebook1: TNotebook
    Left = 0
    Top = 0
    Width = 627
    Height = 238
    Align = alClient
    object Page_Source: TPage
      Caption = 'Source'
      object scrb_freeform: TScrollBox
        Left = 0
        Top = 0
        Width = 627
        Height = 238
        BorderStyle = bsNone
        AutoScroll = False
        HorzScrollBar.Range = 533
        VertScrollBar.Range = 194
        object Label1: TLabel
          Left = 99
          Top = 60
          Caption = 'Source Code:'
        end
      end
      object scrb_grid: TScrollBox
        Left = 0
        Top = 0
        Width = 627
        Height = 238
        Align = alClient
        Visible = False
        object Label2: TLabel
          Left = 300
          Top = 400
          Caption = 'Far down'
        end
      end
    end
    object Page_Note: TPage
      Caption = 'Note'
      object Label3: TLabel
        Left = 16
        Top = 12
        Caption = 'Note page'
      end
    end
  end
end
)";

}  // namespace

TEST(Notebook, TabSetSwitchesPagesReadFromALayout) {
    auto* form = new TF_Pages(nullptr);
    ReadFormLayout(form, QString::fromLatin1(kPagesLayout));
    ASSERT_TRUE(form->TabSet1 && form->Notebook1);
    TNotebook* book = form->Notebook1;
    TTabSet* tabs = form->TabSet1;
    EXPECT_EQ(book->Pages(), (QStringList{"Source", "Note"}));
    EXPECT_EQ(book->PageIndex(), 0);
    auto* label1 = form->Find<TLabel>("Label1");
    auto* label3 = form->Find<TLabel>("Label3");
    ASSERT_TRUE(label1 && label3);
    // The controls went into their pages.
    EXPECT_TRUE(book->Page(0)->isAncestorOf(label1));
    EXPECT_TRUE(book->Page(1)->isAncestorOf(label3));

    // What the screen's creation does: tabs from the pages.
    tabs->SetTabs(book->Pages());
    tabs->SetTabIndex(0);
    EXPECT_EQ(form->clicks, 0);  // the program's change is no click
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(label1->isVisible());
    EXPECT_FALSE(label3->isVisible());

    // The bottom strip is the tab set's, the rest the notebook's.
    EXPECT_EQ(tabs->geometry(), QRect(0, form->height() - 21, form->width(), 21));
    EXPECT_EQ(book->geometry(), QRect(0, 0, form->width(), form->height() - 21));

    // One click goes the whole way: tab 1 is selected, the slot counts it, page 1 is shown, and
    // with it Label3 takes the place of Label1.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(book->PageIndex(), 1);
    EXPECT_EQ(book->ActivePage(), QStringLiteral("Note"));
    EXPECT_TRUE(label3->isVisible());
    EXPECT_FALSE(label1->isVisible());

    // A refusing change handler keeps the tab.
    tabs->OnChange = [](TObject*, int, bool* allow) { *allow = false; };
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    // The refusal comes before the click event: the index stays 1 and the slot's count stays 1 as
    // well.
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(form->clicks, 1);
    tabs->OnChange.Clear();

    // The page is found although its caption is written "Source", so the lookup ignores case.
    book->SetActivePage(QStringLiteral("source"));
    EXPECT_EQ(book->PageIndex(), 0);
    book->SetPageIndex(7);  // out of range: ignored
    EXPECT_EQ(book->PageIndex(), 0);
    veytest::saveScreen(form, QStringLiteral("notebook_tabset"));
    delete form;
}

TEST(ScrollBox, ChildrenScrollAndAlignmentFollowsVisibility) {
    auto* form = new TF_Pages(nullptr);
    ReadFormLayout(form, QString::fromLatin1(kPagesLayout));
    auto* freeform = form->Find<TScrollBox>("scrb_freeform");
    auto* grid = form->Find<TScrollBox>("scrb_grid");
    auto* far = form->Find<TLabel>("Label2");
    ASSERT_TRUE(freeform && grid && far);
    // The label's parent is the box's inner client area, not the box itself; that area is what
    // moves when the box scrolls.
    EXPECT_EQ(far->parentWidget(), grid->ClientArea());
    EXPECT_EQ(far->pos(), QPoint(300, 400));
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(freeform->HorzRange(), 533);
    EXPECT_EQ(freeform->VertRange(), 194);

    // Switching views as the screen does: align, show, hide.
    grid->SetAlign(TCustomPanel::alClient);
    grid->show();
    freeform->hide();
    // Running the event loop briefly lets pending layout work finish before the geometry is read.
    QTest::qWait(10);
    EXPECT_EQ(grid->geometry(), grid->parentWidget()->rect());
    // The label below the box makes the area scroll.
    EXPECT_GE(grid->ClientArea()->height(), 400);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    // The view starts at the top, where the label is out of sight, so bringing it in must move the
    // bar off 0.
    grid->ensureWidgetVisible(far);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);

    // The way back: the freeform box had no alignment in the layout and fills the page only once
    // it is set here.
    freeform->SetAlign(TCustomPanel::alClient);
    freeform->show();
    grid->hide();
    EXPECT_EQ(freeform->geometry(), freeform->parentWidget()->rect());
    delete form;
}

#include "tabs_test.moc"
