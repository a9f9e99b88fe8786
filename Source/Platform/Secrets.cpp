/*
 * Encrypts secrets with a key kept per user and hashes passwords, both through libsodium.
 * ProtectSecret() and UnprotectSecret() get the key from UserKey(), which initialises the library
 * and makes the key file if it is missing. The stored text is a prefix and then base64 of nonce
 * and box. The password functions don't use that key, so they call sodium_init() themselves.
 */
#include "Platform/Secrets.h"

#include "Platform/Folders.h"
#include "Platform/SafeSave.h"

#include <QTemporaryFile>

#include <new>
#include <sodium.h>
#include <unistd.h>

namespace {

constexpr QLatin1StringView kProtectedPrefix("protected:");

unsigned char* BytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* BytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

QByteArray RandomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

/// Empty if there is none and none can be made.
QByteArray UserKey()
{
    if (sodium_init() < 0)
        return {};
    const QString path = UserDataFolder() + "/secret.key";
    if (!QFile::exists(path)) {
        // A temporary file has mode 0600 from the start, and its rename never replaces another process's key.
        QTemporaryFile file(path);
        if (file.open() && file.write(RandomBytes(crypto_secretbox_KEYBYTES)) == crypto_secretbox_KEYBYTES
            && file.flush() && ::fsync(file.handle()) == 0 && file.rename(path))
            file.setAutoRemove(false);
    }
    // Read back even if this call has just made a key: when two processes start together, one
    // rename fails and both must use the key that is in the file. A file of the wrong length gives
    // no key and isn't replaced.
    const QByteArray key = ReadWholeFile(path).value_or(QByteArray());
    return key.size() == crypto_secretbox_KEYBYTES ? key : QByteArray();
}

} // namespace

QString ProtectSecret(const QByteArray& secret)
{
    const QByteArray key = UserKey();
    if (key.isEmpty())
        return {};
    const QByteArray nonce = RandomBytes(crypto_secretbox_NONCEBYTES);
    QByteArray box(secret.size() + crypto_secretbox_MACBYTES, Qt::Uninitialized);
    crypto_secretbox_easy(BytesOf(box), BytesOf(secret), secret.size(), BytesOf(nonce), BytesOf(key));
    // The nonce goes in front because decryption needs it. A secret of 10 bytes gives 24 + 16 + 10
    // = 50 bytes, or 68 characters of base64.
    return kProtectedPrefix + QString::fromLatin1((nonce + box).toBase64());
}

std::optional<QByteArray> UnprotectSecret(const QString& text)
{
    if (!text.startsWith(kProtectedPrefix))
        return std::nullopt;
    const QByteArray key = UserKey();
    const QByteArray bytes = QByteArray::fromBase64(text.mid(kProtectedPrefix.size()).toLatin1());
    const QByteArray box = bytes.mid(crypto_secretbox_NONCEBYTES);
    if (key.isEmpty() || box.size() < crypto_secretbox_MACBYTES)
        return std::nullopt;
    QByteArray secret(box.size() - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // The nonce is read from the start of `bytes`; a box of at least MACBYTES implies that it is
    // complete. A wrong key or altered text fails the authentication here.
    if (crypto_secretbox_open_easy(BytesOf(secret), BytesOf(box), box.size(), BytesOf(bytes), BytesOf(key)) != 0)
        return std::nullopt;
    return secret;
}

QString HashPassword(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // Hashing at this cost needs a large block of memory, and failing to get it is the usual
    // reason for an error, hence the exception.
    if (sodium_init() < 0
        || crypto_pwhash_str(hash, bytes, bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0)
        throw std::bad_alloc();
    return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString& password, const QString& hash)
{
    // The hash names its own cost and comes from a project file, so only the cost that we write is accepted.
    const QByteArray bytes = password.toUtf8();
    const QByteArray stored = hash.toLatin1();
    // The cost is compared before the verification, which would otherwise spend whatever time and
    // memory the hash asks for. Malformed text fails here too. The limits must equal those in
    // HashPassword(), or its hashes are refused.
    return sodium_init() >= 0
           && crypto_pwhash_str_needs_rehash(stored, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
                  == 0
           && crypto_pwhash_str_verify(stored, bytes, bytes.size()) == 0;
}
