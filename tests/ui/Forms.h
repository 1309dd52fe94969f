// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The four windows made as the program makes them, and functions that drive them as a user would,
// through the toolkit's interface and the test driver alone. Each test function builds the windows
// afresh and destroys them again, so that none depends on what another has done to them.

#include "engine/Catalogue.h"
#include "lmd/TLMDCheckBox.h"
#include "support/Driver.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace uitest {

inline void CreateForms() {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    vcl::Application->CreateForm(Form3);
    vcl::Application->CreateForm(Form4);
}

// Destroys every form of the application, the last created first, as the program does at its end;
// the globals that named them become null.
inline void DestroyForms() {
    while (!vcl::Application->Forms().empty()) {
        delete vcl::Application->Forms().back();
    }
}

// Shows the main window the way the event loop does at start-up and waits until it has the focus.
inline bool ShowMainForm() {
    Form1->Show();
    return driver::WaitUntilActive(*Form1);
}

// Ticks exactly the traits listed (numbers 1 to TraitCount) by clicking those whose state differs.
inline void SetTicks(const std::vector<int>& traits) {
    for (int n = 1; n <= engine::TraitCount; ++n) {
        bool wanted = std::find(traits.begin(), traits.end(), n) != traits.end();
        lmd::TLMDCheckBox* box = Form1->LMDCheckBoxes[std::size_t(n - 1)];
        if (box->Checked() != wanted) {
            driver::Click(*box);
        }
    }
}

// Whether a user could type the name key by key: not too long, and no control characters.
inline bool Typeable(std::string_view name) {
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return characters <= 100 && std::none_of(name.begin(), name.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

// The name box's text replaced as a user would: into the box, select everything, type over it (a
// long name, or one with characters no key types, pasted). False when the box took no focus.
[[nodiscard]] inline bool TypeName(std::string_view name) {
    if (!driver::FocusControl(*Form1->Edit1)) {
        return false;
    }
    driver::PressKey(driver::TKey::End);
    driver::PressKey(driver::TKey::Home, driver::Shift);
    driver::PressKey(driver::TKey::Delete);
    if (Typeable(name)) {
        driver::TypeText(name);
    } else {
        driver::Paste(name);
    }
    return true;
}

inline std::string FocusedName() {
    const vcl::TControl* focus = driver::FocusedControl();
    return focus ? focus->Name() : std::string("-");
}

// The form of the application with this name.
inline vcl::TForm* FormNamed(const std::string& name) {
    for (vcl::TForm* form : vcl::Application->Forms()) {
        if (form->Name() == name) {
            return form;
        }
    }
    return nullptr;
}

} // namespace uitest
