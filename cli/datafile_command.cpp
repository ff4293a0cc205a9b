#include "cli/cli_args.hpp"
#include "cli/commands.hpp"

namespace tavro::cli {

int RunDatafileCommand(std::span<const std::string_view>) {
    throw UsageError("the datafile command is not available yet");
}

}  // namespace tavro::cli
