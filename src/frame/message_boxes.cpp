#include "frame/message_boxes.h"

#include <array>
#include <cctype>
#include <string_view>

#include "console/cp437.h"
#include "frame/abandon.h"
#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/moment_scope.h"
#include "frame/screen_save.h"
#include "frame/title_screen.h"

namespace torvak {
namespace {

std::string_view diskErrorLine(int fileError) {
  switch (fileError) {
    case error::kFileNotFound:
      return "║   Bestand niet gevonden   ║";
    case error::kPermissionDenied:
      return "║   Disk schrijfbeveiligd   ║";
    default:
      return "║         Disk fout         ║";
  }
}

}  // namespace

void drawMessageBox(Program& program, int row, int column,
                    std::span<const std::string_view> lines) {
  setColourStyle(program, ColourStyleName::MessageBox);
  for (std::string_view line : lines) program.console.printAt(row++, column, cp437(line));
}

char askYesOrNo(Program& program, OnEscape onEscape) {
  const auto answer = [](const Key& key) {
    return key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
                           : '\0';
  };
  return answer(waitForAcceptedKey(
      program, [&](const Key& k) { return answer(k) == 'J' || answer(k) == 'N'; }, onEscape));
}

void askAbortGame(Program& program) {
  const MomentScope moment(program, {TableWait::AbortQuestion, 0});
  const SavedScreenState saved = saveScreen(program);
  constexpr std::array<std::string_view, 5> kBox = {
      "╔════════════════════════╗", "║                        ║", "║  Spel afbreken? (J/N)  ║",
      "║                        ║", "╚════════════════════════╝"};
  drawMessageBox(program, 11, 27, kBox);
  if (askYesOrNo(program, OnEscape::Refuse) == 'J') {
    showTitleScreen(program);
    returnToMainMenu();
  }
  restoreScreen(program, saved);
}

void showDiskError(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  const std::array<std::string_view, 7> box = {
      "╔═══════════════════════════╗",        "║                           ║",
      diskErrorLine(program.frame.fileError), "║                           ║",
      "║    (Druk op een toets)    ║",        "║                           ║",
      "╚═══════════════════════════╝"};
  drawMessageBox(program, 12, 26, box);
  waitForAcceptedKey(program, anyKey, OnEscape::Accept);
  restoreScreen(program, saved);
}

}  // namespace torvak
