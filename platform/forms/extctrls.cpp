/*
 * Draws a panel and places it in its parent. Bounds changes run from SetBounds through ApplyBounds
 * to resizeEvent, Resize and OnResize. An event filter on the parent reruns the alignment at each
 * parent resize, and a change of parent moves that filter. Ctl3D and ShowHint are worked out on
 * demand by asking up the parent chain, so nothing has to be passed down when an ancestor changes.
 * A framed panel's 3-D edge is painted by the parent panel, which is why several setters also
 * repaint the parent.
 */
#include "forms/extctrls.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVariant>

namespace vey {

namespace {

const QColor btnHighlight(255, 255, 255);
const QColor btnShadow(128, 128, 128);

// A bevel of the given width inside r; r shrinks by it.
void drawBevel(QPainter& p, QRect& r, TBevelCut cut, int width) {
    if (cut == TCustomPanel::bvNone) return;
    const QColor topLeft = cut == TCustomPanel::bvRaised ? btnHighlight : btnShadow;
    const QColor bottomRight = cut == TCustomPanel::bvRaised ? btnShadow : btnHighlight;
    // Stops early when the rectangle is used up, so a bevel wider than a small panel draws nothing
    // outside it. The lower and right lines come second and own the corners they share.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* owner, QWidget* parent) : QWidget(parent), TComponent(owner) {
    // The platform's panel starts at 185 by 41.
    QWidget::setGeometry(0, 0, 185, 41);
    // Showing the panel would otherwise deliver a resize for the starting size, and OnResize would
    // fire though nobody changed the bounds.
    setAttribute(Qt::WA_PendingResizeEvent, false);
    setFocusPolicy(Qt::NoFocus);
    RegisterEvent(QStringLiteral("OnResize"), &OnResize);
    connect(this, &QObject::objectNameChanged, this, [this](const QString& n) { nameChanged(n); });
    // A parent passed to the constructor is set before this class can receive ParentChange, so the
    // filter is installed here.
    watchParent();
}

TCustomPanel::~TCustomPanel() = default;

void TCustomPanel::SetControlStyle(TControlStyle style) {
    controlStyle_ = style;
    setAttribute(Qt::WA_OpaquePaintEvent, (style & csOpaque) != 0);
    // The csFramed edge lies outside the panel, on the parent's surface.
    if (parentWidget()) parentWidget()->update();
}

void TCustomPanel::nameChanged(const QString& name) {
    // The caption follows the name for as long as nobody gave it another.
    if ((controlStyle_ & csSetCaption) && caption_ == lastName_) SetCaption(name);
    // Updated even when the caption did not follow. With name and caption both Panel1, a rename to
    // Top changes both; a caption of Totals stays through every rename.
    lastName_ = name;
}

void TCustomPanel::SetBounds(int left, int top, int width, int height) { ApplyBounds(left, top, width, height); }

void TCustomPanel::ApplyBounds(int left, int top, int width, int height) {
    const QSize old = size();
    // Negative sizes become 0.
    QWidget::setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
    // A hidden widget gets its resize event only when it is shown; the
    // platform's size message comes at once, so send it now.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // Cleared before sending, so that showing the panel later does not deliver the same resize
        // again.
        setAttribute(Qt::WA_PendingResizeEvent, false);
        if (size() != old) {
            QResizeEvent e(size(), old);
            QCoreApplication::sendEvent(this, &e);
        }
    }
    if (parentWidget() && (controlStyle_ & csFramed)) parentWidget()->update();
}

void TCustomPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Resize();
}

void TCustomPanel::Resize() { OnResize(this); }

void TCustomPanel::SetAlign(TAlign align) {
    align_ = align;
    RealignInParent();
}

void TCustomPanel::RealignInParent() {
    QWidget* p = parentWidget();
    // With alNone the present bounds stay as they are. The flag stops recursion when a resize
    // handler, run from SetBounds below, asks for alignment again.
    if (!p || align_ == alNone || realigning_) return;
    realigning_ = true;
    const int pw = p->width();
    const int ph = p->height();
    // Measured against the parent's whole size, without regard to siblings. In a 400 by 300
    // parent, a panel 41 high with alBottom gets the bounds 0, 259, 400, 41.
    switch (align_) {
    case alTop: SetBounds(0, 0, pw, height()); break;
    case alBottom: SetBounds(0, ph - height(), pw, height()); break;
    case alLeft: SetBounds(0, 0, width(), ph); break;
    case alRight: SetBounds(pw - width(), 0, width(), ph); break;
    case alClient: SetBounds(0, 0, pw, ph); break;
    case alNone: break;
    }
    realigning_ = false;
}

void TCustomPanel::watchParent() {
    // The filter must sit on the current parent alone, so the old one is released first; an
    // unchanged parent needs nothing.
    if (watched_ == parentWidget()) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = parentWidget();
    if (watched_) watched_->installEventFilter(this);
}

bool TCustomPanel::eventFilter(QObject* watched, QEvent* event) {
    // Qt has already stored the parent's new size when this event arrives, so RealignInParent
    // reads the new values. The event itself goes on to the parent.
    if (watched == watched_ && event->type() == QEvent::Resize) RealignInParent();
    return QWidget::eventFilter(watched, event);
}

void TCustomPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        watchParent();
        RealignInParent();
    }
}

void TCustomPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    update();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    update();
}
void TCustomPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    update();
}
void TCustomPanel::SetBevelWidth(int w) {
    bevelWidth_ = w < 1 ? 1 : w;
    update();
}
void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = w < 0 ? 0 : w;
    update();
}
void TCustomPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}
void TCustomPanel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

bool TCustomPanel::Ctl3D() const {
    if (parentCtl3D_ && parentWidget()) {
        const QVariant v = parentWidget()->property("Ctl3D");
        // A parent that publishes Ctl3D answers for itself, possibly by asking its own parent in
        // turn; one without the property counts as on.
        if (v.isValid()) return v.toBool();
        return true;
    }
    return ctl3D_;
}

void TCustomPanel::SetCtl3D(bool on) {
    ctl3D_ = on;
    parentCtl3D_ = false;
    if (parentWidget()) parentWidget()->update();
    update();
}

void TCustomPanel::SetParentCtl3D(bool on) {
    parentCtl3D_ = on;
    if (parentWidget()) parentWidget()->update();
    update();
}

bool TCustomPanel::ShowHint() const {
    // Without a parent this gives false.
    if (parentShowHint_) return EffectiveShowHint(parentWidget());
    return showHint_;
}

void TCustomPanel::SetShowHint(bool on) {
    showHint_ = on;
    parentShowHint_ = false;
}

void TCustomPanel::SetParentShowHint(bool on) { parentShowHint_ = on; }

void TCustomPanel::SetTabStop(bool on) {
    tabStop_ = on;
    // The Tab key reaches it; a click does not: a panel takes the focus by
    // a click only where its own mouse handling gives it.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void TCustomPanel::contextMenuEvent(QContextMenuEvent* event) {
    if (auto* menu = qobject_cast<QMenu*>(popupMenu_.data())) {
        // popup returns at once, without waiting for a choice. Without a QMenu the base handler
        // ignores the event, and Qt offers it to the parent.
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

void TCustomPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void TCustomPanel::Paint(QPainter& p) {
    // r shrinks step by step: outer bevel, border, inner bevel, caption. A default 185 by 41 panel
    // leaves 183 by 39 for the caption.
    QRect r = rect();
    p.fillRect(r, color_);
    drawBevel(p, r, bevelOuter_, bevelWidth_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    drawBevel(p, r, bevelInner_, bevelWidth_);
    if (!caption_.isEmpty()) {
        const Qt::Alignment h = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                : alignment_ == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : btnShadow);
        p.drawText(r, int(h | Qt::AlignVCenter), caption_);
    }
    // Framed children (a navigator, for one) get their 3-D frame from us,
    // one pixel outside their bounds.
    for (QObject* o : children()) {
        auto* c = qobject_cast<TCustomPanel*>(o);
        if (!c || !c->isVisibleTo(this) || !(c->ControlStyle() & csFramed) || !c->Ctl3D()) continue;
        // QRect's right and bottom are the last pixels inside. A child at 10, 10 of 50 by 20 gets
        // shadow lines at x 9 and y 9, and highlight lines at x 60 and y 30.
        const QRect g = c->geometry().adjusted(-1, -1, 0, 0);
        p.setPen(btnShadow);
        p.drawLine(g.left(), g.top(), g.right(), g.top());
        p.drawLine(g.left(), g.top(), g.left(), g.bottom());
        p.setPen(btnHighlight);
        p.drawLine(g.left(), g.bottom() + 1, g.right() + 1, g.bottom() + 1);
        p.drawLine(g.right() + 1, g.top(), g.right() + 1, g.bottom() + 1);
    }
}

TPanel::TPanel(TComponent* owner, QWidget* parent) : TCustomPanel(owner, parent) {}

bool EffectiveShowHint(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant follow = w->property("ParentShowHint");
        // A following control hands the question to its parent. One with no parent falls through
        // to its own value.
        if (follow.isValid() && follow.toBool() && w->parentWidget()) continue;
        const QVariant own = w->property("ShowHint");
        if (own.isValid()) return own.toBool();
        // A window that says nothing about hints ends the search; other silent widgets are passed
        // over.
        if (w->isWindow()) return false;
    }
    return false;
}

}  // namespace vey
