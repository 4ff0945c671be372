/* The reference for start-up and memory: the least a curses program does to put a full 80 x 25
 * screen on the terminal (every cell written, in the colours of a menu, lines drawn with the
 * terminal's own characters) and wait for a key. Its last row is the main menu's, so that one
 * harness measures both programs up to the same text. Q ends it; other keys are refused, as the
 * main menu refuses them. */
#include <curses.h>
#include <locale.h>

static const char kLastRow[] = "Press the highlighted letter of a command";

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_BLUE);
    init_pair(3, COLOR_BLACK, COLOR_CYAN);
    for (int row = 0; row < 25; ++row) {
        attrset(COLOR_PAIR(row == 0 || row == 24 ? 3 : 1));
        for (int column = 0; column < 80; ++column) {
            chtype ch = ' ';
            if (row == 1 || row == 22)
                ch = ACS_HLINE;
            else if (column == 0 || column == 79)
                ch = row > 1 && row < 22 ? ACS_VLINE : ' ';
            else if (row > 2 && row < 21 && column > 9 && column < 70)
                ch = (chtype)('A' + (row * 80 + column) % 26);
            mvaddch(row, column, ch);
        }
    }
    attrset(COLOR_PAIR(2) | A_BOLD);
    mvaddstr(23, 20, kLastRow);
    refresh();
    while (getch() != 'q') {
    }
    endwin();
    return 0;
}
