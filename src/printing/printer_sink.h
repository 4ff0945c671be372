// Where the printer's bytes go. A print run (one side, both sides, the alignment line, a line
// feed) is framed by BeginRun and EndRun; BeginSide marks where side one or side two starts, so
// that a page renderer can start a new page and apply that side's offsets. Write failures are
// thrown as PlatformError 25 (the destination cannot be opened or written) or 27 (it is full).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vedo {

// How long a destination has not taken the text (a print command that does not read or has not
// finished, a busy device); `over` once it has taken it after all.
struct PrinterWait {
    std::chrono::milliseconds waited{0};
    bool over = false;
};

// What a document made of a run says of itself: its title ("SMITH.RPT, both sides") and when it
// was made (seconds since the epoch; none: no date).
struct DocumentInfo {
    std::string title;  // code page 437, as the program's names are
    std::optional<std::int64_t> created;
    bool operator==(const DocumentInfo&) const = default;
};

class PrinterSink {
  public:
    virtual ~PrinterSink() = default;
    virtual void BeginRun() {}
    virtual void BeginSide(int /*side 1 or 2*/) {}
    virtual void Write(std::string_view bytes) = 0;  // code page 437 bytes, lines end in CR LF
    virtual void EndRun() {}
    // Ends a run that was cut short (F8, F10): a print command is stopped, not waited for.
    virtual void CancelRun() { EndRun(); }

    // Why the blank form that this destination puts under side 1 or 2 (0: a page outside the
    // sides, such as the alignment line) cannot be used; empty when it can, or there is none.
    virtual std::string FormProblem(int /*side*/) { return {}; }
    // The next run goes out without the form of side 1 or 2 (0: side one's, as for FormProblem).
    virtual void LeaveOutFormOnce(int /*side*/) {}
    // The lines of the printer's settings file that this destination passes over, each named
    // once in the sink's life: the ones not named by an earlier call ("printer.dat line 4: ...").
    // A destination that reads no settings file has none.
    virtual std::vector<std::string> NewSetupNotes() { return {}; }

    // What the documents of the runs from now on say of themselves (destinations that make
    // documents; a text stream has no place for it).
    virtual void SetDocumentInfo(const DocumentInfo& /*info*/) {}
    // The print queue's name for the job the last run was handed to it as ("Office-42"); empty
    // when it was no job of a queue or the queue did not say.
    virtual std::string LastJob() const { return {}; }

    // The code page 437 character that shows what this destination puts on paper for a byte of
    // the text, so that the preview shows what will be printed: the byte itself for a destination
    // that takes the text as it stands.
    virtual std::uint8_t PrintedAs(std::uint8_t cp437) const { return cp437; }

    // Called about every 50 ms for as long as the destination does not take the text (or the
    // helper that makes its document, or reads a form, is at work), and once with `over` when a
    // wait has ended. The program reads keys there: the hook may throw to
    // stop the run (the sink is then left to CancelRun), and a termination asked for from outside
    // proceeds there, so no wait of the printer outlasts it. Without a hook the sink waits.
    using WaitHook = std::function<void(const PrinterWait&)>;
    void SetWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }

  protected:
    void Waiting(std::chrono::milliseconds waited) {
        if (waitHook_) waitHook_(PrinterWait{waited, false});
    }
    void WaitOver() {
        if (waitHook_) waitHook_(PrinterWait{{}, true});
    }

  private:
    WaitHook waitHook_;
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
