// The screen writer proved by a terminal emulator: everything the terminal backend sends goes
// into libvterm, and after every frame of whole sessions the emulator's cells (glyph, colours,
// blink) and cursor must be the screen the console holds, and every cell outside the page blank,
// for several terminal types, at several sizes and through resizes. Then the bytes themselves for
// the cases where their number matters, the key reader, and the terminals the program must
// refuse.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "printing/printer_sink.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_screen.h"
#include "tests/support/acceptance_keys.h"
#include "tests/support/harness.h"
#include "tests/support/random_keys.h"

namespace vedo {
namespace {

namespace fs = std::filesystem;

struct TerminalSize {
    int rows = Console::kRows, columns = Console::kColumns;
};

bool TooSmall(TerminalSize size) {
    return size.rows < Console::kRows || size.columns < Console::kColumns;
}

// libvterm (80 x 25 unless told), reading the bytes a terminal would receive.
class Emulator {
  public:
    // Without the alternate screen, the screen full-screen mode leaves stays to be read (and a
    // scroll shows, as lines pushed off the top).
    explicit Emulator(bool alternateScreen = true, TerminalSize size = {})
        : vt_(vterm_new(size.rows, size.columns)), size_(size) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, alternateScreen ? 1 : 0);
        callbacks_.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
            if (prop == VTERM_PROP_CURSORVISIBLE)
                static_cast<Emulator*>(user)->cursorVisible_ = val->boolean != 0;
            return 1;
        };
        callbacks_.sb_pushline = [](int, const VTermScreenCell*, void* user) {
            ++static_cast<Emulator*>(user)->scrolled_;
            return 1;
        };
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void Feed(const std::string& bytes) {
        if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    }
    // The window resized, as a user does it: what the terminal keeps of its cells is its own
    // business, and lines it pushes off the top for a smaller primary screen are no scroll of
    // the program's.
    void Resize(TerminalSize size) {
        const int scrolled = scrolled_;
        vterm_set_size(vt_, size.rows, size.columns);
        scrolled_ = scrolled;
        size_ = size;
    }
    TerminalSize Size() const { return size_; }

    VTermScreenCell Cell(int row, int column) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        return cell;
    }
    bool CursorVisible() const { return cursorVisible_; }
    VTermPos Cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    int Scrolled() const { return scrolled_; }

  private:
    VTerm* vt_;
    TerminalSize size_;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool cursorVisible_ = true;
    int scrolled_ = 0;
};

int ColorNumber(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;  // a colour by RGB: never sent
}

std::string Describe(const CellLook& look) {
    std::ostringstream s;
    s << "U+" << std::hex << static_cast<unsigned>(look.glyph) << std::dec << " fg " << int(look.fg)
      << " bg " << int(look.bg) << (look.bold ? " bold" : "") << (look.blink ? " blink" : "")
      << (look.reverse ? " reverse" : "");
    return s.str();
}

CellLook LookOfEmulated(const VTermScreenCell& cell) {
    CellLook look;
    look.glyph = cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
    look.fg = static_cast<std::int8_t>(ColorNumber(cell.fg, true));
    look.bg = static_cast<std::int8_t>(ColorNumber(cell.bg, false));
    look.bold = cell.attrs.bold;
    look.blink = cell.attrs.blink;
    look.reverse = cell.attrs.reverse;
    return look;
}

struct TerminalCase {
    const char* type;
    int utf8;  // 0: a locale without UTF-8 (stand-in characters)
};

std::string CaseName(const testing::TestParamInfo<TerminalCase>& info) {
    std::string name = info.param.type;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + (info.param.utf8 ? "" : "_ascii");
}

// The sizes the terminal takes while the program waits for the key numbered n (from 0, over all
// the runs of a script), one after another; none for most keys.
using ResizeSchedule = std::function<std::vector<TerminalSize>(std::size_t key)>;

// The program on scripted keys; every frame goes through the real terminal backend (into a
// file) and from there into the emulator, which must then show the console's screen on the page
// and nothing anywhere else. The backend asks the emulated terminal for its size as it would ask
// a real one.
class EmulatedSession : public Backend {
  public:
    EmulatedSession(const TerminalCase& terminal, TerminalSize size, std::vector<Key> keys,
                    ResizeSchedule resizes = {}, std::size_t firstKey = 0)
        : script_(keys.begin(), keys.end()),
          resizes_(std::move(resizes)),
          firstKey_(firstKey),
          emulator_(true, size) {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        TerminalOptions options;
        options.in = in_;
        options.out = out_;
        options.terminalType = terminal.type;
        options.ownsProcess = false;
        options.utf8 = terminal.utf8;
        options.size = [this] { return AskedForSize(); };
        backend_.emplace(options);
    }
    ~EmulatedSession() override {
        backend_.reset();
        std::fclose(out_);
        std::fclose(in_);
    }

    void Present(const Console& console) override {
        backend_->Present(console);
        Pump();
        if (failure_.empty()) Check(console);
    }
    std::optional<Key> PeekKey(const Console& console) override {
        Present(console);
        if (script_.empty()) return std::nullopt;
        return script_.front();
    }
    Key ReadKey(const Console& console) override {
        Present(console);
        if (!failure_.empty() || script_.empty()) throw ScriptExhausted();
        if (resizes_) {
            const std::vector<TerminalSize> sizes = resizes_(firstKey_ + keysRead_);
            if (!sizes.empty()) {
                // While the key is awaited: the backend draws at the new size before it comes.
                ++resizes;
                if (console.CursorVisible()) ++resizesInEntry;
                comingSizes_.insert(comingSizes_.end(), sizes.begin(), sizes.end());
                Present(console);
                if (!failure_.empty()) throw ScriptExhausted();
            }
        }
        const Key k = script_.front();
        script_.pop_front();
        ++keysRead_;
        return k;
    }
    void Tone(int, int) override {}
    void Beep() override {}
    void Idle(const Console& console, int) override { Present(console); }
    void RunShell() override {}

    const std::string& Failure() const { return failure_; }
    long FramesChecked() const { return frames_; }
    std::size_t KeysLeft() const { return script_.size(); }
    std::size_t KeysRead() const { return keysRead_; }
    const std::string& Sent() const { return sent_; }

    long resizes = 0, resizesInEntry = 0;

  private:
    std::pair<int, int> AskedForSize() {
        if (!comingSizes_.empty()) {
            // What was sent before the window changed reaches the terminal at its old size.
            Pump();
            if (TooSmall(emulator_.Size()) && failure_.empty() && !ShowsText("Please enlarge it."))
                Fail("at " + SizeText(emulator_.Size()) +
                     " the terminal does not ask to be enlarged");
            emulator_.Resize(comingSizes_.front());
            comingSizes_.pop_front();
        }
        return {emulator_.Size().rows, emulator_.Size().columns};
    }

    static std::string SizeText(TerminalSize size) {
        return std::to_string(size.columns) + " x " + std::to_string(size.rows);
    }

    bool ShowsText(const std::string& text) const {
        const TerminalSize size = emulator_.Size();
        for (int r = 0; r < size.rows; ++r) {
            std::string row;
            for (int c = 0; c < size.columns; ++c) {
                const std::uint32_t ch = emulator_.Cell(r, c).chars[0];
                row += ch > 0 && ch < 128 ? static_cast<char>(ch) : ' ';
            }
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

    void Pump() {
        char buffer[65536];
        for (;;) {
            const ssize_t n = pread(fileno(out_), buffer, sizeof buffer, offset_);
            if (n <= 0) break;
            offset_ += n;
            const std::string bytes(buffer, static_cast<std::size_t>(n));
            sent_ += bytes;
            lastFrame_ = bytes;
            emulator_.Feed(bytes);
        }
    }

    void Fail(const std::string& why) {
        std::ostringstream s;
        s << "frame " << frames_ << " (after key " << firstKey_ + keysRead_ << ", at "
          << SizeText(emulator_.Size()) << "): " << why << "; the frame's bytes: ";
        for (char ch : lastFrame_)
            if (ch == '\033')
                s << "\\e";
            else if (static_cast<unsigned char>(ch) < 32)
                s << '^' << static_cast<char>(ch + 64);
            else
                s << ch;
        failure_ = s.str();
    }

    void Check(const Console& console) {
        ++frames_;
        const ScreenWriter& writer = backend_->Writer();
        const ScreenImage want = ComposeScreen(console);
        const bool cursorShows = console.CursorVisible();
        const int cursorRow = console.CursorRow() - 1, cursorColumn = console.CursorColumn() - 1;
        std::ostringstream why;
        for (int r = 0; r < Console::kRows && why.str().empty(); ++r)
            for (int c = 0; c < Console::kColumns; ++c) {
                const CellLook wanted =
                    writer.LookOf(want[static_cast<std::size_t>(r * Console::kColumns + c)]);
                const CellLook shown = LookOfEmulated(emulator_.Cell(r, c));
                const bool same = writer.SameOnScreen(shown, wanted);
                if (!same) {
                    why << "row " << r + 1 << " column " << c + 1 << ": wanted " << Describe(wanted)
                        << ", the terminal shows " << Describe(shown)
                        << " (the writer takes it to show " << Describe(writer.Shown(r, c)) << ")";
                    break;
                }
            }
        // The writer's own idea of the terminal must be the terminal (an erased cell's
        // foreground it leaves open).
        for (int r = 0; r < Console::kRows && why.str().empty(); ++r)
            for (int c = 0; c < Console::kColumns; ++c) {
                CellLook believed = writer.Shown(r, c);
                CellLook shown = LookOfEmulated(emulator_.Cell(r, c));
                if (believed.fg == -3) shown.fg = -3, shown.bold = believed.bold = false;
                if (!(believed == shown)) {
                    why << "row " << r + 1 << " column " << c + 1
                        << ": the writer takes it to show " << Describe(believed)
                        << ", the terminal shows " << Describe(shown);
                    break;
                }
            }
        // Outside the page every cell is blank, and all of them alike: only a clear of the whole
        // screen reaches them (a blank's foreground shows nowhere).
        const TerminalSize size = emulator_.Size();
        std::optional<CellLook> outside;
        for (int r = 0; r < size.rows && why.str().empty(); ++r)
            for (int c = r < Console::kRows ? Console::kColumns : 0; c < size.columns; ++c) {
                CellLook shown = LookOfEmulated(emulator_.Cell(r, c));
                shown.fg = -1;
                shown.bold = false;
                if (shown.glyph != U' ' || shown.reverse) {
                    why << "row " << r + 1 << " column " << c + 1 << ", outside the page, shows "
                        << Describe(shown);
                    break;
                }
                if (!outside) outside = shown;
                if (!(shown == *outside)) {
                    why << "row " << r + 1 << " column " << c + 1 << ", outside the page, shows "
                        << Describe(shown) << " where the rest outside shows "
                        << Describe(*outside);
                    break;
                }
            }
        if (why.str().empty() && emulator_.Scrolled() > 0) why << "the screen scrolled";
        if (why.str().empty() && cursorShows) {
            const VTermPos at = emulator_.Cursor();
            if (!emulator_.CursorVisible())
                why << "the cursor is hidden";
            else if (at.row != cursorRow || at.col != cursorColumn)
                why << "the cursor is at " << at.row + 1 << "," << at.col + 1 << ", not "
                    << cursorRow + 1 << "," << cursorColumn + 1;
        }
        if (why.str().empty() && !cursorShows && !backend_->Caps().hideCursor.empty() &&
            emulator_.CursorVisible())
            why << "the cursor shows";
        if (!why.str().empty()) Fail(why.str());
    }

    std::deque<Key> script_;
    ResizeSchedule resizes_;
    std::size_t firstKey_ = 0;
    std::deque<TerminalSize> comingSizes_;
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    std::optional<TerminalBackend> backend_;
    Emulator emulator_;
    off_t offset_ = 0;
    std::string sent_, lastFrame_;
    std::string failure_;
    long frames_ = 0;
    std::size_t keysRead_ = 0;
};

// Runs the keys through as many starts of the program as they take (a Quit ends one), each on
// a terminal of its own that starts at `size`, and gives the first frame the emulator showed
// wrong.
struct EmulatedRun {
    std::string failure;
    long frames = 0;
    std::size_t keysLeft = 0;
    long resizes = 0, resizesInEntry = 0;
};

EmulatedRun RunEmulated(const TerminalCase& terminal, TerminalSize size,
                        const std::vector<std::vector<Key>>& runs, const fs::path& dir,
                        const ResizeSchedule& resizes = {}) {
    EmulatedRun result;
    std::size_t keysBefore = 0;
    for (const std::vector<Key>& keys : runs) {
        std::vector<Key> left = keys;
        while (!left.empty() && result.failure.empty()) {
            EmulatedSession session(terminal, size, left, resizes, keysBefore);
            Program p(session, dir);
            p.printerSink = std::make_unique<MemorySink>();
            try {
                RunProgram(p);
            } catch (const ScriptExhausted&) {
            }
            result.failure = session.Failure();
            result.frames += session.FramesChecked();
            result.resizes += session.resizes;
            result.resizesInEntry += session.resizesInEntry;
            keysBefore += session.KeysRead();
            left.erase(left.begin(), left.begin() + static_cast<long>(session.KeysRead()));
            if (session.KeysRead() == 0) break;
        }
        result.keysLeft += left.size();
        if (!result.failure.empty()) break;
    }
    return result;
}

const TerminalCase kTerminals[] = {
    {"xterm-256color", 1}, {"tmux-256color", 1}, {"screen", 1},
    {"linux", 1},          {"xterm", 1},         {"ansi", 1},
    {"vt100", 1},          {"xterm-color", 1},   {"xterm-256color", 0},
};

// The page's own size, one more column (the first where the wrap at the last column is not the
// page's), and the sizes of terminals people use.
const TerminalSize kSizes[] = {{25, 80}, {25, 81}, {30, 100}, {43, 132}, {60, 200}};

// A run folder of its own for each case, removed after it.
template <typename Param>
class InRunFolder : public testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        dir_ = test::MakeScratchDirectory();
        test::CopyRunFiles(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

class TerminalEmulation : public InRunFolder<std::tuple<TerminalCase, TerminalSize>> {
  protected:
    const TerminalCase& Terminal() const { return std::get<0>(GetParam()); }
    TerminalSize Size() const { return std::get<1>(GetParam()); }
};

std::string SizedCaseName(
    const testing::TestParamInfo<std::tuple<TerminalCase, TerminalSize>>& info) {
    const TerminalSize size = std::get<1>(info.param);
    return CaseName({std::get<0>(info.param), info.index}) + "_" + std::to_string(size.columns) +
           "x" + std::to_string(size.rows);
}

TEST_P(TerminalEmulation, EveryFrameOfTheAcceptanceSessionShowsTheConsole) {
    const std::vector<test::RunKeys> runs = test::AcceptanceSessionKeys();
    ASSERT_EQ(runs.size(), 2u) << "the acceptance script gave no two runs of the program";
    const EmulatedRun run = RunEmulated(Terminal(), Size(), runs, dir_);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.keysLeft, 0u) << "the replayed session went astray";
    EXPECT_GT(run.frames, 2000);
}

struct SoakRuns {
    std::uint64_t first, seeds;
    std::size_t count;
};

SoakRuns SoakSettings(std::uint64_t firstSeed) {
    const auto setting = [](const char* name, std::uint64_t otherwise) {
        const char* v = std::getenv(name);
        return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
    };
    return {setting("VEDO_SOAK_FIRST_SEED", firstSeed), setting("VEDO_SOAK_SEEDS", 1),
            setting("VEDO_SOAK_KEYS", 4000)};
}

// One fixed seed in the test command; VEDO_SOAK_FIRST_SEED, VEDO_SOAK_SEEDS and VEDO_SOAK_KEYS
// run others.
TEST_P(TerminalEmulation, EveryFrameOfARandomKeyRunShowsTheConsole) {
    const auto [first, seeds, count] = SoakSettings(20261222);
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        const EmulatedRun run =
            RunEmulated(Terminal(), Size(), {test::RandomKeys(seed, count)}, dir_);
        EXPECT_EQ(run.failure, "") << "seed " << seed;
        EXPECT_GT(run.frames, static_cast<long>(count / 4)) << "seed " << seed;
        if (!run.failure.empty()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalEmulation,
                         testing::Combine(testing::ValuesIn(kTerminals), testing::ValuesIn(kSizes)),
                         SizedCaseName);

class TerminalResizes : public InRunFolder<TerminalCase> {};

// The window resized every 17 keys: bigger, smaller, back to the page's own size, and below it
// (the size message, then a size that fits again), one size after another.
std::vector<TerminalSize> Every17Keys(std::size_t key) {
    static const std::vector<std::vector<TerminalSize>> cycle = {
        {{30, 100}},
        {{25, 81}},
        {{60, 200}},
        {{25, 80}},
        {{43, 132}},
        {{20, 60}, {30, 100}},
        {{25, 80}},
        {{24, 80}, {25, 80}},
        {{25, 79}, {43, 132}},
        {{24, 120}, {60, 200}},
        {{30, 100}, {25, 80}},
        {{26, 80}},
        {{25, 81}},
    };
    if (key == 0 || key % 17 != 0) return {};
    return cycle[(key / 17) % cycle.size()];
}

// The acceptance session through those resizes, most of them in the middle of an entry: every
// frame must be right at the size the terminal has then.
TEST_P(TerminalResizes, EveryFrameOfTheAcceptanceSessionShowsTheConsoleThroughResizes) {
    const std::vector<test::RunKeys> runs = test::AcceptanceSessionKeys();
    ASSERT_EQ(runs.size(), 2u) << "the acceptance script gave no two runs of the program";
    const EmulatedRun run = RunEmulated(GetParam(), {25, 80}, runs, dir_, Every17Keys);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.keysLeft, 0u) << "the replayed session went astray";
    EXPECT_GT(run.resizes, 140);
    EXPECT_GT(run.resizesInEntry, 70) << "too few of the resizes came in the middle of an entry";
}

// The random keys reach the menus, boxes and messages the acceptance session passes quickly.
// (The seeds and keys as in the random-key run above.)
TEST_P(TerminalResizes, EveryFrameOfARandomKeyRunShowsTheConsoleThroughResizes) {
    const auto [first, seeds, count] = SoakSettings(20261223);
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        const EmulatedRun run =
            RunEmulated(GetParam(), {30, 100}, {test::RandomKeys(seed, count)}, dir_, Every17Keys);
        EXPECT_EQ(run.failure, "") << "seed " << seed;
        EXPECT_GT(run.resizes, static_cast<long>(count / 20)) << "seed " << seed;
        if (!run.failure.empty()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalResizes, testing::ValuesIn(kTerminals), CaseName);

// ---- The bytes themselves ------------------------------------------------------------------

TerminalCaps CapsOf(const char* type) {
    const int fd = open("/dev/null", O_RDWR);
    TerminalCaps caps = TerminalCaps::Load(type, fd);
    close(fd);
    return caps;
}

ScreenImage Blank(std::uint8_t attr = 0x07) {
    ScreenImage image;
    image.fill(ScreenCell{' ', attr});
    return image;
}

void Put(ScreenImage& image, int row, int column, std::string_view text, std::uint8_t attr) {
    for (char ch : text)
        image[static_cast<std::size_t>(row * Console::kColumns + column++)] =
            ScreenCell{static_cast<std::uint8_t>(ch), attr};
}

std::string FrameBytes(ScreenWriter& writer, const ScreenImage& image, CursorWanted cursor = {}) {
    std::string out;
    writer.Frame(image, cursor, out);
    return out;
}

// A field of white on red from column 11 to 40 of row 5, the cursor in it.
struct FieldScreen {
    explicit FieldScreen(const char* type) : caps(CapsOf(type)), writer(caps, true) {
        Put(image, 4, 1, "Owner", 0x1E);
        Put(image, 4, 10, std::string(30, ' '), 0x4F);
        FrameBytes(writer, image, {true, 4, 10});
    }
    TerminalCaps caps;
    ScreenWriter writer;
    ScreenImage image = Blank(0x17);
};

TEST(ScreenWriter, ATypedCharacterIsItsGlyphAlone) {
    for (const char* type : {"xterm-256color", "tmux-256color", "screen", "linux", "xterm"}) {
        FieldScreen s(type);
        // The first may have to name the field's colours (the rest of the row was written in
        // others); from then on a key is its glyph.
        Put(s.image, 4, 10, "W", 0x4F);
        const std::string first = FrameBytes(s.writer, s.image, {true, 4, 11});
        EXPECT_EQ(first.back(), 'W') << type;
        EXPECT_LE(first.size(), 9u) << type;
        Put(s.image, 4, 11, "e", 0x4F);
        EXPECT_EQ(FrameBytes(s.writer, s.image, {true, 4, 12}), "e") << type;
        // Backspace: back, a blank, back again.
        Put(s.image, 4, 11, " ", 0x4F);
        EXPECT_EQ(FrameBytes(s.writer, s.image, {true, 4, 11}), "\b \b") << type;
    }
}

TEST(ScreenWriter, OneSgrNamesOnlyWhatDiffersAndNothingResetsAtTheEnd) {
    const struct {
        const char* type;
        std::uint8_t from, to;
        const char* sgr;
    } cases[] = {
        // Foreground and background in one sequence.
        {"xterm-256color", 0x1E, 0x4F, "\033[97;41m"},
        // Only the background differs: only the background is named.
        {"xterm-256color", 0x1E, 0x4E, "\033[41m"},
        {"xterm-256color", 0x1E, 0x9E, "\033[5m"},
        // The bright half as bold on eight colours; turning it off names only that.
        {"xterm", 0x1E, 0x16, "\033[22m"},
        {"linux", 0x17, 0x1F, "\033[1m"},
        {"screen", 0x1E, 0x4A, "\033[32;41m"},
    };
    for (const auto& c : cases) {
        const TerminalCaps caps = CapsOf(c.type);
        ScreenWriter writer(caps, true);
        ScreenImage image = Blank(0x17);
        Put(image, 4, 1, "Owner", c.from);
        FrameBytes(writer, image);
        Put(image, 4, 2, "w", c.to);
        const std::string bytes = FrameBytes(writer, image);
        const std::size_t at = bytes.find("\033[", bytes.find('H') + 1);
        EXPECT_EQ(bytes.substr(at), std::string(c.sgr) + "w") << c.type;
    }
}

TEST(ScreenWriter, ABlanksForegroundIsNoDifference) {
    FieldScreen s("xterm-256color");
    for (int c = 50; c < 60; ++c)
        s.image[static_cast<std::size_t>(10 * Console::kColumns + c)].attr = 0x1A;  // green
    EXPECT_EQ(FrameBytes(s.writer, s.image, {true, 4, 10}), "");
    // Nor under the cursor: the cell is not written again for its foreground alone (the cursor
    // reaches it by writing the two blanks before it again, shorter than a move).
    s.image[static_cast<std::size_t>(4 * Console::kColumns + 12)].attr = 0x4A;
    EXPECT_EQ(FrameBytes(s.writer, s.image, {true, 4, 12}), "  ");
    // Written anyway (its background changes), it takes its own, so that a terminal that draws
    // the cursor in the cell's foreground shows it in the colour the PC did.
    s.image[static_cast<std::size_t>(4 * Console::kColumns + 14)].attr = 0x1A;
    FrameBytes(s.writer, s.image, {true, 4, 14});
    EXPECT_EQ(s.writer.Shown(4, 14).fg, 10);
}

TEST(ScreenWriter, BlankRunsAreErasedOnlyWhereTheBackgroundFillsTheErase) {
    for (const char* type : {"xterm-256color", "tmux-256color", "screen", "linux"}) {
        const TerminalCaps caps = CapsOf(type);
        ScreenWriter writer(caps, true);
        ScreenImage full = Blank(0x17);
        for (int r = 2; r < 20; ++r) Put(full, r, 0, std::string(70, 'x'), 0x1E);
        FrameBytes(writer, full);
        // Most of each row cleared, so that an erase pays.
        ScreenImage cleared = full;
        for (int r = 2; r < 20; ++r) Put(cleared, r, 5, std::string(65, ' '), 0x17);
        const std::string bytes = FrameBytes(writer, cleared);
        const bool erases =
            bytes.find("\033[K") != std::string::npos || bytes.find('X') != std::string::npos;
        EXPECT_EQ(erases, caps.backColorErase) << type;
        EXPECT_LT(bytes.size(), caps.backColorErase ? 200u : 1300u) << type;
    }
}

// Only where the page is exactly as wide as the terminal does a frame let the line wrap at the
// last column take it to the next row, and erase a row to its end: anywhere wider the next row
// is placed, and a blank run is erased by its count, leaving the cells beyond the page alone.
TEST(ScreenWriter, TheWrapAndTheEraseToTheRowsEndOnlyWhereTheTerminalIsAsWideAsThePage) {
    for (const char* type : {"xterm-256color", "linux"}) {
        for (const int columns : {80, 81, 100, 200}) {
            const TerminalCaps caps = CapsOf(type);
            ScreenWriter writer(caps, true);
            writer.SetSize(30, columns);
            ScreenImage image = Blank(0x17);
            FrameBytes(writer, image);
            Put(image, 2, 0, std::string(80, 'x'), 0x1E);
            Put(image, 3, 0, std::string(80, 'y'), 0x1E);
            Put(image, 5, 0, "z", 0x1E);
            Put(image, 5, 1, std::string(79, ' '), 0x47);
            const std::string bytes = FrameBytes(writer, image);
            const bool wraps =
                bytes.find(std::string(80, 'x') + std::string(80, 'y')) != std::string::npos;
            EXPECT_EQ(wraps, columns == 80) << type << " at " << columns;
            EXPECT_EQ(bytes.find("\033[K") != std::string::npos, columns == 80)
                << type << " at " << columns;
            if (columns != 80) {
                EXPECT_NE(bytes.find("\033[79X"), std::string::npos) << type;
            }
        }
    }
}

TEST(ScreenWriter, TheLastCellNeverScrollsTheScreen) {
    // ansi moves on to the next row at once after the last column: the last cell goes in by
    // inserting before it; xterm waits, so it is written as it is.
    for (const char* type : {"ansi", "xterm-256color"}) {
        const TerminalCaps caps = CapsOf(type);
        ScreenWriter writer(caps, true);
        ScreenImage image = Blank();
        Put(image, 0, 0, "T", 0x07);
        Emulator emulator(false);
        emulator.Feed(FrameBytes(writer, image));
        Put(image, 24, 78, "AB", 0x70);
        emulator.Feed(FrameBytes(writer, image));
        EXPECT_EQ(emulator.Scrolled(), 0) << type;
        EXPECT_EQ(emulator.Cell(24, 78).chars[0], U'A') << type;
        EXPECT_EQ(emulator.Cell(24, 79).chars[0], U'B') << type;
        EXPECT_EQ(emulator.Cell(0, 0).chars[0], U'T') << type;
    }
}

// ---- The backend around it -----------------------------------------------------------------

struct FileTerminalFixture {
    explicit FileTerminalFixture(const char* type, std::FILE* input = nullptr) {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out = std::tmpfile();
        in = input ? input : std::fopen("/dev/null", "r");
        options.in = in;
        options.out = out;
        options.terminalType = type;
        options.ownsProcess = false;
    }
    ~FileTerminalFixture() {
        std::fclose(out);
        std::fclose(in);
    }
    std::FILE* out;
    std::FILE* in;
    TerminalOptions options;
};

TEST(TerminalBackend, ATerminalThatCannotPlaceTheCursorIsRefused) {
    const struct {
        const char* type;
        const char* message;
    } cases[] = {
        {"dumb",
         "the terminal type \"dumb\" cannot place the cursor, and VEDO needs a full-screen "
         "terminal (set TERM to one such as xterm or linux)"},
        {"no-such-terminal-type", "unknown terminal type \"no-such-terminal-type\""},
    };
    for (const auto& c : cases) {
        FileTerminalFixture f(c.type);
        try {
            TerminalBackend backend(f.options);
            ADD_FAILURE() << c.type << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Refused before anything was sent.
        EXPECT_EQ(std::ftell(f.out), 0) << c.type;
    }
}

TEST(TerminalBackend, KeysTypedAheadSkipTheFramesTheyReplace) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FileTerminalFixture f("xterm-256color", fdopen(fds[0], "r"));
    TerminalBackend backend(f.options);
    Console console;
    ASSERT_EQ(write(fds[1], "ab", 2), 2);
    EXPECT_EQ(backend.ReadKey(console), Key::Char('a'));
    console.Print("a");
    EXPECT_EQ(backend.ReadKey(console), Key::Char('b'));
    EXPECT_EQ(backend.Frames(), 0);  // each screen would have been replaced before it was seen
    console.Print("b");
    backend.Present(console);
    EXPECT_EQ(backend.Frames(), 1);
    EXPECT_EQ(backend.Writes(), 1);
    close(fds[1]);
}

TEST(TerminalBackend, AWriteThatTakesPartOfAFrameIsCarriedOn) {
    // A pipe of one page that does not wait: a slow line that takes a frame a piece at a time.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    std::string received;
    std::thread line([&] {
        char buffer[256];
        for (;;) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) return;
            received.append(buffer, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    Console console;
    console.Color(14, 1);
    console.Clear();
    for (int r = 1; r <= 24; ++r) {
        console.Locate(r, 1);
        console.Print(std::string(79, static_cast<char>(0xB1)));  // three bytes a cell in UTF-8
    }
    std::string sent;
    long frames = 0, writes = 0;
    {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        TerminalOptions options;
        std::FILE* in = std::fopen("/dev/null", "r");
        std::FILE* out = fdopen(fds[1], "w");
        options.in = in;
        options.out = out;
        options.terminalType = "xterm-256color";
        options.ownsProcess = false;
        {
            TerminalBackend backend(options);
            backend.Present(console);
            frames = backend.Frames();
            writes = backend.Writes();
        }
        std::fclose(out);
        std::fclose(in);
    }
    line.join();
    EXPECT_EQ(frames, 1);
    EXPECT_GT(writes, 1);  // the line took it in pieces
    Emulator emulator(false);
    emulator.Feed(received);
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 79; ++c) ASSERT_EQ(emulator.Cell(r, c).chars[0], U'▒') << r << "," << c;
}

}  // namespace
}  // namespace vedo
