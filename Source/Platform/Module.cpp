#include "Platform/Module.h"

#include <QFileInfo>

#include <dlfcn.h>

CModule::CModule(const QString& path)
    // An absolute path keeps the loader from searching the system's folders for a library of that name.
    : m_handle(
        ::dlopen(QFile::encodeName(QFileInfo(path.isEmpty() ? "." : path).absoluteFilePath()), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        m_error = QString::fromLocal8Bit(::dlerror());
}

void* CModule::Symbol(const QString& name) const
{
    const qsizetype at = name.lastIndexOf('@');
    const QString plain = name.startsWith('_') && at > 0 ? name.mid(1, at - 1) : name;
    return m_handle ? ::dlsym(m_handle, plain.toLatin1()) : nullptr;
}
