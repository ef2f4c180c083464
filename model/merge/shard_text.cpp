/*
 * Reads a whole shard into memory a chunk at a time and refuses it at the first control byte JSON
 * cannot hold, so a binary file need not be read to its end.
 */
#include "model/merge/shard_text.h"

#include <algorithm>
#include <fstream>

#include "model/files/atomic_file.h"
#include "model/merge/merge.h"

namespace kestrel::merge {
namespace {

bool NeverInJson(char c) {
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control bytes.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

}  // namespace

std::string ReadShardText(const std::string& path) {
  constexpr std::size_t kChunk = 1 << 20;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MergeRefused("cannot read " + files::QuotedPath(path));
  std::string text;
  while (in) {
    const std::size_t size = text.size();
    text.resize(size + kChunk);
    in.read(text.data() + size, static_cast<std::streamsize>(kChunk));
    text.resize(size + static_cast<std::size_t>(in.gcount()));
    const auto bad = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(size), text.end(), NeverInJson);
    if (bad != text.end())
      throw MergeRefused(files::QuotedPath(path) + " is damaged: not JSON at byte " +
                         std::to_string(bad - text.begin() + 1));
  }
  // End of file also stops the loop; bad() tells a failed read from it.
  if (in.bad()) throw MergeRefused("cannot read " + files::QuotedPath(path));
  return text;
}

}  // namespace kestrel::merge
