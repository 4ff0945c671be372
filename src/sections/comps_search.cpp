/*
 * Turns a typed search line into options for the helper program, runs the helper as a child
 * process and reads its JSON answer into a list of sales. The answer is collected in an anonymous
 * memory file and read only after the child has ended. The exit status is judged before the text
 * is parsed. A failure at any of these steps returns early with a message in `problem` and no
 * sales.
 */
#include "sections/comps_search.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "console/cp437.h"
#include "console/failure.h"
#include "processes/child_processes.h"
#include "storage/installed_data.h"

namespace vedo {

namespace {

constexpr const char* kHelperName = "vedo-comps";
constexpr const char* kHelperVariable = "VEDO_COMPS_HELPER";
// A box shows a few screens of sales; more would only be scrolled past.
constexpr const char* kLimit = "200";
// The helper's status for a command line it refuses.
constexpr int kHelperRefusedLine = 2;

// Reads by explicit offset from 0, because the child's writes move the file position it shares
// with this descriptor, and a plain read would start at the end. An interrupted read is tried
// again; any other error ends the text where it stands.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

std::optional<double> Amount(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
}

std::string TextOf(const nlohmann::json& sale, const char* key) {
    const auto it = sale.find(key);
    return it != sale.end() && it->is_string() ? Utf8ToCp437(it->get<std::string>()) : "";
}

}  // namespace

std::vector<std::string> CompsSearchArguments(const std::string& line) {
    std::vector<std::string> args{"search", "--json", "--limit", kLimit};
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        // "oak $100000-200000" becomes --text=oak and --price=100000-200000, while a lone "$" adds
        // nothing. Joining with "=" keeps a word such as "-5" the value of its option instead of
        // an option of its own.
        if (word.size() > 1 && word[0] == '$')
            args.push_back("--price=" + word.substr(1));
        else if (word != "$")
            args.push_back("--text=" + word);
    }
    return args;
}

CompsSearch SearchComps(const std::filesystem::path& workingFolder, const std::string& line) {
    CompsSearch result;
    const HelperLookup helper = FindHelperProgram(kHelperName, kHelperVariable);
    if (helper.path.empty()) {
        result.problem = "The comparables store needs vedo-comps, which is not installed.";
        return result;
    }
    // A memory file takes the whole answer while nobody reads. With a pipe, a long answer would
    // fill it and block the child, and the wait below would never end.
    const int out = ::memfd_create("vedo-comps-search", MFD_CLOEXEC);
    if (out < 0) {
        result.problem = "The comparables store cannot be searched now.";
        return result;
    }
    std::error_code ec;
    std::vector<std::string> argv{kHelperName, "--working-folder",
                                  std::filesystem::absolute(workingFolder, ec).string()};
    const std::vector<std::string> args = CompsSearchArguments(line);
    argv.insert(argv.end(), args.begin(), args.end());
    std::optional<int> status;
    try {
        const pid_t pid = StartChild({helper.path.string(), argv, -1, out, -1});
        // The test is for a status being present, not for its value, so an exit status of 0 ends
        // the loop too. Past the try block `status` is therefore set.
        while (!(status = ChildEnded(pid)))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } catch (const PlatformError&) {
        ::close(out);
        result.problem = "The comparables store cannot be searched now.";
        return result;
    }
    const std::string text = ReadAll(out);
    ::close(out);
    // The helper refuses a command line only for what the user typed into it: the options the
    // box adds are always right, and a word is taken as any text. What is left is the price.
    if (WIFEXITED(*status) && WEXITSTATUS(*status) == kHelperRefusedLine) {
        result.problem = "Write the price as $MIN-MAX, such as $100000-200000 (one price only).";
        return result;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        result.problem = "The comparables store cannot be searched now.";
        return result;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // fails the next check.
    const nlohmann::json sales = nlohmann::json::parse(text, nullptr, false);
    if (!sales.is_array()) {
        result.problem = "The comparables store cannot be searched now.";
        return result;
    }
    for (const nlohmann::json& sale : sales) {
        if (!sale.is_object()) continue;
        FoundComparable f;
        if (const auto it = sale.find("report"); it != sale.end() && it->is_string())
            f.report = it->get<std::string>();
        if (const auto it = sale.find("column"); it != sale.end() && it->is_number_integer())
            f.column = it->get<int>();
        // A sale without an integer column keeps the default 0 and counts as the subject; -1 or 4
        // drops the sale.
        if (f.column < 0 || f.column > 3) continue;
        f.address = TextOf(sale, "address");
        f.city = TextOf(sale, "city");
        f.date = TextOf(sale, "date");
        // A price that is null or not a number stays unset, so it differs from a price of 0.
        if (const auto it = sale.find("price"); it != sale.end()) f.price = Amount(*it);
        if (const auto it = sale.find("living_area"); it != sale.end()) f.area = Amount(*it);
        result.found.push_back(std::move(f));
    }
    return result;
}

}  // namespace vedo
