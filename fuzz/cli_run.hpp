// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::fuzz {

using TCommand = int (*)(std::span<const std::string_view>);

// Runs a tavro-cli command with `input` as its standard input and returns
// what it wrote to standard output. A usage error counts as the command's
// refusal (exit status 2), as in the tool.
std::string RunCommand(TCommand command, const std::vector<std::string_view>& args, const std::string& input);

}  // namespace tavro::fuzz
