/*
 * Supplies the do-nothing presenter of a headless run and passes a window request to OpenWindow at
 * its default size.
 */
#include "platform/presenter.h"

namespace pc {

namespace {
class HeadlessPresenter final : public Presenter {
 public:
  void Pump(Screen&, Input&) override {}
};
}  // namespace

std::unique_ptr<Presenter> MakeHeadlessPresenter() { return std::make_unique<HeadlessPresenter>(); }

std::unique_ptr<Presenter> MakeWindowPresenter(const std::string& title) { return OpenWindow(title); }

}  // namespace pc
