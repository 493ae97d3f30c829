/*
 * Accepts text that is exactly one Point or Comma character with any spaces or tabs around it, and
 * returns that character.
 */
#include "localization/DecimalSeparator.h"

#include <algorithm>

std::optional<char> TDecimalSeparator::Parse(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    if (first >= last || last - first != 1)
        return std::nullopt;
    if (*first == Point || *first == Comma)
        return *first;
    return std::nullopt;
}
