/*
 * Guards a folder with a non-blocking `flock` on a file inside it, held for as long as the
 * returned object lives. The file also carries the holder's process id, which serves only the
 * refusal message; the lock itself decides.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / FileName;
    // No O_TRUNC here: a refused start must not wipe the holder's id. O_CLOEXEC keeps a program
    // started by the game from inheriting the descriptor and with it the lock.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "cannot lock the save folder \"" + folder.string() + "\": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the read and the close below may overwrite errno.
        const int cause = errno;
        char holder[32] = {};
        const ssize_t length = ::pread(descriptor, holder, sizeof(holder) - 1, 0);
        ::close(descriptor);
        if (cause == EWOULDBLOCK) {
            std::string pid = length > 0 ? std::string(holder, static_cast<size_t>(length)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            error = "the save folder \"" + folder.string() + "\" is in use by another running game" +
                    (pid.empty() ? std::string() : " (process " + pid + ")");
        } else {
            error = "cannot lock the save folder \"" + folder.string() + "\": " + std::strerror(cause);
        }
        return nullptr;
    }
    // Who holds it, for the message the next start would give.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without emptying the file, "99" written over "12345" would leave "45" behind it. A failure
    // here costs only the id in the message, not the lock.
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
    }
    return std::make_unique<FolderLock>(descriptor);
}

FolderLock::~FolderLock() {
    ::close(descriptor);
}

}  // namespace engine
