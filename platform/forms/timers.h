// The platform's timer, over QTimer, and the test clock that lets tests
// drive time.
//
// A new timer is enabled with an interval of 1000 ms and no tick handler. It
// ticks only while it is enabled, has a handler and a non-zero interval.
// Setting the handler restarts its countdown; so does changing the interval
// or the enabled state (writing the value they already have does nothing). An exception that escapes
// the tick handler goes to the application's default handler, which shows
// it; the timer goes on ticking.
#pragma once

#include "rtl/classes.h"

#include <QObject>
#include <QtGlobal>

class QTimer;

namespace vey {

class TTimer;

// OnTimer tells its timer when it is assigned or bound, because that
// restarts the countdown like the other two settings do.
class TTimerEvent final : public TEventBase {
public:
    using Handler = TNotifyEvent::Handler;
    explicit TTimerEvent(TTimer* timer) : timer_(timer) {}
    TTimerEvent& operator=(Handler h);
    explicit operator bool() const { return event_.Assigned(); }
    bool Assigned() const override { return event_.Assigned(); }
    void Clear() override;
    bool Bind(QObject* target, const QMetaMethod& method) override;
    void operator()(TObject* sender) const { event_(sender); }

private:
    TTimer* timer_;
    TNotifyEvent event_;
};

class TTimer : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds; 0 stops the ticks. Negative values count as 0.
    int Interval() const { return interval_; }
    void SetInterval(int interval);

    TTimerEvent OnTimer{this};

    // Whether the timer is counting down now (enabled, handler, interval).
    bool Running() const { return running_; }

protected:
    // Raises OnTimer; a subclass may do more.
    virtual void Timer();

private:
    friend class TTimerEvent;
    friend struct TimerClock;
    void UpdateTimer();
    void tick();

    bool enabled_ = true;
    int interval_ = 1000;
    bool running_ = false;
    QTimer* qtimer_ = nullptr;
    qint64 due_ = 0;  // on the test clock
    quint64 serial_ = 0;
};

namespace timerseam {

// Switches every timer, running or not, to the test clock and back. On the
// test clock no tick comes from the event loop: Advance moves time on and
// delivers the ticks that fall due. Switching restarts every running timer.
void UseTestClock(bool on);
bool TestClock();

// The test clock's time in milliseconds since it was switched on.
qint64 Now();

// Moves the test clock forward by ms and delivers every tick that falls due
// on the way, in the order of their due times. Before each tick, and at the
// end, the posted events (repaints included) are processed, as the message
// loop does between two timer messages.
void Advance(int ms);

// How many timers may run at once; starting one more raises
// EOutOfResources("Not enough timers available"). -1 (the default) means
// no limit, which is what this machine has.
void SetTimerLimit(int limit);

}  // namespace timerseam

}  // namespace vey
