#include "platform/page_sinks.h"

#include "platform/failure.h"

namespace vedo {

namespace {
struct Unavailable : PrinterSink {
    void Write(std::string_view) override { throw PlatformError(failure::PrinterFault); }
};
}  // namespace

std::unique_ptr<PrinterSink> MakePdfSink(const std::string&) { return std::make_unique<Unavailable>(); }
std::unique_ptr<PrinterSink> MakeLpSink(const std::string&) { return std::make_unique<Unavailable>(); }

}  // namespace vedo
