#include "platform/speaker.h"

namespace pc {

namespace {
class SilentSpeaker final : public Speaker {
 public:
  void Sound(double, double) override {}
  void Beep() override {}
  double Pending() override { return 0; }
};
}  // namespace

std::unique_ptr<Speaker> MakeSpeaker(const PlatformSettings&, Clock&) { return std::make_unique<SilentSpeaker>(); }

}  // namespace pc
