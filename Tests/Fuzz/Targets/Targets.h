#pragma once

// The readers of outside bytes, each as a target that the fuzzer feeds (./fuzz), and whose failed inputs the tests
// feed again.

#include <QByteArrayList>

#include <functional>
#include <span>
#include <string_view>

struct FuzzTarget
{
    const char* name;
    /// Reads the bytes as the program does and uses what it read: draws, stores and compiles a project, runs the
    /// compiled data, answers a request. A fault ends the program, or goes to the handler of SetFuzzFaultHandler.
    void (*feed)(const QByteArray& bytes);
    /// Valid inputs, made from the installation's examples and templates.
    QByteArrayList (*seeds)();
};

/// Every target, by name.
std::span<const FuzzTarget> AllFuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

/// Where the faults that no sanitizer sees go; by default they abort.
void SetFuzzFaultHandler(std::function<void(const QString& fault)> handler);
/// Reports `fault` unless `holds`.
void FuzzCheck(bool holds, const QString& fault);
