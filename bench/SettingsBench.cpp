// The settings file's benchmarks: reading every record, saving the settings dialog's records, and
// filing a result into a full high score list.
#include "bench/SettingsBench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "game/HighScoreList.h"
#include "settings/ConfigRecord.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"

namespace avix::bench {
namespace {

using settings::ConfigRecord;
using settings::RecordFile;
using settings::SettingsStore;

// A file as a player's copy looks after a few games: every one of the 23 records written.
void writeLivedInFile(SettingsStore& store)
{
    RecordFile file = store.open();
    const char* const looks[][2] = {{"piece_map", "True"},      {"CustomGridLines", "8"}, {"Player1Text", "15"},
                                    {"Player1BackGrnd", "1"},   {"Player2Text", "15"},    {"Player2BackGrnd", "4"},
                                    {"Mouse", "False"}};
    for (int record = 1; record <= 7; ++record)
        file.write(record, ConfigRecord::make(looks[record - 1][0], looks[record - 1][1]));
    for (int rank = 1; rank <= 10; ++rank)
        file.write(7 + rank, ConfigRecord::make(" Winner: AB, Loser: Computer. Grid was - 27 X 48 - Difficulty: High",
                                                std::to_string(110 - 10 * rank)));
    file.write(18, ConfigRecord::make("Wait Window Timer value", "2"));
    const char* const names[] = {"AB", "CD", "EF", "GH", "IJ"};
    for (int record = 19; record <= 23; ++record)
        file.write(record, ConfigRecord::make("Saved Player Name", names[record - 19]));
    store.save(file);
}

struct SettingsRig {
    test::TempFolder folder;
    SettingsStore store{folder.path(), [](const std::string&) {}};
    SettingsRig() { writeLivedInFile(store); }
};

// --- Benchmarks ----------------------------------------------------------------------------------

void readAll(benchmark::State& state)
{
    SettingsRig rig;
    for (auto _ : state) {
        RecordFile file = rig.store.open();
        for (int record = 1; record <= settings::kRecordCount; ++record)
            benchmark::DoNotOptimize(file.read(record));
    }
}

// What the settings dialog's Save writes: the piece set, the five colours and the wait time. A
// record written with the bytes it already holds changes nothing and a file with no change is not
// saved, so the iterations take turns between two sets: every save writes and flushes the file.
void writeSeven(benchmark::State& state)
{
    SettingsRig rig;
    const int numbers[7] = {1, 2, 3, 4, 5, 6, 18};
    const ConfigRecord sets[2][7] = {
        {ConfigRecord::make("piece_red", "True"), ConfigRecord::make("CustomGridLines", "9"),
         ConfigRecord::make("Player1Text", "14"), ConfigRecord::make("Player1BackGrnd", "2"),
         ConfigRecord::make("Player2Text", "14"), ConfigRecord::make("Player2BackGrnd", "5"),
         ConfigRecord::make("Wait Window Timer value", "1.5")},
        {ConfigRecord::make("piece_green", "True"), ConfigRecord::make("ActiveTitle", "True"),
         ConfigRecord::make("Player1Text", "0"), ConfigRecord::make("Player1BackGrnd", "12"),
         ConfigRecord::make("Player2Text", "0"), ConfigRecord::make("Player2BackGrnd", "10"),
         ConfigRecord::make("Wait Window Timer value", "3")}};
    bool saved = true;
    int turn = 0;
    for (auto _ : state) {
        RecordFile file = rig.store.open();
        for (int i = 0; i < 7; ++i)
            file.write(numbers[i], sets[turn][i]);
        saved = rig.store.save(file) && saved;
        turn ^= 1;
    }
    const RecordFile after = rig.store.open();
    if (!saved || !(after.read(18) == sets[turn ^ 1][6]))
        state.SkipWithError("the settings file was not saved on every iteration");
}

// A result that ranks first walks the whole list and moves every entry down. Each iteration files it
// into a fresh copy of the same full list; the copy (2415 bytes) is timed with it.
void insertIntoFullList(benchmark::State& state)
{
    SettingsRig rig;
    const RecordFile full = rig.store.open();
    GameResult result;
    result.player1 = "Bench";
    result.player2 = "Computer";
    result.score1 = 200;
    result.score2 = 3;
    result.rows = 78;
    result.cols = 144;
    result.againstComputer = true;
    std::string ranking;
    for (auto _ : state) {
        RecordFile file = full;
        ranking = insertHighScore(file, result);
        benchmark::DoNotOptimize(file.bytes().data());
    }
    if (ranking != "Bench is ranked #1")
        state.SkipWithError(("the full list gave \"" + ranking + "\"").c_str());
}

} // namespace

void registerSettingsBenchmarks()
{
    benchmark::RegisterBenchmark("SettingsFile/read", readAll)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SettingsFile/write", writeSeven)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("HighScoreInsert", insertIntoFullList)->Unit(benchmark::kMicrosecond);
}

} // namespace avix::bench
