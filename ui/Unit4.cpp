#include "Unit4.h"

#include "ControlTable.h"
#include "TApplication.h"
#include "TButton.h"

#include <vector>

TForm4* Form4 = nullptr;

namespace {

using namespace ui;

const vcl::TFont kQuestionFont{.Name = "MS Sans Serif", .Height = 13};

std::vector<TControlRow> Controls() {
    return {
        {"Label1", &kLabel, {24, 16, 221, 16}, "Вы действительно хотите выйти?!", kQuestionFont},
        {"Button1", &kButton, {16, 64, 97, 33}, "ДА!"},
        {"Button2", &kButton, {144, 64, 97, 33}, "НЕТ!"},
    };
}

vcl::TFormDesign FormDesign() {
    return {.Name = "Form4",
            .Caption = QStringLiteral("Form4"),
            .Left = 261,
            .Top = 210,
            .Width = 268,
            .Height = 130,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesigned,
            .ActiveControl = "Button1",
            .Role = vcl::TFormRole::Dialog,
            .DescribedBy = "Label1"};
}

} // namespace

TForm4::TForm4() : vcl::TForm(FormDesign()) {
    const auto table = Controls();
    BuildControls(Client(), table);
    Button1 = FindControl<vcl::TButton>(Client(), "Button1");
    Button2 = FindControl<vcl::TButton>(Client(), "Button2");
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::Button1Click() {
    vcl::Application->EndAtOnce();
}

void TForm4::Button2Click() {
    Hide();
}
