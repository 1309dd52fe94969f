// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/Similarity.h"
#include "vcl/TForm.h"

#include <array>
#include <string>

namespace vcl {
class TStaticText;
}

// The result window: the person's name and the twelve signs, most similar first.
class TForm3 : public vcl::TForm {
public:
    static constexpr const char* ClassName = "TForm3";
    TForm3();
    ~TForm3() override;

    // Fills the rows and the name line, then shows the window without blocking; a window that is
    // already open is refilled where it is, neither raised nor activated.
    void PresentResult(const engine::TRankedResult& result, std::string name);

    vcl::TStaticText* StaticText27 = nullptr;
    std::array<vcl::TStaticText*, engine::SignCount> SignNames{};   // StaticText3 ... StaticText14
    std::array<vcl::TStaticText*, engine::SignCount> Percentages{}; // StaticText15 ... StaticText26
};

extern TForm3* Form3;
