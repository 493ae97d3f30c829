// The dictionary format, key normalisation and text processing, look-ups with arguments,
// the missed-key list and the file written for translators.

#include "localization/DecimalSeparator.h"
#include "localization/ItlDictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// appName replaces <%AppName%> in texts in any letter case; the result of the load is ignored, so
// a refused file gives an empty dictionary.
TItlDictionary load(const std::string& bytes, const std::string& appName = {}) {
    TItlDictionary d(appName);
    std::istringstream in(bytes);
    d.LoadFromStream(in);
    return d;
}

} // namespace

// Keys are folded only in letter case; inner spacing must match exactly.
TEST(Dictionary, KeysMatchInAnyCaseButNotWithOtherSpacing) {
    TItlDictionary d = load("[More Data]=Mehr Daten|$$");
    EXPECT_EQ(d.Translate("More Data"), "Mehr Daten");
    EXPECT_EQ(d.Translate("MORE data"), "Mehr Daten");
    EXPECT_EQ(d.Translate("More  Data"), "More  Data"); // a miss shows the key as asked
    EXPECT_EQ(d.Translate("Exit"), "Exit");
    EXPECT_EQ(load("").Translate("More Data"), "More Data");
}

// LoadNumber is 0 before any load and differs after every load, whatever was read.
TEST(Dictionary, EveryLoadHasANumberOfItsOwn) {
    TItlDictionary a;
    TItlDictionary b;
    EXPECT_EQ(a.LoadNumber(), 0u); // never loaded
    std::istringstream in("[A]=1|$$");
    a.LoadFromStream(in);
    // b reads from the stream a already exhausted, so it loads no entries, yet it still gets a
    // number of its own.
    b.LoadFromStream(in);
    const std::uint64_t first = a.LoadNumber();
    EXPECT_NE(first, 0u);
    EXPECT_NE(b.LoadNumber(), first); // same contents, another dictionary
    // Reloading the same object from the exhausted stream still gives it a new number.
    a.LoadFromStream(in);
    EXPECT_NE(a.LoadNumber(), first);
    EXPECT_NE(a.LoadNumber(), b.LoadNumber());
}

TEST(Dictionary, KeysAreNormalisedTextsProcessed) {
    // "  Trimmed\r\nMean " shows the key rules: leading blanks dropped, CR LF becoming one space,
    // letters folded, the trailing blank kept. The escape "\\n" becomes CR LF in texts, and a key
    // made only of whitespace becomes "".
    TItlDictionary d = load("[  Trimmed\r\nMean ]=T|$$[A]=one\\ntwo|$$[B]=one\r\ntwo|$$"
                            "[C]=x<%AppName%>y<%APPNAME%>|$$[\t \r\n]=blank|$$",
                            "Centrova");
    ASSERT_EQ(d.KeyList().size(), 5u);
    EXPECT_EQ(d.KeyList()[0], "trimmed mean "); // one space between, the trailing one kept
    EXPECT_EQ(d.Translate("Trimmed Mean"), "Trimmed Mean");
    EXPECT_EQ(d.Translate("Trimmed Mean "), "T");
    EXPECT_EQ(d.TextList()[1], "one\r\ntwo");
    EXPECT_EQ(d.TextList()[2], "one  two"); // the file's own CR LF: two spaces, not merged
    EXPECT_EQ(d.TextList()[3], "xCentrovayCentrova");
    EXPECT_EQ(d.KeyList()[4], "");
    EXPECT_EQ(d.Translate(""), "blank");
    EXPECT_EQ(load("[N]=a\\Nb|$$").TextList()[0], "a\\Nb"); // the escape's case is exact
}

TEST(Dictionary, TokensOddAndIgnoredParts) {
    // Text outside an entry is ignored, and "[x]=y" without a terminator is dropped.
    TItlDictionary d = load("remark\r\n[Exit]=Ende|$$ between \r\n[Next]=Weiter|$$ trailing [x]=y");
    EXPECT_EQ(d.KeyList(), (std::vector<std::string>{"exit", "next"}));
    EXPECT_EQ(d.TextList()[1], "Weiter");

    // A token is split at its first "]=", so "[t]=a[b]=c" has the text "a[b]=c". Duplicate keys
    // are both stored, and the first one answers.
    d = load("Reset]=Neu|$$[no assign|$$[t]=a[b]=c|$$[Dup]=first|$$[dup]=second|$$");
    ASSERT_EQ(d.KeyList().size(), 5u);
    EXPECT_EQ(d.KeyList()[0], "reset"); // no "[": the key runs from the token's start
    EXPECT_EQ(d.KeyList()[1], "");      // no "]=": an empty key
    EXPECT_EQ(d.TextList()[2], "a[b]=c");
    EXPECT_EQ(d.Translate("DUP"), "first");
    EXPECT_EQ(d.Translate("Reset"), "Neu");

    // The terminator is found across the 256-byte blocks of ReadToken.
    const std::string longText(600, 'x');
    // "[", 254 key bytes and "]=" make 257 bytes, so the text starts past the first block and its
    // 600 bytes cross two more.
    d = load("[" + std::string(254, 'k') + "]=" + longText + "|$$[z]=1|$$");
    ASSERT_EQ(d.KeyList().size(), 2u);
    EXPECT_EQ(d.TextList()[0], longText);
}

TEST(Dictionary, ReadTokenStopsJustBehindTheDelimiter) {
    // The token keeps its delimiter (300 + 3 = 303). atEnd stays false while a delimiter is found
    // and turns true when "tail" ends without one.
    std::istringstream in(std::string(300, 'a') + "|$$rest|$$tail");
    std::string token;
    bool atEnd = true;
    TItlDictionary::ReadToken(in, "|$$", token, atEnd);
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(token.size(), 303u);
    TItlDictionary::ReadToken(in, "|$$", token, atEnd);
    EXPECT_EQ(token, "rest|$$");
    TItlDictionary::ReadToken(in, "|$$", token, atEnd);
    EXPECT_TRUE(atEnd);
    std::istringstream letters("abcENDdef");
    TItlDictionary::ReadToken(letters, "end", token, atEnd);
    EXPECT_EQ(token, "abcEND"); // found with letter case folded
}

TEST(Dictionary, ArgumentsInOrderAndTheTranslatedCallback) {
    // <%n%> takes the n-th argument, counting from 1. In "Chain", the first pass turns <%1%> into
    // "<%2%>" and the next pass turns that into "x".
    TItlDictionary d = load("[K]=<%2%> before <%1%>|$$[Chain]=<%1%>|$$");
    EXPECT_EQ(d.Translate("K", {"one", "two"}), "two before one");
    // Each pass scans what the previous one produced.
    EXPECT_EQ(d.Translate("Chain", {"<%2%>", "x"}), "x");
    // A miss still substitutes the arguments, into the key itself.
    EXPECT_EQ(d.Translate("Missing <%1%>", {"a"}), "Missing a");
    // The callback gets the key as asked ("k", which matches [K]) and the text after substitution,
    // and may change that text.
    d.OnTranslated = [](const std::string& key, std::string& text) { text += "!" + key; };
    EXPECT_EQ(d.Translate("k", {"1", "2"}), "2 before 1!k");
    EXPECT_EQ(d.Translate("nothing"), "nothing"); // no callback for a miss
}

TEST(Dictionary, MissedKeysAreCollectedOnceAndWrittenForTranslators) {
    // Collection records each missed key once, folded for comparison but spelled as first asked;
    // hits such as "Mean" are not recorded.
    TItlDictionary d = load("[Mean]=Mittelwert|$$[Mean]=second|$$[T]=a\\nb|$$");
    d.Translate("Exit");
    EXPECT_TRUE(d.NewEntryList().empty()); // collecting is off
    d.AutoCreateItlFile = true;
    d.Translate("Exit");
    d.Translate("Exit");
    d.Translate("exit");
    d.Translate("Mean");
    EXPECT_EQ(d.NewEntryList(), (std::vector<std::string>{"[Exit]=Exit|$$"}));
    // The new entries come first, then the loaded entries in file order with lower-case keys and
    // duplicates kept. Each entry is followed by CR LF, and "\\n" in a text is written as a raw CR
    // LF.
    EXPECT_EQ(d.ItlFileContents(), "[Exit]=Exit|$$\r\n[mean]=Mittelwert|$$\r\n"
                                   "[mean]=second|$$\r\n[t]=a\r\nb|$$\r\n");
    // Read back: the missed key maps to itself, line breaks in texts come back as spaces.
    TItlDictionary back = load(d.ItlFileContents());
    EXPECT_EQ(back.Translate("Exit"), "Exit");
    EXPECT_EQ(back.Translate("T"), "a  b");
    EXPECT_EQ(back.KeyList().size(), 4u);

    const auto path = std::filesystem::temp_directory_path() / "centrova-test-written.itl";
    ASSERT_TRUE(d.WriteItlFile(path.string()));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), d.ItlFileContents());
    std::filesystem::remove(path);
    // WriteItlFile reports false when the target folder does not exist.
    EXPECT_FALSE(d.WriteItlFile("/nonexistent-folder/x.itl"));
}

TEST(Dictionary, FileNameOfTheProgram) {
    // Both "/" and "\\" end the folder part, only the name's last extension is dropped, a dot in a
    // folder name is ignored, and a leading-dot name keeps its dot.
    EXPECT_EQ(TItlDictionary::ItlFileName("/usr/bin/centrova"), "centrova.itl");
    EXPECT_EQ(TItlDictionary::ItlFileName("C:\\Apps\\MEASLOC.EXE"), "MEASLOC.itl");
    EXPECT_EQ(TItlDictionary::ItlFileName("./build/centrova.bin"), "centrova.itl");
    EXPECT_EQ(TItlDictionary::ItlFileName("/opt/x.y/run"), "run.itl");
    EXPECT_EQ(TItlDictionary::ItlFileName(".hidden"), ".hidden.itl");
    // Inserted text is not scanned again, so replacing "x" with "xx" ends. The fourth argument
    // folds case, which is why "X" is replaced too. An empty search string leaves the input
    // unchanged.
    EXPECT_EQ(TItlDictionary::ReplaceAll("aXbxc", "x", "xx", true), "axxbxxc");
    EXPECT_EQ(TItlDictionary::ReplaceAll("abc", "", "z", false), "abc");
    // Only ASCII A-Z is lowered; the non-ASCII bytes stay as they are.
    EXPECT_EQ(TItlDictionary::LowerCase("ÄBC\xC4"), "Äbc\xC4"); // A-Z only
}

TEST(DecimalSeparator, OnlyACommaOrAPointNamesOne) {
    // Blanks and tabs around the character are skipped; exactly one ',' or '.' must remain.
    EXPECT_EQ(TDecimalSeparator::Parse(","), ',');
    EXPECT_EQ(TDecimalSeparator::Parse("."), '.');
    EXPECT_EQ(TDecimalSeparator::Parse(" \t, "), ',');
    for (const char* bad : {"", "  ", ";", ",,", "comma", ", .", "Decimal separator"})
        EXPECT_EQ(TDecimalSeparator::Parse(bad), std::nullopt) << bad;
}
