#pragma once

#include <functional>

class QObject;

namespace lmd {

// Starts a repeating timer whose events go to owner; returns the timer's id, 0 when none can be had.
using TTimerStarter = std::function<int(QObject& owner, int intervalMs)>;

int StartTimer(QObject& owner, int intervalMs);

// Replaces how timers are started, for tests; returns the previous starter. An empty function
// restores QObject::startTimer.
TTimerStarter SetTimerStarter(TTimerStarter starter);

} // namespace lmd
