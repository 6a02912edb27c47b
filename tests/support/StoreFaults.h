#pragma once
// Watches the preferences store's writes while alive: which keys went to the store in which
// batch, and a fault injected at the write that completes a set of records, the way a game
// killed part way through an operation would leave them.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

class StoreFaults {
public:
    StoreFaults() {
        engine::Prefs::SetBatchProbe([this](const std::string& key, size_t index) {
            if (index == 0) batches.emplace_back();
            batches.back().push_back(key);
            if (failWhenWritten.empty() || failed) return true;
            written.insert(key);
            for (const std::string& wanted : failWhenWritten)
                if (!written.count(wanted)) return true;
            failed = true;
            return false;
        });
    }
    ~StoreFaults() { engine::Prefs::SetBatchProbe(nullptr); }
    StoreFaults(const StoreFaults&) = delete;
    StoreFaults& operator=(const StoreFaults&) = delete;

    // Fails the write of the last of `keys` to reach the store: records of the same
    // operation written before it in earlier batches stay saved, those of its batch do not.
    void FailWhenAllWritten(std::vector<std::string> keys) { failWhenWritten = std::move(keys); }
    bool Failed() const { return failed; }

    // Whether one batch wrote all of `keys`.
    bool OneBatchHolds(const std::vector<std::string>& keys) const {
        for (const std::vector<std::string>& batch : batches) {
            bool all = true;
            for (const std::string& key : keys)
                all = all && std::find(batch.begin(), batch.end(), key) != batch.end();
            if (all) return true;
        }
        return false;
    }

    std::vector<std::vector<std::string>> batches;  // the keys of each write, in order

private:
    std::vector<std::string> failWhenWritten;
    std::set<std::string> written;
    bool failed = false;
};
