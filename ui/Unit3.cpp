#include "Unit3.h"

#include "ControlTable.h"
#include "EngineText.h"
#include "TStaticText.h"

#include <vector>

TForm3* Form3 = nullptr;

namespace {

using ui::kStaticText;
using vcl::TAlignment;

// A result row: sizes itself to its text, left-aligned; the placeholder is never seen.
ui::TControlRow Row(const char* name, int left, int top, int width) {
    return {name,         &kStaticText, {left, top, width, 17},    QString::fromLatin1(name),
            std::nullopt, -1,           TAlignment::taLeftJustify, true};
}

// A centred line of fixed size.
ui::TControlRow Line(const char* name, int top, const QString& text) {
    return {name, &kStaticText, {0, top, 393, 17}, text, std::nullopt, -1, TAlignment::taCenter, false};
}

// Ranked position n has its sign name in StaticText(2 + n) and its figure in StaticText(14 + n).
std::vector<ui::TControlRow> Controls() {
    return {
        Line("StaticText1", 8, "Помните: результаты расчетов зависят от вашей честности!"),
        Line("StaticText2", 32, "Схожесть с определенными знаками Зодиака."),
        Line("StaticText27", 56, "StaticText27"),
        Row("StaticText3", 136, 80, 58),
        Row("StaticText4", 136, 95, 58),
        Row("StaticText5", 136, 109, 58),
        Row("StaticText6", 136, 124, 58),
        Row("StaticText7", 136, 138, 58),
        Row("StaticText8", 136, 153, 58),
        Row("StaticText9", 136, 167, 58),
        Row("StaticText10", 136, 182, 58),
        Row("StaticText11", 136, 196, 58),
        Row("StaticText12", 136, 211, 58),
        Row("StaticText13", 136, 225, 58),
        Row("StaticText14", 136, 240, 58),
        Row("StaticText15", 200, 80, 64),
        Row("StaticText16", 200, 95, 64),
        Row("StaticText17", 200, 109, 64),
        Row("StaticText18", 200, 124, 64),
        Row("StaticText19", 200, 138, 64),
        Row("StaticText20", 200, 153, 64),
        Row("StaticText21", 200, 167, 64),
        Row("StaticText22", 200, 182, 64),
        Row("StaticText23", 200, 196, 64),
        Row("StaticText24", 200, 211, 64),
        Row("StaticText25", 200, 225, 64),
        Row("StaticText26", 200, 240, 64),
    };
}

vcl::TFormDesign FormDesign() {
    return {.Name = "Form3",
            .Caption = QStringLiteral("Результат вычислений"),
            .Left = 179,
            .Top = 135,
            .Width = 403,
            .Height = 314,
            .BorderIcons = vcl::biSystemMenu,
            .Position = vcl::TPosition::poDesigned,
            .Role = vcl::TFormRole::Dialog,
            // Each sign is read with its figure, in ranked order.
            .ReadingOrder = vcl::TReadingOrder::Rows};
}

} // namespace

TForm3::TForm3() : vcl::TForm(FormDesign()) {
    const auto table = Controls();
    ui::BuildControls(Client(), table);
    StaticText27 = ui::FindControl<vcl::TStaticText>(Client(), "StaticText27");
    for (std::size_t n = 0; n < SignNames.size(); ++n) {
        SignNames[n] = ui::FindControl<vcl::TStaticText>(Client(), QString("StaticText%1").arg(3 + n));
        Percentages[n] = ui::FindControl<vcl::TStaticText>(Client(), QString("StaticText%1").arg(15 + n));
    }
}

void TForm3::PresentResult(const engine::TRankedResult& result, const QString& name) {
    for (std::size_t n = 0; n < result.size(); ++n) {
        SignNames[n]->SetCaption(ui::FromEngineText(result[n].Name));
    }
    for (std::size_t n = 0; n < result.size(); ++n) {
        Percentages[n]->SetCaption(ui::FromEngineText(result[n].PercentageText));
    }
    StaticText27->SetCaption(name);
    Show();
}
