/* Starts a program on a pseudo-terminal of 80 x 25 (TERM=xterm-256color, LANG=C.UTF-8) with a key
 * already typed, waits until a text shows on the terminal, and prints what the program took to
 * get there: the wall time from the fork, its peak resident memory (VmHWM), its proportional
 * share (Pss of /proc/PID/smaps_rollup) and its page faults. Then it ends the program.
 *
 *   pty_start [-k KEYS] [-m TEXT] [-s SMAPS_COPY] [-n RUNS] [-t] [-w SECONDS] PROGRAM [ARG...]
 *
 * KEYS are typed before the program starts (default "5"), TEXT is what is waited for (default
 * the main menu's last line), SMAPS_COPY receives a copy of /proc/PID/smaps at that moment. With
 * -n it starts the program RUNS times and prints a line for each. The program is ended with
 * SIGKILL, or with -t by SIGTERM, waited for, so that a profiler running it writes its output;
 * -w sets how long to wait for the text (default 10 s).
 *
 * Run under /usr/bin/time or any timer of whole processes, two of them side by side compare a
 * program with a reference, start for start. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static long Field(const char* path, const char* name) {
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char line[512];
    long value = -1;
    const size_t n = strlen(name);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, name, n) == 0) {
            value = strtol(line + n, NULL, 10);
            break;
        }
    fclose(f);
    return value;
}

static void Copy(const char* from, const char* to) {
    FILE* in = fopen(from, "r");
    FILE* out = fopen(to, "w");
    if (in && out) {
        char buf[8192];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, in)) > 0) fwrite(buf, 1, n, out);
    }
    if (in) fclose(in);
    if (out) fclose(out);
}

static int Once(char** argv, const char* keys, const char* mark, const char* smapsCopy,
                int terminate, double wait) {
    struct winsize ws = {.ws_row = 25, .ws_col = 80};
    int master = -1;
    const double start = Now();
    const pid_t pid = forkpty(&master, NULL, NULL, &ws);
    if (pid < 0) {
        perror("pty_start: forkpty");
        return 2;
    }
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        execvp(argv[0], argv);
        _exit(127);
    }
    /* The terminal keeps the key until the program reads it. */
    if (*keys && write(master, keys, strlen(keys)) < 0) perror("pty_start: write");
    static char seen[1 << 20];
    size_t have = 0;
    int found = 0;
    while (!found) {
        struct pollfd p = {master, POLLIN, 0};
        const int left = (int)((start + wait - Now()) * 1000);
        if (left <= 0 || poll(&p, 1, left) <= 0) break;
        const ssize_t n = read(master, seen + have, sizeof seen - 1 - have);
        if (n <= 0) break;
        have += (size_t)n;
        seen[have] = '\0';
        found = strstr(seen, mark) != NULL;
        if (have + 1 >= sizeof seen) have = 0;
    }
    const double took = Now() - start;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    const long hwm = Field(path, "VmHWM:");
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    const long pss = Field(path, "Pss:");
    if (smapsCopy) {
        snprintf(path, sizeof path, "/proc/%d/smaps", (int)pid);
        Copy(path, smapsCopy);
    }
    kill(pid, terminate ? SIGTERM : SIGKILL);
    int status = 0;
    struct rusage ru;
    memset(&ru, 0, sizeof ru);
    /* The terminal is read on meanwhile, so that what the program writes on its way out never
     * stops it. */
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &ru);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && read(master, seen, sizeof seen - 1) <= 0) {
            while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
            }
            break;
        }
    }
    close(master);
    if (!found) {
        fprintf(stderr, "pty_start: \"%s\" never showed\n", mark);
        return 1;
    }
    printf("startup_ms=%.3f vmhwm_kb=%ld pss_kb=%ld minflt=%ld majflt=%ld\n", took * 1000, hwm, pss,
           ru.ru_minflt, ru.ru_majflt);
    fflush(stdout);
    return 0;
}

static const char kUsage[] =
    "usage: pty_start [-k KEYS] [-m TEXT] [-s SMAPS_COPY] [-n RUNS] [-t] [-w SECONDS] PROGRAM "
    "[ARG...]\n";

int main(int argc, char** argv) {
    const char* keys = "5";
    const char* mark = "Press the highlighted letter of a command";
    const char* smapsCopy = NULL;
    int runs = 1, terminate = 0, opt;
    double wait = 10;
    while ((opt = getopt(argc, argv, "+k:m:s:n:tw:")) != -1) {
        switch (opt) {
            case 'k': keys = optarg; break;
            case 'm': mark = optarg; break;
            case 's': smapsCopy = optarg; break;
            case 'n': runs = atoi(optarg); break;
            case 't': terminate = 1; break;
            case 'w': wait = atof(optarg); break;
            default:
                fputs(kUsage, stderr);
                return 2;
        }
    }
    if (optind >= argc) {
        fputs(kUsage, stderr);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < runs; ++i) {
        const int rc = Once(argv + optind, keys, mark, smapsCopy, terminate, wait);
        if (rc != 0) return rc;
    }
    return 0;
}
