#include "ToolkitCatalogue.h"
#include <gettext-po.h>
#include <sys/stat.h>
#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>
#include "TObject.h"
#include "ToolkitStrings.h"

namespace {
// libgettextpo reports problems through callbacks that must not return on a fatal error, so a
// fatal error jumps back to the reading call; only plain C data lives across that jump.
std::jmp_buf gFatal;
char gFirstError[512];
int gErrors = 0;

void NoteError(int Severity, const char* Message) {
  if (Severity == PO_SEVERITY_WARNING) return;
  if (gErrors++ == 0) {
    std::snprintf(gFirstError, sizeof gFirstError, "%s", Message ? Message : "");
  }
  if (Severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(gFatal, 1);
}

void XError(int Severity, po_message_t, const char*, size_t, size_t, int, const char* Message) {
  NoteError(Severity, Message);
}

void XError2(int Severity, po_message_t, const char*, size_t, size_t, int, const char* Message1, po_message_t,
             const char*, size_t, size_t, int, const char*) {
  NoteError(Severity, Message1);
}

const po_xerror_handler kHandler = {XError, XError2};

po_file_t ReadCatalogue(const char* Path) {
  gErrors = 0;
  gFirstError[0] = '\0';
  if (setjmp(gFatal) != 0) return nullptr;
  return po_file_read(Path, &kHandler);
}
}  // namespace

void TranslateToolkitStrings(const std::string& PoFile) {
  struct stat st;
  if (stat(PoFile.c_str(), &st) != 0) return;
  po_file_t file = ReadCatalogue(PoFile.c_str());
  if (!file || gErrors > 0) {
    if (file) po_file_free(file);
    throw Exception("The catalogue \"" + PoFile + "\" cannot be read: " + gFirstError);
  }
  // Collect first, apply afterwards: a catalogue is taken whole or not at all.
  std::vector<std::pair<std::string, std::string>> translations;
  for (const char* const* domain = po_file_domains(file); *domain; ++domain) {
    po_message_iterator_t it = po_message_iterator(file, *domain);
    while (po_message_t m = po_next_message(it)) {
      const char* id = po_message_msgid(m);
      const char* str = po_message_msgstr(m);
      if (!id || !*id || !str || !*str || po_message_is_obsolete(m) || po_message_is_fuzzy(m) ||
          po_message_msgid_plural(m))
        continue;
      translations.emplace_back(id, str);
    }
    po_message_iterator_free(it);
  }
  po_file_free(file);
  for (const auto& [original, translation] : translations) ToolkitStrings::SetText(original, translation);
}
