// SPDX-License-Identifier: GPL-3.0-or-later
// What a callgrind profile says: its total instruction count, and the instructions executed in each
// shared object itself (not in what it calls).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace startup {

std::optional<std::uint64_t> TotalInstructions(const std::string& profile);
std::map<std::string, std::uint64_t> InstructionsByObject(const std::string& profile);

} // namespace startup
