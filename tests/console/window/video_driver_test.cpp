#include "console/window/video_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The D-Bus connection SDL opens while it looks for a display is kept until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

namespace torvak {
namespace {

TEST(VideoDriver, OnlyWindowingSystemsShowAWindow) {
  struct Case {
    const char* driver;
    bool shows;
  };
  const Case cases[] = {
      {"x11", true},        {"wayland", true}, {"X11", true},    {"KMSDRM", false},
      {"offscreen", false}, {"dummy", false},  {"evdev", false}, {"", false},
      {"x11,dummy", false}, {"x1", false},     {"x11 ", false},  {"waylandx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(showsAWindow(c.driver), c.shows) << c.driver;
}

// The environment of one test, given back as it was.
class Environment {
 public:
  void set(const char* name, const char* value) {
    remember(name);
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void remember(const char* name) {
    const char* value = getenv(name);
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class VideoDriverStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // No X server, no Wayland compositor: a folder where no socket is.
    runtimeFolder_ =
        std::filesystem::temp_directory_path() / ("torvak-no-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtimeFolder_);
    environment_.set("DISPLAY", nullptr);
    environment_.set("WAYLAND_DISPLAY", nullptr);
    environment_.set("XDG_RUNTIME_DIR", runtimeFolder_.c_str());
    environment_.set("SDL_VIDEODRIVER", nullptr);
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::filesystem::remove_all(runtimeFolder_);
  }

  std::filesystem::path runtimeFolder_;
  Environment environment_;
};

// SDL would fall back to its off-screen driver, and the game would wait unseen for ever.
TEST_F(VideoDriverStart, WithoutADisplayNothingStartsAndTheReasonNamesWhatWasTried) {
  const std::optional<std::string> failure = startWindowVideo();
  ASSERT_TRUE(failure);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_NE(failure->find("x11"), std::string::npos) << *failure;
  EXPECT_EQ(failure->find("offscreen"), std::string::npos) << *failure;
  // The driver tried is not left behind for whoever starts SDL's video next.
  EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), nullptr);
}

TEST_F(VideoDriverStart, ADisplayThatDoesNotExistIsNoDisplay) {
  environment_.set("DISPLAY", ":7391");
  EXPECT_TRUE(startWindowVideo());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(VideoDriverStart, ADriverTheUserNamesIsTakenWhateverItIs) {
  environment_.set("SDL_VIDEODRIVER", "dummy");
  EXPECT_EQ(startWindowVideo(), std::nullopt);
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Named in the program (as the tests do) as well as in the environment.
  environment_.set("SDL_VIDEODRIVER", nullptr);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  EXPECT_EQ(startWindowVideo(), std::nullopt);
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  // One that cannot start says why.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  EXPECT_TRUE(startWindowVideo());
}

TEST_F(VideoDriverStart, AnEmptyVariableNamesNoDriver) {
  environment_.set("SDL_VIDEODRIVER", "");
  EXPECT_TRUE(startWindowVideo());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
}  // namespace torvak
