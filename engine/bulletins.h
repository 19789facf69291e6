// Bulletins heard and own bulletins being sent, kept in BltnList in code
// order of the whole line, one line per sender and bulletin id.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct Bulletins {
  basic::Single NewBltnFlag = 0;  // a bulletin was added or replaced; the page clears it
  // TIMER time of the last "QST" alert; far enough back that the first sounds.
  basic::Single LastQstTime = -11;
};

// The 12-character key: the call (at most 9), ">", then the tag.
std::string BulletinKey(const std::string& call, const std::string& addressee);
// Whether the group bulletin to the addressee passes BltnGroups.
bool BulletinGroupAccepted(Program& prog, const std::string& addressee);
// Files a bulletin. `line` holds the message with its text's ":" at p + 10;
// `call` is the sender (trailing blanks allowed), `addressee` "BLN" + id,
// optionally + group name.
void StoreBulletin(Program& prog, const std::string& line, int p, const std::string& call,
                   const std::string& addressee);

}  // namespace qxto
