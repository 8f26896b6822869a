/*
 * Turns JSON text into a tree of Json values by recursive descent. Parse runs a JsonReader over
 * the text: Value picks the kind from the next character and calls itself for what an object or
 * array holds, while one offset, at_, moves forward through the text. A failure throws with that
 * offset, so no half-read tree is returned.
 */
#include "e2e/wayland/json.h"

#include <cstdlib>
#include <stdexcept>

namespace e2e {

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  Json Document() {
    Json value = Value();
    Space();
    // Space after the value is allowed, but a second value, such as the 2 in "1 2", is refused.
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
  }

  void Space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }

  // Skips space first, so on return at_ is on the character given, and callers may step over it
  // with ++at_.
  char Peek() {
    Space();
    if (at_ >= text_.size()) Fail("unexpected end");
    return text_[at_];
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  Json Value() {
    Json value;
    const char c = Peek();
    if (c == '{') {
      value.kind_ = Json::Kind::Object;
      ++at_;
      if (Peek() == '}') return ++at_, value;
      for (;;) {
        std::string name = Text();
        Expect(':');
        // A name that comes twice keeps its last value. After a comma Text wants another quote, so
        // a trailing comma is refused.
        value.members_[name] = Value();
        if (Peek() == '}') return ++at_, value;
        Expect(',');
      }
    }
    if (c == '[') {
      value.kind_ = Json::Kind::Array;
      ++at_;
      if (Peek() == ']') return ++at_, value;
      for (;;) {
        value.items_.push_back(Value());
        if (Peek() == ']') return ++at_, value;
        Expect(',');
      }
    }
    if (c == '"') {
      value.kind_ = Json::Kind::String;
      value.text_ = Text();
      return value;
    }
    if (Word("true") || Word("false")) {
      value.kind_ = Json::Kind::Bool;
      // at_ is just past the word: "true" ends in "ue", "false" in "se".
      value.boolean_ = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
      return value;
    }
    if (Word("null")) return value;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy; 64
    // characters bound its cost.
    const std::string rest(text_.substr(at_, 64));
    char* end = nullptr;
    value.number_ = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) Fail("no value");
    at_ += static_cast<std::size_t>(end - rest.c_str());
    value.kind_ = Json::Kind::Number;
    return value;
  }

  // A string, its escapes undone (\uXXXX of the Basic Multilingual Plane
  // as UTF-8; the compositor writes other text as UTF-8 itself).
  std::string Text() {
    Expect('"');
    std::string out;
    for (;;) {
      if (at_ >= text_.size()) Fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) Fail("unterminated escape");
      const char e = text_[at_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          const unsigned code = static_cast<unsigned>(
              std::strtoul(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
          at_ += 4;
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default: out += e;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

Json Json::Parse(std::string_view text) { return JsonReader(text).Document(); }

const Json& Json::operator[](const std::string& name) const {
  // One shared null answers for missing members, so the reference stays valid and lookups such as
  // a["b"]["c"] can be chained.
  static const Json kNull;
  const auto found = members_.find(name);
  return found != members_.end() ? found->second : kNull;
}

// The pointers lead into this value's own tree and hold only while it lives unchanged. Members
// come in the map's name order, not in that of the text.
std::vector<const Json*> Json::Objects() const {
  std::vector<const Json*> found;
  if (kind_ == Kind::Object) found.push_back(this);
  for (const Json& item : items_) {
    for (const Json* inner : item.Objects()) found.push_back(inner);
  }
  for (const auto& [name, member] : members_) {
    for (const Json* inner : member.Objects()) found.push_back(inner);
  }
  return found;
}

}  // namespace e2e
