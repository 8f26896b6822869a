// A small reader of JSON, enough for what the compositor's IPC answers
// (its tree of windows and its outputs): objects, arrays, strings, numbers,
// true, false and null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // Throws std::runtime_error, with where, when `text` is not one JSON value.
  static Json Parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  double Number() const { return kind_ == Kind::Number ? number_ : 0; }
  int Int() const { return static_cast<int>(Number()); }
  bool Bool() const { return kind_ == Kind::Bool && boolean_; }
  // The string's text; "" for anything else.
  const std::string& String() const { return text_; }
  const std::vector<Json>& Items() const { return items_; }
  // An object's member; a null value when there is none (or this is no object).
  const Json& operator[](const std::string& name) const;

  // Every object in this value, itself included, depth first.
  std::vector<const Json*> Objects() const;

 private:
  friend class JsonReader;
  Kind kind_ = Kind::Null;
  bool boolean_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<Json> items_;
  std::map<std::string, Json> members_;
};

}  // namespace e2e
