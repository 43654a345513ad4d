// Main menus, menu items and the merging of menus by group index.
//
// A TMainMenu holds the top-level items of a window's menu bar; each
// TMenuItem holds the items of its drop-down menu. Items come from the
// layout (objects nested in the menu or in an item) or from code (Add,
// Insert, Remove). A caption of "-" makes a separator.
//
// The menu bar. A form whose Menu is set shows a menu bar across its top,
// unless the menu is marked AutoMerge (such a menu shows in the main
// window's bar instead, see below). The bar sits above the form's client
// area: when it appears the form grows by the bar's height and the controls
// move down by it, so their Left and Top still count from the top left of
// the client area below the bar; when the bar goes (Menu cleared, AutoMerge
// set) both are undone. A control aligned to the bottom stays at the bottom.
//
// Merging. main->Merge(other) shows other's top-level items in main's menu
// bar: each of other's items takes the place of main's items of the same
// GroupIndex, and items of a group index main does not have are put among
// main's items in group-index order (the bar stays ordered by group index,
// items of one group in their own order). Unmerge(other) brings main's own
// items back. One menu is merged at a time; a second Merge replaces the
// first.
//
// AutoMerge. The main form's own menu ignores AutoMerge and shows its bar
// (from the time it is shown as the main form). While a form whose menu is
// marked AutoMerge is the active
// window, the application's main form has that menu merged into its own.
// The merge stays while the main form itself becomes active (so the merged
// items can be chosen from its bar) and ends when another form becomes the
// active window, when the merging form is hidden or closed, or when it is
// destroyed.
#pragma once

#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace vey {

class TForm;
class TMainMenu;

class TMenuItem : public QObject, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool IsSeparator() const { return caption_ == QLatin1String("-"); }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    // A key sequence in Qt's portable text form ("F1", "Ctrl+S"); empty for
    // none.
    QString ShortCut() const { return shortCut_; }
    void SetShortCut(const QString& keys);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    // The items of this item's drop-down menu.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    int IndexOf(const TMenuItem* item) const;
    // Takes the item (which leaves the menu it was in) as the last one.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes the item out without freeing it.
    void Remove(TMenuItem* item);
    // The item this one is in, or null for a top-level item.
    TMenuItem* Parent() const { return parent_; }
    // The menu the item belongs to, through its top-level item.
    TMainMenu* Menu() const;

    // Runs OnClick as choosing the item does (nothing while disabled).
    void Click();

    TNotifyEvent OnClick;

    // The Qt action that stands for the item in a menu or a menu bar.
    QAction* Action() const { return action_; }

    bool ReadProperty(const QString& name, const QVariant& value) override;

private:
    friend class TMainMenu;
    void detach();
    void rebuild();
    void structureChanged();

    QString caption_;
    QString shortCut_;
    QString hint_;
    int groupIndex_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    QAction* action_ = nullptr;
    std::unique_ptr<QMenu> submenu_;
    QList<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr;  // set on top-level items only
};

class TMainMenu : public QObject, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(bool AutoMerge READ AutoMerge WRITE SetAutoMerge)
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);

    bool AutoMerge() const { return autoMerge_; }
    void SetAutoMerge(bool on);

    void Merge(TMainMenu* menu);
    void Unmerge(TMainMenu* menu);
    // Whether the merged menu came by AutoMerge (and goes with its form).
    bool AutoMerged() const { return merged_ && autoMerged_; }
    void SetAutoMerged(bool on) { autoMerged_ = on; }
    // The menu merged into this one, or null.
    TMainMenu* Merged() const { return merged_; }
    // The menu this one is merged into, or null.
    TMainMenu* MergedInto() const { return mergedInto_; }

    // The top-level items as the menu bar shows them, merging included.
    QList<TMenuItem*> BarItems() const;

    // The form whose Menu this is, and its menu bar while it shows one.
    TForm* Form() const;
    QMenuBar* MenuBar() const;

    bool ReadProperty(const QString& name, const QVariant& value) override;

    // Called by the form when its Menu property changes.
    void attachForm(TForm* form);
    void detachForm(TForm* form);

private:
    friend class TMenuItem;
    void rebuildBar();
    void updateBarShown();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<TMenuItem*> items_;
    bool autoMerge_ = false;
    bool autoMerged_ = false;  // merged_ came by AutoMerge
    QPointer<TMainMenu> merged_;
    QPointer<TMainMenu> mergedInto_;
    QPointer<TForm> form_;
    QPointer<QMenuBar> bar_;
    int barShift_ = 0;  // how far the form's controls were moved for the bar
};

namespace menus {
// The forms' hooks of AutoMerge.
void FormActivated(TForm* form);
void FormDeactivated(TForm* form);
}  // namespace menus

}  // namespace vey
