#pragma once
// The shell's hold on its data directory: the directory's path behind one
// mutex. Every recent-list and recovery operation of every window takes the
// mutex while it uses the store, so all windows see one state on disk.
// The mutex is never held together with the window registry's.

#include <filesystem>
#include <mutex>
#include <utility>

namespace dravo::session {

class SessionStore {
 public:
  explicit SessionStore(std::filesystem::path directory) : directory_(std::move(directory)) {}
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;

  // The directory, readable only with the lock held.
  const std::filesystem::path& directory(const std::unique_lock<std::mutex>&) const { return directory_; }
  std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

 private:
  std::mutex mutex_;
  std::filesystem::path directory_;
};

}  // namespace dravo::session
