// libFuzzer target: any bytes as TORVAK.HS. Loading must give exactly the table the codec reads
// from them and show it without breaking the frame; a sixteenth of the inputs are also saved,
// which must leave every byte after the sixth record as it was.

#include <cstdlib>
#include <memory>

#include "../bench/high_score_properties.h"

using namespace torvak;
using namespace torvak::figures;

namespace {

struct FuzzFolder {
  FuzzFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvak-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    rig = std::make_unique<HeadlessProgram>(onTitleScreen(path));
  }
  ~FuzzFolder() {
    rig.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
  std::unique_ptr<HeadlessProgram> rig;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  HeadlessProgram& rig = *folder.rig;
  const std::vector<std::uint8_t> bytes(data, data + size);
  writeWholeFile(rig.program.highScoreFile, bytes);
  if (!checkLoadAndDisplay(rig, bytes).empty()) std::abort();
  if (size > 0 && data[0] % 16 == 0) {
    GameState game;
    game.playerCount = 1 + data[size - 1] % kMaxPlayers;
    for (int p = 1; p <= game.playerCount; ++p) {
      game.playerNames[p] = std::string(data[size / 2] % 16, 'Z');
      game.playerScore[p] = data[(size * p) / 5] * 29;
    }
    if (!checkUpdate(rig, bytes, game).empty()) std::abort();
  }
  return 0;
}
