// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/number_check.hpp"

namespace tavro {

bool IsValidNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    int separators = 0;
    for (const char ch : text) {
        if (ch == '.' || ch == ',') ++separators;
        else if (ch < '0' || ch > '9') return false;
    }
    return separators <= 1;
}

}  // namespace tavro
