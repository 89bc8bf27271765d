#pragma once
// Secrets at rest, in place of the desktop platform's per-user data protection: a value
// is sealed with AES-256-GCM under a key that only the user can read, and kept as text
// in the settings files:
//   "OXP1:" base64(12-byte nonce | ciphertext | 16-byte tag)
// The purpose (for example the setting's key name) is bound in as associated data, so a
// sealed value cannot be moved to another setting.
//
// The key is 32 random bytes in a per-user key file, made on first use with mode 0600 in
// a folder of mode 0700: $XDG_CONFIG_HOME/orvix/secret.key, else ~/.config/orvix/secret.key.
// A key file that others may read or write, or that another user owns, is not used.
#include <QString>

namespace SecretStore {

// The sealed text; empty when the value is empty or no key is at hand (nothing is ever
// written in the clear in its place).
QString Protect(const QString& plain, const QString& purpose);
// True when the text has the sealed form (whether or not it opens).
bool IsProtected(const QString& text);
// Opens a sealed text; false when it is not sealed, damaged, or sealed under another key
// or purpose (plain is then left empty).
bool Unprotect(const QString& text, const QString& purpose, QString& plain);

// The key file in use; tests point it elsewhere (an empty path returns to the default).
QString KeyFilePath();
void SetKeyFilePath(const QString& path);

} // namespace SecretStore
