// The floor of a conversion: reads the input file whole into a buffer of
// its size and writes twice its size to the output file, doing nothing
// else, in as few calls as the C library allows. The benchmark compares the
// converter with this program.
//
// Usage: floor INPUT OUTPUT
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  if (std::fseek(in, 0, SEEK_END) != 0) return 1;
  const long size = std::ftell(in);
  if (size < 0 || std::fseek(in, 0, SEEK_SET) != 0) return 1;
  const auto text = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size) + 1);
  const std::size_t got = std::fread(text.get(), 1, static_cast<std::size_t>(size), in);
  std::fclose(in);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  for (int i = 0; i < 2; ++i) std::fwrite(text.get(), 1, got, out);
  return std::fclose(out) == 0 ? 0 : 1;
}
