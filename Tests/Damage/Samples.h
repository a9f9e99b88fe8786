#pragma once

// The valid data that is damaged. A sample has one part, so that it is quickly tried and the damage falls on what
// matters; together the samples have every class and every template.

#include "ProjectSupport/TestProject.h"

class CMutator;

/// Where the part of a sample lies.
inline constexpr Rect kSampleRect{10, 10, 90, 60};
/// The properties of a sample's part follow the PSW registers from this one on.
inline constexpr int kFirstSampleRegister = 300;

int CountSamples();
UnitPtr MakeSamplePart(int index, CTestProject& project);
/// With that part on its screen. Some are for another panel, and have a window, more devices, a macro function and
/// start values.
std::unique_ptr<CTestProject> MakeSampleProject(int index, const QString& usualModel = "RH700");

/// The samples in one stored form, each made when it is first drawn.
class CSamples
{
public:
    explicit CSamples(std::function<QByteArray(int index)> make) : m_make(std::move(make)) {}

    const QByteArray& Draw(CMutator& mutator);

private:
    std::function<QByteArray(int)> m_make;
    std::map<int, QByteArray> m_made;
};

/// Draws every page, stores the project and compiles it, which may be refused.
void UseProject(CHstyProject& project, CMutator& mutator);

/// Writes a file without waiting for the disk.
void PutQuickly(const QString& path, const QByteArray& bytes);
