// Which focus changes are a control's enter and exit.
#pragma once

class QFocusEvent;

namespace vey {

// Tells a control which focus changes are its enter and exit. The focus
// also leaves a control when another window becomes active or a pop-up
// opens, and comes back afterwards; the control stays its window's current
// control meanwhile, so neither counts. The first focus a window gives, and
// every move between controls, do.
class TFocusTracker {
public:
    bool Enter(const QFocusEvent* event);
    bool Exit(const QFocusEvent* event);

private:
    bool kept_ = false;
};

}  // namespace vey
