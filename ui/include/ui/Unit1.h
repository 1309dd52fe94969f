// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Catalogue.h"
#include "vcl/TForm.h"

#include <array>

namespace lmd {
class TLMDCheckBox;
}
namespace vcl {
class TButton;
class TEdit;
} // namespace vcl

// The questionnaire, the program's main window.
class TForm1 : public vcl::TForm {
public:
    static constexpr const char* ClassName = "TForm1";
    TForm1();
    ~TForm1() override;

    void Button1Click(); // "Вычислить": ranks the signs for the ticks and shows them under the name
    void Button2Click(); // "реклама"
    void Button3Click(); // "выход"

    std::array<lmd::TLMDCheckBox*, engine::TraitCount>
        LMDCheckBoxes{}; // LMDCheckBox1 ... LMDCheckBox27, in trait order
    vcl::TEdit* Edit1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TButton* Button3 = nullptr;
};

extern TForm1* Form1;
