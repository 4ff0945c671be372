// The ways the tests of the section screens set up a program as start-up leaves it and enter a
// screen directly, without reading the installation's data files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---- Screens A to H ----------------------------------------------------------------------------

// A program as start-up leaves it with DEFAULT.RPT in memory, made without start-up's data
// files so that these tests hold whatever the installed files contain: ratings of 2, the
// standard traps, the key line shown.
struct SectionScreen : Scenario {
    SectionScreen() : Scenario(false) {
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        for (std::size_t i = 1; i <= 12; ++i) p.report.NeighborhoodRating[i] = 2;
        p.CurrentFileName = "DEFAULT.RPT";
        InstallGeneralErrorHandler(p);
        StandardKeyLabels(p.ui);
        p.ui.console.Keys().shown = true;
        p.ui.console.Color(7, 1, 1);
    }
    // Enters section n (1 = A) as the selector does, and runs until the keys run out.
    bool Open(int n) {
        p.CurrentSection = n;
        return Run(Destination::ToSection(n));
    }
    // The selector's box and the letter it offers, once a screen has ended.
    std::string Offer() const { return At(12, 29, 27); }
    void Enters(int n) {
        for (int i = 0; i < n; ++i) Enter();
    }
};

inline std::string Offering(char letter) {
    return std::string("[") + letter + "]    Enter Report Section";
}
inline std::string Under(int n) {
    return std::string(static_cast<std::size_t>(n), '_');
}

// ---- Screens I to R ----------------------------------------------------------------------------

inline int SectionNumber(char letter) {
    return letter - 'A' + 1;
}

// Puts the program where the section selector leaves it and runs section `letter` until the key
// script runs out. Afterwards the selector (if reached) offers the next letter.
inline bool RunScreen(Scenario& s, char letter) {
    Program& p = s.p;
    p.BlankLine = std::string(79, ' ');
    p.BarString = std::string(10, '|');
    p.CurrentFileName = "DEFAULT.RPT";
    StandardKeyLabels(p.ui);
    InstallGeneralErrorHandler(p);
    p.ui.console.Color(7, 1, 1);
    p.CurrentSection = SectionNumber(letter);
    return s.Run(Destination::ToSection(SectionNumber(letter)));
}

// The screen ended normally: the selector's "next" entry ran and offers the following letter.
inline void ExpectSelectorOffers(const Scenario& s, char next) {
    EXPECT_EQ(s.p.CurrentSection, SectionNumber(next));
    EXPECT_EQ(s.At(12, 29, 3), std::string("[") + next + "]");
}

// ---- Screens S to Y ----------------------------------------------------------------------------

// A program as start-up leaves it with a report in memory, without reading the installation's
// data files: the screens here depend on none of them.
struct Desk : Scenario {
    explicit Desk(std::string fileName = "TEST.RPT") : Scenario(false) {
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        p.CurrentFileName = std::move(fileName);
        p.report.PropertyRightsCode = 1;
        p.report.SubjectMarketColumn[4] = p.BarString;
        p.report.SubjectMarketColumn[5] = p.BarString;
        p.ui.console.Color(7, 1, 1);
        p.ui.console.Clear();
        StandardKeyLabels(p.ui);
        InstallGeneralErrorHandler(p);
    }

    Desk& Type(std::string_view text) {
        Scenario::Type(text);
        return *this;
    }
    Desk& Enter() {
        Scenario::Enter();
        return *this;
    }
    Desk& Esc() {
        Scenario::Esc();
        return *this;
    }
    Desk& Ext(std::uint8_t scan) {
        Scenario::Ext(scan);
        return *this;
    }
    Desk& F(int n) {
        Scenario::F(n);
        return *this;
    }

    // Each entry typed and ended with Enter.
    Desk& Lines(std::initializer_list<std::string_view> entries) {
        for (std::string_view e : entries) Type(e).Enter();
        return *this;
    }
    Desk& Blank(int count) {
        for (int i = 0; i < count; ++i) Enter();
        return *this;
    }

    Report& r() { return p.report; }
};

}  // namespace vedo::test
