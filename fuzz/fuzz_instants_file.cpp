// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the instants file of `tavro-cli ephemeris --instants`: one instant per
// line, read as it streams in. Whatever the input, the command must neither
// crash nor write a value that is not a number ("nan", "inf" or JSON's "null").
#include <cstdint>
#include <string>

#include "cli/commands.hpp"
#include "cli_run.hpp"
#include "failure.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string output = fuzz::RunCommand(cli::RunEphemerisCommand, {"--instants", "-"}, input);
    fuzz::RequireNoNonNumber(output, "the output shows no number");
    if (output.find("null") != std::string::npos) fuzz::Fail("a value is not a number", output);
    return 0;
}
