// Untrusted dictionaries: the fuzz target's corpus, odd files and random bytes must load
// without crashing or hanging.

#include "localization/ItlDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

// The fuzz target is linked into this test binary; each input goes straight to it, and a return
// value of 0 is what every case expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The length comes from bytes.size() and not from a terminator, so embedded NUL bytes reach the
// target too.
int fuzzOne(const std::string& bytes) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size());
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // If the file cannot be opened, the iterator reads end at once and the result is an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(BadDictionaries, CorpusOddFilesAndRandomBytes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CENTROVA_FUZZ_CORPUS)) {
        EXPECT_EQ(fuzzOne(readFile(entry.path())), 0) << entry.path();
        ++files;
    }
    // Keeps the loop from passing with nothing tested when the corpus folder is empty or points to
    // the wrong place.
    EXPECT_GE(files, 5);
    // The last input is built with an explicit length of 6 so that its three leading NULs are
    // kept; a plain C string would end at the first one.
    for (const std::string& odd :
         {std::string(), std::string("|$$"), std::string("[]=|$$"), std::string("]=[|$$"),
          std::string("[[[[", 4), std::string(5000, '['), std::string(4000, '|') + "$$",
          std::string(1000, ' ') + "]=|$$", std::string("\0\0\0|$$", 6)}) {
        EXPECT_EQ(fuzzOne(odd), 0);
    }
    // A fixed seed makes the input reported by index i the same on every run, so a failure can be
    // reproduced.
    std::mt19937 rng(20261209);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 3000);
    const std::string alphabet = "[]=|$\\n<%APPNAME%>1 \r\n\tab";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 400; ++i) {
        // Lengths from 0 to 3000 bytes span several of ReadToken's 256-byte blocks; odd i takes
        // any byte, even i takes only the format's characters.
        std::string bytes(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : bytes) {
            // Half the inputs from the format's own characters, so tokens actually form.
            c = i % 2 ? static_cast<char>(byte(rng)) : alphabet[pick(rng)];
        }
        // ASSERT stops at the first failing input, so the reported i is the first one that crashed
        // or failed.
        ASSERT_EQ(fuzzOne(bytes), 0) << i;
    }
}

TEST(BadDictionaries, AHugeFileWithoutTerminatorLoadsNothing) {
    // 3u << 20 is 3 MiB of 'x' with no "|$$" in it, so no complete entry ever forms.
    std::istringstream in(std::string(3u << 20, 'x'));
    TItlDictionary d;
    d.LoadFromStream(in);
    EXPECT_TRUE(d.KeyList().empty());
}

// 64 MiB of empty entries would be 22 million of them: more than a dictionary may hold, so
// the file is refused whole, as one that cannot be read; one at the limit loads.
TEST(BadDictionaries, MoreEntriesThanTheLimitAreRefused) {
    // Keys are stored in lower case, so "K65535" finds the entry "k65535"; that look-up only
    // succeeds because MaxEntries is above 65535.
    std::string file;
    for (std::size_t i = 0; i < TItlDictionary::MaxEntries; ++i) {
        file += "[k" + std::to_string(i) + "]=t|$$";
    }
    TItlDictionary d;
    std::istringstream atLimit(file);
    EXPECT_TRUE(d.LoadFromStream(atLimit));
    EXPECT_EQ(d.KeyList().size(), TItlDictionary::MaxEntries);
    EXPECT_EQ(d.Translate("K65535"), "t");

    // One entry over the limit refuses the whole file and also empties the entries the previous
    // load put into the same object.
    std::istringstream oneMore(file + "[Exit]=Ende|$$");
    EXPECT_FALSE(d.LoadFromStream(oneMore));
    EXPECT_TRUE(d.KeyList().empty());
    EXPECT_TRUE(d.TextList().empty());
    EXPECT_EQ(d.Translate("k1"), "k1");

    // Doubling stops before the size would pass MaxDictionaryBytes (3, 6, 12 … bytes), so the file
    // stays within the byte limit and the refusal comes from the entry count alone.
    std::string empties = "|$$";
    while (2 * empties.size() <= TItlDictionary::MaxDictionaryBytes) {
        empties += empties;
    }
    std::istringstream huge(empties);
    EXPECT_FALSE(d.LoadFromStream(huge));
    EXPECT_TRUE(d.KeyList().empty());
}

TEST(BadDictionaries, TheFirstOfEqualKeysIsFound) {
    // All three keys fold to "exit" (letter case folded, leading blank dropped); all three are
    // kept, and look-up returns the first.
    std::istringstream in("[Exit]=first|$$[EXIT]=second|$$[ exit]=third|$$");
    TItlDictionary d;
    ASSERT_TRUE(d.LoadFromStream(in));
    EXPECT_EQ(d.Translate("exit"), "first");
    EXPECT_EQ(d.KeyList().size(), 3u);
}
