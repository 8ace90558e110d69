#include "ToolkitCatalogue.h"
#include <gettext-po.h>
#include <glib.h>
#include <sys/stat.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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

// The character set that a domain's header names; UTF-8 when it names none.
std::string Charset(po_file_t File, const char* Domain) {
  std::string charset = "UTF-8";
  const char* header = po_file_domain_header(File, Domain);
  if (char* type = header ? po_header_field(header, "Content-Type") : nullptr) {
    std::string t = type;
    std::free(type);
    size_t at = t.find("charset=");
    if (at != std::string::npos) {
      std::string c = t.substr(at + 8, t.find_first_of(" ;", at + 8) - (at + 8));
      if (!c.empty() && c != "CHARSET") charset = c;
    }
  }
  std::free(const_cast<char*>(header));  // the library hands out a copy
  return charset;
}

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
  std::string failure;
  for (const char* const* domain = po_file_domains(file); *domain && failure.empty(); ++domain) {
    // Our texts are UTF-8; a catalogue in another character set is converted.
    std::string charset = Charset(file, *domain);
    bool utf8 = g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0;
    po_message_iterator_t it = po_message_iterator(file, *domain);
    while (po_message_t m = po_next_message(it)) {
      const char* id = po_message_msgid(m);
      const char* str = po_message_msgstr(m);
      if (!id || !*id || !str || !*str || po_message_is_obsolete(m) || po_message_is_fuzzy(m) ||
          po_message_msgid_plural(m))
        continue;
      std::string text = str;
      if (!utf8) {
        gchar* converted = g_convert(str, -1, "UTF-8", charset.c_str(), nullptr, nullptr, nullptr);
        if (!converted) {
          failure = "its texts are not in the character set " + charset;
          break;
        }
        text = converted;
        g_free(converted);
      }
      if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        failure = "its texts are not valid UTF-8";
        break;
      }
      translations.emplace_back(id, text);
    }
    po_message_iterator_free(it);
  }
  po_file_free(file);
  if (!failure.empty()) throw Exception("The catalogue \"" + PoFile + "\" cannot be read: " + failure);
  for (const auto& [original, translation] : translations) ToolkitStrings::SetText(original, translation);
}

void RestoreToolkitStrings() {
  for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) ToolkitStrings::SetText(*o, *o);
}
