#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "savegame/saved_game_codec.h"
#include "savegame/saved_game_file.h"
#include "scenarios/game_scenario.h"

// Saved games in whole-program scenarios: a folder that outlives one program, so that a fresh
// program can go on where an ended one stood.
namespace torvak::testing {

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path savedGameFile(const std::filesystem::path& folder) {
  return savedGamePaths(folder).file;
}

// The game TORVAK.SAV holds, if it holds one.
inline std::optional<SavedGame> savedGameIn(const std::filesystem::path& folder) {
  SavedGame saved;
  if (decodeSavedGame(fileBytes(savedGameFile(folder)), saved) != SavedGameFault::None) {
    return std::nullopt;
  }
  return saved;
}

inline bool askingToResume(const Scenario& s) {
  return s.text(13, 21, 38) == "║  Opgeslagen spel hervatten? (J/N)  ║";
}

// A data folder: games are kept only beside TORVAK.HS, so one is there (empty when the test put
// none).
inline ScenarioOptions inFolder(const std::filesystem::path& folder, std::uint64_t seed = 1) {
  if (!std::filesystem::exists(folder / "TORVAK.HS")) putFile(folder / "TORVAK.HS", {});
  ScenarioOptions options;
  options.dataDirectory = folder;
  options.seed = seed;
  return options;
}

// Two screens the player could not tell apart: every cell and the cursor, whose place counts
// when it is shown (after holding a die it is hidden where that die's label ends).
inline ::testing::AssertionResult sameScreen(const TextScreen& actual, const TextScreen& expected) {
  const bool sameCursor = actual.cursorVisible == expected.cursorVisible &&
                          (!actual.cursorVisible || (actual.cursorRow == expected.cursorRow &&
                                                     actual.cursorColumn == expected.cursorColumn));
  if (actual.cells == expected.cells && sameCursor) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& a = actual.at(row, column);
      const Cell& e = expected.at(row, column);
      if (!(a == e)) {
        failure << "row " << row << ", column " << column << ": " << int(a.ch) << "/" << int(a.attr)
                << " instead of " << int(e.ch) << "/" << int(e.attr) << "\n";
      }
    }
  }
  failure << "cursor " << actual.cursorRow << "," << actual.cursorColumn << " "
          << actual.cursorVisible << " instead of " << expected.cursorRow << ","
          << expected.cursorColumn << " " << expected.cursorVisible << "\n"
          << toString(actual) << "\ninstead of\n"
          << toString(expected);
  return failure;
}

}  // namespace torvak::testing
