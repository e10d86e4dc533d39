/*
 * Copies single files between the data folder and the browser's storage, suspending the program
 * until the page's asynchronous work is done.
 */
#include "console/web/web_storage.h"

#include <emscripten.h>

#include <cerrno>

// clang-format off
EM_ASYNC_JS(void, torvak_page_pull, (const char* path), {
  await Module.torvakGlue.pull(UTF8ToString(path));
});
EM_ASYNC_JS(int, torvak_page_push, (const char* path, int full, int failed), {
  return await Module.torvakGlue.push(UTF8ToString(path), full, failed);
});
// clang-format on

namespace torvak {

void pullFromBrowserStorage(const std::string& path) {
  torvak_page_pull(path.c_str());
}

int pushToBrowserStorage(const std::string& path) {
  // The script receives the errno numbers to answer with, so it need not know their values.
  return torvak_page_push(path.c_str(), ENOSPC, EIO);
}

}  // namespace torvak
