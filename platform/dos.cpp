#include "platform/dos.h"

#include "platform/clock.h"
#include "platform/serial.h"

namespace pc {

struct Dos::File {};

Dos::Dos(ErrorTrap& trap, Clock& clock, std::filesystem::path root, std::filesystem::path programDir)
    : trap_(trap), clock_(clock), root_(std::move(root)), programDir_(std::move(programDir)) {}

Dos::~Dos() = default;

std::filesystem::path Dos::HostPath(std::string_view dosName) const { return programDir_ / std::string(dosName); }
bool Dos::Open(int, std::string_view, FileMode) { return !trap_.Run([] { return err::kFileNotFound; }) && false; }
bool Dos::OpenCom(int, std::string_view) { return false; }
void Dos::AttachPort(int com, SerialPort* port) { ports_[static_cast<size_t>(com)] = port; }
SerialPort* Dos::Port(int com) const { return ports_[static_cast<size_t>(com)]; }
SerialPort* Dos::PortOf(int) const { return nullptr; }
bool Dos::IsOpen(int) const { return false; }
void Dos::Close(int) {}
void Dos::CloseAll() {}
bool Dos::LineInput(int, std::string&) { return false; }
bool Dos::ComLineInput(int, std::string&, double) { return false; }
bool Dos::InputItem(int, std::string&) { return false; }
bool Dos::InputNumber(int, double&) { return false; }
bool Dos::Eof(int) { return true; }
bool Dos::Print(int, std::string_view) { return false; }
bool Dos::PrintLine(int, std::string_view) { return false; }
bool Dos::WriteItems(int, const std::vector<std::string>&) { return false; }
std::string Dos::WriteText(std::string_view text) { return "\"" + std::string(text) + "\""; }
bool Dos::Kill(std::string_view) { return false; }
bool Dos::Name(std::string_view, std::string_view) { return false; }
bool Dos::MkDir(std::string_view) { return false; }
bool Dos::Exists(std::string_view) const { return false; }
std::vector<std::string> Dos::Files(std::string_view) const { return {}; }
int Dos::Shell(std::string_view) { return 0; }
bool Dos::SaveWhole(int, std::string_view, const std::function<void()>&) { return false; }

}  // namespace pc
