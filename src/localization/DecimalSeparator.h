#pragma once
// The decimal separator a dictionary names for its language under one key: its text is ","
// or "." (blanks around it ignored). A dictionary without the key, or with any other text
// under it, keeps the point; Parse tells the two apart so that a bad text can be reported.

#include <optional>
#include <string>

class TDecimalSeparator {
public:
    static constexpr const char* Key = "Decimal separator";
    static constexpr char Point = '.';
    static constexpr char Comma = ',';

    // The separator the key's text names, or none for a text that names none.
    static std::optional<char> Parse(const std::string& text);
};
