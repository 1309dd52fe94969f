#pragma once

#include "Similarity.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Checks what must hold for every result: each sign once, figures from -100 to 100 in descending
// order with their plain decimal texts, and a complement's figures the negation of its set's.
class ResultChecker {
public:
    using TFigures = std::array<std::int32_t, engine::SignCount>; // by sign number - 1

    ResultChecker();

    // Checks one result and fills its figures by sign; false names a broken invariant in Problem().
    bool Check(const engine::TRankedResult& result, TFigures& figures);
    bool CheckNegated(const TFigures& figures, const TFigures& complementFigures);
    const std::string& Problem() const { return ProblemText; }

private:
    int SignIndexOf(std::string_view name) const {
        const int index = SlotShift < 0 ? -1 : IndexBySlot[SlotOf(name.data())];
        if (index >= 0 && CatalogueViews[index].data() == name.data() && CatalogueViews[index].size() == name.size()) {
            return index;
        }
        return SignIndexByContent(name);
    }
    std::size_t SlotOf(const char* address) const {
        return (reinterpret_cast<std::uintptr_t>(address) >> SlotShift) & 0xFFu;
    }
    bool IsTextOf(std::string_view text, std::int32_t figure) const {
        const std::size_t index = static_cast<std::size_t>(figure + 100);
        const std::string_view known = EngineTexts[index];
        if (!known.empty() && text.data() == known.data() && text.size() == known.size()) {
            return true;
        }
        return text == Texts[index];
    }
    int SignIndexByContent(std::string_view name) const;
    bool Fail(const std::string& problem);

    std::array<std::string, engine::SignCount> Names;
    std::array<std::string, 201> Texts; // "-100" … "100"
    // The engine's own texts, once found equal to Texts, let a text at the same address pass at once.
    std::array<std::string_view, 201> EngineTexts;
    // Names handed out by the engine normally point into its catalogue: a name at one of those
    // addresses with that length is that sign's, found by a hash of the address before any comparison.
    std::array<std::string_view, engine::SignCount> CatalogueViews;
    std::array<std::int8_t, 256> IndexBySlot{};
    int SlotShift = -1;
    std::string ProblemText;
};
