#include "lmd/TLMDInformationLabel.h"

#include "lmd/TimerSource.h"

#include <QAccessible>
#include <QShowEvent>
#include <QTimerEvent>

#include <stdexcept>
#include <utility>

namespace lmd {

namespace {

constexpr int RefreshIntervalMs = 1000;

} // namespace

TLMDInformationLabel::TLMDInformationLabel(QWidget* parent, TInformationKind info, const sys::ISystemFacts& facts)
    : TLMDLabel(parent), facts_(&facts), info_(info) {
    if (info_ == itCurrentDateTime) {
        StartRefresh();
    }
}

void TLMDInformationLabel::SetFacts(const sys::ISystemFacts& facts) {
    facts_ = &facts;
    Changed();
}

void TLMDInformationLabel::SetUseStandardCaption(bool on) {
    useStandardCaption_ = on;
    Changed();
}

void TLMDInformationLabel::SetInsertTabs(int tabs) {
    insertTabs_ = tabs;
    Changed();
}

void TLMDInformationLabel::SetInsertColon(int place) {
    insertColon_ = place;
    Changed();
}

void TLMDInformationLabel::SetDividerValue(std::uint64_t divider) {
    format_.Divider = divider;
    Changed();
}

void TLMDInformationLabel::SetDateTimeFormat(const QString& pattern) {
    format_.DateTimeFormat = pattern;
    Changed();
}

QString TLMDInformationLabel::Value() const {
    return InformationValue(info_, *facts_, format_);
}

QString TLMDInformationLabel::DisplayText() const {
    const QString caption = useStandardCaption_ ? StandardCaption(info_) : TLMDLabel::DisplayText();
    return ComposeInformationText(caption, insertTabs_, insertColon_, Value());
}

QString TLMDInformationLabel::SpokenText() const {
    const QString caption = useStandardCaption_ ? StandardCaption(info_) : TLMDLabel::DisplayText();
    const QString value = Value();
    return value.isEmpty() ? caption + QLatin1Char(':') : caption + QStringLiteral(": ") + value;
}

void TLMDInformationLabel::timerEvent(QTimerEvent* event) {
    if (timerId_ != 0 && event->timerId() == timerId_) {
        Tick();
        return;
    }
    TLMDLabel::timerEvent(event);
}

void TLMDInformationLabel::Tick() {
    QString value = Value();
    if (value != lastValue_) {
        lastValue_ = std::move(value);
        update();
        TellRenamed();
    }
}

// A screen reader that hears of a change looks at the label and keeps the states it finds. Of a
// hidden label it would keep "not visible", and showing the window tells it only that the label is
// showing again, so it would pass the label over for good. A change while hidden is therefore told
// once the label is shown.
void TLMDInformationLabel::TellRenamed() {
    if (!isVisible()) {
        renamedUnseen_ = true;
        return;
    }
    renamedUnseen_ = false;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TLMDInformationLabel::showEvent(QShowEvent* event) {
    TLMDLabel::showEvent(event);
    if (renamedUnseen_) {
        TellRenamed();
    }
}

void TLMDInformationLabel::StartRefresh() {
    if (timerId_ != 0) {
        return;
    }
    timerId_ = StartTimer(*this, RefreshIntervalMs);
    if (timerId_ == 0) {
        throw std::runtime_error("Not enough timers available");
    }
}

void TLMDInformationLabel::Changed() {
    update();
}

} // namespace lmd
