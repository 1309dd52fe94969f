// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"
#include "vcl/TForm.h"

namespace vcl {
class TStaticText;
}
namespace lmd {
class TLMDLabel;
class TLMDInformationLabel;
} // namespace lmd

// The promotional window: the maker's products and a few live facts about the computer.
class TForm2 : public vcl::TForm {
public:
    static constexpr const char* ClassName = "TForm2";
    // Throws std::runtime_error when the date-and-time label can get no timer.
    explicit TForm2(const sys::ISystemFacts& facts = sys::RealSystemFacts());
    ~TForm2() override;

    vcl::TStaticText* StaticText1 = nullptr;
    vcl::TStaticText* StaticText2 = nullptr;
    vcl::TStaticText* StaticText3 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel2 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel3 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel4 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel5 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel7 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel8 = nullptr;
    lmd::TLMDLabel* LMDLabel1 = nullptr;
    lmd::TLMDInformationLabel* LMDInformationLabel1 = nullptr;
};

extern TForm2* Form2;
