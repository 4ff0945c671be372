// The main menu's command table against the menu page, the keys, the dispatch loop and the help
// page.
#include "app/menu_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/harness.h"

namespace vedo::test {

TEST(MainMenu, EachEntryStandsOnItsRowAndItsKeyInEitherCaseLeadsToItsCommand) {
    struct Case {
        char key;
        int row;
        Place place;
        std::string title;  // as the menu page shows it; empty: free wording
    };
    const Case cases[] = {
        {'Q', 8, Place::Quit, "QUIT"},
        {'L', 9, Place::Load, "LOAD FILE"},
        {'S', 10, Place::Save, "SAVE FILE"},
        {'C', 11, Place::SelectorNext, ""},
        {'P', 12, Place::PrintEntry, ""},
        {'D', 13, Place::DefaultSettings, "DEFAULT SETTINGS"},
        {'R', 14, Place::Restart, "RESTART PROGRAM"},
        {'K', 15, Place::Kill, "KILL FILE"},
        {'E', 16, Place::Shell, "EXIT TO DOS SHELL"},
    };
    Scenario menu;
    ASSERT_TRUE(menu.Run());  // start-up to the main menu
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        EXPECT_EQ(MenuRow(c.place), c.row);
        EXPECT_EQ(menu.At(c.row, 31, 1), std::string(1, c.key));
        if (!c.title.empty()) {
            EXPECT_EQ(menu.At(c.row, 31, static_cast<int>(c.title.size())), c.title);
            // A command lights exactly the text the page shows.
            Console lit;
            LightMenuEntry(lit, c.place);
            EXPECT_EQ(lit.RowText(c.row, 31, static_cast<int>(c.title.size())), c.title);
            EXPECT_EQ(lit.CellForeground(c.row, 31), 4);
            EXPECT_EQ(lit.CellBackground(c.row, 31), 7);
        }
        for (const char key : {c.key, static_cast<char>(c.key - 'A' + 'a')}) {
            Scenario s(/*withRunFiles=*/false);
            s.Type(std::string(1, key));
            EXPECT_EQ(MainMenu(s.p), Destination::To(c.place)) << key;
        }
    }
}

TEST(MenuCommands, EachRowStandsOnTheMenuPageAtItsRowAndNoOtherEntryDoes) {
    Scenario menu;
    ASSERT_TRUE(menu.Run());  // start-up to the main menu
    std::set<char> keys;
    for (const MenuCommand& c : kMenuCommands) {
        SCOPED_TRACE(std::string(1, c.key));
        EXPECT_TRUE(c.key >= 'A' && c.key <= 'Z');
        EXPECT_TRUE(keys.insert(c.key).second) << "two rows share the key";
        const int row = MenuRow(c);
        EXPECT_EQ(menu.At(row, kMenuColumn, 1), std::string(1, c.key));
        if (!c.title.empty()) {
            const int width = static_cast<int>(c.title.size());
            EXPECT_EQ(menu.At(row, kMenuColumn, width), c.title);
            // Nothing of the page's wording stands on after the title.
            EXPECT_EQ(menu.At(row, kMenuColumn + width, 1), " ");
        }
    }
    // The rows just above and below the table's hold no entry the table lacks.
    EXPECT_EQ(menu.At(kMenuFirstRow - 1, kMenuColumn, 1), " ");
    EXPECT_EQ(menu.At(kMenuFirstRow + static_cast<int>(kMenuCommands.size()), kMenuColumn, 1), " ");
}

TEST(MenuCommands, DispatchRunsEachRowsFunctionLightsItsTitleAndNumbersItsFailures) {
    struct Case {
        Place place;
        std::string first;  // what the command's own function shows before its first key
        bool readsKey;      // false: it hands over to another place without reading a key
        int location;       // as users have it in the messages they noted down
    };
    const Case cases[] = {
        {Place::Quit, "Quit?", true, 198},
        {Place::Load, "Load Filename:", true, 195},
        {Place::Save, "Save Filename:", true, 194},
        {Place::SelectorNext, "Enter Report Section", true, 192},
        {Place::PrintEntry, "P R I N T   M E N U", false, 201},
        {Place::DefaultSettings, "Enter Appraiser's Name", true, 196},
        {Place::Restart, "Restart Selected.", true, 199},
        {Place::Kill, "Enter Name of File To Delete", true, 197},
        {Place::Shell, "Entering DOS Shell.", true, 200},
    };
    for (const MenuCommand& c : kMenuCommands) {
        SCOPED_TRACE(std::string(1, c.key));
        const Case* known = nullptr;
        for (const Case& k : cases)
            if (k.place == c.place) known = &k;
        ASSERT_NE(known, nullptr) << "a row this test does not know: add what its command shows";
        EXPECT_EQ(c.location, known->location);

        // From the menu by its key: the first key read after the menu's is the command's own. A
        // failure there, which the command does not guard, is reported with the row's location.
        Scenario s;
        s.Type(std::string(1, c.key));
        int reads = 0;
        std::optional<Console> atFirstKey;
        s.io.beforeKey = [&](const Console& con) {
            if (++reads != 2) return;
            atFirstKey = con;
            if (known->readsKey) throw PlatformError(failure::PermissionDenied, "injected");
        };
        ASSERT_TRUE(s.Run());
        ASSERT_TRUE(atFirstKey.has_value());
        std::ostringstream screen;
        for (int row = 1; row <= Console::kRows; ++row) screen << atFirstKey->RowText(row) << '\n';
        EXPECT_NE(screen.str().find(known->first), std::string::npos) << known->first;
        if (!c.title.empty()) {
            const int width = static_cast<int>(c.title.size());
            EXPECT_EQ(atFirstKey->RowText(MenuRow(c), kMenuColumn, width), c.title);
            for (int column = kMenuColumn; column < kMenuColumn + width; ++column) {
                EXPECT_EQ(atFirstKey->CellForeground(MenuRow(c), column), 4);
                EXPECT_EQ(atFirstKey->CellBackground(MenuRow(c), column), 7);
            }
        }
        if (known->readsKey) {
            EXPECT_EQ(s.p.ui.MessageText, ErrorMessage(failure::PermissionDenied, c.location));
        }

        // The print entry only readies the printer and hands over to the print menu, whose
        // failures are the printer's business: what shows that it ran is the printer it readied.
        if (c.place == Place::PrintEntry) {
            EXPECT_NE(s.p.printerSink, nullptr);
        }
    }
}

TEST(MenuCommands, TheHelpPagesMainMenuTopicNamesTheKeysOfTheTable) {
    Scenario s;
    Console page;
    ASSERT_TRUE(page.LoadImage(0, ReadBytes(s.dir / "HELP.SCR")));
    // The topic: its label's row and the rows after it up to the next label.
    std::string topic;
    bool in = false;
    for (int row = 1; row <= Console::kRows; ++row) {
        const std::string text = page.RowText(row);
        const bool labelled = text.size() > 3 && text[2] != ' ' && text[0] == ' ';
        if (labelled) in = text.compare(2, 9, "MAIN MENU") == 0;
        if (in) topic += text.substr(17) + ' ';
    }
    ASSERT_FALSE(topic.empty());
    // The hot keys are the topic's words of one capital letter.
    std::set<char> named;
    std::istringstream words(topic);
    for (std::string word; words >> word;) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
        if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') named.insert(word[0]);
    }
    std::set<char> keys;
    for (const MenuCommand& c : kMenuCommands) keys.insert(c.key);
    EXPECT_EQ(named, keys) << topic;
}

}  // namespace vedo::test
