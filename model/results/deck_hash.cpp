/*
 * Computes a SHA-256 digest with the platform's own library, Windows CNG or OpenSSL, and turns it
 * into hex text through one shared helper. On either platform a failure gives an empty string and
 * no error detail.
 */
#include "model/results/deck_hash.h"

#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace kestrel::results {
namespace {

std::string Hex(const unsigned char* digest, unsigned size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < size; ++i) {
    // High half first, so the byte 0x3f becomes "3f".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace

#ifdef _WIN32
// Windows has no OpenSSL of its own; its cryptography API gives the same digest.
std::string Sha256Hex(std::string_view bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32];
  bool ok = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0 &&
            BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    // The length parameter is a 32-bit ULONG, so larger input is fed in pieces of at most 1 GiB.
    const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    ok = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)), piece, 0) == 0;
    done += piece;
  }
  ok = ok && BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
  // Runs after failures too: a handle that was never opened is still null and is skipped.
  if (hash) BCryptDestroyHash(hash);
  if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  return ok ? Hex(digest, sizeof digest) : "";
}
#else
std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return "";
  return Hex(digest, size);
}
#endif

}  // namespace kestrel::results
