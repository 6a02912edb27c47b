#pragma once
// --economy-csv FILE: the economy of a run as a table, one row every 10 s of game time once
// the game has loaded. Money earned and spent are running totals by source and sink (the
// ledger's notes); "unnoted" is what the balance moved beyond them (a refund, the
// developer panel's gift). tools/balance_report.py reads it.

#include <fstream>
#include <optional>
#include <string>

class EconomyCsv {
public:
    static constexpr float SampleSeconds = 10.0f;

    // Creates the file and writes the header; false with `error` when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    // After each frame: the row whose time has come, if any.
    void AfterFrame();
    // False once a write failed.
    bool IsGood() const { return !out.is_open() || static_cast<bool>(out); }

    static std::string Header();
    // The row for now; `baseline` is the balance not explained by the ledger at the first row.
    static std::string Row(float time, long long baseline);
    static long long Unnoted();  // balance minus the ledger's net, before the baseline

private:
    std::ofstream out;
    float nextSample = SampleSeconds;  // rows at 10, 20, 30 ... s of game time
    std::optional<long long> baseline;
};
