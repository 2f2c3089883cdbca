// avix-engine-script: runs one script of commands and expected answers through the built engine,
// over its real standard input and output, and compares the answers line by line.
//
//   avix-engine-script ENGINE SCRIPT
//
// A script is read line by line:
//   # words            a comment; blank lines are skipped too
//   > TEXT             TEXT and a line feed go to the engine
//   >~ TEXT            TEXT goes without a line feed (the input then ends inside that line)
//   < TEXT             the engine's next answer is exactly TEXT
//   <~ PATTERN         the engine's next answer matches PATTERN: itself, except that [...] stands
//                      for one character of those listed, with ranges such as 0-9
//   ! threads refused  the engine runs where the system refuses it every thread it would start
//                      (as a limit on threads or memory does), from its first instruction on
// In TEXT, \0 is a NUL, \r a carriage return, \t a tab, \\ a backslash, and \{N:WORD} is WORD
// written N times. After the last line the engine's input ends: it must then stop by itself,
// with status 0, having written exactly the answers expected and nothing more.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The longest an engine may take over a whole script before it counts as hung.
constexpr auto kLongestRun = std::chrono::seconds(60);

struct Expected {
    int scriptLine = 0;
    std::string text;
    bool pattern = false;
};

struct Script {
    std::string input;
    std::vector<Expected> answers;
    bool threadsRefused = false;
};

// TEXT with its escapes worked out; nothing, and `problem` set, for a malformed escape.
std::optional<std::string> unescaped(const std::string& text, std::string& problem)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            out += text[at];
            continue;
        }
        if (++at == text.size()) {
            problem = "a backslash ends the line";
            return std::nullopt;
        }
        switch (text[at]) {
        case '0': out += '\0'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '{': {
            const std::size_t colon = text.find(':', at), close = text.find('}', at);
            if (colon == std::string::npos || close == std::string::npos || colon > close) {
                problem = "\\{ takes N:WORD}";
                return std::nullopt;
            }
            const long count = std::strtol(text.substr(at + 1, colon - at - 1).c_str(), nullptr, 10);
            if (count < 1 || count > 10'000'000) {
                problem = "\\{N:WORD} takes N from 1 to 10000000";
                return std::nullopt;
            }
            const std::string word = text.substr(colon + 1, close - colon - 1);
            for (long k = 0; k < count; ++k)
                out += word;
            at = close;
            break;
        }
        default: problem = std::string("unknown escape \\") + text[at]; return std::nullopt;
        }
    }
    return out;
}

// The script, or a reason on standard error and nothing.
std::optional<Script> readScript(const char* path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", path);
        return std::nullopt;
    }
    Script script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t space = line.find(' ');
        const std::string mark = line.substr(0, space);
        const std::string text = space == std::string::npos ? "" : line.substr(space + 1);
        std::string problem;
        if (mark == ">" || mark == ">~") {
            const auto sent = unescaped(text, problem);
            if (sent)
                script.input += *sent + (mark == ">" ? "\n" : "");
        } else if (mark == "<" || mark == "<~") {
            script.answers.push_back({number, text, mark == "<~"});
        } else if (mark == "!" && text == "threads refused") {
            script.threadsRefused = true;
        } else {
            problem = "a line starts with >, >~, <, <~, ! threads refused or #";
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", path, number, problem.c_str());
            return std::nullopt;
        }
    }
    return script;
}

// From here on, in this process and what it runs, the system refuses every new thread as it does
// when threads or memory run short (EAGAIN), while new processes still start. clone3 answers
// that it does not exist, so that the C library falls back to clone, whose flags can be read.
bool refuseThreads()
{
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr unsigned kThisArch = AUDIT_ARCH_X86_64;
#else
    constexpr unsigned kThisArch = AUDIT_ARCH_AARCH64;
#endif
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kThisArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

struct Run {
    std::string output;
    int status = -1;
    bool hung = false;
};

// Starts the engine, writes all of `input` to it while reading what it answers, closes its input
// and waits for it to end.
std::optional<Run> runEngine(const char* engine, const std::string& input, bool threadsRefused)
{
    int toEngine[2], fromEngine[2];
    if (::pipe2(toEngine, O_CLOEXEC) != 0 || ::pipe2(fromEngine, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::dup2(toEngine[0], 0);
        ::dup2(fromEngine[1], 1);
        if (threadsRefused && !refuseThreads()) {
            std::fprintf(stderr, "cannot refuse threads to the engine here: %s\n", std::strerror(errno));
            ::_exit(126);
        }
        ::execl(engine, engine, static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot run %s: %s\n", engine, std::strerror(errno));
        ::_exit(127);
    }
    ::close(toEngine[0]);
    ::close(fromEngine[1]);
    ::fcntl(toEngine[1], F_SETFL, O_NONBLOCK);

    Run run;
    std::size_t written = 0;
    int writing = toEngine[1];
    if (input.empty()) {
        ::close(writing);
        writing = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.hung = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd ends[2] = {{fromEngine[0], POLLIN, 0}, {writing, POLLOUT, 0}};
        if (::poll(ends, writing >= 0 ? 2 : 1, 1000) < 0 && errno != EINTR)
            break;
        if (ends[0].revents) {
            char buffer[4096];
            const ssize_t n = ::read(fromEngine[0], buffer, sizeof buffer);
            if (n <= 0)
                break; // the engine closed its output: it has ended
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
        if (writing >= 0 && ends[1].revents) {
            const ssize_t n = ::write(writing, input.data() + written, input.size() - written);
            // An engine that stopped reading (after quit) leaves the rest unread.
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
                ::close(writing);
                writing = -1;
            }
        }
    }
    if (writing >= 0)
        ::close(writing);
    ::close(fromEngine[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

// Whether `line` is `pattern`, each [...] of the pattern matching one character of its list.
bool matches(std::string_view line, std::string_view pattern)
{
    std::size_t at = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p, ++at) {
        if (at >= line.size())
            return false;
        if (pattern[p] != '[') {
            if (pattern[p] != line[at])
                return false;
            continue;
        }
        const std::size_t close = pattern.find(']', p);
        if (close == std::string_view::npos)
            return false;
        bool found = false;
        for (std::size_t k = p + 1; k < close; ++k) {
            const bool range = k + 2 < close && pattern[k + 1] == '-';
            const char low = pattern[k], high = range ? pattern[k + 2] : pattern[k];
            found = found || (line[at] >= low && line[at] <= high);
            k += range ? 2 : 0;
        }
        if (!found)
            return false;
        p = close;
    }
    return at == line.size();
}

// A line as a message shows it: a long one cut, with its length.
std::string shown(const std::string& line)
{
    constexpr std::size_t kLongestShown = 80;
    if (line.size() <= kLongestShown)
        return line;
    return line.substr(0, kLongestShown) + "... (" + std::to_string(line.size()) + " characters)";
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// Every difference between the answers and the script, one line each on standard error.
int compare(const char* path, const Script& script, const Run& run)
{
    int faults = 0;
    const std::vector<std::string> got = linesOf(run.output);
    for (std::size_t k = 0; k < script.answers.size(); ++k) {
        const Expected& want = script.answers[k];
        if (k >= got.size()) {
            std::fprintf(stderr, "%s:%d: expected \"%s\", the engine wrote nothing more\n", path, want.scriptLine,
                         want.text.c_str());
            return faults + 1;
        }
        const bool same = want.pattern ? matches(got[k], want.text) : got[k] == want.text;
        if (!same) {
            std::fprintf(stderr, "%s:%d: expected %s\"%s\", got \"%s\"\n", path, want.scriptLine,
                         want.pattern ? "a match of " : "", want.text.c_str(), shown(got[k]).c_str());
            ++faults;
        }
    }
    for (std::size_t k = script.answers.size(); k < got.size(); ++k, ++faults)
        std::fprintf(stderr, "%s: an answer more than expected: \"%s\"\n", path, shown(got[k]).c_str());
    if (!run.output.empty() && run.output.back() != '\n') {
        std::fprintf(stderr, "%s: the last answer has no line feed\n", path);
        ++faults;
    }
    if (run.hung) {
        std::fprintf(stderr, "%s: the engine was still running after %lld s\n", path,
                     static_cast<long long>(kLongestRun.count()));
        ++faults;
    } else if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        std::fprintf(stderr, "%s: the engine ended with status %d at the end of its input\n", path, run.status);
        ++faults;
    }
    return faults;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: avix-engine-script ENGINE SCRIPT\n");
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN); // an engine that stopped reading is a write error, not an end
    const auto script = readScript(argv[2]);
    if (!script)
        return 2;
    const auto run = runEngine(argv[1], script->input, script->threadsRefused);
    if (!run) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    const int faults = compare(argv[2], *script, *run);
    if (faults == 0)
        std::printf("%s: %zu answers as expected\n", argv[2], script->answers.size());
    else
        std::fprintf(stderr, "%s: %d differences from the %zu answers expected\n", argv[2], faults,
                     script->answers.size());
    return faults == 0 ? 0 : 1;
}
