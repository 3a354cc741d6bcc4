/*
 * Puts progress reports and log lines behind one mutex, so that an open bar line is ended before a
 * log line is printed. The public methods take the lock and then call EndLineLocked, which takes
 * none because std::mutex is not recursive.
 */
#include "apps/boot/boot_console.h"

#include <algorithm>

#include "apps/boot/progress_bar.h"

namespace kx::bootapp {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void BootConsole::Progress(uint64_t downloaded, uint64_t total) {
    std::lock_guard lock(m_mutex);
    if (total != m_total || downloaded < m_downloaded) {  // a new download
        EndLineLocked();
        m_lastBar.clear();
        // Below tenth 0, so a new download prints its first line even at 0 bytes.
        m_tenths = -1;
    }
    m_total = total;
    m_downloaded = downloaded;
    const bool complete = total > 0 && downloaded >= total;
    const std::string bar = RenderProgressBar(downloaded, total);
    if (m_redraw) {
        if (bar != m_lastBar) {
            std::fprintf(m_out, "\r%s", bar.c_str());
            m_lineOpen = true;
            m_lastBar = bar;
        }
        if (complete) EndLineLocked();
    } else {
        // A zero total counts as tenth 0 to avoid dividing by it. With 30 of 80 bytes, 300 / 80
        // gives 3; a jump to 60 gives 7 and prints one line, not four.
        const int tenths = total == 0 ? 0 : int(std::min<uint64_t>(downloaded, total) * 10 / total);
        if (tenths > m_tenths) std::fprintf(m_out, "%s\n", bar.c_str());
        m_tenths = std::max(m_tenths, tenths);
    }
    std::fflush(m_out);
}

void BootConsole::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    // m_lastBar is kept, so the bar reappears only once its text changes.
    EndLineLocked();
    std::fprintf(m_err, "[%s] %s%s%s\n", LevelName(entry.level), entry.text.c_str(), entry.context.empty() ? "" : "  (",
                 entry.context.empty() ? "" : (entry.context + ")").c_str());
    std::fflush(m_err);
}

void BootConsole::EndLine() {
    std::lock_guard lock(m_mutex);
    EndLineLocked();
}

void BootConsole::EndLineLocked() {
    if (!m_lineOpen) return;
    std::fputs("\n", m_out);
    std::fflush(m_out);
    m_lineOpen = false;
}

}  // namespace kx::bootapp
