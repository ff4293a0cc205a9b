// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the CSV input of `tavro-cli reduce`: the header row, the rows and
// their fields, in both output formats. Whatever the input, the command must
// neither crash nor write "nan" or "inf".
#include <cstdint>
#include <string>

#include "cli/commands.hpp"
#include "cli_run.hpp"
#include "failure.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const char* format : {"log", "csv"})
        fuzz::RequireNoNonNumber(fuzz::RunCommand(cli::RunReduceCommand, {"--format", format}, input),
                                 "the output shows no number");
    return 0;
}
