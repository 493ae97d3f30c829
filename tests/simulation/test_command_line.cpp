// The teacher's command line: every option and a bad value of each, parsed in-process.

#include "simulation/CommandLine.h"
#include "simulation/HostPresets.h"
#include "simulation/LessonScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The arguments start directly with options or parameters; no program name comes first, since
// "one" below ends up as the first parameter.
TCommandLineResult parse(std::vector<std::string> args) { return ParseCommandLine(args); }

} // namespace

TEST(CommandLine, AcceptsEveryOption) {
    // Both spellings appear: "--seed" with its value as the next argument, "--count=90" with the
    // value joined by "=". The seed is 4294967295, the largest 32-bit unsigned value, so the top
    // of its range is accepted.
    const auto r = parse({"--seed", "4294967295", "--count=90", "--drag", "90:25",
                          "--print-sample", "--print-measures"});
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Options.Seed, 4294967295u);
    EXPECT_EQ(r.Options.Count, 90);
    ASSERT_TRUE(r.Options.Drag);
    // "90:25" splits at the colon into position 90, allowed because --count is 90 here, and a
    // target value of 25.
    EXPECT_EQ(r.Options.Drag->Position, 90);
    EXPECT_EQ(r.Options.Drag->Target, 25.0);
    EXPECT_TRUE(r.Options.PrintSample);
    EXPECT_TRUE(r.Options.PrintMeasures);

    // Without --count the count stays at 30, and "--seed=0" still sets the seed: an absent seed is
    // an empty optional, not zero.
    const auto d = parse({"--drag=1:0", "--seed=0"});
    ASSERT_EQ(d.Error, "");
    EXPECT_EQ(d.Options.Seed, 0u);
    EXPECT_EQ(d.Options.Count, 30);
    EXPECT_EQ(d.Options.Drag->Target, 0.0);
    // The target is read as a real number, so the fraction of 12.75 survives.
    EXPECT_EQ(parse({"--drag", "3:12.75"}).Options.Drag->Target, 12.75);
    EXPECT_FALSE(parse({}).Options.Seed);
    EXPECT_TRUE(parse({"--help"}).Options.Help);

    // Plain arguments are the host link's parameters, in order, and no error.
    const auto p = parse({"one", "/serverhandle=AB", "--screenshot", "w.png", "--version"});
    // Arguments not beginning with "-" become Parameters in the order given, and the options among
    // them are still parsed. "--screenshot" takes the next argument "w.png" as its value, so that
    // argument is not a parameter.
    ASSERT_EQ(p.Error, "");
    EXPECT_EQ(p.Options.Parameters, (std::vector<std::string>{"one", "/serverhandle=AB"}));
    EXPECT_EQ(p.Options.Screenshot, "w.png");
    EXPECT_TRUE(p.Options.Version);
    // An empty argument does not begin with "-": a parameter like any other.
    const auto e = parse({"", "--print-sample", "", "x"});
    // Empty arguments are kept as parameters, both of them, not dropped.
    ASSERT_EQ(e.Error, "");
    EXPECT_EQ(e.Options.Parameters, (std::vector<std::string>{"", "", "x"}));
    EXPECT_TRUE(e.Options.PrintSample);
}

TEST(CommandLine, RejectsBadValuesNamingTheOption) {
    // Each case pairs an argument list with part of the expected error text, and only containment
    // is checked. Read together, the cases fix the ranges: no sign on a count, no trailing space
    // on a seed, a drag target from 0 to 25, and a drag position bounded by the count wherever
    // --count stands.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad{
        {{"--frobnicate"}, "unknown option"},
        {{"-x"}, "unknown option"},
        {{"--screenshot"}, "needs a value"},
        {{"--screenshot="}, "needs a file name"},
        {{"--screenshot", "a.png", "--screenshot=b.png"}, "only once"},
        {{"--count", "40"}, "--count takes 30, 50, 70 or 90"},
        {{"--count", "+30"}, "--count takes"},
        {{"--count"}, "--count needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--seed", "abc"}, "--seed takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--seed", "12 "}, "--seed takes"},
        {{"--seed", ""}, "--seed takes"},
        {{"--seed", "1", "--seed", "2"}, "--seed may be given only once"},
        {{"--drag", "0:5"}, "--drag takes P:X with P a position from 1 to 30"},
        {{"--drag", "3:26"}, "--drag takes"},
        {{"--drag", "3:-0.5"}, "--drag takes"},
        {{"--drag", "3:nan"}, "--drag takes"},
        {{"--drag", "3:inf"}, "--drag takes"},
        {{"--drag", "3"}, "--drag takes"},
        {{"--drag", "3:"}, "--drag takes"},
        {{"--drag", "31:5"}, "--drag takes P:X with P a position from 1 to 30"},
        {{"--drag", "51:5", "--count", "50"}, "from 1 to 50"},
        {{"--print-sample=yes"}, "--print-sample takes no value"},
        {{"--population", "skewed"},
         "--population takes normal, right-skewed, left-skewed, bimodal, uniform or outliers"},
        {{"--population=Normal"}, "--population takes"},
        {{"--population"}, "--population needs a value"},
        {{"--population", "uniform", "--population", "normal"}, "only once"},
        {{"--load="}, "--load needs a file name"},
        {{"--load", "a", "--load", "b"}, "only once"},
        {{"--load", "a", "--count", "50"}, "--count cannot be given with --load"},
        {{"--load", "a", "--drag", "91:5"}, "from 1 to 90"},
        {{"--trim", "12"}, "--trim takes a percentage from 0 to 50 in steps of 5, not \"12\""},
        {{"--trim", "55"}, "--trim takes"},
        {{"--trim", "-5"}, "--trim takes"},
        {{"--trim", "20%"}, "--trim takes"},
        {{"--trim", "0.1"}, "--trim takes"},
        {{"--trim", ""}, "--trim takes"},
        {{"--trim"}, "--trim needs a value"},
        {{"--trim", "5", "--trim=10"}, "only once"},
        {{"--print-influence"}, "--print-influence needs a value"},
        {{"--print-influence", "0"}, "--print-influence takes a position from 1 to 30, not \"0\""},
        {{"--print-influence", "31"}, "from 1 to 30"},
        {{"--print-influence", "x"}, "--print-influence takes"},
        {{"--print-influence", "2", "--print-influence", "3"}, "only once"},
        {{"--print-influence=71", "--count", "70"}, "from 1 to 70"},
        {{"--print-breakdown=1"}, "--print-breakdown takes no value"},
    };
    for (const auto& [args, message] : bad) {
        const auto r = parse(args);
        // On failure the message shows only the first argument and the error text actually
        // returned.
        EXPECT_NE(r.Error.find(message), std::string::npos)
            << args.front() << " gave \"" << r.Error << "\"";
    }
    // The drag position is checked against the count, wherever --count stands; with a
    // loaded sample, against the file's count once it is read.
    EXPECT_EQ(parse({"--drag", "70:5", "--count", "70"}).Error, "");
    // Position 85 passes although no count above 30 is given. With --load the position is left for
    // the file's count, and --drag standing before --load makes no difference.
    const auto loaded = parse({"--drag", "85:5", "--load=class.csv", "--population=bimodal"});
    ASSERT_EQ(loaded.Error, "");
    EXPECT_EQ(loaded.Options.Load, "class.csv");
    EXPECT_EQ(loaded.Options.Population, pkBimodal);
    EXPECT_EQ(parse({"--population", "right-skewed"}).Options.Population, pkRightSkewed);
    // With no --population the population is normal.
    EXPECT_EQ(parse({}).Options.Population, pkNormal);
    // Every step of the trimmed share, in both spellings.
    EXPECT_EQ(parse({}).Options.TrimPercent, 10);
    // All eleven multiples of 5 from 0 to 50 are read back unchanged, in both the separate and the
    // joined spelling.
    for (int percent = 0; percent <= 50; percent += 5) {
        EXPECT_EQ(parse({"--trim", std::to_string(percent)}).Options.TrimPercent, percent);
        EXPECT_EQ(parse({"--trim=" + std::to_string(percent)}).Options.TrimPercent, percent);
    }
    // A count of 90 allows influence position 90, and "--print-breakdown" is a flag taking no
    // value.
    const auto influence = parse({"--print-influence=90", "--count=90", "--print-breakdown"});
    ASSERT_EQ(influence.Error, "");
    EXPECT_EQ(influence.Options.PrintInfluence, 90);
    EXPECT_TRUE(influence.Options.PrintBreakdown);
    // With --load, position 90 passes the parse, just as "--drag 91:5" with --load fails naming
    // "from 1 to 90".
    EXPECT_EQ(parse({"--load", "a", "--print-influence", "90"}).Error, "");
}

TEST(CommandLine, UsageDescribesEachOptionOnce) {
    // Every option of the usage line has exactly one line of its own below it, and the
    // parser knows every option so described.
    const std::string usage = UsageText();
    for (const std::string name : {"--seed", "--count", "--population", "--load", "--drag",
                                   "--screenshot", "--print-sample", "--print-measures",
                                   "--print-influence", "--print-breakdown", "--trim", "--version",
                                   "--help"}) {
        // The leading newline and two spaces, together with the trailing space, match only the
        // start of an option's own description line and only the whole name.
        const std::string line = "\n  " + name + " ";
        const std::size_t first = usage.find(line);
        ASSERT_NE(first, std::string::npos) << name;
        // Searching again from first + 1 would find a second description line for the same option.
        EXPECT_EQ(usage.find(line, first + 1), std::string::npos) << name << " twice";
        // "--help" is the one option not required to appear in brackets on the usage line, for
        // example "[--seed".
        if (name != "--help") {
            EXPECT_NE(usage.find("[" + name), std::string::npos) << name;
        }
    }
    std::size_t lines = 0;
    // Counts every line that begins with two spaces and "--". Thirteen matches the list above, so
    // the usage describes no option the list leaves out.
    for (std::size_t at = usage.find("\n  --"); at != std::string::npos;
         at = usage.find("\n  --", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 13u);
    EXPECT_EQ(parse({"--print-sample", "--print-measures", "--version"}).Error, "");
}

TEST(CommandLine, NumbersReadBackExactly) {
    for (double v : {0.1, 8.207122716495768, 1e-300, 19.999999999999996, 0.0}) {
        // FormatNumber has to write enough digits for strtod to return the identical double.
        // 19.999999999999996 needs 17 significant digits and 1e-300 an exponent.
        EXPECT_EQ(std::strtod(TLessonScript::FormatNumber(v).c_str(), nullptr), v);
    }
}

TEST(HostPresets, ReadTheFourPresetsAndLeaveOutBadOnesWithALineEach) {
    // The valid presets set the population, seed, count, load and trim fields. "/serverhandle=AB"
    // and "plain" are passed over without a warning, while "colour=red" earns one.
    const THostPresets p =
        THostPresets::Parse({"population=left-skewed", "seed=42", "count=70", "load=class.csv",
                             "/serverhandle=AB", "plain", "seed=-1", "count=40",
                             "population=", "load=", "colour=red", "trim=25", "trim=7"});
    EXPECT_EQ(p.Population, pkLeftSkewed);
    EXPECT_EQ(p.Seed, 42u);
    EXPECT_EQ(p.Count, 70);
    EXPECT_EQ(p.Load, "class.csv");
    EXPECT_EQ(p.Trim, 25);
    // Six warnings, in the order the bad parameters appear: seed=-1, count=40, population=, load=,
    // colour=red and trim=7. Each is left out, and the valid value given earlier for the same key
    // stays.
    ASSERT_EQ(p.Warnings.size(), 6u);
    EXPECT_EQ(p.Warnings[0],
              "host parameter \"seed=-1\" ignored: seed takes a whole number from 0 to 4294967295");
    EXPECT_EQ(p.Warnings[1], "host parameter \"count=40\" ignored: count takes 30, 50, 70 or 90");
    EXPECT_NE(p.Warnings[2].find("\"population=\" ignored"), std::string::npos);
    EXPECT_EQ(p.Warnings[3], "host parameter \"load=\" ignored: load needs a file name");
    EXPECT_NE(p.Warnings[4].find("\"colour=red\" ignored: not one of"), std::string::npos);
    EXPECT_EQ(p.Warnings[5], "host parameter \"trim=7\" ignored: trim takes a percentage from 0 "
                             "to 50 in steps of 5");
    // Any is true once any preset is set, trim=0 included, so a zero share counts as given.
    EXPECT_TRUE(THostPresets::Parse({"trim=0"}).Any());
    EXPECT_FALSE(THostPresets::Parse({"/serverhandle=AB", "one"}).Any());

    // The options given win; the presets fill in the rest.
    TCommandLineOptions o = ParseCommandLine({"--seed", "7", "population=uniform", "seed=9",
                                              "count=50"}).Options;
    // FillIn sets only what the command line left unset. --seed 7 beats seed=9, the population and
    // the count come from the presets, and the trim share keeps its default of 10.
    THostPresets::Parse(o.Parameters).FillIn(o);
    EXPECT_EQ(o.Seed, 7u);
    EXPECT_EQ(o.Population, pkUniform);
    EXPECT_EQ(o.Count, 50);
    EXPECT_EQ(o.TrimPercent, 10);
    TCommandLineOptions trimmed = ParseCommandLine({"trim=30"}).Options;
    THostPresets::Parse(trimmed.Parameters).FillIn(trimmed);
    EXPECT_EQ(trimmed.TrimPercent, 30);
    TCommandLineOptions given = ParseCommandLine({"--trim", "0", "trim=30"}).Options;
    THostPresets::Parse(given.Parameters).FillIn(given);
    // An explicit "--trim 0" beats trim=30, so a given zero is told apart from the unset default.
    EXPECT_EQ(given.TrimPercent, 0);
    TCommandLineOptions loaded = ParseCommandLine({"load=mine.txt", "count=90"}).Options;
    // The load preset fills Load, while the count preset beside it is not applied.
    THostPresets::Parse(loaded.Parameters).FillIn(loaded);
    EXPECT_EQ(loaded.Load, "mine.txt");
    EXPECT_EQ(loaded.Count, 30); // a loaded sample has the file's count
}
