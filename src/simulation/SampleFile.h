#pragma once
// A class's own sample read from a file: the CSV that --print-sample writes ("position,value"
// rows counting from 1) or one number per line, with blank lines and one header line allowed.
// Every fault is found with the line it is on, so a teacher can mend the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TSampleFileResult {
    std::vector<double> Values;
    // Empty when the file is good; otherwise one line: the file's name, the line and what is
    // wrong ("class.csv: line 7: \"12,5\" is not a number").
    std::string Error;
};

class TSampleFile {
public:
    static constexpr std::uintmax_t MaxBytes = 1000000;
    static constexpr std::size_t MaxLineLength = 1000;

    // Reads the file at `path`, which must be a regular file of at most MaxBytes.
    static TSampleFileResult Read(const std::string& path);
    // The values of a file's contents; `name` is what the errors call the file.
    static TSampleFileResult Parse(const std::string& name, const std::string& contents);
};
