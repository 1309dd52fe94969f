// SPDX-License-Identifier: GPL-3.0-or-later
// A form of prompts with accelerator marks, for the Wine checks of Alt and a prompt's underlined
// character: two prompts with a focus control each (one Cyrillic, one Latin key, the second with two
// marks, of which the last counts), one without, and a button that has the focus at first.
#include "vcl/TApplication.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TForm.h"
#include "vcl/TStaticText.h"

namespace {

class TPromptsForm : public vcl::TForm {
public:
    TPromptsForm()
        : vcl::TForm({.Name = "PromptsForm",
                      .Caption = "Подсказки",
                      .Left = 40,
                      .Top = 40,
                      .Width = 360,
                      .Height = 200,
                      .BorderIcons = vcl::biSystemMenu,
                      .ActiveControl = "Button1"}) {
        vcl::TEdit& first = Edit("Edit1", 8, "Игнат");
        Prompt("StaticText1", 8, "&Имя:").SetFocusControl(&first);
        vcl::TEdit& second = Edit("Edit2", 40, "Звягин");
        Prompt("StaticText2", 40, "&Фамилия (&L):").SetFocusControl(&second);
        Prompt("StaticText3", 72, "&Без поля:");
        auto& button = CreateControl<vcl::TButton>("Button1");
        button.SetBoundsRect({120, 104, 97, 33});
        button.SetCaption("Готово");
        SetTabOrder({&first, &second, &button});
    }

private:
    vcl::TEdit& Edit(const char* name, int top, const char* text) {
        auto& edit = CreateControl<vcl::TEdit>(name);
        edit.SetBoundsRect({120, top, 200, 21});
        edit.SetText(text);
        return edit;
    }

    vcl::TStaticText& Prompt(const char* name, int top, const char* caption) {
        auto& prompt = CreateControl<vcl::TStaticText>(name);
        prompt.SetBoundsRect({8, top, 104, 17});
        prompt.SetCaption(caption);
        return prompt;
    }
};

} // namespace

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    application.Initialize({.Version = "2.1", .ApplicationId = "org.example.focusprompts"});
    TPromptsForm* form = nullptr;
    application.CreateForm(form);
    return application.Run();
}
