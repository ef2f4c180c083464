// The raw text of JSON values: each member of an object and each element of
// an array as the bytes that were written, so that results files can be cut
// and joined without printing any number again (a reprinted number need not
// keep its text: "-0" would come back as "0").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::results {

class JsonSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Member {
  std::string_view key;    // the name, without its quotes or escapes undone
  std::string_view value;  // the value's text
};

// The members of the object `text` (leading and trailing blanks allowed), in order.
std::vector<Member> Members(std::string_view text);
// The elements of the array `text`, in order.
std::vector<std::string_view> Elements(std::string_view text);
// The elements of several arrays, in order, as one array's text.
std::string JoinArrays(const std::vector<std::string_view>& arrays);
// The value of member `key`, or an empty view when there is none.
std::string_view Find(const std::vector<Member>& members, std::string_view key);

}  // namespace kestrel::results
