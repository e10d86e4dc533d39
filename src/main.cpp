#include <cstdio>

int main() {
  std::puts("TORVAK");
  return 0;
}
