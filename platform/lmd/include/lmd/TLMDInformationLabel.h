// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lmd/InformationKinds.h"
#include "lmd/TLMDLabel.h"
#include "system/SystemFacts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vcl::backend {
class ITimer;
}

namespace lmd {

// A label that shows a caption, tabs and one live fact about the machine. The text is composed anew
// at every paint and every value is read afresh; nothing is cached. A date-and-time label keeps a
// one-second timer for its whole life and repaints when the shown value changes.
class TLMDInformationLabel : public TLMDLabel {
public:
    // Throws std::runtime_error("Not enough timers available") when a date-and-time label can get no timer.
    TLMDInformationLabel(vcl::TForm& form, std::string name, TInformationKind info,
                         const sys::ISystemFacts& facts = sys::RealSystemFacts());
    ~TLMDInformationLabel() override;

    // The source of every value read from now on.
    void SetFacts(const sys::ISystemFacts& facts);

    TInformationKind Info() const { return info_; }

    // On: the kind's standard caption; off: the label's own caption.
    bool UseStandardCaption() const { return useStandardCaption_; }
    void SetUseStandardCaption(bool on);

    // Tab characters between caption and value; negative counts as none.
    int InsertTabs() const { return insertTabs_; }
    void SetInsertTabs(int tabs);

    // Where a colon goes: -1 nowhere, 0 right after the caption, n after the n-th tab.
    int InsertColon() const { return insertColon_; }
    void SetInsertColon(int place);

    // Memory counts are divided by it without remainder; 0 counts as 1.
    std::uint64_t DividerValue() const { return format_.Divider; }
    void SetDividerValue(std::uint64_t divider);

    const std::string& DateTimeFormat() const { return format_.DateTimeFormat; }
    void SetDateTimeFormat(std::string_view pattern);

    // The value as it reads now, without caption.
    std::string Value() const;

    std::string DisplayText() const override;
    // The caption and the value with a pause a listener can hear between them, in place of tabs.
    std::string SpokenText() const override;

private:
    std::string ShownCaption() const;
    void Tick();

    const sys::ISystemFacts* facts_;
    TInformationKind info_;
    bool useStandardCaption_ = true;
    int insertTabs_ = 1;
    int insertColon_ = -1;
    TValueFormat format_;
    std::string lastValue_; // the value seen at the most recent tick; empty before the first
    std::unique_ptr<vcl::backend::ITimer> timer_;
};

} // namespace lmd
