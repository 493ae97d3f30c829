// A class's own sample from a file: both forms, blank lines and a header, and every fault with
// the line it is on.

#include "simulation/SampleFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each value is i % 25 plus .25, so 1.25 to 24.25 and then 0.25 at i = 25: all inside 0 to 25,
// each followed by the separator.
std::string numbers(int count, const std::string& separator = "\n") {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += std::to_string(i % 25) + ".25" + separator;
    return out;
}

} // namespace

TEST(SampleFile, ReadsBothFormsWithBlankLinesAndAHeader) {
    // Accepted in the CSV form: CRLF endings, a header, a blank line, a space before a value, and
    // an exponent (1e1 reads as 10).
    const auto csv = TSampleFile::Parse("a.csv", "position,value\r\n1,0.5\r\n2, 25\r\n\r\n"
                                                 "3,7\r\n4,8\r\n5,9\r\n6,1e1\r\n7,11\r\n8,12\r\n"
                                                 "9,13\r\n10,14.125\r\n");
    ASSERT_EQ(csv.Error, "");
    EXPECT_EQ(csv.Values, (std::vector<double>{0.5, 25, 7, 8, 9, 10, 11, 12, 13, 14.125}));
    // Plain form with blank lines before and after and a one-word header; 90 values is the largest
    // size accepted.
    const auto plain = TSampleFile::Parse("b.txt", "\n\nmarks\n" + numbers(90) + "\n\n");
    ASSERT_EQ(plain.Error, "");
    EXPECT_EQ(plain.Values.size(), 90u);
    EXPECT_EQ(plain.Values.front(), 1.25);
    // A name without an extension still parses, and 10 values is the smallest size accepted.
    EXPECT_EQ(TSampleFile::Parse("c", numbers(10)).Values.size(), 10u);
}

TEST(SampleFile, EachFaultNamesTheFileTheLineAndWhatIsWrong) {
    const std::vector<std::pair<std::string, std::string>> bad{
        {"", "f: line 1: no values"},
        {"value\n\n", "f: line 2: no values"},
        {numbers(9), "f: line 9: only 9 values; a sample needs 10 to 90"},
        {numbers(91), "f: line 91: more than 90 values"},
        {"1\n2\n25.5\n" + numbers(10), "f: line 3: \"25.5\" is outside 0 to 25"},
        {"1\n-0.5\n" + numbers(10), "f: line 2: \"-0.5\" is outside 0 to 25"},
        {"1\n2\nabc\n" + numbers(10), "f: line 3: \"abc\" is not a number"},
        {"1\n2\n3x\n" + numbers(10), "f: line 3: \"3x\" is not a number"},
        {"1\nnan\n" + numbers(10), "f: line 2: \"nan\" is not a number"},
        {"1\n+2\n" + numbers(10), "f: line 2: \"+2\" is not a number"},
        {"1\n12,5\n" + numbers(10), "f: line 2: \"12,5\" is not a number (a point is the decimal separator)"},
        {"1,2\n3,4\n", "f: line 2: position 3 where 2 was expected"},
        {"1,2\nx,4\n", "f: line 2: \"x\" is not a position"},
        {"1,2\n2,seven\n", "f: line 2: \"seven\" is not a number"},
        {"1,2\n7\n", "f: line 2: \"7\" is not a position,value row"},
        {"1\n" + std::string(1001, '1') + "\n", "f: line 2: longer than 1000 characters"},
    };
    for (const auto& [contents, message] : bad) {
        const auto r = TSampleFile::Parse("f", contents);
        EXPECT_EQ(r.Error, message);
        // A fault never leaves a partial sample.
        EXPECT_TRUE(r.Values.empty());
    }
    // A line of exactly 1000 characters is still read.
    EXPECT_EQ(TSampleFile::Parse("f", std::string(999, ' ') + "5\n" + numbers(10)).Values.size(),
              11u);
}

TEST(SampleFile, OnlyARegularFileOfAtMostOneMegabyteIsRead) {
    // The process id keeps parallel runs from sharing a directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sample_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.txt").string();
    std::ofstream(good) << numbers(30);
    EXPECT_EQ(TSampleFile::Read(good).Values.size(), 30u);
    EXPECT_EQ(TSampleFile::Read(dir.string()).Error, dir.string() + ": not a regular file");
    EXPECT_EQ(TSampleFile::Read((dir / "none").string()).Error,
              (dir / "none").string() + ": no such file");
    const std::string big = (dir / "big.txt").string();
    {
        std::ofstream out(big);
        const std::string values = numbers(30);
        // The padding makes the file exactly one byte over MaxBytes.
        out << values << std::string(TSampleFile::MaxBytes - values.size() + 1, '\n');
    }
    EXPECT_EQ(TSampleFile::Read(big).Error, big + ": larger than 1 MB (1000000 bytes)");
    // Truncating to exactly MaxBytes cuts only trailing newlines, so the same 30 values are read.
    std::filesystem::resize_file(big, TSampleFile::MaxBytes);
    EXPECT_EQ(TSampleFile::Read(big).Values.size(), 30u);
    std::filesystem::remove_all(dir);
}
