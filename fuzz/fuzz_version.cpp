// The version reader against a model that finds the version section in the bytes themselves.
#include <elf.h>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "TFileVersionInfo.h"
#include "TObject.h"

namespace {
// A little-endian reader that says "no" for anything past the end instead of reading it.
struct TBytes {
  const std::string& B;
  std::optional<std::uint64_t> Get(std::uint64_t At, unsigned Width) const {
    if (At > B.size() || B.size() - At < Width) return std::nullopt;
    std::uint64_t v = 0;
    for (unsigned i = 0; i < Width; ++i) v |= std::uint64_t(static_cast<unsigned char>(B[At + i])) << (8 * i);
    return v;
  }
};

// The bytes of section ".vandrel_version", or nothing when the file has none that can be read.
std::optional<std::string> ModelSection(const std::string& File) {
  if (File.size() < EI_NIDENT || File.compare(0, 4, "\x7f" "ELF") != 0 || File[EI_DATA] != ELFDATA2LSB)
    return std::nullopt;
  const bool wide = File[EI_CLASS] == ELFCLASS64;
  if (!wide && File[EI_CLASS] != ELFCLASS32) return std::nullopt;
  TBytes b{File};
  // Header fields: where the section table is, its entry size, count and the names' index.
  const std::uint64_t headerSize = wide ? 64 : 52;
  if (File.size() < headerSize) return std::nullopt;
  std::uint64_t shoff = *b.Get(wide ? 0x28 : 0x20, wide ? 8 : 4);
  std::uint64_t entsize = *b.Get(wide ? 0x3A : 0x2E, 2), num = *b.Get(wide ? 0x3C : 0x30, 2),
                strndx = *b.Get(wide ? 0x3E : 0x32, 2);
  if (entsize != (wide ? 64u : 40u) || num == 0 || strndx >= num) return std::nullopt;
  struct TSection {
    std::uint64_t Name, Type, Offset, Size;
  };
  auto section = [&](std::uint64_t i) -> std::optional<TSection> {
    // The offset wraps like the reader's own arithmetic in 64 bits.
    std::uint64_t at = shoff + i * entsize;
    if (at > File.size() || File.size() - at < entsize) return std::nullopt;
    if (wide) return TSection{*b.Get(at, 4), *b.Get(at + 4, 4), *b.Get(at + 24, 8), *b.Get(at + 32, 8)};
    return TSection{*b.Get(at, 4), *b.Get(at + 4, 4), *b.Get(at + 16, 4), *b.Get(at + 20, 4)};
  };
  auto bytes = [&](std::uint64_t At, std::uint64_t Count) -> std::optional<std::string> {
    if (At > File.size() || File.size() - At < Count) return std::nullopt;
    return File.substr(At, Count);
  };
  auto names = section(strndx);
  if (!names) return std::nullopt;
  auto table = bytes(names->Offset, names->Size);
  if (!table) return std::nullopt;
  for (std::uint64_t i = 0; i < num; ++i) {
    auto s = section(i);
    if (!s) return std::nullopt;
    // A name is the text up to the first NUL or the end of the table.
    if (s->Name >= table->size()) continue;
    std::string name = table->substr(s->Name);
    name = name.substr(0, name.find('\0'));
    if (name != ".vandrel_version") continue;
    if (s->Type == SHT_NOBITS) return std::nullopt;
    return bytes(s->Offset, s->Size);
  }
  return std::nullopt;
}

std::vector<std::string> ModelStrings(const std::string& Section) {
  std::vector<std::string> strings;
  std::string cur;
  for (char c : Section + '\0') {
    if (c != '\0') {
      cur += c;
    } else if (!cur.empty()) {
      strings.push_back(cur);
      cur.clear();
    }
  }
  return strings;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  const std::string data(reinterpret_cast<const char*>(Data), Size);
  WriteScratch(data);
  TFileVersionInfo info(nullptr);
  info.SetFileName(ScratchFile());
  bool read = true;
  std::string failure;
  try {
    info.ReadFileInfo();
  } catch (const Exception& e) {
    read = false;
    failure = e.what();
  }
  std::optional<std::string> section = ModelSection(data);
  FUZZ_CHECK(read == section.has_value(), read ? "read a version from a file that has none"
                                               : "refused a file with a version section: " + failure);
  if (read) {
    std::vector<std::string> want = ModelStrings(*section);
    FUZZ_CHECK(info.VersionStrings().ToVector() == want,
               "read " + std::to_string(info.VersionStrings().Count()) + " strings, the section holds " +
                   std::to_string(want.size()));
  }
  return 0;
}
