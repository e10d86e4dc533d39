#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "console/console.h"
#include "console/random.h"
#include "console/speaker.h"
#include "frame/colour_styles.h"
#include "frame/errors.h"
#include "frame/table_moment.h"

namespace torvak {

struct FrameState {
  DisplayKind displayKind = DisplayKind::Colour;
  ColourStyles colourStyles;
  int menuChoice = 0;
  bool quitRequested = false;
  int lastErrorCode = error::kNone;
  int fileError = error::kNone;
  CellBuffer screenBuffer{};
  TableMoment moment;
};

// Where the data folder is a copy of storage that others share (the browser's, which other tabs
// of the page write too), a file's copy is brought up to date just before it is read and handed
// back whole as soon as it is written. On a disk both are nothing.
struct StorageSync {
  std::function<void(const std::filesystem::path&)> beforeRead;
  std::function<void(const std::filesystem::path&)> afterWrite;
};

// What every screen of the program stands on: the text machine, the speaker, the random
// generator and the frame's own state. One object, passed by reference; a test makes a fresh one.
// The features keep their own state beside it (see app/).
struct Program {
  Program(Console& consoleIn, Speaker& speakerIn, std::optional<std::uint64_t> fixedSeedIn,
          std::filesystem::path dataDirectory)
      : console(consoleIn),
        speaker(speakerIn),
        fixedSeed(fixedSeedIn),
        highScoreFile(std::move(dataDirectory) / "TORVAK.HS") {}

  Console& console;
  Speaker& speaker;
  Random random;
  // The dice and draws of a reproducible run (--seed); none: they follow the time of day.
  std::optional<std::uint64_t> fixedSeed;
  std::filesystem::path highScoreFile;
  StorageSync storageSync;
  FrameState frame;
  std::uint64_t reseedCount = 0;
};

inline void refreshFromStorage(const Program& program, const std::filesystem::path& file) {
  if (program.storageSync.beforeRead) program.storageSync.beforeRead(file);
}
inline void handToStorage(const Program& program, const std::filesystem::path& file) {
  if (program.storageSync.afterWrite) program.storageSync.afterWrite(file);
}

}  // namespace torvak
