/*
 * Parses a source list into prefixes, writes them out as table text, and checks such text again
 * from scratch. ReadSource and BuildTable append to the caller's error list, so one run can report
 * faults from both; they leave out the entries they refuse and still return the rest. CheckTable
 * shares no state with them and works on text alone, so it can judge a table from elsewhere. All
 * ordering and duplicate tests go through SortKey.
 */
#include "dxcalls.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace dxcalls {

namespace {

bool KeyCharacter(char c) {
  return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '#' ||
         c == '*';
}

bool ValidKey(const std::string& key) {
  // END has the form of a key, but CheckTable would take it for the closing record, so it is
  // refused as a prefix.
  return !key.empty() && key.size() <= 3 && key != "END" && std::all_of(key.begin(), key.end(), KeyCharacter);
}

bool ReadInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    return false;
  }
  // The whole text must be used up: for "12.5" stoi stops after 2 of 4 characters, so it fails.
  // Text without digits and overflow throw, and end in the catch.
  return used == text.size();
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

}  // namespace

std::string SortKey(const std::string& key) { return (key + "   ").substr(0, 3); }

std::vector<Prefix> ReadSource(const std::string& text, std::vector<std::string>& errors) {
  std::vector<Prefix> out;
  int n = 0;
  for (const std::string& l : Lines(text)) {
    ++n;
    // Skipped lines are counted too, so the numbers in messages match the source list.
    if (l.empty() || l[0] == ';') continue;
    std::istringstream in(l);
    Prefix p;
    std::string lat, lon;
    in >> p.key >> lat >> lon;
    std::getline(in >> std::ws, p.name);
    p.line = n;
    if (!ValidKey(p.key)) {
      errors.push_back(At(n) + "the prefix \"" + p.key + "\" is not 1 to 3 of A-Z, 0-9, # and *");
    } else if (!ReadInt(lat, p.lat) || !ReadInt(lon, p.lon) || p.lat < -90 || p.lat > 90 || p.lon < -180 ||
               p.lon > 180) {
      errors.push_back(At(n) + "the position is not whole degrees of latitude and longitude");
    } else {
      out.push_back(p);
    }
  }
  return out;
}

std::string BuildTable(std::vector<Prefix> prefixes, std::vector<std::string>& errors) {
  std::stable_sort(prefixes.begin(), prefixes.end(),
                   [](const Prefix& a, const Prefix& b) { return SortKey(a.key) < SortKey(b.key); });
  std::string table;
  for (size_t i = 0; i < prefixes.size(); ++i) {
    const Prefix& p = prefixes[i];
    if (i > 0 && SortKey(prefixes[i - 1].key) == SortKey(p.key)) {
      errors.push_back(At(p.line) + "the prefix " + p.key + " is given twice (also line " +
                       std::to_string(prefixes[i - 1].line) + ")");
      continue;
    }
    table += p.key + "," + std::to_string(p.lat) + "," + std::to_string(p.lon) + "\n";
  }
  return table + "END,0,0\n";
}

std::vector<std::string> CheckTable(const std::string& table) {
  std::vector<std::string> errors;
  std::string last;
  bool ended = false;
  int n = 0;
  for (const std::string& l : Lines(table)) {
    ++n;
    if (ended) {
      errors.push_back(At(n) + "a record after END is never read");
      break;
    }
    // Without a first comma b is npos as well, so one test covers both. In "K,40,100" a is 1 and b
    // is 4, which gives 40 and 100.
    const size_t a = l.find(','), b = a == std::string::npos ? a : l.find(',', a + 1);
    int lat = 0, lon = 0;
    if (b == std::string::npos || !ReadInt(l.substr(a + 1, b - a - 1), lat) || !ReadInt(l.substr(b + 1), lon)) {
      errors.push_back(At(n) + "not a record of prefix, latitude and longitude: " + l);
      continue;
    }
    const std::string key = l.substr(0, a);
    if (key == "END") {
      ended = true;
      continue;
    }
    if (!ValidKey(key)) {
      errors.push_back(At(n) + "the prefix \"" + key + "\" is not 1 to 3 of A-Z, 0-9, # and *");
      continue;
    }
    // The look-up takes the last prefix not above a call's: the table must
    // rise strictly, or a block would hide the one before it.
    if (!last.empty() && SortKey(key) <= SortKey(last))
      errors.push_back(At(n) + key + " does not come after " + last);
    // Kept even after an order error, so in A, C, B, D only B is reported.
    last = key;
  }
  if (!ended) errors.push_back("the END record is missing");
  return errors;
}

}  // namespace dxcalls
