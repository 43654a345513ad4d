/*
 * Exit notes a focus loss to another window or a pop-up, and the next Enter then reports no entry.
 */
#include "forms/focustracker.h"

#include <QFocusEvent>

namespace vey {

bool TFocusTracker::Enter(const QFocusEvent*) {
    if (kept_) {
        kept_ = false;
        return false;
    }
    return true;
}

bool TFocusTracker::Exit(const QFocusEvent* event) {
    kept_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    return !kept_;
}

}  // namespace vey
