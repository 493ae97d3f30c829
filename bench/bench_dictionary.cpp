// Loading a 10 MB dictionary: many small entries (more than a dictionary may hold, so it is
// refused once past the limit), and one entry whose text fills the file. Both should take
// well under a second. A dictionary at the entry limit, and the refusal of
// 64 MiB of empty entries; look-ups of a key it has and of one it lacks, which take the same
// time whatever the dictionary's size.

#include "localization/ItlDictionary.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

constexpr std::size_t TenMegabytes = 10u << 20;

void LoadManyEntries(benchmark::State& state) {
    std::string file;
    for (int i = 0; file.size() < TenMegabytes; ++i) {
        file += "[Key " + std::to_string(i) + "]=Text number " + std::to_string(i) + "\\n|$$\r\n";
    }
    for (auto _ : state) {
        std::istringstream in(file);
        TItlDictionary d;
        d.LoadFromStream(in);
        benchmark::DoNotOptimize(d.KeyList().size());
    }
}
BENCHMARK(LoadManyEntries)->Unit(benchmark::kMillisecond);

void LoadOneHugeEntry(benchmark::State& state) {
    const std::string file = "[Huge]=" + std::string(TenMegabytes, 'x') + "|$$";
    for (auto _ : state) {
        std::istringstream in(file);
        TItlDictionary d;
        d.LoadFromStream(in);
        benchmark::DoNotOptimize(d.TextList().size());
    }
}
BENCHMARK(LoadOneHugeEntry)->Unit(benchmark::kMillisecond);

void ReadTokenAcrossTenMegabytes(benchmark::State& state) {
    const std::string file = std::string(TenMegabytes, 'x') + "|$$";
    for (auto _ : state) {
        std::istringstream in(file);
        std::string token;
        bool atEnd = false;
        TItlDictionary::ReadToken(in, "|$$", token, atEnd);
        benchmark::DoNotOptimize(token.size());
    }
}
BENCHMARK(ReadTokenAcrossTenMegabytes)->Unit(benchmark::kMillisecond);

std::string entriesFile(std::size_t count) {
    std::string file;
    for (std::size_t i = 0; i < count; ++i) {
        file += "[Key " + std::to_string(i) + "]=Text " + std::to_string(i) + "|$$\r\n";
    }
    return file;
}

void LoadAtTheEntryLimit(benchmark::State& state) {
    const std::string file = entriesFile(TItlDictionary::MaxEntries);
    for (auto _ : state) {
        std::istringstream in(file);
        TItlDictionary d;
        benchmark::DoNotOptimize(d.LoadFromStream(in));
    }
}
BENCHMARK(LoadAtTheEntryLimit)->Unit(benchmark::kMillisecond);

void RefuseSixtyFourMegabytesOfEmptyEntries(benchmark::State& state) {
    std::string file;
    file.reserve(TItlDictionary::MaxDictionaryBytes);
    while (file.size() + 3 <= TItlDictionary::MaxDictionaryBytes) {
        file += "|$$";
    }
    for (auto _ : state) {
        std::istringstream in(file);
        TItlDictionary d;
        benchmark::DoNotOptimize(d.LoadFromStream(in));
    }
}
BENCHMARK(RefuseSixtyFourMegabytesOfEmptyEntries)->Unit(benchmark::kMillisecond);

// The argument is the dictionary's number of entries.
void LookUp(benchmark::State& state, const std::string& key) {
    std::istringstream in(entriesFile(static_cast<std::size_t>(state.range(0))));
    TItlDictionary d;
    d.LoadFromStream(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Translate(key));
    }
}
void LookUpAKeyItHas(benchmark::State& state) { LookUp(state, "key 7"); }
void LookUpAKeyItLacks(benchmark::State& state) { LookUp(state, "Mean"); }
BENCHMARK(LookUpAKeyItHas)->Arg(100)->Arg(TItlDictionary::MaxEntries);
BENCHMARK(LookUpAKeyItLacks)->Arg(100)->Arg(TItlDictionary::MaxEntries);

} // namespace

BENCHMARK_MAIN();
