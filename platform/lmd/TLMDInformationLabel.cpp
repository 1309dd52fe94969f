// SPDX-License-Identifier: GPL-3.0-or-later

#include "lmd/TLMDInformationLabel.h"

#include "vcl/backend/WidgetSet.h"

#include <stdexcept>
#include <utility>

namespace lmd {

namespace {

constexpr int RefreshIntervalMs = 1000;

} // namespace

TLMDInformationLabel::TLMDInformationLabel(vcl::TForm& form, std::string name, TInformationKind info,
                                           const sys::ISystemFacts& facts)
    : TLMDLabel(form, std::move(name)), facts_(&facts), info_(info) {
    // Only the date kind gets a timer; the other kinds read new values when something else causes
    // a repaint.
    if (info_ == itCurrentDateTime) {
        // The callback captures this, which is why the label owns the timer.
        timer_ = vcl::backend::StartTimer(RefreshIntervalMs, [this] { Tick(); });
        if (!timer_) {
            throw std::runtime_error("Not enough timers available");
        }
    }
}

// Defined here because the header only forward-declares ITimer, and unique_ptr needs the complete
// type to destroy it.
TLMDInformationLabel::~TLMDInformationLabel() = default;

// Keeps the address only, so the facts must outlive the label or be replaced first. Invalidating
// is enough, since the text is composed while painting.
void TLMDInformationLabel::SetFacts(const sys::ISystemFacts& facts) {
    facts_ = &facts;
    Handle().Invalidate();
}

void TLMDInformationLabel::SetUseStandardCaption(bool on) {
    useStandardCaption_ = on;
    Handle().Invalidate();
}

void TLMDInformationLabel::SetInsertTabs(int tabs) {
    insertTabs_ = tabs;
    Handle().Invalidate();
}

void TLMDInformationLabel::SetInsertColon(int place) {
    insertColon_ = place;
    Handle().Invalidate();
}

void TLMDInformationLabel::SetDividerValue(std::uint64_t divider) {
    format_.Divider = divider;
    Handle().Invalidate();
}

void TLMDInformationLabel::SetDateTimeFormat(std::string_view pattern) {
    format_.DateTimeFormat = pattern;
    Handle().Invalidate();
}

std::string TLMDInformationLabel::Value() const {
    return InformationValue(info_, *facts_, format_);
}

std::string TLMDInformationLabel::ShownCaption() const {
    return useStandardCaption_ ? StandardCaption(info_) : Caption();
}

std::string TLMDInformationLabel::DisplayText() const {
    return ComposeInformationText(ShownCaption(), insertTabs_, insertColon_, Value());
}

std::string TLMDInformationLabel::SpokenText() const {
    const std::string value = Value();
    // An empty value leaves the caption and colon without a trailing space.
    return value.empty() ? ShownCaption() + ':' : ShownCaption() + ": " + value;
}

void TLMDInformationLabel::Tick() {
    std::string value = Value();
    // With a pattern that stops at minutes, about one tick in sixty gets past this test.
    // lastValue_ starts empty, so the first tick with a non-empty value reports a change too.
    if (value != lastValue_) {
        lastValue_ = std::move(value);
        TextChanged();
    }
}

} // namespace lmd
