/*
 * Reads a sample from text: either one value per line or "position,value" rows numbered from 1,
 * with an optional header as the first non-blank line. The first data line fixes which form the
 * rest must follow. Every value must be finite, lie within the lesson's range and fit the sample's
 * size limits. Read checks that the path is a regular file within MaxBytes before handing its
 * contents to Parse. Each error names the file and the line, and leaves no values.
 */
#include "simulation/SampleFile.h"

#include "simulation/Lesson.h"
#include "simulation/SampleModel.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Only spaces and tabs are trimmed; a blank line becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool readNumber(const std::string& text, double& out) {
    // A leading '+' is refused. The whole text must be a finite number, so "3.5x", "inf" and "nan"
    // fail.
    if (text.empty() || text.front() == '+')
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool readWhole(const std::string& text, std::uint64_t& out) {
    // It must start with a digit, so signs are refused; a value too large for the type fails in
    // from_chars.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// What a line shows of itself in an error: at most 40 characters, in quotes.
std::string shown(const std::string& text) {
    // A 50-character line shows as its first 40 characters followed by "...".
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

bool startsLikeANumber(const std::string& line) {
    // A '+' counts as a number start, so "+3" is not skipped as a header but fails as a number.
    const char c = line.empty() ? '\0' : line.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+';
}

} // namespace

TSampleFileResult TSampleFile::Parse(const std::string& name, const std::string& contents) {
    TSampleFileResult result;
    // Clearing the values means a failed result never carries a partial sample.
    const auto fail = [&](std::size_t line, const std::string& what) {
        result.Values.clear();
        result.Error = name + ": line " + std::to_string(line) + ": " + what;
        return result;
    };
    enum { Unknown, OnePerLine, Positioned } form = Unknown;
    bool seenContent = false;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Each turn takes one line off the contents, so the loop ends with them.
    while (start < contents.size()) {
        ++lineNumber;
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos)
            end = contents.size();
        std::string line = contents.substr(start, end - start);
        start = end + 1;
        // CRLF line ends are read like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The length is checked before trimming, so padding counts towards it.
        if (line.size() > MaxLineLength)
            return fail(lineNumber, "longer than " + std::to_string(MaxLineLength) + " characters");
        line = trimmed(line);
        if (line.empty())
            continue;
        // The first line with something on it may be a header: it does not begin as a
        // number does.
        const bool first = !seenContent;
        seenContent = true;
        // Only the first non-blank line may be skipped as a header.
        if (first && !startsLikeANumber(line))
            continue;

        const auto comma = line.find(',');
        const bool positioned = comma != std::string::npos;
        if (form == Unknown)
            form = positioned ? Positioned : OnePerLine;
        std::string valueText = line;
        if (positioned) {
            // In a one-per-line file a comma is taken as a decimal comma, as in "3,5".
            if (form != Positioned)
                return fail(lineNumber, shown(line) + " is not a number (a point is the decimal "
                                                      "separator)");
            std::uint64_t position = 0;
            const std::string positionText = trimmed(line.substr(0, comma));
            if (!readWhole(positionText, position))
                return fail(lineNumber, shown(positionText) + " is not a position");
            // Positions must run 1, 2, 3, … without gaps or repeats: after two values, only 3 is
            // accepted.
            if (position != result.Values.size() + 1)
                return fail(lineNumber, "position " + positionText + " where " +
                                            std::to_string(result.Values.size() + 1) +
                                            " was expected");
            valueText = trimmed(line.substr(comma + 1));
        } else if (form != OnePerLine) {
            return fail(lineNumber, shown(line) + " is not a position,value row");
        }
        double value = 0.0;
        if (!readNumber(valueText, value))
            return fail(lineNumber, shown(valueText) + " is not a number");
        if (!TLesson::ValueRange.Holds(value))
            return fail(lineNumber, shown(valueText) + " is outside 0 to 25");
        // Checked before the push, so at most MaxSampleCount values are kept.
        if (result.Values.size() >= static_cast<std::size_t>(TSampleModel::MaxSampleCount))
            return fail(lineNumber, "more than " + std::to_string(TSampleModel::MaxSampleCount) +
                                        " values");
        result.Values.push_back(value);
    }
    const std::size_t lastLine = lineNumber == 0 ? 1 : lineNumber;
    if (result.Values.empty())
        return fail(lastLine, "no values");
    if (result.Values.size() < static_cast<std::size_t>(TSampleModel::MinSampleCount))
        return fail(lastLine, "only " + std::to_string(result.Values.size()) +
                                  " values; a sample needs " +
                                  std::to_string(TSampleModel::MinSampleCount) + " to " +
                                  std::to_string(TSampleModel::MaxSampleCount));
    return result;
}

TSampleFileResult TSampleFile::Read(const std::string& path) {
    TSampleFileResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A status error counts as a missing file.
    if (ec || !std::filesystem::exists(status)) {
        result.Error = path + ": no such file";
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.Error = path + ": not a regular file";
        return result;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before any reading.
    if (ec || size > MaxBytes) {
        result.Error = path + (ec ? ": cannot be read" : ": larger than 1 MB (1000000 bytes)");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Error = path + ": cannot be read";
        return result;
    }
    // Read at most one byte past the limit, in case the file grew since it was measured.
    std::string contents(static_cast<std::size_t>(MaxBytes) + 1, '\0');
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Only the bytes actually read are kept; a short read sets eof and fail, but not bad.
    contents.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.Error = path + ": cannot be read";
        return result;
    }
    // Catches a file that grew past the limit after it was measured.
    if (contents.size() > MaxBytes) {
        result.Error = path + ": larger than 1 MB (1000000 bytes)";
        return result;
    }
    return Parse(path, contents);
}
