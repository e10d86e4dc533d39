#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/random.h"
#include "console/speaker.h"
#include "frame/colour_styles.h"
#include "frame/errors.h"
#include "frame/table_moment.h"
#include "lang/language.h"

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

// Hands a written (or removed) file back to the storage: 0, or the errno that kept the storage
// from taking it, which then holds the file as it was. A hook that says nothing counts as taken.
class HandBack {
 public:
  HandBack() = default;
  // Not explicit: a plain lambda is a hook.
  template <typename Hook>
  requires(!std::same_as<Hook, HandBack> && std::invocable<Hook&, const std::filesystem::path&>)
      HandBack(Hook hook)
      : hook_([hook = std::move(hook)](const std::filesystem::path& file) mutable {
          if constexpr (std::is_void_v<std::invoke_result_t<Hook&, const std::filesystem::path&>>) {
            hook(file);
            return 0;
          } else {
            return static_cast<int>(hook(file));
          }
        }) {}

  explicit operator bool() const { return static_cast<bool>(hook_); }
  int operator()(const std::filesystem::path& file) const { return hook_(file); }

 private:
  std::function<int(const std::filesystem::path&)> hook_;
};

// Where the data folder is a copy of storage that others share (the browser's, which other tabs
// of the page write too), a file's copy is brought up to date just before it is read and handed
// back whole as soon as it is written. On a disk both are nothing.
struct StorageSync {
  std::function<void(const std::filesystem::path&)> beforeRead;
  HandBack afterWrite;
};

// Why the game under way is not kept in TORVAK.SAV, for the player outside the 80 x 25 screens:
// in English for a terminal's stderr once the program has ended, in Dutch for the page's status
// line. Both empty when it is kept.
struct KeepingNotice {
  std::string english;
  std::string dutch;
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
  // The language of every text on the screen, chosen once at start-up.
  Language language = kDutch;
  StorageSync storageSync;
  // Told whenever the notice changes.
  std::function<void(const KeepingNotice&)> tellKeeping;
  // The table this program hosts, as TORVAK.TAB keeps it beside the saved game while there is
  // one, so that the host resumed in this folder opens the same table; empty when it hosts none.
  std::vector<std::uint8_t> hostedTable;
  FrameState frame;
  std::uint64_t reseedCount = 0;
};

inline void refreshFromStorage(const Program& program, const std::filesystem::path& file) {
  if (program.storageSync.beforeRead) program.storageSync.beforeRead(file);
}
inline int handToStorage(const Program& program, const std::filesystem::path& file) {
  return program.storageSync.afterWrite ? program.storageSync.afterWrite(file) : 0;
}

}  // namespace torvak
