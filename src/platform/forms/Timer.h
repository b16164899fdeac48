// A timer that raises its Timer event every Interval ms.
#pragma once

#include <cstdint>

#include "platform/forms/Control.h"

class QTimer;

namespace forms {

class Timer : public Control {
 public:
  Timer(Form& form, const MemberSpec& spec);
  ~Timer() override;
  // A timer ticks every Interval ms while Enabled and Interval > 0; a one-shot timer
  // switches itself off before its tick is delivered.
  void SetEnabled(bool v) override;
  int32_t Interval() const { return p_.Interval; }
  void SetInterval(int32_t ms);
  void SetOneShot(bool oneShot) { p_.OneShot = oneShot; }
  // A timer that ends a wait, running: its form is busy.
  bool Waiting() const;

  // For tests that move time by hand: while timers are held, no timer ticks by itself,
  // and Tick delivers the tick of a timer that is on, as its interval ending would.
  static void HoldTimers(bool held);
  static bool TimersHeld();
  void Tick();

 private:
  void Restart();
  QTimer* timer_;
};

}  // namespace forms
