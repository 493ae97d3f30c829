// The program itself started with the teacher's command line, for its output and exit codes.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Result of one run; exitCode stays -1 when the run timed out or did not end normally, so no
// assertion on 0 or 2 can pass by accident.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// Starts the executable at the path in CENTROVA_EXECUTABLE and gives it 30 s; on a timeout it
// kills the process and waits up to 5 s more, then returns the default result with empty output so
// the test fails instead of hanging.
ProgramRun runProgram(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(CENTROVA_EXECUTABLE), args);
    ProgramRun r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    // A crashed process has no meaningful exit code, so a crash is reported as -1 like a timeout.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// Splits on '\n' without keeping the newline. A final newline adds no empty entry, an empty text
// gives no lines, and a blank line inside gives "": "a\n\nb\n" becomes {"a", "", "b"}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

} // namespace

TEST(Program, PrintsTheMeasuresOfASeededSample) {
    const ProgramRun r = runProgram({"--seed", "1234", "--print-measures"});
    // Streaming stderr makes a failed run show the program's own message.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // From expected_values.py (tests/numerics): the first sample from seed 1234.
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "measure,value,min,max",
                                "mean,8.2071227164957676,8.2071227164957676,8.2071227164957676",
                                "trimmed_mean,7.9120725224263966,7.9120725224263966,"
                                "7.9120725224263966",
                                "median,8.3802965201623731,8.3802965201623731,8.3802965201623731",
                                "mode,8.5,8.5,8.5",
                                "count,30,30,30",
                            }));
}

TEST(Program, PrintsTheSampleInStoreOrderAndDragsAValue) {
    const ProgramRun r = runProgram({"--seed=1234", "--count", "50", "--drag", "2:25",
                              "--print-sample", "--print-measures"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    // Header, 50 sample rows, one blank separator line, then the measures header and its five
    // rows.
    ASSERT_EQ(out.size(), 1u + 50u + 1u + 6u);
    EXPECT_EQ(out[0], "position,value");
    EXPECT_EQ(out[1], "1,6.9509953236673026");
    // out[2] is "2,..."; skipping the two characters "2," leaves the value, compared as a number
    // so its printed form does not matter.
    EXPECT_EQ(std::strtod(out[2].substr(2).c_str(), nullptr), 25.0);
    EXPECT_EQ(out[3], "3,9.9839492934755985");
    EXPECT_EQ(out[51], "");
    EXPECT_EQ(out[52], "measure,value,min,max");
    // Rows 52 to 57 are the header, mean, trimmed_mean, median, mode and count.
    EXPECT_EQ(out[57], "count,50,50,50");
    // The mean moved with the dragged value: its range is as wide as the move over 50.
    const std::string meanRow = out[53];
    double value = 0, lo = 0, hi = 0;
    ASSERT_EQ(std::sscanf(meanRow.c_str(), "mean,%lf,%lf,%lf", &value, &lo, &hi), 3);
    // The value rose from 5.919381955368444 to 25, so the mean rose and ends at the top of its
    // range.
    EXPECT_EQ(value, hi);
    // (25 - 5.919381955368444) / 50 = 19.080618044631556 / 50, about 0.3816.
    EXPECT_NEAR(hi - lo, (25.0 - 5.919381955368444) / 50.0, 1e-12);
}

TEST(Program, SameSeedSameSampleAndExitCodes) {
    const ProgramRun a = runProgram({"--seed", "7", "--count", "90", "--print-sample"});
    // Same seed and count in another option order must give byte-identical output.
    const ProgramRun b = runProgram({"--count", "90", "--seed", "7", "--print-sample"});
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    // One header plus 90 sample rows.
    EXPECT_EQ(lines(a.out).size(), 91u);

    // Each of these arguments must be refused.
    for (const QStringList& args :
         {QStringList{"--count", "40"}, QStringList{"--seed", "-1"}, QStringList{"--seed", "abc"},
          QStringList{"--drag", "0:5"}, QStringList{"--drag", "3:26"}, QStringList{"--bogus"},
          QStringList{"--trim", "12"}, QStringList{"--trim", "60"}}) {
        const ProgramRun r = runProgram(args);
        // Exit code 2 marks an argument error; joining the arguments names the failing case.
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        // Nothing goes to stdout on an error, so piped CSV never holds partial output.
        EXPECT_EQ(r.out, "");
        // The message must quote the offending option and carry the usage line.
        EXPECT_NE(r.err.find(args.front().toStdString()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: centrova"), std::string::npos);
    }

    // An empty argument is a parameter for a host, not an unknown option.
    const ProgramRun empty = runProgram({"--seed", "7", "--count", "90", "--print-sample", ""});
    // The trailing empty argument neither fails nor changes the sample.
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, a.out);

    // Help exits 0 and goes to stdout, not stderr, and lists the print options.
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--print-measures"), std::string::npos);
}

// Column `index` (0 the first) of a CSV row, as text and as a number.
std::string column(const std::string& row, int index) {
    // Skips `index` commas, then takes the text up to the next comma or the row's end.
    // column("mean,1,2,3", 2): start goes 5, then 7, end is 8, giving "2". A row with fewer
    // columns gives "".
    std::size_t start = 0;
    for (int i = 0; i < index && start != std::string::npos; ++i) {
        start = row.find(',', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos)
        return {};
    const std::size_t end = row.find(',', start);
    return row.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
// A missing column gives "", which strtod reads as 0.0.
double field(const std::string& row, int index) { return std::strtod(column(row, index).c_str(), nullptr); }

TEST(Program, PrintsTheInfluenceAndTheBreakdownAfterTheOtherOptions) {
    const ProgramRun r = runProgram({"--seed", "1234", "--print-influence", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    // Header plus x from 0 to 25 in steps of 0.25: 101 rows, so row 51 is x = 12.5.
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[0], "x,mean,trimmed_mean,median,mode");
    EXPECT_EQ(rows[1].substr(0, 2), "0,");
    EXPECT_EQ(rows[51].substr(0, 5), "12.5,");
    EXPECT_EQ(rows[101].substr(0, 3), "25,");
    // The mean is a straight line, 25 / 30 higher at 25 than at 0.
    EXPECT_NEAR(field(rows[101], 1) - field(rows[1], 1), 25.0 / 30, 1e-12);
    // Each row is what a drag of value 3 to its x gives.
    const ProgramRun dragged =
        runProgram({"--seed", "1234", "--drag", "3:12.5", "--print-measures"});
    const std::vector<std::string> measures = lines(dragged.out);
    // Measures rows 1 to 4 are mean, trimmed_mean, median and mode, the same order as the
    // influence columns 1 to 4.
    for (int m = 1; m <= 4; ++m)
        EXPECT_NEAR(field(rows[51], m), field(measures.at(static_cast<std::size_t>(m)), 1), 1e-12);

    // The breakdown of the sample a drag and a count left: step 0 is that sample's measures.
    const ProgramRun b = runProgram({"--seed", "1234", "--count", "50", "--drag", "2:25",
                                     "--print-measures", "--print-breakdown"});
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const std::vector<std::string> out = lines(b.out);
    // Six measures lines, the blank line, the breakdown header, and 26 rows for k = 0 to 25.
    ASSERT_EQ(out.size(), 6u + 1u + 1u + 26u);
    EXPECT_EQ(out[7], "k,mean,trimmed_mean,median,mode");
    EXPECT_EQ(out[8].substr(0, 2), "0,");
    EXPECT_EQ(out[33].substr(0, 3), "25,");
    for (int m = 1; m <= 4; ++m) {
        const std::string& row = out.at(static_cast<std::size_t>(m));
        // Compared as text, so step 0 must print each measure exactly as --print-measures does.
        EXPECT_EQ(column(out[8], m), column(row, 1));
    }
    // Moving half of the values to 25 pulls the mean far above where it was.
    EXPECT_GT(field(out[33], 1), field(out[8], 1) + 5.0);
}

TEST(Program, AnInfluencePositionPastTheSampleGivesOneLineAndExitCodeTwo) {
    // The default sample has 30 values, so 31 is one past the end.
    const ProgramRun past = runProgram({"--seed", "1", "--print-influence", "31"});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_EQ(past.out, "");
    // Only the first line of stderr is compared.
    EXPECT_EQ(past.err.substr(0, past.err.find('\n')),
              "centrova: --print-influence takes a position from 1 to 30, not \"31\"");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("eleven.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Eleven values, 1 to 11.
    out.write("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n");
    out.close();
    const ProgramRun loaded = runProgram({"--load", file, "--print-influence", "12"});
    EXPECT_EQ(loaded.exitCode, 2);
    EXPECT_EQ(loaded.out, "");
    // The whole of stderr must be this one line, naming the loaded file.
    EXPECT_EQ(loaded.err, "centrova: --print-influence 12 names a position past the 11 values of " +
                              file.toStdString() + "\n");
    // A loaded odd count: 11 values give steps 0 to 5.
    const ProgramRun steps = runProgram({"--load", file, "--print-breakdown"});
    ASSERT_EQ(steps.exitCode, 0) << steps.err;
    // 11 values give steps 0 to 5: a header and 6 rows.
    EXPECT_EQ(lines(steps.out).size(), 7u);
    // These figures match the five largest values, 7 to 11, moved to 25: mean 146/11; trimmed
    // ranks 1 to 10 give 121/10 = 12.1; median rank 6 is 6; class 25 holds five values, giving
    // mode 25.5.
    EXPECT_EQ(lines(steps.out).at(6), "5,13.272727272727273,12.1,6,25.5");
}

TEST(Program, ALoadedSampleGivesTheMeasuresOfTheSampleItWasPrintedFrom) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProgramRun printed =
        runProgram({"--seed", "99", "--count", "70", "--population", "bimodal", "--print-sample"});
    ASSERT_EQ(printed.exitCode, 0);
    const QString file = dir.filePath("class.csv");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The printed sample CSV, header included, is saved as the file to load.
    out.write(QByteArray::fromStdString(printed.out));
    out.close();
    const ProgramRun drawn = runProgram(
        {"--seed", "99", "--count", "70", "--population", "bimodal", "--print-measures"});
    const ProgramRun loaded = runProgram({"--load", file, "--print-sample", "--print-measures"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    // Loaded output must be the printed sample, one blank line, then exactly the measures of the
    // drawn sample.
    EXPECT_EQ(loaded.out, printed.out + "\n" + drawn.out);
    // A drag on the loaded sample, as on a drawn one.
    const ProgramRun dragged = runProgram({"--load", file, "--drag", "70:25", "--print-sample"});
    EXPECT_EQ(lines(dragged.out).at(70), "70,25");
}

TEST(Program, EachBadSampleFileGivesOneLineAndExitCodeTwo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ten valid values go after each faulty line, so the only fault in each file is the one named.
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += std::to_string(i) + "\n";
    std::string many;
    // 91 values, one over the limit.
    for (int i = 1; i <= 91; ++i)
        many += "5\n";
    const std::vector<std::pair<std::string, std::string>> files{
        {"", "line 1: no values"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", "line 9: only 9 values; a sample needs 10 to 90"},
        {many, "line 91: more than 90 values"},
        {"26\n" + ten, "line 1: \"26\" is outside 0 to 25"},
        {"x\n1\nseven\n" + ten, "line 3: \"seven\" is not a number"},
        {std::string(1001, ' ') + "\n" + ten, "line 1: longer than 1000 characters"},
        {ten + std::string(1000001, '\n'), "larger than 1 MB (1000000 bytes)"},
    };
    int n = 0;
    for (const auto& [contents, message] : files) {
        // Each case gets its own file, bad1.txt onwards, so a message can name it.
        const QString file = dir.filePath(QStringLiteral("bad%1.txt").arg(++n));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(contents));
        out.close();
        const ProgramRun r = runProgram({"--load", file, "--print-measures"});
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_EQ(r.out, "");
        // The whole of stderr is one line: program name, file path and the fault.
        EXPECT_EQ(r.err, "centrova: " + file.toStdString() + ": " + message + "\n");
    }
    const ProgramRun folder = runProgram({"--load", dir.path()});
    EXPECT_EQ(folder.exitCode, 2);
    // A directory is refused before any reading.
    EXPECT_EQ(folder.err, "centrova: " + dir.path().toStdString() + ": not a regular file\n");
    // The window never opens: nothing but the line, even with a screenshot asked for.
    const ProgramRun past = runProgram(
        {"--load", dir.filePath("bad4.txt"), "--screenshot", dir.filePath("w.png")});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("w.png")));
}

TEST(Program, TheTrimmedShareFromTheOptionAndTheHostReachesThePrintOptions) {
    const ProgramRun byDefault =
        runProgram({"--seed", "1234", "--count", "70", "--print-measures"});
    const ProgramRun ten =
        runProgram({"--seed", "1234", "--count", "70", "--trim", "10", "--print-measures"});
    ASSERT_EQ(ten.exitCode, 0) << ten.err;
    // 10 % is the default share, so naming it changes nothing.
    EXPECT_EQ(ten.out, byDefault.out); // the default share, bit for bit

    const ProgramRun r = runProgram(
        {"--seed", "1234", "--count", "70", "--trim=35", "--print-sample", "--print-measures"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    // Sample header, 70 rows, blank line, measures header and five rows.
    ASSERT_EQ(out.size(), 1u + 70u + 1u + 6u);
    std::vector<double> values;
    for (std::size_t i = 1; i <= 70; ++i)
        values.push_back(std::strtod(out[i].substr(out[i].find(',') + 1).c_str(), nullptr));
    std::sort(values.begin(), values.end());
    // 70 x 0.35 = 24.5 and 70 x 0.65 = 45.5: halves to even, ranks 24 to 46.
    double sum = 0;
    for (int rank = 24; rank <= 46; ++rank)
        sum += values[static_cast<std::size_t>(rank - 1)];
    double value = 0, lo = 0, hi = 0;
    // Row 74 is trimmed_mean: row 72 is the measures header and row 73 the mean.
    ASSERT_EQ(std::sscanf(out[74].c_str(), "trimmed_mean,%lf,%lf,%lf", &value, &lo, &hi), 3)
        << out[74];
    EXPECT_EQ(value, sum / 23);
    // The trim share leaves the mean untouched.
    EXPECT_EQ(out[73], lines(byDefault.out)[1]); // the mean is the same

    // A host's trim= does what --trim does; an option other than the default wins.
    const ProgramRun host =
        runProgram({"--seed", "1234", "--count", "70", "trim=35", "--print-measures"});
    // The host form gives the same measures table as --trim=35.
    EXPECT_EQ(host.out, r.out.substr(r.out.find("measure,")));
    const ProgramRun none =
        runProgram({"--seed", "1234", "--count", "70", "--trim", "0", "--print-measures"});
    const ProgramRun both = runProgram(
        {"--seed", "1234", "--count", "70", "--trim", "0", "trim=35", "--print-measures"});
    // An explicit --trim 0 differs from the default, so it beats the host's trim=35.
    EXPECT_EQ(both.out, none.out);
    // "trimmed_mean" is 12 characters and "mean" is 4, so both substrings start at the first
    // comma: at 0 % the whole trimmed row equals the mean row.
    EXPECT_EQ(lines(none.out)[2].substr(12), lines(none.out)[1].substr(4)); // 0 %: the mean
    // A host value off the steps of 5 is only warned about on stderr and exits 0, unlike --trim
    // 12, which exits 2.
    const ProgramRun bad = runProgram({"--seed", "1234", "trim=33", "--print-measures"});
    EXPECT_EQ(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("host parameter \"trim=33\" ignored"), std::string::npos) << bad.err;
}
