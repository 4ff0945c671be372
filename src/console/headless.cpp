/*
 * Plays scripted keys in order: peeking leaves the front key in place, reading takes it off.
 */
#include "console/headless.h"

namespace vedo {

void HeadlessBackend::Type(std::string_view text) {
    for (char c : text) script_.push_back(Key::Char(static_cast<std::uint8_t>(c)));
}

std::optional<Key> HeadlessBackend::PeekKey(const Console&) {
    if (script_.empty()) return std::nullopt;
    return script_.front();
}

Key HeadlessBackend::ReadKey(const Console& console) {
    // Runs before the test for an empty script, so the hook can still add keys.
    if (beforeKey) beforeKey(console);
    if (script_.empty()) throw ScriptExhausted();
    const Key k = script_.front();
    script_.pop_front();
    ++keysRead_;
    return k;
}

}  // namespace vedo
