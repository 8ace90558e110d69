/*
 * Reads the version resource of an ELF program file, by default the running program through
 * /proc/self/exe, and splits it into its name=value strings. TProgramFile checks every read
 * against the size taken when opened, FindSection walks the section headers in the 32- or 64-bit
 * layout and finds the section by its name in the section-name table, and ReadFileInfo checks the
 * identification bytes, picks the layout and fills FVersionStrings. Each check that fails throws
 * an Exception naming the file and the reason.
 */
#include "TFileVersionInfo.h"
#include <elf.h>
#include <sys/stat.h>
#include <cstdint>
#include <cstring>
#include <fstream>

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

// Reads the parts of a program file that it asks for; a part beyond the end fails.
class TProgramFile {
public:
  explicit TProgramFile(const std::string& Name) : FName(Name) {
    struct stat st;
    if (stat(Name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Fail(Name, "no such program file");
    FSize = static_cast<std::uint64_t>(st.st_size);
    FIn.open(Name, std::ios::binary);
    if (!FIn) Fail(Name, "the file cannot be opened");
  }
  const std::string& Name() const { return FName; }
  std::string Bytes(std::uint64_t Offset, std::uint64_t Count) {
    // Written as a subtraction so that a huge Count from a damaged header cannot wrap around: with
    // FSize 100 and Offset 10, a Count of 91 fails.
    if (Offset > FSize || FSize - Offset < Count) Fail(FName, "the file is truncated");
    std::string b(Count, '\0');
    // An earlier read that hit the end leaves the stream's fail state set, and seekg would then do
    // nothing.
    FIn.clear();
    FIn.seekg(static_cast<std::streamoff>(Offset));
    if (Count && !FIn.read(b.data(), static_cast<std::streamsize>(Count))) Fail(FName, "the file cannot be read");
    return b;
  }
  template <class T> T At(std::uint64_t Offset) {
    std::string b = Bytes(Offset, sizeof(T));
    T v;
    std::memcpy(&v, b.data(), sizeof(T));
    return v;
  }

private:
  std::string FName;
  std::uint64_t FSize = 0;
  std::ifstream FIn;
};

// The bytes of the named section; ELF files of this machine's byte order, 32 or 64 bits.
template <class Ehdr, class Shdr> std::string FindSection(TProgramFile& File) {
  auto eh = File.At<Ehdr>(0);
  // A different entry size means the headers are not of this layout.
  if (eh.e_shentsize != sizeof(Shdr) || eh.e_shnum == 0) Fail(File.Name(), "no section headers");
  if (eh.e_shstrndx >= eh.e_shnum) Fail(File.Name(), "no section names");
  auto section = [&](std::uint64_t i) { return File.At<Shdr>(eh.e_shoff + i * sizeof(Shdr)); };
  Shdr names = section(eh.e_shstrndx);
  std::string table = File.Bytes(names.sh_offset, names.sh_size);
  for (std::uint64_t i = 0; i < eh.e_shnum; ++i) {
    Shdr sh = section(i);
    // The string's own terminator ends a last name that has no NUL inside the table, so strcmp
    // stays within it.
    if (sh.sh_name >= table.size() || std::strcmp(table.c_str() + sh.sh_name, SectionName) != 0) continue;
    // Such a section has no bytes in the file, so its offset and size describe nothing to read.
    if (sh.sh_type == SHT_NOBITS) Fail(File.Name(), "the version resource is damaged");
    return File.Bytes(sh.sh_offset, sh.sh_size);
  }
  Fail(File.Name(), "the program has no version resource");
}
}  // namespace

TFileVersionInfo::TFileVersionInfo(TComponent* AOwner) : TComponent(AOwner) {}

void TFileVersionInfo::ReadFileInfo() {
  (void)kVersionResource;
  TProgramFile file(FFileName.empty() ? "/proc/self/exe" : FFileName);
  std::string ident;
  try {
    ident = file.Bytes(0, EI_NIDENT);
  } catch (const Exception&) {
    Fail(file.Name(), "not an ELF file");
  }
  if (ident.compare(0, SELFMAG, ELFMAG) != 0) Fail(file.Name(), "not an ELF file");
  const unsigned char order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  // Headers are copied byte for byte into host structs, so only the host's byte order can be read.
  if (static_cast<unsigned char>(ident[EI_DATA]) != order) Fail(file.Name(), "foreign byte order");
  std::string resource;
  switch (ident[EI_CLASS]) {
    case ELFCLASS64: resource = FindSection<Elf64_Ehdr, Elf64_Shdr>(file); break;
    case ELFCLASS32: resource = FindSection<Elf32_Ehdr, Elf32_Shdr>(file); break;
    default: Fail(file.Name(), "unknown ELF class");
  }
  FVersionStrings.Clear();
  size_t start = 0;
  while (start < resource.size()) {
    size_t end = resource.find('\0', start);
    if (end == std::string::npos) end = resource.size();
    // Empty strings are skipped: "A\0\0B\0" gives "A" and "B".
    if (end > start) FVersionStrings.Add(resource.substr(start, end - start));
    start = end + 1;
  }
}
