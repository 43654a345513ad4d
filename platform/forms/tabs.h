// Page and scrolling containers: the notebook with its pages, the tab set
// that usually drives it, and the scroll box.
//
// Alignment: these controls publish Align (alNone, alTop, alBottom,
// alLeft, alRight, alClient). Aligned controls of one parent share its
// client area in the platform's order: first the top and bottom ones, then
// the left and right ones, each taking a strip from what is left, in their
// creation order; an alClient control takes what remains. A menu bar at
// the top of a form is not client area. Hidden controls take no space. The
// parent's aligned controls are placed again when it resizes and when one
// of them is shown, hidden or aligned. (Panels align on their own and take
// no part in the sharing.)
//
// TNotebook: a stack of TPage children, one shown at a time. In a layout
// the pages are nested objects of the notebook:
//
//   object Notebook1: TNotebook
//     Align = alClient
//     object Page_Source: TPage
//       Caption = 'Source'
//       object scrb_grid: TScrollBox ... end
//     end
//     object Page_Note: TPage
//       Caption = 'Note'
//     end
//   end
//
// PageIndex chooses by number (out of range is ignored), ActivePage by
// caption (without regard to case; an unknown one is ignored). Pages()
// are the captions in page order. OnPageChanged runs after each change.
//
// TTabSet: a row of tabs along the bottom edge. Tabs are the texts;
// TabIndex is the chosen tab (-1 none). Before a change, user's or
// program's, OnChange(Sender, NewTab, &AllowChange) may refuse it; OnClick
// runs after the user chose a tab by mouse or keyboard (setting TabIndex in
// the program does not run it). Setting Tabs keeps TabIndex if it still
// names a tab, else takes 0 (or -1 for no tabs) without OnClick.
//
// TScrollBox: a container whose children scroll. HorzScrollBar.Range and
// VertScrollBar.Range give the scrolled area (0: the children's extent);
// with AutoScroll the bars appear when the area is larger than the box;
// without it, only when a range larger than the box was given. BorderStyle
// bsSingle draws the usual sunken border, bsNone none. Children that the
// layout nests in it go into its scrolled area.
#pragma once

#include "forms/extctrls.h"
#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace vey {

// Places the aligned controls of parent (the rule above).
void AlignChildControls(QWidget* parent);

// Keeps one control aligned in its parent: a helper the aligned controls
// own.
class TAlignKeeper : public QObject {
    Q_OBJECT
public:
    explicit TAlignKeeper(QWidget* control);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchParent();
    QWidget* control_;
    QPointer<QWidget> parent_;
    TAlign align_ = TCustomPanel::alNone;
};

enum TBorderStyle { bsNone, bsSingle };

// ---------------------------------------------------------------- TPage

class TPage : public QWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    TPage(TComponent* owner, QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor Color() const;
    void SetColor(const QColor& color);
    // The page's place in its notebook, -1 outside one.
    int PageIndex() const;

private:
    QString caption_;
};

// ---------------------------------------------------------------- TNotebook

class TNotebook : public QStackedWidget, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
    Q_PROPERTY(QString ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(QStringList Pages READ Pages WRITE SetPages)
    Q_PROPERTY(vey::TCustomPanel::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    TNotebook(TComponent* owner, QWidget* parent);

    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int index);
    QString ActivePage() const;
    void SetActivePage(const QString& caption);
    // The captions of the pages in order.
    QStringList Pages() const;
    // Makes the pages the captions name: existing pages are renamed in
    // order, missing ones added (owned by the notebook's owner), extra ones
    // removed.
    void SetPages(const QStringList& captions);
    int PageCount() const { return count(); }
    TPage* Page(int index) const;
    // Adds a page at the end.
    TPage* AddPage(const QString& caption);

    TAlign Align() const { return align_.Align(); }
    void SetAlign(TAlign align) { align_.SetAlign(align); }
    QColor Color() const;
    void SetColor(const QColor& color);

    TNotifyEvent OnPageChanged;

    bool ReadProperty(const QString& name, const QVariant& value) override;

private:
    TAlignKeeper align_;
};

// ---------------------------------------------------------------- TTabSet

class TTabSet : public QTabBar, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QStringList Tabs READ Tabs WRITE SetTabs)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
    Q_PROPERTY(vey::TCustomPanel::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    TTabSet(TComponent* owner, QWidget* parent);

    QStringList Tabs() const;
    void SetTabs(const QStringList& tabs);
    int TabIndex() const { return currentIndex(); }
    void SetTabIndex(int index);

    TAlign Align() const { return align_.Align(); }
    void SetAlign(TAlign align) { align_.SetAlign(align); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    bool TabStop() const;
    void SetTabStop(bool on);

    // Chooses a tab as the user's click does (OnChange, then OnClick).
    void ClickTab(int index);

    TNotifyEvent OnClick;
    TEvent<TObject*, int, bool*> OnChange;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool change(int index);

    TAlignKeeper align_;
    QColor color_{192, 192, 192};
    bool settingTabs_ = false;
};

// ---------------------------------------------------------------- TScrollBox

class TScrollBox : public QScrollArea, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(vey::TCustomPanel::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    TScrollBox(TComponent* owner, QWidget* parent);

    TAlign Align() const { return align_.Align(); }
    void SetAlign(TAlign align) { align_.SetAlign(align); }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    int HorzRange() const { return horzRange_; }
    void SetHorzRange(int range);
    int VertRange() const { return vertRange_; }
    void SetVertRange(int range);
    QColor Color() const;
    void SetColor(const QColor& color);

    // The widget the children go into.
    QWidget* ClientArea() const { return widget(); }
    // Puts a control into the scrolled area, keeping its place.
    void InsertControl(QWidget* control);

    bool ReadProperty(const QString& name, const QVariant& value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateArea();

    TAlignKeeper align_;
    bool autoScroll_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    int horzRange_ = 0;
    int vertRange_ = 0;
};

}  // namespace vey
