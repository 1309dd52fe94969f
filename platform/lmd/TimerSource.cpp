/*
 * Starts timers for Qt objects through a replaceable starter kept in one static: StartTimer calls
 * it when set and otherwise falls back to QObject::startTimer.
 */
#include "lmd/TimerSource.h"

#include <QObject>

#include <utility>

namespace lmd {

namespace {

TTimerStarter& Starter() {
    static TTimerStarter starter;
    return starter;
}

} // namespace

int StartTimer(QObject& owner, int intervalMs) {
    if (const TTimerStarter& starter = Starter()) {
        return starter(owner, intervalMs);
    }
    return owner.startTimer(intervalMs);
}

TTimerStarter SetTimerStarter(TTimerStarter starter) {
    return std::exchange(Starter(), std::move(starter));
}

} // namespace lmd
