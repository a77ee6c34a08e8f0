// The record's digest and its registration: the parts that need the
// platform's cryptographic provider and registry.
#include "RecordFile.h"

#include "util/cString.h"

#include <wincrypt.h>

#include <cstring>
#include <vector>

namespace {

const DWORD kSha256Bytes = 32;
// The AES provider offers SHA-256 from Windows XP SP3 on; the headers name
// it only for later targets.
const ALG_ID kSha256 = ALG_CLASS_HASH | ALG_TYPE_ANY | 12;

// Each byte becomes two lowercase digits, high half first: 0x3F gives "3f", so the 32 digest bytes
// give the 64 registered digits.
CString Hex(const BYTE* bytes, DWORD count) {
    static const char kDigits[] = "0123456789abcdef";
    CString text;
    for (DWORD i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// SHA-256 from the platform's cryptographic provider, in hex; empty when
// the provider cannot give it.
CString Sha256(const BYTE* data, DWORD size) {
    HCRYPTPROV provider;
    // A verify-only context needs no stored key container, and hashing uses no keys.
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
        return CString();
    CString digest;
    HCRYPTHASH hash;
    if (CryptCreateHash(provider, kSha256, 0, 0, &hash)) {
        BYTE value[kSha256Bytes];
        DWORD length = sizeof value;
        if (CryptHashData(hash, data, size, 0) &&
            CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0) && length == kSha256Bytes)
            digest = Hex(value, length);
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return digest;
}

// The digest of an open file's bytes from its start.
CString DigestOf(HANDLE file) {
    LARGE_INTEGER size;
    // Files over 4 MiB are never read, so their digest is empty.
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kMaxRecordBytes) return CString();
    // The buffer is one byte longer than the measured size, so a read that returns more than that
    // size shows up as a mismatch instead of being cut off. An empty file still gets a buffer.
    std::vector<BYTE> bytes(static_cast<size_t>(size.QuadPart) + 1);
    DWORD read = 0;
    // ReadFile reads from the handle's current position, so the handle must be freshly opened.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != size.QuadPart)
        return CString();
    return Sha256(bytes.data(), read);
}

bool IsWithinLimits(const cStringArray& lines) {
    if (lines.GetSize() > kMaxRecordLines) return false;
    for (int i = 0; i < lines.GetSize(); ++i)
        if (lines[i].GetLength() > kMaxRecordLineLength) return false;
    return true;
}

CString UninstallSubkey(const char* subkey) { return CString(kUninstallKey) + "\\" + subkey; }

} // namespace

// The hashing handle stays open while ReadRecordFile opens the path again, so the bytes that were
// hashed are the bytes that are parsed.
RecordState ReadTrustedRecord(const char* path, const CString& expected, cStringArray& lines) {
    lines.RemoveAll();
    // Shared for reading only: nobody may write, rename or delete it meanwhile.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // Only a missing file or folder counts as missing; an open that is denied or meets a
        // sharing conflict counts as damaged.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kRecordMissing
                                                                              : kRecordDamaged;
    }
    RecordState state = kRecordUntrusted;
    CString digest = DigestOf(file);
    // The hex digits are compared without regard to case. An empty expected digest leaves the
    // state untrusted even when the digest is empty as well.
    if (!expected.IsEmpty() && _stricmp(digest, expected) == 0)
        state =
            ReadRecordFile(path, lines) && IsWithinLimits(lines) ? kRecordTrusted : kRecordDamaged;
    CloseHandle(file);
    // ReadRecordFile may have filled lines before IsWithinLimits refused them.
    if (state != kRecordTrusted) lines.RemoveAll();
    return state;
}

CString RecordDigest(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return CString();
    CString digest = DigestOf(file);
    CloseHandle(file);
    return digest;
}

CString UninstallValue(const char* subkey, const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallSubkey(subkey), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return CString();
    char data[1024];
    // One byte is kept back for the zero added after the value: a 1023-byte value fits, and a
    // longer one fails the query, which gives an empty result.
    DWORD type = 0, size = sizeof data - 1;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    // Only REG_SZ values count; any other type gives empty.
    if (status != ERROR_SUCCESS || type != REG_SZ) return CString();
    data[size] = 0;
    return data;
}

bool RegisterDigest(const char* subkey, const CString& digest) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallSubkey(subkey), 0, KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExA(key, kDigestValueName, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(digest.GetString()),
                                 static_cast<DWORD>(digest.GetLength() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
