/*
 * Forks a child to run the edit's window and collects its result over a pipe, while this process
 * turns stop signals into a noted number. The handler also writes to a notice pipe, so a single
 * poll can wait for the report and for a signal together. Only a report that parses to its last
 * byte counts as the window's own; otherwise the end is described from the caught signal, the wait
 * status or the child's captured standard error. RunWindowApart handles stop signals this way only
 * while a StopSignals object is alive, since handlers and notice pipe are process-wide state.
 */
#include "EditGuard.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace cli {

std::string StoppedLine(int signal) {
    std::string line = "the edit was stopped (";
#ifndef _WIN32
    const char* name = strsignal(signal);
    line += name != nullptr ? name : "signal " + std::to_string(signal);
#else
    line += "signal " + std::to_string(signal);
#endif
    return line + ")";
}

#ifdef _WIN32

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;
int StopSignals::Caught() { return 0; }
StopSignalsHeld::StopSignalsHeld() = default;
StopSignalsHeld::~StopSignalsHeld() = default;

WindowEnd RunWindowApart(const std::function<WindowEnd()>& window) { return window(); }

#else

namespace {

constexpr std::array<int, 4> kStopSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Written by the handler and read by ordinary code, hence the volatile sig_atomic_t; 0 means that
// no signal has come.
volatile std::sig_atomic_t g_caught = 0;
// A pipe that a stop signal makes readable, so that a wait can poll for it.
int g_notice[2] = {-1, -1};
// Earlier handling, at the same index as the signal in kStopSignals.
struct sigaction g_previous[kStopSignals.size()];
struct sigaction g_previousPipe;
bool g_installed = false;

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStopSignals) sigaddset(&set, s);
    return set;
}

extern "C" void NoteStop(int signal) {
    // A second signal does not replace the first, so Caught and the message built from it agree.
    if (g_caught == 0) g_caught = signal;
    // The handler can run between a failed call and the test of its errno, so the write must leave
    // errno as it was.
    const int saved = errno;
    const char byte = 1;
    if (g_notice[1] >= 0) (void)!write(g_notice[1], &byte, 1);
    errno = saved;
}

// Back to what the program had before StopSignals (in a child: what the window expects).
void RestoreSignals() {
    if (!g_installed) return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    sigaction(SIGPIPE, &g_previousPipe, nullptr);
    g_installed = false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // Interrupted before any byte went out, so the same bytes are tried again; a partial write
        // instead drops what was sent and goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The child's report: its status, the text (or none), the line it said.
constexpr std::uint64_t kNoText = ~std::uint64_t{0};

// Eight bytes, lowest first: 258 (0x0102) becomes 02 01 and six zeros.
void PutNumber(std::string& out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

bool TakeNumber(std::string_view& in, std::uint64_t& n) {
    if (in.size() < 8) return false;
    n = 0;
    // Without the cast to unsigned char, a byte such as 0xFF could be sign-extended and set all
    // the higher bits.
    for (int i = 0; i < 8; ++i) n |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
    in.remove_prefix(8);
    return true;
}

// Text and line follow their sizes, so they may hold any bytes. Status 0, text "ab" and an empty
// line give 8 + 8 + 2 + 8 = 26 bytes. An empty text has size 0 and stays distinct from no text,
// which is kNoText.
std::string Report(const WindowEnd& end) {
    std::string out;
    // Through 32 unsigned bits, a negative status such as -1 travels as 0xFFFFFFFF and ReadReport
    // turns it back into -1.
    PutNumber(out, static_cast<std::uint32_t>(end.status));
    PutNumber(out, end.text ? end.text->size() : kNoText);
    if (end.text) out += *end.text;
    PutNumber(out, end.said.size());
    out += end.said;
    return out;
}

// The report, when all of it arrived.
std::optional<WindowEnd> ReadReport(std::string_view in) {
    WindowEnd end;
    std::uint64_t n = 0;
    if (!TakeNumber(in, n)) return std::nullopt;
    end.status = static_cast<int>(static_cast<std::uint32_t>(n));
    if (!TakeNumber(in, n)) return std::nullopt;
    if (n != kNoText) {
        if (in.size() < n) return std::nullopt;
        end.text = std::string(in.substr(0, n));
        in.remove_prefix(n);
    }
    // The last size must match what is left exactly, so both a cut-off report and one with extra
    // bytes are refused.
    if (!TakeNumber(in, n) || in.size() != n) return std::nullopt;
    end.said = std::string(in);
    return end;
}

// The first line of the program's own in what the child wrote on standard error:
// the toolkit's and the system libraries' messages are not the user's business.
std::string OwnLine(std::FILE* scratch) {
    if (scratch == nullptr) return {};
    std::fflush(scratch);
    std::rewind(scratch);
    std::string written;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, scratch)) > 0) written.append(buffer, n);
    constexpr std::string_view kOwn = "alertsmith: ";
    for (std::size_t at = 0; at < written.size();) {
        std::size_t end = written.find('\n', at);
        if (end == std::string::npos) end = written.size();
        const std::string_view line(written.data() + at, end - at);
        if (line.substr(0, kOwn.size()) == kOwn) return std::string(line);
        at = end + 1;
    }
    return {};
}

}  // namespace

StopSignals::StopSignals() {
    if (g_installed) return;
    g_caught = 0;
    // Non-blocking, so that a full pipe cannot hang the handler. On failure both ends are -1,
    // which NoteStop skips and poll ignores.
    if (pipe2(g_notice, O_CLOEXEC | O_NONBLOCK) != 0) g_notice[0] = g_notice[1] = -1;
    struct sigaction note {};
    note.sa_handler = NoteStop;
    sigemptyset(&note.sa_mask);
    // No SA_RESTART: a blocked read or waitpid returns with EINTR, and the loops in this code
    // retry it.
    note.sa_flags = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        sigaction(kStopSignals[i], &note, &g_previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &g_previousPipe);
    g_installed = true;
}

StopSignals::~StopSignals() {
    // The handlers go first, so that NoteStop cannot write to a descriptor already closed.
    RestoreSignals();
    for (int& fd : g_notice) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

int StopSignals::Caught() { return g_caught; }

namespace {
sigset_t g_heldPrevious;
}  // namespace

StopSignalsHeld::StopSignalsHeld() {
    const sigset_t stop = StopSet();
    // The earlier mask is put back only if this call succeeded in storing it.
    m_held = sigprocmask(SIG_BLOCK, &stop, &g_heldPrevious) == 0;
}

StopSignalsHeld::~StopSignalsHeld() {
    if (m_held) sigprocmask(SIG_SETMASK, &g_heldPrevious, nullptr);
}

WindowEnd RunWindowApart(const std::function<WindowEnd()>& window) {
    WindowEnd end;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        end.said = std::string("alertsmith: cannot start the window: ") + std::strerror(errno);
        return end;
    }
    std::FILE* scratch = std::tmpfile();
    // The child inherits copies of the stdio buffers; flushed now, pending output cannot be
    // written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        end.said = std::string("alertsmith: cannot start the window: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        if (scratch != nullptr) std::fclose(scratch);
        return end;
    }
    if (child == 0) {
        close(report[0]);
        RestoreSignals();
#ifdef __linux__
        // This process waits for the window; should it end, the window goes too.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        // The parent may have ended before prctl took effect, in which case no death signal would
        // come; a changed parent id reveals that.
        if (getppid() != parent) _exit(1);
        // Standard output carries the user's text, from the parent alone.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
        if (scratch != nullptr) dup2(fileno(scratch), STDERR_FILENO);
        const WindowEnd got = window();
        WriteAll(report[1], Report(got));
        // Leaves without the exit handlers and static destructors inherited from the parent.
        _exit(0);
    }
    // While this process held a write end, read would never see the end of the pipe.
    close(report[1]);

    std::string received;
    bool stopped = false;
    char buffer[1 << 16];
    for (;;) {
        // A signal landing between this test and poll is not lost: its byte makes poll return at
        // once.
        if (StopSignals::Caught() != 0) {
            stopped = true;
            break;
        }
        pollfd fds[2] = {{report[0], POLLIN, 0}, {g_notice[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents == 0) continue;
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    // Must precede waitpid, which would otherwise wait until the user closed the window.
    if (stopped) kill(child, SIGKILL);
    int waited = 0;
    while (waitpid(child, &waited, 0) < 0 && errno == EINTR) {
    }
    // What the child had sent before it ended.
    for (;;) {
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    // A stop signal may end the window's process before this one has seen it.
    stopped = stopped || StopSignals::Caught() != 0;

    // A report that arrived whole is the window's end, even when a stop signal
    // came after it: the copy was made.
    if (std::optional<WindowEnd> reported = ReadReport(received)) {
        end = std::move(*reported);
        if (end.status != 0 && end.said.empty()) end.said = OwnLine(scratch);
    } else if (stopped) {
        end.said = "alertsmith: " + StoppedLine(StopSignals::Caught()) + ": the text is unchanged";
    } else if (WIFSIGNALED(waited)) {
        end.said = "alertsmith: the window ended unexpectedly (signal " +
                   std::to_string(WTERMSIG(waited)) + ")";
    } else {
        end.said = OwnLine(scratch);
        if (end.said.empty())
            end.said = "alertsmith: the window ended unexpectedly (status " +
                       std::to_string(WIFEXITED(waited) ? WEXITSTATUS(waited) : 1) + ")";
    }
    if (scratch != nullptr) std::fclose(scratch);
    return end;
}

#endif

}  // namespace cli
