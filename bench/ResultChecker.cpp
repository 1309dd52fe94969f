#include "ResultChecker.h"

#include "Percentage.h"

#include <cstdint>

ResultChecker::ResultChecker() {
    for (int sign = 1; sign <= engine::SignCount; ++sign) {
        Names[sign - 1] = std::string(engine::SignName(sign));
        CatalogueViews[sign - 1] = engine::SignName(sign);
    }
    for (int figure = -100; figure <= 100; ++figure) {
        Texts[figure + 100] = std::to_string(figure);
        const std::string_view engineText = engine::PercentageText(figure);
        EngineTexts[figure + 100] = engineText == Texts[figure + 100] ? engineText : std::string_view{};
    }
    for (int shift = 0; shift < 16; ++shift) {
        SlotShift = shift;
        IndexBySlot.fill(-1);
        bool distinct = true;
        for (int index = 0; index < engine::SignCount && distinct; ++index) {
            std::int8_t& slot = IndexBySlot[SlotOf(CatalogueViews[index].data())];
            distinct = slot < 0;
            slot = static_cast<std::int8_t>(index);
        }
        if (distinct) {
            return;
        }
    }
    SlotShift = -1; // no hash found: every name is found by its content
}

int ResultChecker::SignIndexByContent(std::string_view name) const {
    for (int index = 0; index < engine::SignCount; ++index) {
        if (name == Names[index]) {
            return index;
        }
    }
    return -1;
}

bool ResultChecker::Fail(const std::string& problem) {
    ProblemText = problem;
    return false;
}

bool ResultChecker::Check(const engine::TRankedResult& result, TFigures& figures) {
    std::uint32_t seen = 0;
    for (std::size_t position = 0; position < result.size(); ++position) {
        const engine::TSignResult& row = result[position];
        const int index = SignIndexOf(row.Name);
        if (index < 0) {
            return Fail("unknown sign name at position " + std::to_string(position + 1));
        }
        if ((seen & (1u << index)) != 0) {
            return Fail(Names[index] + " ranked twice");
        }
        seen |= 1u << index;
        if (row.Percentage < -100 || row.Percentage > 100) {
            return Fail("figure " + std::to_string(row.Percentage) + " out of range");
        }
        if (position > 0 && row.Percentage > result[position - 1].Percentage) {
            return Fail("figures not descending at position " + std::to_string(position + 1));
        }
        if (!IsTextOf(row.PercentageText, row.Percentage)) {
            return Fail("text \"" + std::string(row.PercentageText) + "\" for " + std::to_string(row.Percentage));
        }
        figures[index] = row.Percentage;
    }
    return true; // twelve distinct known signs in twelve rows: each sign exactly once
}

bool ResultChecker::CheckNegated(const TFigures& figures, const TFigures& complementFigures) {
    for (int index = 0; index < engine::SignCount; ++index) {
        if (complementFigures[index] != -figures[index]) {
            return Fail(Names[index] + ": " + std::to_string(figures[index]) + " but " +
                        std::to_string(complementFigures[index]) + " for the complement");
        }
    }
    return true;
}
