// A program at the main menu with a report in memory and a printer destination that keeps the
// bytes, for the tests of the print menu and the preview.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/frame.h"
#include "printing/printer_sink.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

// A destination that keeps the bytes and can press a key once a number of lines has gone out,
// which is how the user's F8 lands in the middle of a run.
struct WatchingSink : MemorySink {
    HeadlessBackend* io = nullptr;
    int pressAfterLines = -1;
    Key key{};
    int ends = 0;
    void Write(std::string_view b) override {
        MemorySink::Write(b);
        if (pressAfterLines >= 0 && Lines() == pressAfterLines) {
            io->Press(key);
            pressAfterLines = -1;
        }
    }
    void EndRun() override { ++ends; }
    int Lines() const {
        int n = 0;
        for (std::size_t i = bytes.find("\r\n"); i != std::string::npos;
             i = bytes.find("\r\n", i + 2))
            ++n;
        return n;
    }
};

// A program at the main menu with a report in memory (rights code `rights`), independent of the
// installed settings, definitions and default report.
struct PrintScenario : Scenario {
    WatchingSink* sink = nullptr;

    explicit PrintScenario(float rights = 1) {
        Console& con = p.ui.console;
        EXPECT_TRUE(con.LoadImage(1, ReadBytes(dir / "menu1.scr")));
        EXPECT_TRUE(con.LoadImage(2, ReadBytes(dir / "menu2.scr")));
        EXPECT_TRUE(con.LoadImage(3, ReadBytes(dir / "HELP.SCR")));
        con.Keys().shown = true;
        StandardKeyLabels(p.ui);
        InstallGeneralErrorHandler(p);
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        p.CurrentFileName = "SMITH.RPT";
        p.report.PropertyRightsCode = rights;
        p.report.SubjectText[5] = "12 Oak Lane";
        auto memory = std::make_unique<WatchingSink>();
        memory->io = &io;
        sink = memory.get();
        p.printerSink = std::move(memory);
    }
    bool RunFromMainMenu() { return Run(Destination::To(Place::MainMenu)); }
    bool AtPrintMenu() const { return ScreenHas("P R I N T   M E N U"); }
    bool AtMainMenu() const { return ScreenHas("M A I N   M E N U"); }
};

}  // namespace vedo::test
