// Scenario tests: a program on the headless backend in a scratch working directory that holds
// the installed data files, driven by a key script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "console/headless.h"
#include "program/program.h"

namespace vedo::test {

std::filesystem::path MakeScratchDirectory();
// Copies the shipped data files as the build makes them (screens, setup.dat, vedo.def,
// DEFAULT.RPT), never what a run of the program left in its run folder.
void CopyRunFiles(const std::filesystem::path& to);
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// The failure code `f` throws as a PlatformError; 0 when it throws none.
int FailureCode(const std::function<void()>& f);

struct Scenario {
    explicit Scenario(bool withRunFiles = true);
    ~Scenario();

    std::filesystem::path dir;
    HeadlessBackend io;
    Program p;

    Scenario& Type(std::string_view text) {
        io.Type(text);
        return *this;
    }
    Scenario& Enter() {
        io.Press(Key::Char(13));
        return *this;
    }
    Scenario& Esc() {
        io.Press(Key::Char(27));
        return *this;
    }
    Scenario& Ext(std::uint8_t scan) {
        io.PressExtended(scan);
        return *this;
    }
    Scenario& F(int n) {
        io.PressExtended(static_cast<std::uint8_t>(58 + (n == 10 ? 10 : n)));
        return *this;
    }

    // Runs the dispatch loop from `from` until the key script runs out (true) or the program
    // ends (false).
    bool Run(Destination from = Destination::To(Place::Startup));

    // Screen reading.
    std::string Row(int row) const { return p.ui.console.RowText(row); }
    std::string At(int row, int column, int count) const {
        return p.ui.console.RowText(row, column, count);
    }
    int Fg(int row, int column) const { return p.ui.console.CellForeground(row, column); }
    int Bg(int row, int column) const { return p.ui.console.CellBackground(row, column); }
    std::string Screen() const;  // all 25 rows, one per line
    bool ScreenHas(std::string_view text) const { return Screen().find(text) != std::string::npos; }
    int TonesOf(int hz) const;
};

// The screens the user saw before each key was read.
struct Snapshots {
    explicit Snapshots(Scenario& s) {
        s.io.beforeKey = [this](const Console& c) { shots.push_back(c); };
    }
    std::vector<Console> shots;
};

}  // namespace vedo::test
