// The demo host: plays the organizer on built-in sample data.
#include <cstdio>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "out";
  std::printf("vldemo: output folder %s\n", out);
  return 0;
}
