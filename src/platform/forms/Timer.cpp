/*
 * Drives a QTimer from the control's Enabled, Interval and OneShot values. Each change of Enabled
 * or Interval goes through Restart, which stops the QTimer and starts it again only while it is
 * enabled, its interval is positive and timers are not held. One process-wide flag holds every
 * timer, so ticks then come only from calls to Tick. A BusyWhileRunning timer tells its form when
 * its running may have changed.
 */
#include "platform/forms/Timer.h"

#include <QTimer>

#include "platform/forms/Form.h"
#include "platform/forms/ControlSupport.h"

namespace forms {

namespace {
bool g_timersHeld = false;
}  // namespace

Timer::Timer(Form& form, const MemberSpec& spec) : Control(form, spec), timer_(new QTimer()) {
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    // A timeout that fires while timers are held is dropped, not delivered later.
    if (!g_timersHeld) Tick();
  });
  Restart();
}

Timer::~Timer() { delete timer_; }

void Timer::HoldTimers(bool held) { g_timersHeld = held; }

bool Timer::TimersHeld() { return g_timersHeld; }

void Timer::Tick() {
  if (!p_.Enabled || p_.Interval <= 0) return;
  if (p_.OneShot) {
    p_.Enabled = false;
    timer_->stop();
    if (p_.BusyWhileRunning) form_->BusyMayHaveChanged();
  }
  RaiseFromUser(Event::Timer);
}

void Timer::Restart() {
  timer_->stop();
  if (p_.Enabled && p_.Interval > 0 && !g_timersHeld) timer_->start(p_.Interval);
  if (p_.BusyWhileRunning) form_->BusyMayHaveChanged();
}

void Timer::SetEnabled(bool v) {
  p_.Enabled = v;
  Restart();
}

void Timer::SetInterval(int32_t ms) {
  RequireRange(ms >= 0, name_ + ".Interval");
  p_.Interval = ms;
  Restart();
}

bool Timer::Waiting() const { return p_.BusyWhileRunning && p_.Enabled && p_.Interval > 0; }

}  // namespace forms
