#include "platform/printer.h"

namespace pc {

namespace {
class NoPrinter final : public Printer {
 public:
  int Print(std::string_view) override { return 0; }
  void OutData(int value) override { data_ = value & 0xFF; }
  int InData() override { return data_; }

 private:
  int data_ = 0;
};
}  // namespace

std::unique_ptr<Printer> MakePrinter(const PlatformSettings&) { return std::make_unique<NoPrinter>(); }

}  // namespace pc
