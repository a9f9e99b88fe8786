/*
 * Encrypts and decrypts whole project files with the key from Config.ini and marks encrypted ones
 * with a leading magic text. The same routine serves both directions, since the key stream is
 * combined by XOR.
 */
#include "PlavEx/project/ProjectCipher.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"

#include <numeric>

namespace {

constexpr char kEncryptedMagicText[] = "velmo_Encrypt_file";
// The size includes the terminating zero, so the mark takes 19 bytes.
constexpr QByteArrayView kEncryptedMagic(kEncryptedMagicText, sizeof kEncryptedMagicText);

QByteArray CryptProjectFile(QByteArray bytes)
{
    const QByteArray key = CProfile(ProgramPath("Config.ini")).String("Config", "ProjectKey").toLatin1();
    if (key.isEmpty()) {
        throw CArchiveException(
            CArchiveException::Cause::None,
            QCoreApplication::translate("CProjectCipher", "Config.ini has no ProjectKey for encrypted projects."));
    }
    // A new cipher for each file starts the key stream from the beginning, which decryption needs
    // to match encryption.
    CProjectCipher(key).Rc4Crypt(bytes);
    return bytes;
}

} // namespace

CProjectCipher::CProjectCipher(QByteArrayView key)
{
    std::iota(m_table.begin(), m_table.end(), 0);
    uint8_t j = 0;
    for (size_t n = 0; n < m_table.size(); ++n) {
        // A short key is repeated over the 256 entries, and the sum wraps at 256.
        j = uint8_t(j + key[qsizetype(n) % key.size()] + m_table[n]);
        Exchange(uint8_t(n), j);
    }
}

void CProjectCipher::Exchange(uint8_t a, uint8_t b)
{
    m_table[a] ^= m_table[b];
    m_table[b] ^= m_table[a];
    m_table[a] ^= m_table[b];
}

void CProjectCipher::Rc4Crypt(QByteArray& bytes)
{
    for (char& byte : bytes) {
        // Both indices are bytes and wrap from 255 to 0, which keeps them inside the table.
        m_j += m_table[++m_i];
        Exchange(m_i, m_j);
        byte ^= char(m_table[uint8_t(m_table[m_i] + m_table[m_j])]);
    }
}

bool IsEncryptedProject(QByteArrayView file)
{
    return file.startsWith(kEncryptedMagic);
}

QByteArray EncryptProject(QByteArray file)
{
    return CryptProjectFile(std::move(file)).prepend(kEncryptedMagic);
}

QByteArray DecryptProject(QByteArrayView file)
{
    return CryptProjectFile(file.sliced(kEncryptedMagic.size()).toByteArray());
}
