// `vedo print`: reports printed one after the other through the print menu's layouts and
// destinations, with no terminal: what the screen would have said goes to standard error.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vedo {

enum class Sides { One, Two, Both };

// The names of the reports to print, given one at a time: a run of many reports holds none of
// their names longer than it prints the report.
class ReportNames {
  public:
    virtual ~ReportNames() = default;
    // The next name into `name`; false when there are no more, or when the rest cannot be had
    // (Failure says why).
    virtual bool Next(std::string& name) = 0;
    // Back before the first name, to name them all again once the run is ended; false where they
    // cannot be had again (a pipe).
    virtual bool Rewind() = 0;
    // How many there are, where that is known before they are read.
    virtual std::optional<std::size_t> Count() const = 0;
    // Why the names ended before their end ("cannot be read: ..."); empty when they did not.
    virtual std::string Failure() const { return {}; }
    // Where the names come from, as a failure names it.
    virtual std::string Source() const { return "command line"; }
};

// Names held in a list.
class ListedNames : public ReportNames {
  public:
    explicit ListedNames(std::vector<std::string> names) : names_(std::move(names)) {}
    bool Next(std::string& name) override;
    bool Rewind() override;
    std::optional<std::size_t> Count() const override { return names_.size(); }

  private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

// One name a line from a descriptor, read as they are printed. A carriage return before the line
// end is not part of the name, an empty line is passed over; a line longer than any path the
// system takes ends the names there, as a failure. The descriptor stays the caller's.
class LineNames : public ReportNames {
  public:
    LineNames(int fd, std::string source);
    bool Next(std::string& name) override;
    bool Rewind() override;
    std::optional<std::size_t> Count() const override { return std::nullopt; }
    std::string Failure() const override { return failure_; }
    std::string Source() const override { return source_; }

  private:
    bool Fill();

    int fd_;
    std::string source_;
    long long start_;  // the offset of the first name; -1: the descriptor cannot seek
    std::string buffer_;
    std::size_t at_ = 0;
    bool ended_ = false;
    std::size_t line_ = 0;
    std::string failure_;
};

struct BatchPrint {
    ReportNames* reports = nullptr;
    Sides sides = Sides::Both;
    // As VEDO_PRINTER takes it, plus "pdf:FOLDER/" for one PDF per report named after it.
    std::string destination;
    std::filesystem::path workingDirectory;  // setup.dat and printer.dat; empty: the process's
    bool progress = false;                   // a progress line (standard error is a terminal)
    // Where a destination "-" (the text) or "pdf:-" (the PDF) goes; none: they are files so named.
    std::ostream* standardOutput = nullptr;
};

// Prints every report; a report that fails is named with its reason and the others go on.
// 0 when all printed, 1 when any failed.
int PrintReports(const BatchPrint& job, std::ostream& err);

}  // namespace vedo
