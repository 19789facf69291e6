// The call-prefix table: its source list (prefix, latitude, longitude,
// name a line) turned into the records the program reads ("PREFIX,LAT,LON"
// sorted by prefix, ended by "END,0,0"), and the check of a table's order.
#pragma once

#include <string>
#include <vector>

namespace dxcalls {

struct Prefix {
  std::string key;  // 1 to 3 characters
  int lat = 0, lon = 0;  // whole degrees, north and west positive
  std::string name;
  int line = 0;  // in the source list
};

// The source list's lines (";" starts a comment line) as prefixes, in the
// order given. Errors (one text a line) for lines that cannot be read.
std::vector<Prefix> ReadSource(const std::string& text, std::vector<std::string>& errors);
// The key as the program compares it: padded with blanks to 3 characters.
std::string SortKey(const std::string& key);
// The table text: the prefixes sorted by their keys, one record a line,
// then the END record. Errors for keys given twice.
std::string BuildTable(std::vector<Prefix> prefixes, std::vector<std::string>& errors);
// What is wrong with a table: records that cannot be read, keys out of
// order or given twice, a missing END, records after it.
std::vector<std::string> CheckTable(const std::string& table);

}  // namespace dxcalls
