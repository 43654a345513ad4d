/*
 * Supplies the navigator tests with simulated input, scripted answers to message boxes and picture
 * comparison. Mouse and key events are built by hand and sent straight to a widget, so they are
 * handled before the call returns. Boxes hooks into the dialogs for as long as it lives, recording
 * each box and answering it.
 */
#include "navfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace navtest {

Boxes::Boxes() {
    // The hook keeps a pointer to this object, so the destructor must take it out again.
    vey::dialogseam::SetHook([this](const QString& title, const QString& text, const QStringList& buttons,
                                    int defaultIndex) {
        shown_.push_back({title, text, buttons, defaultIndex});
        // Without a scripted answer the default button is taken. A scripted label is used up even
        // if the box lacks it, and then the default applies too.
        if (script_.empty()) return defaultIndex;
        const QString want = script_.front();
        script_.pop_front();
        const int i = static_cast<int>(buttons.indexOf(want));
        return i >= 0 ? i : defaultIndex;
    });
}

Boxes::~Boxes() { vey::dialogseam::SetHook(nullptr); }

namespace {
void mouseEvent(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
}  // namespace

void press(QWidget* w, QPoint pos, Qt::MouseButton button) {
    // A press reports its button as already held, while release passes none: the held set
    // describes the state after the event.
    mouseEvent(w, QEvent::MouseButtonPress, pos, button, button);
}
void move(QWidget* w, QPoint pos, Qt::MouseButtons held) { mouseEvent(w, QEvent::MouseMove, pos, Qt::NoButton, held); }
void release(QWidget* w, QPoint pos, Qt::MouseButton button) {
    mouseEvent(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void key(QWidget* w, int qtKey) {
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

Window::Window(int width, int height) {
    resize(width, height);
    setWindowTitle(QStringLiteral("navigator"));
}

void Window::activate() {
    show();
    activateWindow();
    QApplication::setActiveWindow(this);
    QApplication::processEvents();
}

// A fixed format without transparency lets two pictures be compared pixel by pixel.
QImage image(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Gives the smallest rectangle around all differing pixels: (2,3) and (5,4) give 4 by 2 at (2,3).
// Equal pictures give an empty one. Only the area both pictures share is compared.
QRect difference(const QImage& a, const QImage& b) {
    QRect r;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace navtest
