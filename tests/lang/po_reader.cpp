/*
 * Reads a PO file line by line. A keyword line sets part to the string being filled, and quoted
 * lines after it append to that string. Places and the fuzzy flag stand before their entry, so
 * they wait in nextPlaces and nextFuzzy until its msgctxt or msgid arrives. Any line it does not
 * know, plural forms included, throws.
 */
#include "lang/po_reader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace torvak::test {
namespace {

std::string unquoted(const std::string& quoted) {
  // The outermost quotes are the limits, so an escaped quote inside the string does not end it.
  const auto first = quoted.find('"');
  const auto last = quoted.rfind('"');
  if (first == std::string::npos || last == first) throw std::runtime_error("no string: " + quoted);
  std::string text;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (quoted[i] != '\\') {
      text += quoted[i];
      continue;
    }
    // Steps over the backslash; apart from n and t, the character after it stands for itself.
    const char escaped = quoted[++i];
    text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return text;
}

}  // namespace

std::vector<PoEntry> readPoFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::vector<PoEntry> entries;
  PoEntry entry;
  std::string* part = nullptr;
  bool inText = false;
  bool nextFuzzy = false;
  std::vector<std::string> nextPlaces;
  // Stores an entry only once its msgstr was seen and its id is not empty, then resets the state.
  // With part null, a stray quoted line throws.
  const auto finish = [&] {
    if (inText && !entry.id.empty()) entries.push_back(entry);
    entry = PoEntry{};
    part = nullptr;
    inText = false;
  };
  for (std::string line; std::getline(file, line);) {
    // Obsolete entries are skipped before the general test for '#', so they do not end the current
    // entry.
    if (line.rfind("#~", 0) == 0) continue;
    if (line.rfind("#:", 0) == 0) {
      if (inText) finish();
      // "src/a.cpp:12 src/b.js:3" gives "src/a.cpp" and "src/b.js".
      std::istringstream places(line.substr(2));
      for (std::string place; places >> place;)
        nextPlaces.push_back(place.substr(0, place.find(':')));
      continue;
    }
    if (line.rfind("#,", 0) == 0) {
      finish();
      nextFuzzy = line.find("fuzzy") != std::string::npos;
      continue;
    }
    if (line.empty() || line[0] == '#') {
      if (inText) finish();
      continue;
    }
    if (line.rfind("msgctxt ", 0) == 0 || line.rfind("msgid ", 0) == 0) {
      if (inText) finish();
      // With a context this runs twice for one entry, at msgctxt and at msgid. The second time
      // nothing is waiting, so the flag and the places already taken must be kept.
      entry.fuzzy = entry.fuzzy || nextFuzzy;
      nextFuzzy = false;
      if (!nextPlaces.empty()) entry.places = std::move(nextPlaces);
      nextPlaces.clear();
      // The fourth letter tells msgctxt from msgid.
      part = line[3] == 'c' ? &entry.context : &entry.id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      part = &entry.text;
      inText = true;
    } else if (line[0] != '"' || part == nullptr) {
      throw std::runtime_error("cannot read: " + line);
    }
    *part += unquoted(line);
  }
  // No later line closes the last entry.
  finish();
  return entries;
}

}  // namespace torvak::test
