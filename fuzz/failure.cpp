// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure.hpp"

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

namespace tavro::fuzz {

void Fail(const std::string& what, const std::string& text) {
    const std::string report = text.empty() ? what : what + ": '" + text + "'";
    std::fprintf(stderr, "%s\n", report.c_str());
    __sanitizer_report_error_summary(report.c_str());
    std::abort();
}

}  // namespace tavro::fuzz
