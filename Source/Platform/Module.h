#pragma once

#include <QString>

/// Marks a function that a loadable module offers by name.
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

/// A loadable module: a plug-in, a driver, a library of code parts. Modules are never unloaded, since strings and
/// objects made in one outlive the call; so a module keeps no state in statics between its uses.
class CModule
{
public:
    CModule() = default;
    /// `path` is used as it stands: catalogue names go through ResolvePath first.
    explicit CModule(const QString& path);

    bool IsLoaded() const { return m_handle != nullptr; }
    /// Why it isn't loaded.
    const QString& Error() const { return m_error; }

    /// The export, or null. A decorated name such as "_OnShowProperty@8" finds the C symbol OnShowProperty.
    template <typename Function>
    Function* Find(const QString& name) const
    {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    void* Symbol(const QString& name) const;

    void* m_handle = nullptr;
    QString m_error;
};
