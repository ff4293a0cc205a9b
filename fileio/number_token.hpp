#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace tavro {

// A whole token of a file as a number, in the C conventions whatever the
// process locale. One leading "+" is allowed (std::from_chars itself refuses
// it), a sign after a sign never is: "+-5" is no number.
template <typename TNumber>
bool ParseNumberToken(std::string_view text, TNumber& value) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc() && end == last;
}

}  // namespace tavro
