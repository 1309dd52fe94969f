// SPDX-License-Identifier: GPL-3.0-or-later
// What the sign engine says, for an end-to-end test to compare the program's windows with.
//
//     e2e_EngineOracle traits          the 27 trait captions, one a line, in catalogue order
//     e2e_EngineOracle rank [N...]     the twelve signs ranked for the traits N (1 to 27) ticked,
//                                      one "name<TAB>figure" line each, most similar first

#include "engine/Catalogue.h"
#include "engine/Similarity.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "traits") {
        for (int n = 1; n <= engine::TraitCount; ++n) {
            const std::string_view caption = engine::TraitCaption(n);
            std::printf("%.*s\n", int(caption.size()), caption.data());
        }
        return 0;
    }
    if (mode != "rank") {
        std::fprintf(stderr, "usage: %s traits | rank [N...]\n", argv[0]);
        return 2;
    }
    engine::TTraitAnswers answers{};
    for (int i = 2; i < argc; ++i) {
        const int n = std::atoi(argv[i]);
        if (n < 1 || n > engine::TraitCount) {
            std::fprintf(stderr, "no trait %s\n", argv[i]);
            return 2;
        }
        answers[std::size_t(n - 1)] = true;
    }
    for (const engine::TSignResult& row : engine::CalculateSimilarity(answers)) {
        std::printf("%.*s\t%.*s\n", int(row.Name.size()), row.Name.data(), int(row.PercentageText.size()),
                    row.PercentageText.data());
    }
    return 0;
}
