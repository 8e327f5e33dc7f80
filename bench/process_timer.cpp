// Times programs from outside without a shell between: each run is posix_spawn to waitpid.
//   process_timer [--stdin FILE] [--output FILE] [--ok CODE]... [--per-word FILE [--request FMT]]
//                 [--words-as-arguments FILE] -- PROGRAM ARG...
// --per-word starts PROGRAM once per line of FILE, the line appended as its last argument (or,
// with --request, FMT with each %w replaced by the line, written to its standard input) and
// prints the nanoseconds per word; otherwise it starts PROGRAM once and prints its nanoseconds.
// --words-as-arguments appends every line of FILE as one argument each. A run that exits with
// a status not 0 and not given with --ok stops the timing with an error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
    std::string input = "/dev/null";
    std::string output = "/dev/null";
    std::string perWord;
    std::string request;
    std::string wordsAsArguments;
    std::set<int> ok{0};
    std::vector<std::string> command;
};

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "process_timer: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool Parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) return false;
        const std::string flag = argv[i];
        const std::string value = argv[++i];
        if (flag == "--stdin") {
            options.input = value;
        } else if (flag == "--output") {
            options.output = value;
        } else if (flag == "--ok") {
            options.ok.insert(std::stoi(value));
        } else if (flag == "--per-word") {
            options.perWord = value;
        } else if (flag == "--request") {
            options.request = value;
        } else if (flag == "--words-as-arguments") {
            options.wordsAsArguments = value;
        } else {
            return false;
        }
    }
    for (++i; i < argc; ++i) options.command.emplace_back(argv[i]);
    return !options.command.empty();
}

std::string Request(const std::string& format, const std::string& word) {
    std::string request;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%w") == 0) {
            request += word;
            ++i;
        } else if (format.compare(i, 2, "\\n") == 0) {
            request += '\n';
            ++i;
        } else if (format.compare(i, 2, "\\r") == 0) {
            request += '\r';
            ++i;
        } else {
            request += format[i];
        }
    }
    return request;
}

// One run: the time from the spawn to the exit, in nanoseconds. A request goes through a pipe
// filled before the start (requests are far below a pipe's buffer).
long long Run(const Options& options, const std::vector<std::string>& arguments,
              const std::string* request) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (request != nullptr) {
        if (pipe(pipeEnds) != 0 || write(pipeEnds[1], request->data(), request->size()) !=
                                       static_cast<ssize_t>(request->size())) {
            std::perror("process_timer: pipe");
            std::exit(2);
        }
        close(pipeEnds[1]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, options.input.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, options.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "process_timer: cannot start %s\n", argv[0]);
        std::exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[0] >= 0) close(pipeEnds[0]);
    if (!WIFEXITED(status) || options.ok.count(WEXITSTATUS(status)) == 0) {
        std::fprintf(stderr, "process_timer: %s failed (status %d)\n", argv[0], status);
        std::exit(1);
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: process_timer [options] -- PROGRAM ARG...\n");
        return 2;
    }
    std::vector<std::string> arguments = options.command;
    if (!options.wordsAsArguments.empty()) {
        for (std::string& word : Lines(options.wordsAsArguments))
            arguments.push_back(std::move(word));
    }
    if (options.perWord.empty()) {
        std::printf("%lld\n", Run(options, arguments, nullptr));
        return 0;
    }
    const std::vector<std::string> words = Lines(options.perWord);
    long long total = 0;
    for (const std::string& word : words) {
        if (options.request.empty()) {
            std::vector<std::string> withWord = arguments;
            withWord.push_back(word);
            total += Run(options, withWord, nullptr);
        } else {
            const std::string request = Request(options.request, word);
            total += Run(options, arguments, &request);
        }
    }
    std::printf("%lld\n", words.empty() ? 0 : total / static_cast<long long>(words.size()));
    return 0;
}
