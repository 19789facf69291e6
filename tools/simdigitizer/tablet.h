// A digitizer tablet as the map editor GRIDLY reads it: in point mode it
// sends one record line "XXXXX,YYYYY,n" and a CR each time a button of the
// puck is pressed, with the puck's position in counts and the button's
// number. A script says where the puck is pressed, with which button and
// when; it can also send any bytes, for the faults of a real line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simdigitizer {

// How a record is written.
struct Format {
  int digits = 5;            // each count padded with zeros to this many digits
  std::string buttonPrefix;  // text in front of the button digit ("AP" gives "APn")
  bool crlf = false;         // end a record with CR LF instead of CR
};

// The record for a press: "01234,02345,0" and its line end.
std::string Record(int x, int y, int button, const Format& format);

struct Event {
  enum Kind { Press, Raw } kind = Press;
  double at = -1;     // seconds from the start; below 0: `after` the event before
  double after = 0;
  int x = 0, y = 0, button = 0;  // Press
  std::string bytes;             // Raw, sent as they stand
};

// A script: one event a line, "#" starts a comment, words in any case.
//   [at T | wait S] press X Y BUTTON   a record at counts X, Y
//   [at T | wait S] raw TEXT           TEXT as bytes, no line end added;
//                                      \r \n \t \\ and \xNN stand for bytes
//   gap S                              the wait before events that give
//                                      neither at nor wait (default 0.5)
// T counts from the start (when the program attached); S from the event
// before. False with a message naming the line for a bad one.
bool ParseScript(std::string_view text, std::vector<Event>& events, std::string& error);
bool LoadScript(const std::string& path, std::vector<Event>& events, std::string& error);

class Tablet {
 public:
  Tablet(std::vector<Event> events, Format format);
  // What the tablet sends by `now`, in seconds from the start.
  std::string Poll(double now);
  bool Done() const { return next_ >= events_.size(); }
  // When the last event that went out was due.
  double LastSent() const { return lastDue_; }

 private:
  std::vector<Event> events_;
  Format format_;
  size_t next_ = 0;
  double lastDue_ = 0;
};

}  // namespace simdigitizer
