// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/TForm.h"

namespace vcl {
class TButton;
}

// Asks whether the user really wants to leave.
class TForm4 : public vcl::TForm {
public:
    static constexpr const char* ClassName = "TForm4";
    TForm4();
    ~TForm4() override;

    void Button1Click(); // "ДА!": the program ends at once
    void Button2Click(); // "НЕТ!": the question goes away

    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
};

extern TForm4* Form4;
