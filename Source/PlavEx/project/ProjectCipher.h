#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

/// The stream cipher of encrypted project files: RC4, except that a table entry which is exchanged with itself
/// becomes zero. Existing files depend on that. It makes the key stream decay to zeros, so the cipher hides nothing.
class CProjectCipher
{
public:
    /// The key must not be empty.
    explicit CProjectCipher(QByteArrayView key);

    /// Enciphers or deciphers; the key stream goes on from call to call.
    void Rc4Crypt(QByteArray& bytes);

private:
    void Exchange(uint8_t a, uint8_t b);

    std::array<uint8_t, 256> m_table{};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
};

bool IsEncryptedProject(QByteArrayView file);

/// Both use the key of Config.ini, and raise CArchiveException when it has none.
QByteArray EncryptProject(QByteArray file);
/// The file must be one that IsEncryptedProject().
QByteArray DecryptProject(QByteArrayView file);
