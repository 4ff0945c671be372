// Where the printer's bytes go. A print run (one side, both sides, the alignment line, a line
// feed) is framed by BeginRun and EndRun; BeginSide marks where side one or side two starts, so
// that a page renderer can start a new page and apply that side's offsets. Write failures are
// thrown as PlatformError 25 (the destination cannot be opened or written) or 27 (it is full).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vedo {

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    virtual void BeginRun() {}
    virtual void BeginSide(int /*side 1 or 2*/) {}
    virtual void Write(std::string_view bytes) = 0;  // code page 437 bytes, lines end in CR LF
    virtual void EndRun() {}
};

// Keeps every byte in memory (tests, benchmarks).
class MemorySink : public PrinterSink {
public:
    void BeginRun() override { ++runs; }
    void BeginSide(int side) override { sides += static_cast<char>('0' + side); }
    void Write(std::string_view b) override { bytes.append(b); }
    std::string bytes;
    std::string sides;  // "1", "12", ...
    int runs = 0;
};

}  // namespace vedo
