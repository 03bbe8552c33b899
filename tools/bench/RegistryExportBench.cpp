// curvello-render --settings: reading registry exports of a whole hive's
// size, from memory. The time should grow with the file's size alone:
// RegistryExport/Keys/N holds N keys of other programs, RegistryExport/Values/N
// the program's key with N values of other names and N of one it reads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/RegistryExportSettings.h"

namespace {

constexpr char PROGRAM_KEY[] = "[HKEY_CURRENT_USER\\Software\\Ferrowind\\Curvello]\r\n";

std::string ManyKeys(int64_t count)
{
    std::string text = "REGEDIT4\r\n\r\n";
    for (int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i % 97) + "\\Key" + n + "]\r\n\"Name" + n +
                "\"=\"value " + n + "\"\r\n\"Data\"=hex:00,01,02,03,04,05,06,07,\\\r\n  08,09\r\n\r\n";
    }
    return text + PROGRAM_KEY + "\"Graph Method\"=dword:00000081\r\n";
}

std::string ManyValues(int64_t count)
{
    std::string text = std::string("REGEDIT4\r\n\r\n") + PROGRAM_KEY;
    for (int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "\"Other " + n + "\"=dword:" + std::to_string(10000000 + i) + "\r\n\"Minimum X\"=\"-" + n + "\"\r\n";
    }
    return text;
}

void Parse(benchmark::State& state, std::string (*make)(int64_t))
{
    const std::string bytes = make(state.range(0));
    std::vector<MemoryKey> keys;
    std::string error;
    std::vector<std::string> warnings;
    for (auto _ : state) {
        if (!ParseRegistryExport("bench.reg", bytes, keys, error, warnings)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void Keys(benchmark::State& state)
{
    Parse(state, ManyKeys);
}
void Values(benchmark::State& state)
{
    Parse(state, ManyValues);
}

}  // namespace

BENCHMARK(Keys)->Name("RegistryExport/Keys")->Arg(5000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(Values)->Name("RegistryExport/Values")->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
