// The program's icons for the desktop, drawn from the die the window shows as its icon:
//
//     build/tools/make_icons [FOLDER]
//
// writes FOLDER/torvak-<size>.png for each size a desktop asks for; FOLDER is packaging/icons
// when not given. The PNGs are kept in the repository, so that installing needs no build of this.
#include <cstdio>
#include <string>

#include "console/vga/png_file.h"
#include "console/window/window_icon.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "packaging/icons";
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string path = folder + "/torvak-" + std::to_string(size) + ".png";
    if (!torvak::writePngFile(path, torvak::dieIcon(size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
