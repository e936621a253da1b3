// The floor of a conversion: reads the input file whole and writes twice its
// size to the output file, doing nothing else. The benchmark compares the
// converter with this program.
//
// Usage: floor INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  for (int i = 0; i < 2; ++i) std::fwrite(text.data(), 1, text.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
