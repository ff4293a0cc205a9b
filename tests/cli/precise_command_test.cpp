#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/scratch_folder.hpp"

namespace {

using tavro::test_support::TScratchFolder;

struct TRun {
    int Exit;
    std::string Output;  // standard output and standard error together
};

// Runs tavro-cli with `args` in an empty scratch folder.
TRun RunCli(const std::string& args) {
    TScratchFolder folder;
    const std::string command =
        "cd '" + folder.Path().string() + "' && '" TAVRO_CLI_PATH "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

double JsonDouble(const std::string& json, const std::string& key) {
    const std::string label = "\"" + key + "\": ";
    const std::size_t at = json.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no key " << key << " in " << json;
        return 0;
    }
    return std::stod(json.substr(at + label.size()));
}

// At 0h UT the precise values round to the built-in record of 1 January 1990
// (18.747268 h, -23.042252, -3.02, 330.02, 2.16, 32' 34.9", rotation 1824).
TEST(PreciseCommand, GivesTheBuiltInRecordUnroundedAtMidnight) {
    const TRun run = RunCli("precise --date 1990-01-01 --time 00:00:00 --format json");
    ASSERT_EQ(run.Exit, 0) << run.Output;
    struct Key { const char* Name; double Value, Tolerance; };
    const Key keys[] = {
        {"ra_h", 18.747268, 5e-7}, {"dec_deg", -23.042252, 5e-7}, {"b0_deg", -3.02, 0.005},
        {"l0_deg", 330.02, 0.005}, {"p_deg", 2.16, 0.005},         {"diam_min", 32, 0},
        {"diam_sec", 34.9, 0.05},  {"cr", 1824, 0},                {"r_au", 0.98334, 1e-5},
    };
    for (const Key& key : keys) {
        EXPECT_NEAR(JsonDouble(run.Output, key.Name), key.Value, key.Tolerance) << key.Name;
    }
}

TEST(PreciseCommand, TimeDefaultsToNoon) {
    const TRun noon = RunCli("precise --date 2024-06-01 --time 12:00:00");
    const TRun unset = RunCli("precise --date 2024-06-01");
    ASSERT_EQ(unset.Exit, 0) << unset.Output;
    EXPECT_EQ(unset.Output, noon.Output);
    EXPECT_NE(unset.Output.find("2024-06-01 12:00:00 UT"), std::string::npos) << unset.Output;
}

TEST(PreciseCommand, RefusesBadInputWithOneLine) {
    for (const char* args : {"precise", "precise --date 1899-12-31", "precise --date 2101-01-01",
                             "precise --date 2024-02-30", "precise --date 2024-01-01 --time 24:00:00",
                             "precise --date 2024-01-01 --format xml", "precise 2024-01-01"}) {
        const TRun run = RunCli(args);
        EXPECT_EQ(run.Exit, 2) << args;
        EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << args << ": " << run.Output;
    }
}

}  // namespace
