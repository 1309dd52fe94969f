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

#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdio>
#include <functional>

namespace {

enum class TKind { RadioGroup, StaticText, Label, Edit, Button, CheckBox, LmdLabel };

struct TControlRow {
    const char* Name;
    TKind Kind;
    int Left, Top, Width, Height;
    const char* Text;
    vcl::TFont Font{};
};

const std::array<TControlRow, 10> Controls{{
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

QWidget* Make(const TControlRow& row, QWidget* parent) {
    const QString text = QString::fromUtf8(row.Text);
    switch (row.Kind) {
    case TKind::RadioGroup: {
        auto* frame = new lmd::TLMDRadioGroup(parent);
        frame->setTitle(text);
        return frame;
    }
    case TKind::StaticText: {
        auto* control = new vcl::TStaticText(parent);
        control->SetCaption(text);
        return control;
    }
    case TKind::Label: {
        auto* control = new vcl::TLabel(parent);
        control->SetCaption(text);
        return control;
    }
    case TKind::Edit: {
        auto* control = new vcl::TEdit(parent);
        control->setText(text);
        return control;
    }
    case TKind::Button: {
        auto* control = new vcl::TButton(parent);
        control->setText(text);
        return control;
    }
    case TKind::CheckBox: {
        auto* control = new lmd::TLMDCheckBox(parent);
        control->setText(text);
        return control;
    }
    case TKind::LmdLabel: {
        auto* control = new lmd::TLMDLabel(parent);
        control->SetCaption(text);
        return control;
    }
    }
    return nullptr;
}

class TSampleForm : public vcl::TForm {
public:
    TSampleForm()
        : vcl::TForm({"SampleForm", QStringLiteral("Образец формы"), 0, 0, 560, 320,
                      vcl::biSystemMenu | vcl::biMinimize, vcl::TPosition::poScreenCenter}) {
        for (const TControlRow& row : Controls) {
            QWidget* control = Make(row, Client());
            control->setObjectName(QString::fromUtf8(row.Name));
            control->setGeometry(row.Left, row.Top, row.Width, row.Height);
            if (row.Font.Height != vcl::TFont{}.Height || row.Font.Name != vcl::TFont{}.Name) {
                vcl::ApplyFont(*control, row.Font);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    TSampleForm* form = nullptr;
    application.Initialize();
    application.CreateForm(form);
    // Ready once the frame is on and the first paint is through.
    auto* ready = new QTimer(&application);
    QObject::connect(ready, &QTimer::timeout, [ready, form] {
        if (form->windowHandle() && form->windowHandle()->isExposed()) {
            ready->stop();
            QTimer::singleShot(0, [] {
                std::puts("ready");
                std::fflush(stdout);
            });
        }
    });
    ready->start(20);
    return application.Run();
}
