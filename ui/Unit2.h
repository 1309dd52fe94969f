#pragma once

#include "SystemFacts.h"
#include "TForm.h"

namespace vcl {
class TStaticText;
}
namespace lmd {
class TLMDLabel;
class TLMDInformationLabel;
} // namespace lmd

// The promotional window: the maker's products and a few live facts about the computer.
class TForm2 : public vcl::TForm {
    Q_OBJECT
public:
    // Throws std::runtime_error when the date-and-time label can get no timer.
    explicit TForm2(const sys::ISystemFacts& facts = sys::RealSystemFacts());

    vcl::TStaticText* StaticText1;
    vcl::TStaticText* StaticText2;
    vcl::TStaticText* StaticText3;
    lmd::TLMDInformationLabel* LMDInformationLabel2;
    lmd::TLMDInformationLabel* LMDInformationLabel3;
    lmd::TLMDInformationLabel* LMDInformationLabel4;
    lmd::TLMDInformationLabel* LMDInformationLabel5;
    lmd::TLMDInformationLabel* LMDInformationLabel7;
    lmd::TLMDInformationLabel* LMDInformationLabel8;
    lmd::TLMDLabel* LMDLabel1;
    lmd::TLMDInformationLabel* LMDInformationLabel1;
};

extern TForm2* Form2;
