#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::cli {

// A usage error: its message is printed on one line and the tool exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of one command: "--name value" options, "--flag" switches and
// positional words. Unknown options and missing values are usage errors.
class TArguments {
public:
    TArguments(std::span<const std::string_view> args, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flags = {});

    bool HelpRequested() const { return help_; }
    bool Has(const std::string& option) const;
    std::optional<std::string> Value(const std::string& option) const;
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positional_;
    bool help_ = false;
};

struct TCliDate {
    int Year, Month, Day;
};
struct TCliTime {
    int Hour, Minute, Second;
};

// "YYYY-MM-DD", years 1 to 9999, a real calendar day. Throws UsageError naming the text.
TCliDate ParseDate(std::string_view text);
// "HH:MM:SS" (or "HH:MM"), 00:00:00 to 23:59:59. Throws UsageError naming the text.
TCliTime ParseTime(std::string_view text);
// A whole decimal number within [low, high]. Throws UsageError naming the option.
double ParseNumber(std::string_view option, std::string_view text, double low, double high);
// Today's date from the system clock, in UT.
TCliDate TodayUtc();

// A double in its shortest form that reads back to the same value ("nan" never occurs
// for the values we print; non-finite values are printed as null in JSON).
std::string JsonNumber(double value);

}  // namespace tavro::cli
