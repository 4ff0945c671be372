// The backend for tests: keys come from a script, tones and beeps are recorded, nothing is drawn.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace vedo {

struct ToneRecord {
    int hz;
    int ticks;
    friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
};

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend() = default;

    // Appends keys to the script.
    void Type(std::string_view text);  // one key per character
    void Press(Key key) { script_.push_back(key); }
    void PressExtended(std::uint8_t scan) { script_.push_back(Key::Extended(scan)); }
    std::size_t KeysLeft() const { return script_.size(); }
    std::size_t KeysRead() const { return keysRead_; }

    void Present(const Console&) override { ++presents_; }
    std::optional<Key> PeekKey(const Console&) override;
    Key ReadKey(const Console&) override;
    void Tone(int hz, int ticks) override { tones_.push_back({hz, ticks}); }
    void Beep() override { ++beeps_; }
    void Idle(const Console&, int steps) override { idled_ += steps; }
    void RunShell() override { ++shells_; }

    // Called with the console just before each key is read, so a test can look at the screen
    // the user saw at that moment.
    std::function<void(const Console&)> beforeKey;

    const std::vector<ToneRecord>& Tones() const { return tones_; }
    void ClearTones() { tones_.clear(); }
    int Beeps() const { return beeps_; }
    int Shells() const { return shells_; }
    long Idled() const { return idled_; }
    long Presents() const { return presents_; }

  private:
    std::deque<Key> script_;
    std::size_t keysRead_ = 0;
    std::vector<ToneRecord> tones_;
    int beeps_ = 0;
    int shells_ = 0;
    long idled_ = 0;
    long presents_ = 0;
};

}  // namespace vedo
