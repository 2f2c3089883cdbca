// Registers the settings file's benchmarks: SettingsFile/read, SettingsFile/write, HighScoreInsert.
#pragma once

namespace avix::bench {

void registerSettingsBenchmarks();

} // namespace avix::bench
