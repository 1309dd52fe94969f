// SPDX-License-Identifier: GPL-3.0-or-later
// One form holding a control of every kind the toolkit offers, for looking at. It says "ready" on
// standard output once the form has been painted, and runs until the form is closed.

#include "lmd/TLMDCheckBox.h"
#include "lmd/TLMDLabel.h"
#include "lmd/TLMDRadioGroup.h"
#include "vcl/TApplication.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TStaticText.h"

#include <array>
#include <cstdio>

namespace {

// Builds one form from a constant table and runs it as a small program. Each row of the table
// names a control's kind, bounds, text and optional font; the form's constructor walks the rows in
// order, and a switch on the kind picks the class to create. The main function starts the
// application, has it make the form, and registers the "ready" message before entering the event
// loop.
enum class TKind { RadioGroup, StaticText, Label, Edit, Button, CheckBox, LmdLabel };

// Font stands last and has a default, so a row may leave it out.
struct TControlRow {
    const char* Name;
    TKind Kind;
    int Left, Top, Width, Height;
    const char* Text;
    vcl::TFont Font{};
};

// The radio group precedes the two check boxes, whose bounds fall inside its own: it covers 8 to
// 273 across and 96 to 209 down, and the second box ends at 193 and 168. All three are created on
// the form itself, in its coordinates.
const std::array<TControlRow, 10> ControlRows{{
    {"LMDRadioGroup1", TKind::RadioGroup, 8, 96, 265, 113, "Черты характера"},
    {"StaticText1",
     TKind::StaticText,
     8,
     8,
     400,
     33,
     "!!! STELVAR 2.1 !!!",
     {"Courier New", 32, vcl::clGreen, true, vcl::TFontCharset::Cyrillic}},
    {"StaticText2", TKind::StaticText, 8, 48, 480, 17, "Статический текст переносится по словам в своей ширине"},
    {"Label1", TKind::Label, 296, 96, 221, 16, "Вы действительно хотите выйти?!", {"MS Sans Serif", 13}},
    {"Edit1", TKind::Edit, 296, 120, 193, 21, "Игнат Звягин"},
    {"Button1",
     TKind::Button,
     296,
     152,
     185,
     49,
     "Вычислить",
     {"AlternaTitulB&W", 24, vcl::clTeal, false, vcl::TFontCharset::Cyrillic}},
    {"LMDCheckBox1", TKind::CheckBox, 16, 120, 177, 22, "Общительность"},
    {"LMDCheckBox2", TKind::CheckBox, 16, 146, 177, 22, "&Упорство"},
    {"LMDLabel1", TKind::LmdLabel, 16, 220, 241, 41, "Системная информация", {"MS Sans Serif", 19, vcl::clGreen}},
    {"LMDLabel2", TKind::LmdLabel, 296, 220, 241, 17, "Memory size\t4294967295"},
}};

// Returns the concrete type, because Make goes on to call SetText on an edit but SetCaption on the
// rest.
template <class T> T& Place(vcl::TForm& form, const TControlRow& row) {
    T& control = form.CreateControl<T>(row.Name);
    control.SetBoundsRect({row.Left, row.Top, row.Width, row.Height});
    // A row without a font leaves the control with the one it was created with.
    if (row.Font != vcl::TFont{}) {
        control.SetFont(row.Font);
    }
    return control;
}

void Make(vcl::TForm& form, const TControlRow& row) {
    // A new kind needs a case here, or its rows create nothing.
    switch (row.Kind) {
    case TKind::RadioGroup:
        Place<lmd::TLMDRadioGroup>(form, row).SetCaption(row.Text);
        return;
    case TKind::StaticText:
        Place<vcl::TStaticText>(form, row).SetCaption(row.Text);
        return;
    case TKind::Label:
        Place<vcl::TLabel>(form, row).SetCaption(row.Text);
        return;
    case TKind::Edit:
        Place<vcl::TEdit>(form, row).SetText(row.Text);
        return;
    case TKind::Button:
        Place<vcl::TButton>(form, row).SetCaption(row.Text);
        return;
    case TKind::CheckBox:
        Place<lmd::TLMDCheckBox>(form, row).SetCaption(row.Text);
        return;
    case TKind::LmdLabel:
        Place<lmd::TLMDLabel>(form, row).SetCaption(row.Text);
        return;
    }
}

// The furthest control edges are 537 (296 + 241) and 261 (220 + 41), within the 560 x 320 form.
class TSampleForm : public vcl::TForm {
public:
    TSampleForm()
        : vcl::TForm({"SampleForm", "Образец формы", 0, 0, 560, 320, vcl::biSystemMenu | vcl::biMinimize,
                      vcl::TPosition::poScreenCenter}) {
        for (const TControlRow& row : ControlRows) {
            Make(*this, row);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    TSampleForm* form = nullptr;
    application.Initialize({.Version = "2.1", .ApplicationId = "org.example.sampleform"});
    application.CreateForm(form);
    // Ready once the form's first frame is on the screen.
    application.AfterFirstFrame([] {
        std::puts("ready");
        // Standard output into a pipe is normally buffered in full, so unflushed text could wait
        // there until the program exits.
        std::fflush(stdout);
    });
    return application.Run();
}
