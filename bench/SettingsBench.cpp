// The settings file's benchmarks: reading every record, saving the settings dialog's records, and
// filing a result into a full high score list.
#include "bench/SettingsBench.h"

#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/TempFolder.h"
#include "game/HighScoreList.h"
#include "settings/ConfigAccess.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"

namespace avix::bench {
namespace {

using settings::RecordFile;
using settings::SettingsStore;

// A file as a player's copy looks after a few games: every one of the 23 records written.
void writeLivedInFile(SettingsStore& store)
{
    store.update([](RecordFile& file) {
        settings::writeOptions(file, {settings::pieceSetForKey("piece_map"), false, 8, 15, 1, 15, 4, "2"});
        settings::writeMouseMode(file, false);
        for (int place = 0; place < settings::kHighScorePlaces; ++place)
            settings::writeHighScore(file, place, " Winner: AB, Loser: Computer. Grid was - 27 X 48 - Difficulty: High",
                                     100 - 10 * place);
        settings::rememberNames(file, {"AB", "CD", "EF", "GH", "IJ"});
    });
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

// What the settings dialog's Save writes: the piece set, the five colours and the wait time, put
// on the file as it is under its lock. The iterations take turns between two sets, so that every
// save writes and flushes the file.
void writeSeven(benchmark::State& state)
{
    SettingsRig rig;
    const settings::Options sets[2] = {{settings::pieceSetForKey("piece_red"), false, 9, 14, 2, 14, 5, "1.5"},
                                       {settings::pieceSetForKey("piece_green"), true, 0, 0, 12, 0, 10, "3"}};
    bool saved = true;
    int turn = 0;
    for (auto _ : state) {
        saved = rig.store.update([&](RecordFile& file) { settings::writeOptions(file, sets[turn]); }) && saved;
        turn ^= 1;
    }
    const RecordFile after = rig.store.open();
    if (!saved || settings::readOptions(after).pieceSet != sets[turn ^ 1].pieceSet)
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
