#pragma once
// The last result of a costly pure function of the fixture world, kept for
// the next call with equal arguments: one world writes the task flight three
// times and the terrain once per simulator version, and a test process
// builds the same world again and again.

#include <mutex>
#include <optional>
#include <utility>

template <typename Key, typename Value>
class last_result {
public:
  // The kept value when `key` equals the last one, else make() kept anew.
  template <typename Make>
  Value get(const Key& key, Make make) {
    std::lock_guard lock(mutex_);
    if (!kept_ || !(kept_->first == key)) kept_.emplace(key, make());
    return kept_->second;
  }

private:
  std::mutex mutex_;
  std::optional<std::pair<Key, Value>> kept_;
};
