/*
 * Keeps a tree of menu items in step with Qt's actions, drop-down menus and menu bars. An item
 * owns one QAction, and the QMenu or bar that shows it only refers to that action, so both can be
 * emptied and filled again without losing items. An item sits either under a parent item or at the
 * top of a menu; a move goes through detach, which unlinks it and rebuilds the old place. Changes
 * to top-level items end in rebuildBar, which also tells the menu this one is merged into.
 */
#include "forms/menus.h"

#include "forms/forms.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>

#include <algorithm>

namespace vey {

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : QObject(owner ? owner->Object() : nullptr), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    action_ = new QAction(this);
    // An item's own shortcut works wherever its window is active.
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, [this] { Click(); });
}

// The children are cut loose first: as QObject children they are freed after this body, and their
// own destructors call detach, which would otherwise reach back into this item.
TMenuItem::~TMenuItem() {
    for (TMenuItem* child : std::as_const(items_)) child->parent_ = nullptr;
    items_.clear();
    detach();
    // The drop-down goes before the action that points at it.
    if (submenu_) action_->setMenu(static_cast<QMenu*>(nullptr));
    submenu_.reset();
}

void TMenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    action_->setSeparator(IsSeparator());
    action_->setText(IsSeparator() ? QString() : caption);
}

void TMenuItem::SetGroupIndex(int index) {
    groupIndex_ = index;
    if (menu_) menu_->rebuildBar();
}

void TMenuItem::SetEnabled(bool on) {
    enabled_ = on;
    action_->setEnabled(on);
}

void TMenuItem::SetVisible(bool on) {
    visible_ = on;
    action_->setVisible(on);
}

// Qt ignores setChecked on an action that is not checkable, so that is set first. An item once
// checked stays checkable: true and then false leaves it unchecked but checkable.
void TMenuItem::SetChecked(bool on) {
    checked_ = on;
    action_->setCheckable(on || action_->isCheckable());
    action_->setChecked(on);
}

void TMenuItem::SetShortCut(const QString& keys) {
    shortCut_ = keys;
    action_->setShortcut(QKeySequence::fromString(keys, QKeySequence::PortableText));
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    return static_cast<int>(items_.indexOf(const_cast<TMenuItem*>(item)));
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// Detaching comes before clamping because the item may already be in this list. With three items,
// Insert(3, first) finds two left after detach, so the index becomes 2 and the item ends up last.
// The new QObject parent is what frees the item.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    item->detach();
    index = std::clamp(index, 0, Count());
    items_.insert(index, item);
    item->parent_ = this;
    if (item->QObject::parent() != this) item->QObject::setParent(this);
    structureChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
    if (!item || item->parent_ != this) return;
    item->detach();
}

TMainMenu* TMenuItem::Menu() const {
    const TMenuItem* top = this;
    while (top->parent_) top = top->parent_;
    return top->menu_;
}

void TMenuItem::Click() {
    if (!enabled_) return;
    OnClick(this);
}

bool TMenuItem::ReadProperty(const QString& name, const QVariant& value) {
    if (name != QLatin1String("$child")) return false;
    if (auto* item = qobject_cast<TMenuItem*>(value.value<QObject*>())) {
        Add(item);
        return true;
    }
    return false;
}

// At most one of parent_ and menu_ is set, since both Insert methods detach first. The link is
// cleared before the old place is rebuilt, so the rebuild already sees the item gone.
void TMenuItem::detach() {
    if (parent_) {
        TMenuItem* p = parent_;
        p->items_.removeAll(this);
        parent_ = nullptr;
        p->structureChanged();
    }
    if (menu_) {
        TMainMenu* m = menu_;
        m->items_.removeAll(this);
        menu_ = nullptr;
        m->rebuildBar();
    }
}

void TMenuItem::structureChanged() { rebuild(); }

// With no items left the drop-down is dropped and the item becomes a plain command again.
// Otherwise the same QMenu is emptied and refilled; clear does not delete the children's actions,
// as those belong to the items.
void TMenuItem::rebuild() {
    if (items_.isEmpty()) {
        if (submenu_) {
            action_->setMenu(static_cast<QMenu*>(nullptr));
            submenu_.reset();
        }
        if (TMainMenu* m = Menu()) m->rebuildBar();
        return;
    }
    const bool had = static_cast<bool>(submenu_);
    if (!submenu_) submenu_ = std::make_unique<QMenu>();
    submenu_->clear();
    for (TMenuItem* child : std::as_const(items_)) submenu_->addAction(child->action_);
    if (!had) {
        action_->setMenu(submenu_.get());
        // An item with a drop-down shows its menu in a bar; the bar must
        // learn that the action now has one.
        if (TMainMenu* m = Menu(); m && !parent_) m->rebuildBar();
    }
}

// ---------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TComponent* owner) : QObject(owner ? owner->Object() : nullptr), TComponent(owner) {}

// The host drops this menu from its bar first. Then the items lose menu_, so that their
// destructors, run later, do not call back here. The form is copied to f because detachForm clears
// form_.
TMainMenu::~TMainMenu() {
    if (mergedInto_) mergedInto_->Unmerge(this);
    if (merged_) merged_->mergedInto_ = nullptr;
    for (TMenuItem* item : std::as_const(items_)) item->menu_ = nullptr;
    items_.clear();
    if (form_) {
        TForm* f = form_;
        detachForm(f);
        if (f->Menu() == this) f->SetMenu(nullptr);
    }
}

TForm* TMainMenu::Form() const { return form_; }
QMenuBar* TMainMenu::MenuBar() const { return bar_; }

int TMainMenu::IndexOf(const TMenuItem* item) const {
    return static_cast<int>(items_.indexOf(const_cast<TMenuItem*>(item)));
}

void TMainMenu::Add(TMenuItem* item) { Insert(Count(), item); }

void TMainMenu::Insert(int index, TMenuItem* item) {
    if (!item) return;
    item->detach();
    index = std::clamp(index, 0, Count());
    items_.insert(index, item);
    item->menu_ = this;
    if (item->QObject::parent() != this) item->QObject::setParent(this);
    rebuildBar();
}

void TMainMenu::Remove(TMenuItem* item) {
    if (!item || item->menu_ != this) return;
    item->detach();
}

// Switching it off ends only a merge that AutoMerge made; one made by code stays. Switching it on
// in the active window merges at once, without waiting for the next activation.
void TMainMenu::SetAutoMerge(bool on) {
    if (autoMerge_ == on) return;
    autoMerge_ = on;
    updateBarShown();
    if (!on) {
        if (mergedInto_ && mergedInto_->autoMerged_ && mergedInto_->merged_ == this) mergedInto_->Unmerge(this);
    } else if (form_ && form_->isActiveWindow()) {
        menus::FormActivated(form_);
    }
}

// merged_ here and mergedInto_ there are kept as a pair. The menu replaced here and the host the
// new menu leaves are unlinked before the new pair is set. Merging the same menu again only turns
// an automatic merge into one made by code.
void TMainMenu::Merge(TMainMenu* menu) {
    if (!menu || menu == this) return;
    if (merged_ == menu) {
        autoMerged_ = false;
        return;
    }
    if (merged_) merged_->mergedInto_ = nullptr;
    if (menu->mergedInto_ && menu->mergedInto_ != this) menu->mergedInto_->Unmerge(menu);
    merged_ = menu;
    menu->mergedInto_ = this;
    autoMerged_ = false;
    rebuildBar();
}

void TMainMenu::Unmerge(TMainMenu* menu) {
    if (!menu || merged_ != menu) return;
    merged_ = nullptr;
    menu->mergedInto_ = nullptr;
    autoMerged_ = false;
    rebuildBar();
}

// Example: own groups 0, 1, 9 and merged groups 1, 5. Own 1 is left out, giving 0, 9; merged 1
// goes after 0 and merged 5 after that, so the bar reads 0, 1, 5, 9. Equal groups pass the test
// too, which keeps merged items of one group in their order.
QList<TMenuItem*> TMainMenu::BarItems() const {
    if (!merged_) return items_;
    QList<int> groups;
    for (const TMenuItem* m : std::as_const(merged_->items_))
        if (!groups.contains(m->GroupIndex())) groups.append(m->GroupIndex());
    // Own items stay where they are unless a merged item has their group;
    // each merged item goes after the last item of a lower or equal group.
    QList<TMenuItem*> bar;
    for (TMenuItem* own : items_)
        if (!groups.contains(own->GroupIndex())) bar.append(own);
    for (TMenuItem* m : std::as_const(merged_->items_)) {
        qsizetype at = 0;
        for (qsizetype i = 0; i < bar.size(); ++i)
            if (bar.at(i)->GroupIndex() <= m->GroupIndex()) at = i + 1;
        bar.insert(at, m);
    }
    return bar;
}

bool TMainMenu::ReadProperty(const QString& name, const QVariant& value) {
    if (name != QLatin1String("$child")) return false;
    if (auto* item = qobject_cast<TMenuItem*>(value.value<QObject*>())) {
        Add(item);
        return true;
    }
    return false;
}

void TMainMenu::attachForm(TForm* form) {
    if (form_ == form) return;
    if (form_) detachForm(form_);
    form_ = form;
    form->installEventFilter(this);
    updateBarShown();
}

// form_ is cleared last, since updateBarShown needs it to move the controls back. A form other
// than the attached one is ignored.
void TMainMenu::detachForm(TForm* form) {
    if (!form_ || form_ != form) return;
    form->removeEventFilter(this);
    const bool wasAuto = autoMerge_;
    autoMerge_ = true;  // takes the bar away
    updateBarShown();
    autoMerge_ = wasAuto;
    form_ = nullptr;
}

void TMainMenu::updateBarShown() {
    // The main window has no one to merge into: it shows its menu always.
    const bool show = form_ && (!autoMerge_ || (Application && Application->MainForm() == form_.data()));
    if (show && !bar_) {
        bar_ = new QMenuBar(form_);
        bar_->setNativeMenuBar(false);
        // The bar is filled before it is measured, as its height depends on its items. With a
        // height of 22, a control at y 10 moves to 32 and a form 300 high grows to 322.
        rebuildBar();
        const int h = bar_->sizeHint().height();
        // The controls keep their places in the client area below the bar.
        for (QObject* c : form_->children()) {
            auto* w = qobject_cast<QWidget*>(c);
            if (!w || w == bar_ || w->isWindow()) continue;
            w->move(w->x(), w->y() + h);
        }
        barShift_ = h;
        bar_->setGeometry(0, 0, form_->width(), h);
        form_->resize(form_->width(), form_->height() + h);
        bar_->show();
        bar_->raise();
    } else if (!show && bar_) {
        // The stored shift is used, not the bar's present height, which may have changed since, so
        // the same distance is taken back.
        const int h = barShift_;
        delete bar_.data();
        bar_ = nullptr;
        barShift_ = 0;
        if (form_) {
            for (QObject* c : form_->children()) {
                auto* w = qobject_cast<QWidget*>(c);
                if (!w || w->isWindow()) continue;
                w->move(w->x(), w->y() - h);
            }
            form_->resize(form_->width(), std::max(0, form_->height() - h));
        }
    }
}

// The host is told even when this menu has no bar of its own, as with an AutoMerge menu.
void TMainMenu::rebuildBar() {
    if (mergedInto_) mergedInto_->rebuildBar();
    if (!bar_) return;
    bar_->clear();
    for (TMenuItem* item : BarItems()) bar_->addAction(item->action_);
}

bool TMainMenu::eventFilter(QObject* watched, QEvent* event) {
    // Whether a window is the main one is known once the program shows it.
    if (watched == form_ && event->type() == QEvent::Show) updateBarShown();
    if (watched == form_ && bar_ && event->type() == QEvent::Resize)
        bar_->setGeometry(0, 0, form_->width(), bar_->height());
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- merging

namespace menus {

// Activating the main form returns early, which keeps the merge alive while its bar is used. The
// flag is set after Merge because Merge clears it. A form with no AutoMerge menu ends an automatic
// merge but leaves one made by code.
void FormActivated(TForm* form) {
    if (!Application || !form) return;
    TForm* main = Application->MainForm();
    if (!main || form == main) return;
    TMainMenu* mainMenu = main->Menu();
    if (!mainMenu) return;
    TMainMenu* menu = form->Menu();
    if (menu && menu->AutoMerge() && menu != mainMenu) {
        if (mainMenu->Merged() != menu) {
            mainMenu->Merge(menu);
        }
        mainMenu->SetAutoMerged(true);
        return;
    }
    if (mainMenu->Merged() && mainMenu->AutoMerged()) mainMenu->Unmerge(mainMenu->Merged());
}

// Only this form's own automatic merge is ended, so the call cannot undo the merge of another form
// activated meanwhile.
void FormDeactivated(TForm* form) {
    if (!Application || !form) return;
    TForm* main = Application->MainForm();
    if (!main || form == main) return;
    TMainMenu* mainMenu = main->Menu();
    TMainMenu* menu = form->Menu();
    if (mainMenu && menu && mainMenu->Merged() == menu && mainMenu->AutoMerged()) mainMenu->Unmerge(menu);
}

}  // namespace menus

VEY_REGISTER_NONVISUAL(TMainMenu);
VEY_REGISTER_NONVISUAL(TMenuItem);

}  // namespace vey
