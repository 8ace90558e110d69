#include "TFileVersionInfo.h"
#include <elf.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#ifndef VANDREL_FILE_VERSION
#error "The build defines VANDREL_FILE_VERSION"
#endif

// The running program's version resource: NUL-separated name=value strings in a section of its own.
__attribute__((section(".vandrel_version"), used)) static const char kVersionResource[] =
    "FileVersion=" VANDREL_FILE_VERSION "\0ProductName=Vandrel\0ProductVersion=" VANDREL_FILE_VERSION;

namespace {
constexpr const char* SectionName = ".vandrel_version";

[[noreturn]] void Fail(const std::string& File, const std::string& Why) {
  throw Exception("Cannot read the version information of \"" + File + "\": " + Why);
}

template <class T> T At(const std::vector<char>& Data, size_t Offset, const std::string& File) {
  if (Offset > Data.size() || Data.size() - Offset < sizeof(T)) Fail(File, "the file is truncated");
  T v;
  std::memcpy(&v, Data.data() + Offset, sizeof(T));
  return v;
}

// The bytes of the named section; ELF files of this machine's byte order, 32 or 64 bits.
template <class Ehdr, class Shdr>
std::string FindSection(const std::vector<char>& Data, const std::string& File) {
  auto eh = At<Ehdr>(Data, 0, File);
  if (eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0) Fail(File, "no section headers");
  auto section = [&](size_t i) { return At<Shdr>(Data, eh.e_shoff + i * sizeof(Shdr), File); };
  if (eh.e_shstrndx >= eh.e_shnum) Fail(File, "no section names");
  Shdr names = section(eh.e_shstrndx);
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    Shdr sh = section(i);
    if (sh.sh_name >= names.sh_size) continue;
    size_t nameAt = names.sh_offset + sh.sh_name;
    if (nameAt >= Data.size()) Fail(File, "the file is truncated");
    size_t maxLen = std::min<size_t>(Data.size() - nameAt, names.sh_size - sh.sh_name);
    std::string name(Data.data() + nameAt, strnlen(Data.data() + nameAt, maxLen));
    if (name != SectionName) continue;
    if (sh.sh_type == SHT_NOBITS || sh.sh_offset > Data.size() || Data.size() - sh.sh_offset < sh.sh_size)
      Fail(File, "the version resource is damaged");
    return std::string(Data.data() + sh.sh_offset, sh.sh_size);
  }
  Fail(File, "the program has no version resource");
}
}  // namespace

TFileVersionInfo::TFileVersionInfo(TComponent* AOwner) : TComponent(AOwner) {}

void TFileVersionInfo::ReadFileInfo() {
  (void)kVersionResource;
  std::string file = FFileName.empty() ? "/proc/self/exe" : FFileName;
  struct stat st;
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Fail(file, "no such program file");
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "the file cannot be opened");
  std::vector<char> data;
  try {
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    Fail(file, "the file cannot be read");
  }
  if (in.bad()) Fail(file, "the file cannot be read");
  if (data.size() < EI_NIDENT || std::memcmp(data.data(), ELFMAG, SELFMAG) != 0) Fail(file, "not an ELF file");
  const unsigned char order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  if (static_cast<unsigned char>(data[EI_DATA]) != order) Fail(file, "foreign byte order");
  std::string resource;
  switch (data[EI_CLASS]) {
    case ELFCLASS64: resource = FindSection<Elf64_Ehdr, Elf64_Shdr>(data, file); break;
    case ELFCLASS32: resource = FindSection<Elf32_Ehdr, Elf32_Shdr>(data, file); break;
    default: Fail(file, "unknown ELF class");
  }
  FVersionStrings.Clear();
  size_t start = 0;
  while (start < resource.size()) {
    size_t end = resource.find('\0', start);
    if (end == std::string::npos) end = resource.size();
    if (end > start) FVersionStrings.Add(resource.substr(start, end - start));
    start = end + 1;
  }
}
