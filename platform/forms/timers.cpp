#include "forms/timers.h"

#include "forms/forms.h"
#include "rtl/exceptions.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>


namespace vey {

struct TimerClock {
    bool test = false;
    qint64 now = 0;
    int limit = -1;
    quint64 nextSerial = 0;
    QList<TTimer*> timers;

    int running() const {
        int n = 0;
        for (TTimer* t : timers) n += t->running_ ? 1 : 0;
        return n;
    }
    void use(bool on);
    void advance(int ms);
};

namespace {

TimerClock& clock() {
    static TimerClock c;
    return c;
}

void report(const std::exception& e) {
    if (Application)
        Application->HandleException(e);
    else
        qWarning("unhandled exception in a timer: %s", e.what());
}

}  // namespace

TTimerEvent& TTimerEvent::operator=(Handler h) {
    event_ = std::move(h);
    timer_->UpdateTimer();
    return *this;
}

void TTimerEvent::Clear() {
    event_.Clear();
    timer_->UpdateTimer();
}

bool TTimerEvent::Bind(QObject* target, const QMetaMethod& method) {
    const bool ok = event_.Bind(target, method);
    timer_->UpdateTimer();
    return ok;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    serial_ = clock().nextSerial++;
    clock().timers.append(this);
    RegisterEvent(QStringLiteral("OnTimer"), &OnTimer);
    UpdateTimer();  // enabled, but no handler yet: not running
}

TTimer::~TTimer() {
    running_ = false;
    clock().timers.removeAll(this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int interval) {
    if (interval < 0) interval = 0;
    if (interval == interval_) return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Every setting kills the countdown and starts a new one, as the
    // platform's timer does.
    running_ = false;
    if (qtimer_) qtimer_->stop();
    if (!enabled_ || interval_ == 0 || !OnTimer.Assigned()) return;

    TimerClock& c = clock();
    if (c.limit >= 0 && c.running() >= c.limit)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    running_ = true;
    if (c.test) {
        due_ = c.now + interval_;
        return;
    }
    if (!qtimer_) {
        qtimer_ = new QTimer(this);
        connect(qtimer_, &QTimer::timeout, this, [this] { tick(); });
    }
    qtimer_->start(interval_);
}

void TTimer::tick() {
    if (!running_) return;
    try {
        Timer();
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(Exception(QStringLiteral("Unknown error")));
    }
}

void TTimer::Timer() { OnTimer(this); }

void TimerClock::use(bool on) {
    if (test == on) return;
    test = on;
    now = 0;
    const auto all = timers;
    for (TTimer* t : all) {
        if (!t->running_) continue;
        // Restart under the new clock; the limit was met before.
        const int saved = limit;
        limit = -1;
        t->UpdateTimer();
        limit = saved;
    }
}

void TimerClock::advance(int ms) {
    const qint64 target = now + (ms < 0 ? 0 : ms);
    for (;;) {
        QCoreApplication::processEvents();
        TTimer* next = nullptr;
        for (TTimer* t : std::as_const(timers)) {
            if (!t->running_ || t->due_ > target) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->serial_ < next->serial_)) next = t;
        }
        if (!next) break;
        now = next->due_;
        // The next countdown starts at this tick; a handler that changes a
        // setting restarts it from here.
        next->due_ = now + next->interval_;
        next->tick();
    }
    now = target;
    QCoreApplication::processEvents();
}

namespace timerseam {

void UseTestClock(bool on) { clock().use(on); }

bool TestClock() { return clock().test; }

qint64 Now() { return clock().now; }

void Advance(int ms) { clock().advance(ms); }

void SetTimerLimit(int limit) { clock().limit = limit < 0 ? -1 : limit; }

}  // namespace timerseam

}  // namespace vey
