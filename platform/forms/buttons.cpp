/*
 * Turns Qt's mouse, tooltip and paint events into the platform's own handler calls, button states
 * and drawing. A mouse event goes through its Qt override to MouseDown, MouseMove or MouseUp,
 * which run the user's handler first and then change the state. A state change only asks for a
 * repaint, and Paint later draws from the stored state. Paint also moves the state into and out of
 * disabled, so that part of the state is current only after painting. Exceptions from the mouse
 * handlers are caught at the Qt override and passed to HandleControlException.
 */
#include "forms/buttons.h"

#include "forms/extctrls.h"
#include "forms/forms.h"
#include "rtl/exceptions.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>

namespace vey {

namespace {

const QColor btnFace(192, 192, 192);
const QColor btnHighlight(255, 255, 255);
const QColor btnShadow(128, 128, 128);
const QColor windowFrame(0, 0, 0);

TMouseButton mouseButton(Qt::MouseButton b) {
    // MouseButtonOf leaves its output untouched for a button it doesn't know, so this initial
    // value is the result in that case.
    TMouseButton button = mbLeft;
    MouseButtonOf(b, &button);
    return button;
}

TShiftState shiftState(const QMouseEvent* e) { return ShiftStateOf(e->modifiers(), e->buttons()); }

}  // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

bool MouseButtonOf(Qt::MouseButton button, TMouseButton* out) {
    switch (button) {
    case Qt::LeftButton: *out = mbLeft; return true;
    case Qt::RightButton: *out = mbRight; return true;
    case Qt::MiddleButton: *out = mbMiddle; return true;
    default: return false;
    }
}

// The bare throw raises the current exception again so that the catch clauses here can sort it by
// type. With no exception in flight it would end the program through std::terminate.
void HandleControlException() {
    try {
        throw;
    } catch (const std::exception& e) {
        if (Application)
            Application->HandleException(e);
        else
            qWarning("unhandled exception in a control: %s", e.what());
    } catch (...) {
        if (Application) Application->HandleException(Exception(QStringLiteral("Unknown error")));
    }
}

// Each border pixel must be visited exactly once, because a second XOR would restore it. The rows
// therefore own the corners, the columns run between them, and a frame one pixel high or wide
// skips its second edge. For (0, 0, 4, 3) the dots are (0,0), (2,0), (0,2), (2,2) and (3,1).
void DrawFocusRect(QPainter& p, int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 255, 255), 0));
    auto dot = [&p](int x, int y) {
        if (((x + y) & 1) == 0) p.drawPoint(x, y);
    };
    for (int x = l; x < r; ++x) {
        dot(x, t);
        if (b - 1 > t) dot(x, b - 1);
    }
    for (int y = t + 1; y < b - 1; ++y) {
        dot(l, y);
        if (r - 1 > l) dot(r - 1, y);
    }
    p.restore();
}

TSpeedButton::TSpeedButton(TComponent* owner, QWidget* parent) : QWidget(parent), TComponent(owner) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends move events only while a mouse button is held.
    setMouseTracking(false);
    QWidget::resize(25, 25);
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    RegisterEvent(QStringLiteral("OnDblClick"), &OnDblClick);
    RegisterEvent(QStringLiteral("OnMouseDown"), &OnMouseDown);
    RegisterEvent(QStringLiteral("OnMouseMove"), &OnMouseMove);
    RegisterEvent(QStringLiteral("OnMouseUp"), &OnMouseUp);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    update();
}

void TSpeedButton::SetNumGlyphs(int n) {
    // The lower bound also protects Paint, which divides the glyph's width by this number.
    numGlyphs_ = n < 1 ? 1 : (n > 4 ? 4 : n);
    update();
}

void TSpeedButton::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

// Group 0 means no group, so such a button can't be put down. Only direct children of the same
// parent count as group members. If A is down and B of the same group is set down, B's flag is set
// first, then A is cleared and shown up, and B ends as bsExclusive.
void TSpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (down_ && !down && !allowAllUp_) {
        // The one button of a group that is down stays down unless the
        // group allows all up.
        bool other = false;
        if (parentWidget())
            for (QObject* o : parentWidget()->children())
                if (auto* b = qobject_cast<TSpeedButton*>(o); b && b != this && b->groupIndex_ == groupIndex_ && b->down_)
                    other = true;
        if (!other) return;
    }
    down_ = down;
    if (down && parentWidget()) {
        for (QObject* o : parentWidget()->children()) {
            auto* b = qobject_cast<TSpeedButton*>(o);
            if (b && b != this && b->groupIndex_ == groupIndex_ && b->down_) {
                b->down_ = false;
                b->setState(bsUp);
            }
        }
    }
    setState(down ? bsExclusive : bsUp);
}

bool TSpeedButton::ShowHint() const {
    if (parentShowHint_) return EffectiveShowHint(parentWidget());
    return showHint_;
}

void TSpeedButton::SetShowHint(bool on) {
    // Setting the value explicitly also stops the button from following its parent.
    showHint_ = on;
    parentShowHint_ = false;
}

void TSpeedButton::setState(TButtonState state) {
    if (state_ == state) return;
    state_ = state;
    update();
}

void TSpeedButton::Click() { OnClick(this); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
    // Enabled is read after the handler has run, so a handler that disables the button keeps the
    // press from starting. A button already down keeps its exclusive look during the press.
    if (button == mbLeft && Enabled()) {
        if (!down_) setState(bsDown);
        tracking_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
    if (!tracking_ || down_) return;
    setState(rect().contains(x, y) ? bsDown : bsUp);
}

// The handler runs first, then the group's state is settled, and the click comes last, so OnClick
// sees the final Down value and a finished press. A release outside the button restores the look
// from before the press.
void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
    if (!tracking_ || button != mbLeft) return;
    tracking_ = false;
    const bool over = rect().contains(x, y);
    if (groupIndex_ == 0) {
        setState(bsUp);
    } else if (over) {
        // False only for a button that is down in a group that allows all up, which is how a click
        // releases it. An up button goes down; a down button in a strict group gets true again,
        // and SetDown returns without a change.
        SetDown(!down_ || !allowAllUp_ ? true : false);
        if (!down_) setState(bsUp);
    } else {
        setState(down_ ? bsExclusive : bsUp);
    }
    if (over) Click();
}

// Qt sends a double-click event in place of the second press, so it must run MouseDown too or the
// second click would be lost. A left double click on an enabled button gives OnMouseDown,
// OnMouseUp, OnClick, OnMouseDown with ssDouble, OnDblClick, OnMouseUp, OnClick.
void TSpeedButton::pressed(QMouseEvent* e, bool doubleClick) {
    e->accept();
    held_ = true;
    if (e->button() == Qt::LeftButton) capture_ = true;
    TShiftState shift = shiftState(e);
    if (doubleClick) shift |= ssDouble;
    const QPoint pos = e->position().toPoint();
    try {
        MouseDown(mouseButton(e->button()), shift, pos.x(), pos.y());
        if (doubleClick && e->button() == Qt::LeftButton) OnDblClick(this);
    } catch (...) {
        HandleControlException();
    }
}

void TSpeedButton::mousePressEvent(QMouseEvent* e) { pressed(e, false); }
void TSpeedButton::mouseDoubleClickEvent(QMouseEvent* e) { pressed(e, true); }

void TSpeedButton::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint pos = e->position().toPoint();
    try {
        MouseMove(shiftState(e), pos.x(), pos.y());
    } catch (...) {
        HandleControlException();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // On a release, buttons() no longer includes the button just let go, so the flag falls only
    // with the last one.
    if (e->buttons() == Qt::NoButton) held_ = false;
    if (e->button() == Qt::LeftButton) capture_ = false;
    const QPoint pos = e->position().toPoint();
    try {
        MouseUp(mouseButton(e->button()), shiftState(e), pos.x(), pos.y());
    } catch (...) {
        HandleControlException();
    }
}

bool TSpeedButton::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // The button that holds the press sees its release even when it was
        // disabled meanwhile (Qt drops mouse events of disabled widgets).
        if (!isEnabled() && held_) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (e->type() == QEvent::MouseMove)
                mouseMoveEvent(me);
            else
                mouseReleaseEvent(me);
            return true;
        }
        break;
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(e);
        if (!hint_.isEmpty() && ShowHint())
            QToolTip::showText(he->globalPos(), hint_, this);
        else
            QToolTip::hideText();
        // Consumed in both cases, so QWidget's own tooltip handling doesn't run.
        return true;
    }
    case QEvent::WindowDeactivate:
        capture_ = false;
        break;
    case QEvent::EnabledChange:
        // The repaint is what carries the change into state_, since Paint does that update.
        update();
        break;
    default: break;
    }
    return QWidget::event(e);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void TSpeedButton::Paint(QPainter& p) {
    if (!Enabled()) {
        // Assigned directly because setState would request another repaint from within this one.
        state_ = bsDisabled;
        tracking_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ ? bsExclusive : bsUp;
    }
    const bool sunk = state_ == bsDown || state_ == bsExclusive;

    const QRect r = rect();
    p.fillRect(r, state_ == bsExclusive ? QColor(224, 224, 224) : btnFace);
    p.setPen(windowFrame);
    // Qt's one-pixel outline extends one pixel beyond the given width and height, so a 25 by 25
    // button passes 24 by 24.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect in = r.adjusted(1, 1, -2, -2);
    if (sunk) {
        p.setPen(btnShadow);
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
    } else {
        p.setPen(btnHighlight);
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
        p.setPen(btnShadow);
        p.drawLine(in.bottomLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomRight());
    }

    const int off = sunk ? 1 : 0;
    QPixmap image;
    bool derivedDisabled = false;
    if (!glyph_.isNull()) {
        // A 32 pixel wide glyph with two images gives w = 16, and the disabled image is copied
        // from x = 16.
        const int w = glyph_.width() / numGlyphs_;
        int index = 0;
        if (state_ == bsDisabled) {
            if (numGlyphs_ >= 2)
                index = 1;
            else
                derivedDisabled = true;
        }
        image = glyph_.copy(index * w, 0, w, glyph_.height());
    }
    const int textH = caption_.isEmpty() ? 0 : p.fontMetrics().height();
    const int contentH = (image.isNull() ? 0 : image.height()) + textH;
    // Glyph and caption are centred as one stack, with the caption below. A 16 pixel glyph alone
    // in a height of 25 starts at y = 4, or 5 when sunk.
    int y = (r.height() - contentH) / 2 + off;
    if (!image.isNull()) {
        const int x = (r.width() - image.width()) / 2 + off;
        if (derivedDisabled) p.setOpacity(0.4);
        p.drawPixmap(x, y, image);
        // Restored so that the caption isn't faded along with the glyph.
        p.setOpacity(1.0);
        y += image.height();
    }
    if (textH) {
        p.setPen(state_ == bsDisabled ? btnShadow : QColor(0, 0, 0));
        p.drawText(QRect(off, y, r.width(), textH), Qt::AlignHCenter | Qt::AlignVCenter, caption_);
    }
}

}  // namespace vey
