#pragma once

// What every load, display and save of TORVAK.HS must give, checked against the codec, for the
// high-score figures (the random-file run, the lock race) and the loader's fuzz target.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/speaker.h"
#include "frame/program.h"
#include "frame/title_screen.h"
#include "game/driver.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_display.h"
#include "scores/high_score_ranking.h"
#include "scores/high_scores.h"
#include "support/direct_program.h"

namespace torvak::figures {

// A program on its title screen whose next wait for a key is answered by one key a tick later.
using HeadlessProgram = testing::DirectProgram;

inline HeadlessProgram::Setup onTitleScreen(const std::filesystem::path& dataDirectory) {
  return {.titleScreen = true, .dataDirectory = dataDirectory};
}

inline void answerNextWait(HeadlessProgram& rig) {
  rig.frontEnd.scheduleKey(characterKey('x'), rig.clock.now() + kCyclesPerTick);
}

inline std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeWholeFile(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline bool sameTable(const HighScoreTable& a, const HighScoreTable& b) {
  return a.names == b.names && a.values == b.values;
}

// The table on screen keeps the frame whole: nothing written outside the frame's inside, the
// score column ends at column 53 and the names stay in columns 30 to 44.
inline std::string checkDisplayedTable(const Console& console) {
  for (int row = 10; row <= 22; ++row) {
    if (console.screenChar(row, 4) != 186 || console.screenChar(row, 76) != 186) {
      return "frame broken on row " + std::to_string(row);
    }
  }
  for (int row = 14; row <= 19; ++row) {
    for (int column = 54; column <= 75; ++column) {
      if (console.screenChar(row, column) != ' ') return "text beyond column 53";
    }
    for (int column = 45; column <= 46; ++column) {
      if (console.screenChar(row, column) != ' ') return "name wider than 15 columns";
    }
  }
  return {};
}

// Loads the file as it now is and shows the table; "" when everything is as the bytes say.
inline std::string checkLoadAndDisplay(HeadlessProgram& rig,
                                       const std::vector<std::uint8_t>& fileBytes) {
  loadHighScores(rig.program, rig.highScores);
  if (rig.program.frame.fileError != 0) {
    return "load failed with " + std::to_string(rig.program.frame.fileError);
  }
  if (!sameTable(rig.highScores, decodeHighScores(fileBytes))) return "table differs";
  answerNextWait(rig);
  showHighScores(rig.program, rig.highScores);
  if (rig.frontEnd.hasScheduledKeys()) return "display did not wait for its key";
  return checkDisplayedTable(rig.console);
}

// Enters `game` and saves; the file must then hold the expected six records followed by its
// old bytes beyond the sixth record, untouched.
inline std::string checkUpdate(HeadlessProgram& rig, const std::vector<std::uint8_t>& fileBytes,
                               const GameState& game) {
  HighScoreTable expected = decodeHighScores(fileBytes);
  enterGameResults(expected, finalScores(game));
  const HighScoreBytes records = encodeHighScores(expected);
  std::vector<std::uint8_t> expectedFile(records.begin(), records.end());
  if (fileBytes.size() > records.size()) {
    expectedFile.insert(expectedFile.end(), fileBytes.begin() + records.size(), fileBytes.end());
  }
  rig.game = game;
  answerNextWait(rig);
  updateHighScores(rig.program, rig.highScores, finalScores(rig.game));
  if (rig.program.frame.fileError != 0) {
    return "save failed with " + std::to_string(rig.program.frame.fileError);
  }
  if (rig.frontEnd.hasScheduledKeys()) return "table not shown after the save";
  if (readWholeFile(rig.program.highScoreFile) != expectedFile) return "file differs after save";
  return checkDisplayedTable(rig.console);
}

}  // namespace torvak::figures
