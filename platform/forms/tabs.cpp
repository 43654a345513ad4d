#include "forms/tabs.h"

#include "forms/buttons.h"
#include "forms/forms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace vey {

// ---------------------------------------------------------------- alignment

namespace {

TAlign alignOf(QWidget* w) {
    if (auto* n = qobject_cast<TNotebook*>(w)) return n->Align();
    if (auto* t = qobject_cast<TTabSet*>(w)) return t->Align();
    if (auto* s = qobject_cast<TScrollBox*>(w)) return s->Align();
    return TCustomPanel::alNone;
}

}  // namespace

void AlignChildControls(QWidget* parent) {
    if (!parent) return;
    QRect area = parent->rect();
    if (auto* sa = qobject_cast<QAbstractScrollArea*>(parent)) area = sa->viewport()->rect();
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            if (bar->isVisibleTo(parent)) area.setTop(std::max(area.top(), bar->geometry().bottom() + 1));
            continue;
        }
        if (alignOf(w) != TCustomPanel::alNone && w->isVisibleTo(parent)) children << w;
    }
    const auto place = [&](TAlign which) {
        for (QWidget* w : children) {
            if (alignOf(w) != which) continue;
            QRect r;
            switch (which) {
            case TCustomPanel::alTop:
                r = QRect(area.left(), area.top(), area.width(), w->height());
                area.setTop(area.top() + w->height());
                break;
            case TCustomPanel::alBottom:
                r = QRect(area.left(), area.bottom() + 1 - w->height(), area.width(), w->height());
                area.setBottom(area.bottom() - w->height());
                break;
            case TCustomPanel::alLeft:
                r = QRect(area.left(), area.top(), w->width(), area.height());
                area.setLeft(area.left() + w->width());
                break;
            case TCustomPanel::alRight:
                r = QRect(area.right() + 1 - w->width(), area.top(), w->width(), area.height());
                area.setRight(area.right() - w->width());
                break;
            case TCustomPanel::alClient: r = area; break;
            case TCustomPanel::alNone: break;
            }
            r.setWidth(std::max(r.width(), 0));
            r.setHeight(std::max(r.height(), 0));
            if (w->geometry() != r) w->setGeometry(r);
        }
    };
    place(TCustomPanel::alTop);
    place(TCustomPanel::alBottom);
    place(TCustomPanel::alLeft);
    place(TCustomPanel::alRight);
    place(TCustomPanel::alClient);
}

TAlignKeeper::TAlignKeeper(QWidget* control) : QObject(control), control_(control) {
    control_->installEventFilter(this);
}

void TAlignKeeper::SetAlign(TAlign align) {
    align_ = align;
    watchParent();
    AlignChildControls(control_->parentWidget());
}

void TAlignKeeper::watchParent() {
    QWidget* p = control_->parentWidget();
    if (p == parent_) return;
    if (parent_) parent_->removeEventFilter(this);
    parent_ = p;
    if (parent_) parent_->installEventFilter(this);
}

bool TAlignKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::ParentChange:
            watchParent();
            if (align_ != TCustomPanel::alNone) AlignChildControls(control_->parentWidget());
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            AlignChildControls(control_->parentWidget());
            break;
        default: break;
        }
    } else if (watched == parent_ && event->type() == QEvent::Resize && align_ != TCustomPanel::alNone) {
        AlignChildControls(parent_);
    }
    return false;
}

// ---------------------------------------------------------------- TPage

TPage::TPage(TComponent* owner, QWidget* parent) : QWidget(parent), TComponent(owner) {}

void TPage::SetCaption(const QString& caption) { caption_ = caption; }

QColor TPage::Color() const { return palette().color(QPalette::Window); }

void TPage::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

int TPage::PageIndex() const {
    auto* book = qobject_cast<QStackedWidget*>(parentWidget());
    return book ? book->indexOf(const_cast<TPage*>(this)) : -1;
}

// ---------------------------------------------------------------- TNotebook

TNotebook::TNotebook(TComponent* owner, QWidget* parent) : QStackedWidget(parent), TComponent(owner), align_(this) {
    RegisterEvent(QStringLiteral("OnPageChanged"), &OnPageChanged);
    connect(this, &QStackedWidget::currentChanged, this, [this] {
        try {
            OnPageChanged(this);
        } catch (...) {
            HandleControlException();
        }
    });
}

void TNotebook::SetPageIndex(int index) {
    if (index < 0 || index >= count()) return;
    setCurrentIndex(index);
}

QString TNotebook::ActivePage() const {
    const TPage* p = Page(currentIndex());
    return p ? p->Caption() : QString();
}

void TNotebook::SetActivePage(const QString& caption) {
    for (int i = 0; i < count(); ++i)
        if (Page(i) && Page(i)->Caption().compare(caption, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
}

QStringList TNotebook::Pages() const {
    QStringList list;
    for (int i = 0; i < count(); ++i) list << (Page(i) ? Page(i)->Caption() : QString());
    return list;
}

void TNotebook::SetPages(const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i) {
        if (i < count()) {
            if (TPage* p = Page(i)) p->SetCaption(captions.at(i));
        } else {
            AddPage(captions.at(i));
        }
    }
    while (count() > captions.size()) {
        QWidget* w = widget(count() - 1);
        removeWidget(w);
        delete w;
    }
}

TPage* TNotebook::Page(int index) const { return qobject_cast<TPage*>(widget(index)); }

TPage* TNotebook::AddPage(const QString& caption) {
    auto* page = new TPage(Owner(), this);
    page->SetCaption(caption);
    addWidget(page);
    return page;
}

QColor TNotebook::Color() const { return palette().color(QPalette::Window); }

void TNotebook::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

bool TNotebook::ReadProperty(const QString& name, const QVariant& value) {
    if (name != QLatin1String("$child")) return false;
    if (auto* page = qobject_cast<TPage*>(value.value<QObject*>())) {
        // The layout's pages come in page order; the first is shown.
        addWidget(page);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- TTabSet

TTabSet::TTabSet(TComponent* owner, QWidget* parent) : QTabBar(parent), TComponent(owner), align_(this) {
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    setShape(QTabBar::TriangularSouth);
    setDrawBase(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::StrongFocus);
}

QStringList TTabSet::Tabs() const {
    QStringList list;
    for (int i = 0; i < count(); ++i) list << tabText(i);
    return list;
}

void TTabSet::SetTabs(const QStringList& tabs) {
    const int old = currentIndex();
    settingTabs_ = true;
    blockSignals(true);
    while (count() > 0) removeTab(count() - 1);
    for (const QString& t : tabs) addTab(t);
    setCurrentIndex(tabs.isEmpty() ? -1 : (old >= 0 && old < tabs.size() ? old : 0));
    blockSignals(false);
    settingTabs_ = false;
    update();
}

bool TTabSet::change(int index) {
    if (index == currentIndex() || index < -1 || index >= count()) return false;
    bool allow = true;
    OnChange(this, index, &allow);
    if (!allow) return false;
    setCurrentIndex(index);
    return true;
}

void TTabSet::SetTabIndex(int index) { change(index); }

void TTabSet::ClickTab(int index) {
    try {
        if (change(index)) OnClick(this);
    } catch (...) {
        HandleControlException();
    }
}

void TTabSet::SetColor(const QColor& color) {
    color_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Button, color);
    setPalette(pal);
}

bool TTabSet::TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
void TTabSet::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TTabSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = tabAt(event->position().toPoint());
    if (hasFocus() == false && (focusPolicy() & Qt::ClickFocus)) setFocus(Qt::MouseFocusReason);
    if (index >= 0) ClickTab(index);
}

void TTabSet::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int next = currentIndex() + (event->key() == Qt::Key_Left ? -1 : 1);
        if (next >= 0 && next < count()) ClickTab(next);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTabSet::wheelEvent(QWheelEvent* event) { event->ignore(); }

// ---------------------------------------------------------------- TScrollBox

TScrollBox::TScrollBox(TComponent* owner, QWidget* parent) : QScrollArea(parent), TComponent(owner), align_(this) {
    auto* area = new QWidget;
    area->installEventFilter(this);
    setWidget(area);
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    updateArea();
}

void TScrollBox::SetAutoScroll(bool on) {
    autoScroll_ = on;
    updateArea();
}

void TScrollBox::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    updateArea();
}

void TScrollBox::SetHorzRange(int range) {
    horzRange_ = std::max(range, 0);
    updateArea();
}

void TScrollBox::SetVertRange(int range) {
    vertRange_ = std::max(range, 0);
    updateArea();
}

QColor TScrollBox::Color() const { return widget()->palette().color(QPalette::Window); }

void TScrollBox::SetColor(const QColor& color) {
    for (QWidget* w : {static_cast<QWidget*>(viewport()), widget()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

void TScrollBox::InsertControl(QWidget* control) {
    if (!control || control->parentWidget() == widget()) return;
    const QRect geometry = control->geometry();
    const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(widget());
    control->setGeometry(geometry);
    if (!hidden) control->show();
    control->installEventFilter(this);
    updateArea();
}

bool TScrollBox::ReadProperty(const QString& name, const QVariant& value) {
    if (name == QLatin1String("$child")) {
        auto* w = qobject_cast<QWidget*>(value.value<QObject*>());
        if (!w) return false;
        InsertControl(w);
        return true;
    }
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("HorzScrollBar.Range")) return SetHorzRange(value.toInt()), true;
    if (is("VertScrollBar.Range")) return SetVertRange(value.toInt()), true;
    if (is("BorderStyle")) {
        SetBorderStyle(value.toString().compare(QLatin1String("bsNone"), Qt::CaseInsensitive) == 0 ? bsNone : bsSingle);
        return true;
    }
    // The rest of the scroll bars' settings have no meaning here.
    return name.startsWith(QLatin1String("HorzScrollBar."), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("VertScrollBar."), Qt::CaseInsensitive);
}

void TScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateArea();
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget() && watched->parent() == widget()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent: updateArea(); break;
        default: break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::updateArea() {
    QWidget* area = widget();
    if (!area) return;
    // The scrolled area: the given ranges, else what the children cover
    // (with AutoScroll); never smaller than the box.
    int w = horzRange_, h = vertRange_;
    if (autoScroll_) {
        for (QObject* o : area->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow() || !c->isVisibleTo(area)) continue;
            if (horzRange_ == 0) w = std::max(w, c->geometry().right() + 1);
            if (vertRange_ == 0) h = std::max(h, c->geometry().bottom() + 1);
        }
    }
    const QSize view = maximumViewportSize();
    const bool bars = autoScroll_ || horzRange_ > view.width() || vertRange_ > view.height();
    setHorizontalScrollBarPolicy(bars && w > view.width() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(bars && h > view.height() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QSize vp = viewport()->size();
    const QSize want(std::max(w, vp.width()), std::max(h, vp.height()));
    if (area->size() != want) area->resize(want);
    AlignChildControls(area);
}

VEY_REGISTER_COMPONENT(TPage);
VEY_REGISTER_COMPONENT(TNotebook);
VEY_REGISTER_COMPONENT(TTabSet);
VEY_REGISTER_COMPONENT(TScrollBox);

}  // namespace vey
