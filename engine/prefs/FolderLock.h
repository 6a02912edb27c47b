#pragma once
// Holds a save folder for one running game. Two games on one folder would each keep their
// own copy of the records in memory and write over each other (last writer wins), so the
// second one is refused at start-up instead. The lock is the operating system's: it goes
// with the process, also when the process is killed.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* FileName = ".lock";

    // Takes "<folder>/.lock". Nothing, with `error` naming the folder, when another process
    // holds it or the file cannot be made.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    // Owns an open lock file that already holds the lock (made by Acquire).
    explicit FolderLock(int descriptor) : descriptor(descriptor) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor;  // the open lock file; closing it releases the lock
};

}  // namespace engine
