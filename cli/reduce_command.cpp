#include "cli/cli_args.hpp"
#include "cli/commands.hpp"

namespace tavro::cli {

int RunReduceCommand(std::span<const std::string_view>) {
    throw UsageError("the reduce command is not available yet");
}

}  // namespace tavro::cli
