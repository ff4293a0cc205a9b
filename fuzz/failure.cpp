// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure.hpp"

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace tavro::fuzz {

void Fail(const std::string& what, const std::string& text) {
    const std::string report = text.empty() ? what : what + ": '" + text + "'";
    std::fprintf(stderr, "%s\n", report.c_str());
    __sanitizer_report_error_summary(report.c_str());
    std::abort();
}

void RequireNoNonNumber(const std::string& text, const std::string& what) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) Fail(what, text);
}

}  // namespace tavro::fuzz
