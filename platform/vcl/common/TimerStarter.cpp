// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/backend/WidgetSet.h"

#include <utility>

namespace vcl::backend {
namespace {

// Starts timers through a replaceable function held in one static; while that is empty, StartTimer
// uses the widget set. SetTimerStarter returns the previous function, so a caller can put it back.
TTimerStarter& Starter() {
    static TTimerStarter starter;
    return starter;
}

} // namespace

std::unique_ptr<ITimer> StartTimer(int intervalMs, std::function<void()> tick) {
    if (const TTimerStarter& starter = Starter()) {
        return starter(intervalMs, std::move(tick));
    }
    return WidgetSet().StartTimer(intervalMs, std::move(tick));
}

TTimerStarter SetTimerStarter(TTimerStarter starter) {
    return std::exchange(Starter(), std::move(starter));
}

} // namespace vcl::backend
